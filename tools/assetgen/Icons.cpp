/*
 * Draws the tool's icons from code instead of loading them. The two item icons are painted
 * straight at full size, while the interface icons come from a table that pairs a name with a
 * small drawing function. UiIcons runs each function on a blank 16 x 16 image, adds a dark rim,
 * enlarges the result and finally appends copies under two alias names. The drawings rely on
 * painting order, since later shapes cover or cut into earlier ones.
 */
#include "tools/assetgen/Icons.h"

#include <functional>

namespace assetgen {

// A ring with a slash from lower left to upper right. The slash ends about 42 pixels from the
// centre (30 times the square root of 2), so it meets the ring of radius 44.
Image NoneIcon() {
    Image img(kItemIconSize, kItemIconSize);
    const float c = kItemIconSize / 2.0f;
    img.Ring(c, c, 44, 10, Hex(0xD03030));
    img.Line(int(c - 30), int(c + 30), int(c + 30), int(c - 30), Hex(0xD03030), 10);
    return img;
}

// A question mark on a grey tile. The coordinates are fixed and don't follow kItemIconSize: 20 +
// 88 = 108 leaves an equal margin of 20 in a picture 128 pixels wide.
Image PlaceholderIcon() {
    Image img(kItemIconSize, kItemIconSize);
    img.FillRect(20, 20, 88, 88, Hex(0x9A9A9A));
    img.Outline(20, 20, 88, 88, Hex(0x4A4A4A));
    img.Ring(64, 50, 18, 7, Hex(0xF4F4F4));
    img.FillRect(40, 50, 24, 20, Hex(0x9A9A9A));  // open the ring's lower left into a hook
    // Stem and dot come after the patch that opens the ring, because the patch would otherwise
    // cover part of the stem. Both span x 60 to 67, centred under the ring.
    img.FillRect(60, 62, 8, 16, Hex(0xF4F4F4));
    img.FillRect(60, 84, 8, 8, Hex(0xF4F4F4));
    return img;
}

namespace {

// Drawn on a 16 x 16 grid and scaled up four times, so they stay crisp pixel icons.
using Draw = std::function<void(Image&)>;

// The drawing functions share these colours, so a change to one shows in every icon that uses it.
const Rgba kInk = Hex(0xF4F4F4);
const Rgba kShadow = Hex(0x2A2A34);
const Rgba kRed = Hex(0xE04040);
const Rgba kGreen = Hex(0x50C060);
const Rgba kBlue = Hex(0x4A90E0);
const Rgba kYellow = Hex(0xF2D43A);

// The dots fall on rows 4, 6, 8 and 10 just inside both side edges. The frame keeps to the left,
// which leaves the lower right for a Plus or Cross badge.
void Film(Image& i) {
    i.Outline(2, 3, 9, 10, kInk);
    for (int y = 4; y < 12; y += 2) i.Set(3, y, kInk), i.Set(9, y, kInk);
}
// (cx, cy) is the centre and the arms reach two pixels each way, so a badge at (12, 11) covers x
// 10 to 14 and y 9 to 13. Keep the centre at least two pixels from the border.
void Plus(Image& i, int cx, int cy, Rgba c) {
    i.FillRect(cx - 2, cy, 5, 1, c);
    i.FillRect(cx, cy - 2, 1, 5, c);
}
// Unlike Plus, this takes the top left corner, and n is the distance to the far corner: (10, 9)
// with n = 4 spans the same area as a Plus centred on (12, 11).
void Cross(Image& i, int x, int y, int n, Rgba c) {
    i.Line(x, y, x + n, y + n, c);
    i.Line(x + n, y, x, y + n, c);
}
// The tip is at x = 3 and y is the middle row; the head reaches four rows up and down, so y = 5
// takes rows 1 to 9.
void ArrowLeft(Image& i, int y, Rgba c) {
    i.Triangle(3, float(y), 8, float(y - 4), 8, float(y + 4), c);
    i.FillRect(8, y - 1, 5, 3, c);
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The order here is the order of the icons in UiIcons, and the names "gallery" and "close"
// are also looked up there for the aliases.
const std::vector<std::pair<std::string, Draw>>& Recipes() {
    static const std::vector<std::pair<std::string, Draw>> r = {
        {"play", [](Image& i) { i.Triangle(4, 2, 13, 8, 4, 14, kGreen); }},
        {"pause", [](Image& i) { i.FillRect(4, 3, 3, 10, kInk), i.FillRect(9, 3, 3, 10, kInk); }},
        {"stop", [](Image& i) { i.FillRect(4, 4, 8, 8, kRed); }},
        {"record", [](Image& i) { i.Disc(8, 8, 5, kRed); }},
        {"add_frame", [](Image& i) { Film(i), Plus(i, 12, 11, kGreen); }},
        {"delete_frame", [](Image& i) { Film(i), Cross(i, 10, 9, 4, kRed); }},
        {"prev_frame",
         [](Image& i) { i.Triangle(11, 3, 4, 8, 11, 13, kInk), i.FillRect(3, 3, 1, 10, kInk); }},
        {"next_frame",
         [](Image& i) { i.Triangle(4, 3, 11, 8, 4, 13, kInk), i.FillRect(12, 3, 1, 10, kInk); }},
        {"first_frame",
         [](Image& i) { i.Triangle(13, 3, 7, 8, 13, 13, kInk), i.Triangle(8, 3, 2, 8, 8, 13, kInk); }},
        {"undo",
         [](Image& i) {
             // The fill with alpha 0 cuts the lower left out of the ring, which works only while
             // FillRect stores colours instead of blending them. The arrowhead overlaps the cut
             // area, so it has to be drawn last.
             i.Ring(9, 9, 5, 2, kYellow), i.FillRect(3, 9, 6, 6, Rgba{0, 0, 0, 0}),
                 i.Triangle(2, 8, 8, 8, 5, 12, kYellow);
         }},
        {"save",
         [](Image& i) {
             // The body goes first; the two lighter and darker panels lie within its area and
             // would vanish under it.
             i.FillRect(3, 3, 10, 10, kBlue), i.FillRect(5, 3, 6, 4, kInk), i.FillRect(5, 9, 6, 4, kShadow);
         }},
        {"open",
         [](Image& i) {
             i.FillRect(2, 5, 12, 8, kYellow), i.FillRect(2, 4, 5, 1, kYellow),
                 i.FillRect(3, 7, 11, 1, Shade(kYellow, -30));
         }},
        {"new",
         [](Image& i) {
             i.FillRect(4, 2, 8, 12, kInk), i.Triangle(9, 2, 12, 5, 9, 5, kShadow), Plus(i, 8, 9, kGreen);
         }},
        {"copy", [](Image& i) { i.Outline(2, 2, 8, 9, kInk), i.FillRect(6, 5, 8, 9, kInk); }},
        {"paste",
         [](Image& i) {
             i.FillRect(3, 3, 10, 11, Hex(0xB08050)), i.FillRect(5, 5, 6, 8, kInk),
                 i.FillRect(6, 2, 4, 2, kShadow);
         }},
        {"mirror",
         [](Image& i) {
             // The halves mirror each other about column 8: the x values 7 and 9, like 2 and 14,
             // add up to 16. Move a corner on one side and its partner must move too.
             i.Triangle(7, 3, 7, 13, 2, 13, kInk), i.Triangle(9, 3, 9, 13, 14, 13, kBlue),
                 i.FillRect(8, 2, 1, 12, kYellow);
         }},
        {"zero_pose",
         [](Image& i) {
             i.Disc(8, 3, 2, kInk), i.FillRect(7, 5, 3, 5, kInk), i.FillRect(3, 6, 11, 1, kInk),
                 i.FillRect(6, 10, 1, 4, kInk), i.FillRect(10, 10, 1, 4, kInk);
         }},
        {"add_char",
         [](Image& i) { i.Disc(6, 5, 3, kInk), i.FillRect(2, 9, 8, 5, kInk), Plus(i, 12, 11, kGreen); }},
        {"del_char",
         [](Image& i) {
             i.Disc(6, 5, 3, kInk), i.FillRect(2, 9, 8, 5, kInk), i.FillRect(10, 11, 5, 1, kRed);
         }},
        {"menu",
         [](Image& i) {
             // Bars two pixels high at a step of three leave one empty row between them.
             for (int y : {4, 7, 10}) i.FillRect(3, y, 10, 2, kInk);
         }},
        {"close", [](Image& i) { Cross(i, 3, 3, 10, kRed), Cross(i, 4, 3, 9, kRed); }},
        {"ok", [](Image& i) { i.Line(3, 8, 6, 11, kGreen, 2), i.Line(6, 11, 13, 4, kGreen, 2); }},
        {"settings",
         [](Image& i) {
             i.Ring(8, 8, 5, 2, kInk);
             // Only the first pair is spelled out; the list's element type is deduced from it, and
             // the plain braces after it convert to that type.
             for (auto [x, y] : {std::pair{7, 1}, {7, 13}, {1, 7}, {13, 7}}) i.FillRect(x, y, 2, 2, kInk);
         }},
        {"help",
         [](Image& i) {
             // As in "undo", the transparent fill opens the ring into a hook, so the stem and dot
             // follow it.
             i.Ring(8, 6, 3.5f, 1.5f, kInk), i.FillRect(3, 6, 4, 4, Rgba{0, 0, 0, 0}),
                 i.FillRect(7, 9, 2, 2, kInk), i.FillRect(7, 12, 2, 2, kInk);
         }},
        {"camera",
         [](Image& i) {
             i.FillRect(2, 5, 12, 8, kInk), i.FillRect(5, 3, 5, 2, kInk), i.Disc(8, 9, 2.6f, kShadow);
         }},
        {"share",
         [](Image& i) {
             i.Disc(4, 8, 2, kInk), i.Disc(12, 4, 2, kInk), i.Disc(12, 12, 2, kInk),
                 i.Line(4, 8, 12, 4, kInk), i.Line(4, 8, 12, 12, kInk);
         }},
        {"gallery",
         [](Image& i) {
             i.Outline(2, 3, 12, 10, kInk), i.Triangle(3, 12, 7, 6, 11, 12, kGreen),
                 i.Disc(11, 6, 1.5f, kYellow);
         }},
        {"ghost",
         [](Image& i) {
             // Alpha 150 is below the threshold of 200 that UiIcons sets for a neighbour, so
             // pixels with that alpha get no dark rim.
             i.Disc(8, 7, 5, Hex(0xF4F4F4, 150)), i.FillRect(3, 7, 11, 6, Hex(0xF4F4F4, 150)),
                 i.Set(6, 6, kShadow), i.Set(10, 6, kShadow);
         }},
        {"path",
         [](Image& i) {
             // The points are listed twice, here as line ends and below as markers; keep both in
             // step. The markers are 3 x 3 and centred on their points, so the last one, at x =
             // 14, just reaches column 15.
             i.Line(2, 13, 6, 6, kYellow), i.Line(6, 6, 10, 10, kYellow), i.Line(10, 10, 14, 3, kYellow);
             for (auto [x, y] : {std::pair{2, 13}, {6, 6}, {10, 10}, {14, 3}})
                 i.FillRect(x - 1, y - 1, 3, 3, kInk);
         }},
        {"land",
         [](Image& i) { i.FillRect(2, 6, 12, 3, Hex(0x5CA040)), i.FillRect(2, 9, 12, 5, Hex(0x8A5A30)); }},
        {"brick_add",
         [](Image& i) {
             i.FillRect(2, 6, 8, 8, Hex(0x8A5A30)), i.FillRect(2, 6, 8, 2, Hex(0x5CA040)),
                 Plus(i, 12, 4, kGreen);
         }},
        {"brick_delete",
         [](Image& i) {
             i.FillRect(2, 6, 8, 8, Hex(0x8A5A30)), i.FillRect(2, 6, 8, 2, Hex(0x5CA040)),
                 Cross(i, 10, 1, 4, kRed);
         }},
        {"palette",
         [](Image& i) {
             // k % 2 gives the column and k / 2 the row, so k = 3 lands at (8, 8). Squares of 5 at
             // a step of 6 leave a gap of one pixel.
             for (int k = 0; k < 4; ++k)
                 i.FillRect(2 + (k % 2) * 6, 2 + (k / 2) * 6, 5, 5,
                            k == 0   ? kRed
                            : k == 1 ? kGreen
                            : k == 2 ? kBlue
                                     : kYellow);
         }},
        {"colour",
         [](Image& i) { i.Disc(5, 6, 3, kRed), i.Disc(11, 6, 3, kGreen), i.Disc(8, 11, 3, kBlue); }},
        {"hand_switch",
         [](Image& i) {
             // The first arrow takes rows 1 to 9 and the blue one rows 7 to 15, so the blue one
             // wins where they meet.
             ArrowLeft(i, 5, kInk);
             i.Triangle(13, 11, 8, 7, 8, 15, kBlue), i.FillRect(3, 10, 5, 3, kBlue);
         }},
        {"arrow_left", [](Image& i) { ArrowLeft(i, 8, kInk); }},
        {"arrow_right", [](Image& i) { i.Triangle(13, 8, 8, 4, 8, 12, kInk), i.FillRect(3, 7, 5, 3, kInk); }},
        {"arrow_up", [](Image& i) { i.Triangle(8, 3, 4, 8, 12, 8, kInk), i.FillRect(7, 8, 3, 5, kInk); }},
        {"arrow_down", [](Image& i) { i.Triangle(8, 13, 4, 8, 12, 8, kInk), i.FillRect(7, 3, 3, 5, kInk); }},
        {"plus", [](Image& i) { i.FillRect(3, 7, 10, 2, kInk), i.FillRect(7, 3, 2, 10, kInk); }},
        {"minus", [](Image& i) { i.FillRect(3, 7, 10, 2, kInk); }},
        {"loop", [](Image& i) { i.Ring(8, 8, 5, 1.6f, kInk), i.Triangle(11, 1, 15, 4, 11, 7, kInk); }},
        {"inbetween",
         [](Image& i) {
             i.FillRect(2, 5, 3, 6, kInk), i.FillRect(11, 5, 3, 6, kInk);
             // x takes just the values 6 and 9, giving two small marks between the outer blocks.
             for (int x = 6; x <= 9; x += 3) i.FillRect(x, 7, 1, 2, kInk);
         }},
        {"characters",
         [](Image& i) {
             i.FillRect(5, 1, 6, 5, Hex(0xE0A878)), i.FillRect(5, 6, 6, 5, Hex(0x3FA7A0)),
                 i.FillRect(5, 11, 6, 4, Hex(0x3B3F8C));
         }},
        {"props",
         [](Image& i) { i.Line(3, 13, 12, 4, Hex(0xD8D8DC), 2), i.Line(2, 10, 6, 14, Hex(0x6E4A28), 2); }},
        {"skins",
         [](Image& i) {
             i.FillRect(3, 2, 10, 12, Hex(0xE0A878)), i.FillRect(3, 2, 10, 3, Hex(0x5A3A1E)),
                 i.FillRect(5, 7, 2, 1, kBlue), i.FillRect(9, 7, 2, 1, kBlue);
         }},
        {"objects",
         [](Image& i) { i.FillRect(6, 9, 4, 5, Hex(0x6E4A28)), i.FillRect(2, 2, 12, 8, Hex(0x3E8E3A)); }},
        {"hats",
         [](Image& i) {
             // The red band lies on the crown's lower rows, so it must come after the crown.
             i.FillRect(2, 11, 12, 2, kShadow), i.FillRect(4, 3, 8, 8, kShadow), i.FillRect(4, 9, 8, 1, kRed);
         }},
        {"sky",
         [](Image& i) {
             i.FillRect(1, 1, 14, 14, Hex(0x78B8F0)), i.FillRect(3, 5, 6, 2, kInk),
                 i.FillRect(8, 9, 6, 2, kInk);
         }},
        {"scale_up",
         [](Image& i) {
             i.Outline(2, 6, 8, 8, kInk), i.Line(8, 8, 13, 3, kInk), i.FillRect(10, 2, 4, 1, kInk),
                 i.FillRect(13, 2, 1, 4, kInk);
         }},
        {"scale_down", [](Image& i) { i.Outline(2, 2, 12, 12, kShadow), i.Outline(5, 5, 6, 6, kInk); }},
        // A figure standing on one spot.
        {"in_place",
         [](Image& i) { i.Disc(8, 4, 2.2f, kInk), i.FillRect(7, 6, 3, 6, kInk), i.Ring(8, 13, 5, 1.2f, kYellow); }},
        {"light", [](Image& i) { i.Disc(8, 8, 4, kYellow), i.Ring(8, 8, 6.5f, 1.0f, kYellow); }},
        {"light_off", [](Image& i) { i.Disc(8, 8, 5, Hex(0x8080A0)), i.Disc(10, 6, 4, Hex(0x000000, 0)); }},
        {"flat", [](Image& i) { i.FillRect(3, 3, 5, 10, Hex(0x8A8A9A)), i.FillRect(8, 3, 5, 10, Hex(0xC8C8D8)); }},
        {"smooth",
         [](Image& i) {
             // Integer division pairs the ten columns into five shades, (x - 3) / 2 running from 0
             // to 4. The last is 0x70707C + 0x282828 = 0x9898A4, so no colour channel carries into
             // the next.
             for (int x = 3; x < 13; ++x) i.FillRect(x, 3, 1, 10, Hex(0x70707C + 0x0A0A0A * ((x - 3) / 2)));
         }},
        {"snap", [](Image& i) { i.FillRect(7, 2, 2, 8, kInk), i.Triangle(4, 9, 12, 9, 8, 13, kInk), i.FillRect(2, 14, 12, 1, kGreen); }},
        {"snap_off", [](Image& i) { i.FillRect(7, 2, 2, 8, kShadow), i.Triangle(4, 9, 12, 9, 8, 13, kShadow), i.FillRect(2, 14, 12, 1, kRed); }},
        {"particles",
         [](Image& i) {
             for (auto [x, y] : {std::pair{3, 3}, {9, 2}, {5, 8}, {12, 7}, {2, 12}, {8, 12}, {13, 13}})
                 i.FillRect(x, y, 2, 2, kInk);
         }},
        {"face", [](Image& i) { i.Ring(8, 8, 6, 1.2f, kInk), i.FillRect(5, 6, 2, 2, kInk), i.FillRect(9, 6, 2, 2, kInk), i.FillRect(5, 10, 6, 1, kInk); }},
        {"joints", [](Image& i) { i.Line(3, 12, 8, 7, kInk), i.Line(8, 7, 13, 10, kInk), i.Disc(8, 7, 2, kYellow), i.Disc(3, 12, 1.5f, kYellow), i.Disc(13, 10, 1.5f, kYellow); }},
        {"poses", [](Image& i) { i.Outline(2, 2, 12, 12, kInk), i.Disc(8, 5, 1.6f, kInk), i.Line(8, 7, 8, 10, kInk), i.Line(5, 8, 11, 8, kInk), i.Line(8, 10, 5, 13, kInk), i.Line(8, 10, 11, 13, kInk); }},
        {"hat_up", [](Image& i) { i.FillRect(4, 9, 8, 4, kShadow), i.FillRect(4, 12, 8, 1, kRed), i.Triangle(8, 1, 4, 6, 12, 6, kInk); }},
        {"hat_down", [](Image& i) { i.FillRect(4, 2, 8, 4, kShadow), i.FillRect(4, 5, 8, 1, kRed), i.Triangle(8, 14, 4, 9, 12, 9, kInk); }},
        {"texture", [](Image& i) { for (int y = 2; y < 14; y += 4) for (int x = 2; x < 14; x += 4) i.FillRect(x + (y / 4) % 2 * 2, y, 2, 2, kInk); }},
        {"speed", [](Image& i) { i.Ring(8, 9, 5, 1.2f, kInk), i.Line(8, 9, 11, 5, kYellow, 1), i.FillRect(7, 2, 2, 2, kInk); }},
        {"keyboard", [](Image& i) { i.Outline(1, 4, 14, 8, kInk); for (int x = 3; x < 13; x += 3) i.FillRect(x, 6, 2, 1, kInk), i.FillRect(x, 8, 2, 1, kInk); i.FillRect(4, 10, 8, 1, kInk); }},
    };
    return r;
}

}  // namespace

// Returns the finished icons in table order, followed by the aliases. Each call draws everything
// again, so a caller that needs the list more than once should keep it.
std::vector<std::pair<std::string, Image>> UiIcons() {
    std::vector<std::pair<std::string, Image>> out;
    for (const auto& [name, draw] : Recipes()) {
        Image small(16, 16);
        draw(small);
        // A dark rim around the drawing keeps it readable on any button colour.
        Image rimmed(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Only empty pixels can become rim. The test reads `small` and writes to `rimmed`,
                // so a rim pixel never counts as drawing and the rim stays one pixel wide.
                if (small.Get(x, y).a) continue;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    // The bounds are checked before Get is called. A shape that touches the border
                    // gets no rim on that side, since there is no pixel left to hold it.
                    if (nx >= 0 && ny >= 0 && nx < 16 && ny < 16 && small.Get(nx, ny).a > 200) {
                        rimmed.Set(x, y, Hex(0x101018, 200));
                        break;
                    }
                }
            }
        rimmed.Blit(small, 0, 0);
        // The factor is a whole number, so kUiIconSize should be a multiple of 16: 64 gives 4, but
        // 72 would also give 4 and leave the icon at 64 pixels.
        out.emplace_back(name, rimmed.ScaledNearest(kUiIconSize / 16));
    }
    // The picture buttons' two looks go by their own names: offer to pick ("openA") and offer
    // to remove ("DelBtn").
    for (const auto& [alias, of] : {std::pair{"openA", "gallery"}, {"DelBtn", "close"}})
        for (size_t i = 0, n = out.size(); i < n; ++i)
            if (out[i].first == of) {
                // The bound n was taken before appending, so new aliases aren't searched, and the
                // index stays usable when the vector grows. If no icon has the wanted name, the
                // alias is left out without any message.
                out.emplace_back(alias, out[i].second);
                break;
            }
    return out;
}

}  // namespace assetgen
