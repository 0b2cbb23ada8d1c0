/*
 * Paints the block atlas and the sky pictures in code from fixed seeds and colour tables.
 * BlockAtlas asks PaintTile for tiles 1 to 64 in turn and copies them to the places TileOrigin
 * gives; PaintTile looks up a pattern and two colours in kTiles and decides the tile pixel by
 * pixel. SkyFaces works apart from the atlas and builds six pictures from gradients and
 * rectangles. Every tile and face seeds its own Rng, so repainting one does not disturb the
 * others, but within a picture the order of the random draws is part of the result.
 */
#include "tools/assetgen/Terrain.h"

#include "tools/assetgen/Rng.h"

#include <cmath>

namespace assetgen {

// Column and row are found apart because tiles 1-8 break the bottom-up order and sit in the top
// row. For k = 20 the column is 19 % 8 = 3 and the row from the bottom is 11 / 8 = 1, which gives
// (48, 96). k must be 1 to 64.
std::pair<int, int> TileOrigin(int k) {
    const int col = (k - 1) % 8;
    const int rowFromBottom = k <= 8 ? 7 : (k - 9) / 8;
    return {col * kTilePx, (7 - rowFromBottom) * kTilePx};
}

namespace {

// Each value needs its own case in PaintTile. The switch there has no default, so a value without
// a case would leave the tile as plain jittered base colour.
enum class Pattern {
    Noise,
    GrassSide,
    Bricks,
    Planks,
    LogSide,
    LogTop,
    Cobble,
    Ore,
    Glass,
    Weave,
    Frame,
    Waves,
    Shelf,
    Floor,
    Speckle,
    Checker
};

// One tile's recipe. The base fills the whole tile first, and the pattern then decides which
// pixels take the accent or another shade instead.
struct TileDef {
    Pattern pattern;
    uint32_t base;
    uint32_t accent;
};

// Tile k is kTiles[k - 1]: 1 earth, 2/3 grass side/top, 5/6 log side/top, 21/22 hay top/side,
// 27/28 snowy grass side/snow top, 16 the floor of dug holes. Wools fill 33-48.
const TileDef kTiles[64] = {
    {Pattern::Noise, 0x86603A, 0x6A4828},     {Pattern::GrassSide, 0x86603A, 0x5CA040},
    {Pattern::Noise, 0x5CA040, 0x4A8A34},     {Pattern::Noise, 0x8C8C8C, 0x747474},
    {Pattern::LogSide, 0x6E4A28, 0x553418},   {Pattern::LogTop, 0xB48A52, 0x6E4A28},
    {Pattern::Planks, 0xB08850, 0x8A6638},    {Pattern::Cobble, 0x7E7E7E, 0x5A5A5A},
    {Pattern::Speckle, 0xDCCE96, 0xC8B878},   {Pattern::Cobble, 0x8A8480, 0x6E6864},
    {Pattern::Bricks, 0xA04A38, 0xC8BCA8},    {Pattern::Glass, 0xC8E8F0, 0xF4FCFF},
    {Pattern::Speckle, 0x3E8E3A, 0x2A6A28},   {Pattern::Noise, 0xF0F4F8, 0xDCE4EC},
    {Pattern::Speckle, 0x9CC8F0, 0xC0DCF8},   {Pattern::Floor, 0x3A3A40, 0x24242A},
    {Pattern::Waves, 0x3060C0, 0x4A80E0},     {Pattern::Waves, 0xE05A18, 0xF8B030},
    {Pattern::Noise, 0xA0A4B0, 0x8C909C},     {Pattern::Bricks, 0xD8C890, 0xC0AE78},
    {Pattern::Checker, 0xD8B848, 0xB89828},   {Pattern::Weave, 0xD0B040, 0xA88A28},
    {Pattern::Shelf, 0xB08850, 0x8A3030},     {Pattern::Speckle, 0x1E1428, 0x3A2850},
    {Pattern::Cobble, 0x7E7E7E, 0x4E8A3A},    {Pattern::Bricks, 0x8A8A8A, 0x6A6A6A},
    {Pattern::GrassSide, 0x86603A, 0xF0F4F8}, {Pattern::Speckle, 0xF4F8FC, 0xD8E4F0},
    {Pattern::Ore, 0x8C8C8C, 0x202020},       {Pattern::Ore, 0x8C8C8C, 0xD8A070},
    {Pattern::Ore, 0x8C8C8C, 0xF2D43A},       {Pattern::Ore, 0x8C8C8C, 0x5CE6D8},
    {Pattern::Weave, 0xF4F4F4, 0xDCDCDC},     {Pattern::Weave, 0xE88A20, 0xC87010},
    {Pattern::Weave, 0xC040B0, 0xA03090},     {Pattern::Weave, 0x78B8F0, 0x5898D0},
    {Pattern::Weave, 0xF2D43A, 0xD2B420},     {Pattern::Weave, 0x8ED84A, 0x6EB830},
    {Pattern::Weave, 0xF08CB8, 0xD06C98},     {Pattern::Weave, 0x4A4A4A, 0x363636},
    {Pattern::Weave, 0xA0A0A0, 0x848484},     {Pattern::Weave, 0x20A0A0, 0x148080},
    {Pattern::Weave, 0x8040B0, 0x603090},     {Pattern::Weave, 0x3050C0, 0x2038A0},
    {Pattern::Weave, 0x7A5230, 0x5E3C20},     {Pattern::Weave, 0x3E8E3A, 0x2A6A28},
    {Pattern::Weave, 0xC03030, 0xA02020},     {Pattern::Weave, 0x202020, 0x101010},
    {Pattern::Frame, 0xE8C040, 0xB89020},     {Pattern::Frame, 0xD8D8DC, 0xA8A8B0},
    {Pattern::Frame, 0x5CE6D8, 0x30B0A8},     {Pattern::Frame, 0x40C060, 0x208040},
    {Pattern::Planks, 0x6E4A28, 0x553418},    {Pattern::Planks, 0xD8C090, 0xB8A070},
    {Pattern::LogSide, 0xE8E4D8, 0x404040},   {Pattern::LogTop, 0xE0D8C0, 0xE8E4D8},
    {Pattern::Checker, 0xF4F4F4, 0x1C1C1C},   {Pattern::Bricks, 0x404048, 0x2A2A30},
    {Pattern::Speckle, 0x6A4A8A, 0x8A6AAA},   {Pattern::Glass, 0xE08A9A, 0xFFD0DA},
    {Pattern::Cobble, 0x5A3A6A, 0x3A2448},    {Pattern::Waves, 0x3CA040, 0x8ED84A},
    {Pattern::Checker, 0xD03030, 0xF4F4F4},   {Pattern::Noise, 0xE8D8B8, 0xD0C098},
};

}  // namespace

// k is used as an index without a check, so it must be 1 to 64. The patterns assume 16 pixel tiles
// through constants such as 15 and 7.5, so a different kTilePx would need them reworked.
Image PaintTile(int k) {
    const TileDef& d = kTiles[k - 1];
    const Rgba base = Hex(d.base), accent = Hex(d.accent);
    Rng rng(uint64_t(1000 + k));
    Image t(kTilePx, kTilePx);
    for (int y = 0; y < kTilePx; ++y)
        for (int x = 0; x < kTilePx; ++x) {
            // This draw happens for every pixel, even where the pattern then replaces the colour.
            // Skipping it for some pixels would shift the random sequence and change the rest of
            // the tile.
            Rgba c = Shade(base, rng.Range(-7, 7));
            switch (d.pattern) {
                case Pattern::Noise:
                    if (rng.Chance(18)) c = Shade(accent, rng.Range(-5, 5));
                    break;
                case Pattern::GrassSide:
                    // Rows 0-2 are solid accent, and rows 3 and 4 take it by chance, which gives
                    // the overhang a ragged lower edge. The short circuit means that Chance is
                    // drawn in those two rows alone.
                    if (y < 3 || (y < 5 && rng.Chance(45))) c = Shade(accent, rng.Range(-8, 8));
                    break;
                case Pattern::Bricks: {
                    const int row = y / 4;
                    // Odd courses shift by half a brick. Upright joints fall at x = 7 and 15 in
                    // even courses and at x = 3 and 11 in odd ones, so the bond carries on across
                    // neighbouring tiles.
                    const int off = (row % 2) * 4;
                    if (y % 4 == 3 || (x + off) % 8 == 7) c = accent;
                    break;
                }
                case Pattern::Planks:
                    if (y % 4 == 3)
                        c = Shade(accent, -10);
                    else if ((x + (y / 4) * 5) % 16 == 0)
                        c = accent;
                    break;
                case Pattern::LogSide:
                    // The term y / 5 moves the streaks sideways every five rows: x = 0, 5, 10, 15
                    // in rows 0-4, then x = 2, 7, 12 in rows 5-9.
                    if ((x * 7 + y / 5) % 5 == 0) c = Shade(accent, rng.Range(-6, 6));
                    break;
                case Pattern::LogTop: {
                    // The centre lies between pixels 7 and 8. The distance is cut to a whole
                    // number, so the dark rings cover distances 0 to 1, 3 to 4, 6 to 7 and 9 to
                    // 10, inside a one pixel border of accent.
                    const float dx = x - 7.5f, dy = y - 7.5f;
                    const int ring = int(std::sqrt(dx * dx + dy * dy));
                    if (x == 0 || y == 0 || x == 15 || y == 15)
                        c = accent;
                    else if (ring % 3 == 0)
                        c = Shade(base, -22);
                    break;
                }
                case Pattern::Cobble:
                    // Integer divisions group the pixels into uneven patches, and the second test
                    // adds single dots. No random draw is involved, so tiles with this pattern
                    // share one layout and differ in colour and jitter.
                    if (((x / 4) * 3 + (y / 3) * 5 + (x + y) / 7) % 4 == 0 || (x % 5 == 0 && y % 3 == 1))
                        c = accent;
                    break;
                case Pattern::Ore:
                    // Two remainder tests scatter the grains, for example at (2, 12), where 6 + 60
                    // = 66 divides by 11. The limits keep a two pixel margin of plain base on all
                    // sides.
                    if (((x * 3 + y * 5) % 11 == 0 || (x * 7 + y * 2) % 13 == 0) && x > 1 && x < 14 &&
                        y > 1 && y < 14)
                        c = Shade(accent, rng.Range(-6, 6));
                    break;
                case Pattern::Glass:
                    // The inside gets 90 as its fourth component while the rim keeps the accent's
                    // own. The next line then draws a glint of five pixels from (4, 1) to (8, 5)
                    // over it.
                    c = (x == 0 || y == 0 || x == 15 || y == 15) ? accent : Rgba{base.r, base.g, base.b, 90};
                    if (x == y + 3 && x > 3 && x < 9) c = accent;
                    break;
                case Pattern::Weave:
                    // The two tests draw diagonals in opposite directions. Adding 16 keeps the
                    // left side positive, at least 0 - 15 + 16 = 1, and as a multiple of 4 it does
                    // not move the lines.
                    if ((x + y) % 4 == 0 || (x - y + 16) % 4 == 0) c = Shade(accent, rng.Range(-4, 4));
                    break;
                case Pattern::Frame:
                    if (x < 1 || y < 1 || x > 14 || y > 14)
                        c = accent;
                    else if ((x == 1 || y == 1))
                        c = Shade(base, 30);
                    break;
                case Pattern::Waves:
                    // The sine is cut to a whole number, so a row shifts by at most one pixel. Row
                    // 0 has its crests at x = 0, 6, 12, row 1 at x = 5, 11 and row 5 at x = 1, 7,
                    // 13.
                    if ((x + int(2 * std::sin(y * 0.8f))) % 6 == 0) c = Shade(accent, rng.Range(-5, 5));
                    break;
                case Pattern::Shelf:
                    // Rows 0, 7, 8 and 15 are boards, leaving two shelves of six rows. The book
                    // spines repeat every three columns, and the third colour is fixed here rather
                    // than taken from kTiles.
                    if (y % 8 == 0 || y % 8 == 7)
                        c = base;
                    else
                        c = (x % 3 == 0) ? Shade(accent, 20) : (x % 3 == 1 ? accent : Hex(0x305080));
                    break;
                case Pattern::Floor:
                    if ((x % 8 == 0) || (y % 8 == 0)) c = accent;
                    break;
                case Pattern::Speckle:
                    if (rng.Chance(30)) c = Shade(accent, rng.Range(-6, 6));
                    break;
                case Pattern::Checker:
                    // Squares are 4 pixels wide, so the tile holds an even number each way and the
                    // pattern continues across its edges. The top-left square keeps the base.
                    if (((x / 4) + (y / 4)) % 2) c = Shade(accent, rng.Range(-4, 4));
                    break;
            }
            t.Set(x, y, c);
        }
    return t;
}

Image BlockAtlas() {
    Image atlas(8 * kTilePx, 8 * kTilePx);
    for (int k = 1; k <= 64; ++k) {
        // TileOrigin gives each k a different cell, so the 64 copies fill the atlas without
        // overlap.
        const auto [x, y] = TileOrigin(k);
        const Image tile = PaintTile(k);
        for (int j = 0; j < kTilePx; ++j)
            for (int i = 0; i < kTilePx; ++i) atlas.Set(x + i, y + j, tile.Get(i, j));
    }
    return atlas;
}

std::vector<std::pair<std::string, Image>> SkyFaces() {
    const Rgba zenith = Hex(0x3C78D8), horizon = Hex(0xB8DCF8), haze = Hex(0xD8E8F0), ground = Hex(0x56784A);
    const char* names[6] = {"front", "back", "left", "right", "up", "down"};
    std::vector<std::pair<std::string, Image>> faces;
    for (int f = 0; f < 6; ++f) {
        Image img(128, 128);
        Rng rng(uint64_t(500 + f));
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                Rgba c;
                // The top face is flat zenith because the side faces start at that colour in row
                // 0. The bottom face uses the ground colour the sides end in, with a little
                // jitter.
                if (f == 4) {
                    c = zenith;
                } else if (f == 5) {
                    c = Shade(ground, rng.Range(-4, 4));
                } else if (y < 64) {
                    // Dividing by 63 makes row 63 exactly the horizon colour. Below it the haze
                    // fades into the ground over 40 rows, so from row 104 down the min holds the
                    // mix at plain ground.
                    c = Mix(zenith, horizon, float(y) / 63.0f);
                } else {
                    c = Mix(haze, ground, std::min(1.0f, float(y - 64) / 40.0f));
                }
                img.Set(x, y, c);
            }
        if (f < 5) {
            // Blocky clouds: a few stacks of white rectangles above the horizon.
            const int count = f == 4 ? 5 : 3;
            for (int n = 0; n < count; ++n) {
                // The draws run in the order x, y, width, and changing that order changes the sky.
                // On the sides the lowest cy near 44 puts the shaded underside at rows 50 and 51,
                // still above the horizon at row 64.
                const int cx = rng.Range(8, 104), cy = f == 4 ? rng.Range(8, 104) : rng.Range(14, 44);
                const int w = rng.Range(16, 28);
                img.FillRect(cx, cy, w, 6, Hex(0xF8FBFF));
                img.FillRect(cx + 4, cy - 4, w - 10, 4, Hex(0xF8FBFF));
                img.FillRect(cx + 2, cy + 6, w - 4, 2, Hex(0xDCE8F4));
            }
        }
        faces.emplace_back(names[f], img);
    }
    return faces;
}

}  // namespace assetgen
