/*
 * Paints the 64 x 32 character textures pixel by pixel from a style's colours or from fixed
 * recipes. PaintNet walks the six faces of a box net and asks a callback for each colour; the
 * callbacks start from a base colour and let later conditions override earlier ones, so the order
 * of the ifs is part of the picture. One Rng runs through all parts of a texture, which makes the
 * noise depend on the order of the parts and on how many numbers each pixel draws. Changing either
 * alters pixels painted later, though the same code and seed repeat exactly.
 */
#include "tools/assetgen/SkinArt.h"

#include "tools/assetgen/Rng.h"

#include <functional>

namespace assetgen {

namespace {

enum Face { Top, Bottom, Right, Front, Left, Back };

// Calls paint(face, x, y, w, h) for every pixel of the net; (x, y) within the face region, from
// its top-left; for the sides x runs from the back edge (right side) or the front edge (left side).
void PaintNet(Image& img, const BoxNet& n, const std::function<Rgba(Face, int, int, int, int)>& paint) {
    // The rectangles must match NetRegion in MeshData.cpp, or the faces would show each other's
    // pixels.
    struct Region {
        Face face;
        int x, y, w, h;
    };
    const Region regions[6] = {
        {Top, n.x + n.d, n.y, n.w, n.d},
        {Bottom, n.x + n.d + n.w, n.y, n.w, n.d},
        {Right, n.x, n.y + n.d, n.d, n.h},
        {Front, n.x + n.d, n.y + n.d, n.w, n.h},
        {Left, n.x + n.d + n.w, n.y + n.d, n.d, n.h},
        {Back, n.x + 2 * n.d + n.w, n.y + n.d, n.w, n.h},
    };
    // The order of faces, rows and columns is fixed, and so is the order in which callbacks draw
    // random numbers.
    for (const Region& r : regions)
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) img.Set(r.x + x, r.y + y, paint(r.face, x, y, r.w, r.h));
}

// Takes one number from the generator per call; an amount of 3 gives one of the seven shifts from
// -3 to 3.
Rgba Noise(Rng& rng, Rgba c, int amount) {
    return Shade(c, rng.Range(-amount, amount));
}

// Works in layers: skin, then hair or headgear, then the facial features, then the underside. The
// fixed columns such as x > 6 assume a front 8 pixels wide.
void PaintHead(Image& img, const SkinStyle& s, Rng& rng) {
    PaintNet(img, kHeadNet, [&](Face f, int x, int y, int w, int) {
        Rgba c = s.skin;
        // Drawn for each pixel even where no hair shows; moving it into the branches would shift
        // the noise of everything that follows.
        const Rgba hair = Noise(rng, s.hair, 8);
        switch (s.hairStyle) {
            case Hair::Bald:
                if (f == Top) c = Shade(s.skin, -5);
                break;
            case Hair::Short:
            case Hair::Spiky:
                if (f == Top || f == Back) c = hair;
                // The back of the head is at low x on the right side and at high x on the left
                // side. With sides 8 wide, rows 0 and 1 are all hair, and rows 2 and 3 have it at
                // x 0 to 2 on the right and 5 to 7 on the left.
                if ((f == Right || f == Left) && (y < 2 || (y < 4 && (f == Right ? x < 3 : x >= w - 3))))
                    c = hair;
                if (f == Front && (y < 1 || (y < 2 && (x < 1 || x > 6)))) c = hair;
                // Picks out every third diagonal of the top.
                if (s.hairStyle == Hair::Spiky && f == Top && (x + y) % 3 == 0) c = Shade(s.hair, 25);
                break;
            case Hair::Long:
                if (f == Top || f == Back) c = hair;
                // Five columns from the back are hair down to the last row, which leaves three of
                // 8 as skin beside the face.
                if ((f == Right || f == Left) && (y < 2 || (f == Right ? x < 5 : x >= w - 5))) c = hair;
                if (f == Front && (y < 2 || x < 1 || x > 6)) c = hair;
                break;
            case Hair::Cap:
                // The cap covers the top and two rows all round; its brim is row 2 of the front,
                // and two rows of hair show below it at the back.
                if (f == Top) c = Noise(rng, s.accent, 6);
                if (f != Top && f != Bottom && y < 2) c = Noise(rng, s.accent, 6);
                if (f == Front && y == 2) c = Shade(s.accent, -30);
                if (f == Back && y >= 2 && y < 4) c = hair;
                break;
            case Hair::Helmet:
                // The shell comes first, then an opening of rows 3 to 5 and x 1 to 6 is cut into
                // the front, with a dark strip at x 2 to 5 of its upper row.
                if (f != Bottom) c = Noise(rng, s.accent, 10);
                if (f == Front && y >= 3 && y < 6 && x > 0 && x < 7) c = s.skin;
                if (f == Front && y == 3 && x > 1 && x < 6) c = Hex(0x202020);
                break;
            case Hair::Hood:
                // Leaves the face open from row 2 down, between x 1 and 6.
                if (f != Bottom && !(f == Front && y >= 2 && x > 0 && x < 7)) c = Noise(rng, s.accent, 8);
                break;
        }
        // Runs after the switch for all hair styles, so these pixels win over headgear too. Row 4
        // reads white at x 1, eye colour at 2 and 5, white at 6.
        if (f == Front) {
            // Eyes on row 4, mouth on row 6; the helmet's visor replaces the eyes.
            if (y == 4 && (x == 1 || x == 6)) c = Hex(0xF4F4F4);
            if (y == 4 && (x == 2 || x == 5)) c = s.eyes;
            if (y == 6 && (x == 3 || x == 4)) c = Shade(s.skin, -35);
            if (y == 5 && (x == 3 || x == 4)) c = Shade(s.skin, -12);
        }
        // Overrides whatever the styles put on the underside.
        if (f == Bottom) c = Shade(s.skin, -20);
        // A second, weaker noise over the finished colour, so the flat colours set above get some
        // grain as well.
        return Noise(rng, c, 3);
    });
}

// The shirt style is applied without regard to the caps; the belt, top and bottom rules after the
// switch then correct those faces.
void PaintBody(Image& img, const SkinStyle& s, Rng& rng) {
    PaintNet(img, kBodyNet, [&](Face f, int x, int y, int w, int h) {
        Rgba c = Noise(rng, s.shirt, 6);
        switch (s.shirtStyle) {
            case Shirt::Plain:
                break;
            case Shirt::Stripes:
                if (y % 3 == 0) c = Noise(rng, s.accent, 6);
                break;
            case Shirt::Suit:
                // Two white columns form the shirt front, and rows 1 to 5 of them are then covered
                // by the accent colour.
                if (f == Front && (x == 3 || x == 4)) c = Hex(0xF0F0F0);
                if (f == Front && (x == 3 || x == 4) && y > 0 && y < 6) c = s.accent;
                break;
            case Shirt::Armor:
                // Draws a second time to replace the weaker base noise; every fifth diagonal and a
                // 4 x 4 chest plate go on top.
                c = Noise(rng, s.shirt, 12);
                if ((x + y) % 5 == 0) c = Shade(s.shirt, 30);
                if (f == Front && y > 2 && y < 7 && x > 1 && x < 6) c = s.accent;
                break;
            case Shirt::Overalls:
                // Trousers from row 5 down on all sides, a bib on the front from row 2, and straps
                // at x 1 and 6 on front and back.
                if (y >= 5 || (f == Front && x > 0 && x < 7 && y >= 2) ||
                    ((f == Front || f == Back) && (x == 1 || x == 6)))
                    c = Noise(rng, s.accent, 6);
                if (f == Front && y == 2 && (x == 1 || x == 6)) c = Hex(0xE8C040);
                break;
            case Shirt::Apron:
                if (f == Front && x > 0 && x < 7 && y >= 2) c = Noise(rng, Hex(0xF4F4F0), 3);
                break;
            case Shirt::Spacesuit:
                // A chequered panel of 4 x 3 pixels: x 2, y 3 has an odd sum and takes the first
                // colour, its neighbour at x 3 the second.
                if (f == Front && y > 2 && y < 6 && x > 1 && x < 6)
                    c = ((x + y) % 2) ? Hex(0xD04030) : Hex(0x3060D0);
                if (y == 0) c = Shade(s.shirt, -25);
                break;
        }
        // On the caps h is the box's depth, so this hits their last row too; the lines below paint
        // over it.
        if (y == h - 1 && s.shirtStyle != Shirt::Overalls) c = Shade(s.pants, -20);  // belt
        if (f == Top) c = Noise(rng, s.shirt, 6);
        // With w = 8 these are columns 3 and 4. Row 0, the back edge of the top, stays shirt.
        if (f == Top && (x == w / 2 - 1 || x == w / 2) && y > 0) c = s.skin;  // neck
        if (f == Bottom) c = s.pants;
        return c;
    });
}

// Long sleeves leave the last two rows for the hand, short ones end after row 3. For an arm 12
// high that means sleeves of 10 or 4 rows.
void PaintArm(Image& img, const SkinStyle& s, Rng& rng) {
    const bool longSleeve =
        s.shirtStyle == Shirt::Armor || s.shirtStyle == Shirt::Suit || s.shirtStyle == Shirt::Spacesuit;
    PaintNet(img, kArmNet, [&](Face f, int, int y, int, int h) {
        Rgba c = Noise(rng, s.skin, 3);
        if (f == Top || (f != Bottom && y < (longSleeve ? h - 2 : 4))) c = Noise(rng, s.shirt, 6);
        // The suit shows bare hands; the other long-sleeved styles get gloves in the accent
        // colour.
        if (longSleeve && f != Top && y >= h - 2)
            c = s.shirtStyle == Shirt::Suit ? s.skin : Noise(rng, s.accent, 5);
        // Stripes fall on rows 0 and 3, the same rhythm as on the body.
        if (s.shirtStyle == Shirt::Stripes && f != Top && y < 4 && y % 3 == 0) c = s.accent;
        // The end of the hand has to match the last rows of the sides: glove, bare hand, or skin
        // below a short sleeve.
        if (f == Bottom) c = longSleeve && s.shirtStyle != Shirt::Suit ? s.accent : Shade(s.skin, -15);
        return c;
    });
}

// On a leg 12 high the shoe takes rows 10 and 11, and the front gets a shaded line at row 9 just
// above it.
void PaintLeg(Image& img, const SkinStyle& s, Rng& rng) {
    PaintNet(img, kLegNet, [&](Face f, int, int y, int, int h) {
        Rgba c = Noise(rng, s.pants, 6);
        if (f == Bottom || (f != Top && y >= h - 2)) c = Noise(rng, s.shoes, 5);
        if (f == Front && y == h - 3) c = Shade(s.pants, -18);
        return c;
    });
}

// The ear's front is one flat colour and draws no number; the last two rows of the tail form a tip
// in a shifted shade.
void PaintExtras(Image& img, Rgba ears, Rgba tail, Rng& rng) {
    PaintNet(img, kEarNet,
             [&](Face f, int, int, int, int) { return f == Front ? Shade(ears, 20) : Noise(rng, ears, 6); });
    PaintNet(img, kTailNet, [&](Face, int, int y, int, int h) {
        return y >= h - 2 ? Shade(tail, 35) : Noise(rng, tail, 8);
    });
}

}  // namespace

// Built on the first call and kept for the whole run, so the reference stays valid. The values are
// positional and must follow the order of SkinStyle's members; the last is the seed, which affects
// the noise alone.
const std::vector<SkinStyle>& BuiltInSkins() {
    static const std::vector<SkinStyle> skins = {
        {"explorer", Hex(0xE0A878), Hex(0x5A3A1E), Hex(0x3050A0), Hex(0x3FA7A0), Hex(0x2E7F7A), Hex(0x3B3F8C),
         Hex(0x4A4A4A), Hair::Short, Shirt::Plain, 11},
        {"knight", Hex(0xD89A70), Hex(0x2A2A2A), Hex(0x304030), Hex(0x9AA0A8), Hex(0xB03030), Hex(0x6A6E74),
         Hex(0x3A3C40), Hair::Helmet, Shirt::Armor, 12},
        {"astronaut", Hex(0xC88A60), Hex(0x201810), Hex(0x202020), Hex(0xEDEDED), Hex(0xDADADA),
         Hex(0xE4E4E4), Hex(0x707070), Hair::Helmet, Shirt::Spacesuit, 13},
        {"chef", Hex(0xF0C09A), Hex(0xF8F8F8), Hex(0x406030), Hex(0xF2F2F2), Hex(0xF8F8F8), Hex(0x303030),
         Hex(0x202020), Hair::Cap, Shirt::Apron, 14},
        {"pirate", Hex(0xB87848), Hex(0x1A1A1A), Hex(0x202020), Hex(0xE8E0D0), Hex(0xA02020), Hex(0x2C2418),
         Hex(0x5A3A1E), Hair::Cap, Shirt::Stripes, 15},
        {"ninja", Hex(0xE0B090), Hex(0x101010), Hex(0x601010), Hex(0x20222A), Hex(0x20222A), Hex(0x1A1C22),
         Hex(0x101010), Hair::Hood, Shirt::Plain, 16},
        {"farmer", Hex(0xD8A070), Hex(0xC89030), Hex(0x4A7030), Hex(0xC04040), Hex(0x3060A0), Hex(0x3060A0),
         Hex(0x6A4020), Hair::Short, Shirt::Overalls, 17},
        {"scientist", Hex(0xF2D0B0), Hex(0x909090), Hex(0x305080), Hex(0xF6F6F6), Hex(0x303848),
         Hex(0x404858), Hex(0x202020), Hair::Spiky, Shirt::Suit, 18},
        {"sailor", Hex(0x9C6440), Hex(0x2A1A10), Hex(0x202020), Hex(0xF4F4F4), Hex(0x2040A0), Hex(0x2040A0),
         Hex(0x181818), Hair::Short, Shirt::Stripes, 19},
        {"rocker", Hex(0xE8B88C), Hex(0xD02080), Hex(0x208040), Hex(0x2A2A2A), Hex(0xE0E0E0), Hex(0x404040),
         Hex(0x802020), Hair::Long, Shirt::Plain, 20},
    };
    return skins;
}

// The parts share one generator, so another draw in the head changes the noise of body, arm, leg
// and extras. Ears and tail take the hair colour.
Image PaintSkin(const SkinStyle& style) {
    Image img(64, 32);
    Rng rng(uint64_t(style.seed));
    PaintHead(img, style, rng);
    PaintBody(img, style, rng);
    PaintArm(img, style, rng);
    PaintLeg(img, style, rng);
    PaintExtras(img, style.hair, style.hair, rng);
    return img;
}

// A name other than "robot" or "dino" gets the last recipe, without an error.
Image PaintFixedTexture(const std::string& name) {
    Image img(64, 32);
    Rng rng(name == "robot" ? 101 : name == "dino" ? 102 : 103);
    if (name == "robot") {
        const Rgba metal = Hex(0x8C96A0), dark = Hex(0x505A64);
        // Shared by the robot's head, body and limbs: noisy metal, a dark border around each face,
        // and a rivet one pixel in from each corner, at (1, 1), (6, 1), (1, 6) and (6, 6) on an 8
        // x 8 face. It draws one number per pixel, border or not.
        auto metalPix = [&](Face, int x, int y, int w, int h) {
            Rgba c = Noise(rng, metal, 5);
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) c = dark;
            if ((x == 1 || x == w - 2) && (y == 1 || y == h - 2)) c = Hex(0xC8D0D8);  // rivets
            return c;
        };
        PaintNet(img, kHeadNet, [&](Face f, int x, int y, int w, int h) {
            Rgba c = metalPix(f, x, y, w, h);
            if (f == Front && y >= 3 && y <= 5 && x >= 1 && x <= 6) c = Hex(0x202830);  // visor
            if (f == Front && y == 7 && x >= 2 && x <= 5 && x % 2 == 0) c = dark;
            return c;
        });
        PaintNet(img, kBodyNet, [&](Face f, int x, int y, int w, int h) {
            Rgba c = metalPix(f, x, y, w, h);
            // A 4 x 4 chequered panel in the lower half of the chest.
            if (f == Front && y >= 6 && y <= 9 && x >= 2 && x <= 5) c = ((x + y) % 2) ? Hex(0xE0B030) : dark;
            return c;
        });
        PaintNet(img, kArmNet, [&](Face f, int x, int y, int w, int h) {
            Rgba c = metalPix(f, x, y, w, h);
            // Rows 3, 7 and 11 on an arm 12 high.
            if (y % 4 == 3) c = dark;  // joints
            return c;
        });
        PaintNet(img, kLegNet, [&](Face f, int x, int y, int w, int h) {
            Rgba c = metalPix(f, x, y, w, h);
            if (y >= h - 3) c = Shade(dark, -20);
            return c;
        });
        PaintExtras(img, metal, metal, rng);
    } else if (name == "dino") {
        const Rgba green = Hex(0x4E9A3A), belly = Hex(0xC8D890);
        // x / 2 joins columns in pairs, so the darker marks are two pixels wide and slant: x 0, 1,
        // 6 and 7 in row 0, x 4 and 5 in row 1, x 2 and 3 in row 2. The dark marks draw no random
        // number.
        auto scales = [&](int x, int y) {
            return ((x / 2 + y) % 3 == 0) ? Shade(green, -18) : Noise(rng, green, 6);
        };
        PaintNet(img, kHeadNet, [&](Face f, int x, int y, int, int) {
            Rgba c = scales(x, y);
            if (f == Front && y == 3 && (x == 1 || x == 6)) c = Hex(0xF0E040);
            if (f == Front && y == 3 && (x == 2 || x == 5)) c = Hex(0x101010);
            // The mouth covers the front from row 5 down, with teeth at the odd columns of row 6.
            if (f == Front && y >= 5)
                c = (y == 6 && x % 2 == 1) ? Hex(0xF8F8F0) : Shade(green, -30);  // teeth
            if (f == Bottom) c = belly;
            return c;
        });
        PaintNet(img, kBodyNet, [&](Face f, int x, int y, int, int) {
            Rgba c = scales(x, y);
            if (f == Front && x >= 2 && x <= 5) c = Noise(rng, belly, 4);
            // Two columns down the middle of the back, on even rows, so the spikes stand apart.
            if (f == Back && x >= 3 && x <= 4 && y % 2 == 0) c = Hex(0xD06030);  // spikes
            return c;
        });
        PaintNet(img, kArmNet, [&](Face f, int x, int y, int, int h) {
            return f == Bottom || y >= h - 1 ? Hex(0xF0F0E0) : scales(x, y);
        });
        PaintNet(img, kLegNet, [&](Face f, int x, int y, int, int h) {
            return f == Bottom || y >= h - 2 ? Shade(green, -35) : scales(x, y);
        });
        PaintExtras(img, green, green, rng);
        // Has to follow PaintExtras, which paints a plain tail first; this one replaces it with
        // scales and with spikes in every third row of the front.
        PaintNet(img, kTailNet, [&](Face f, int x, int y, int, int) {
            return f == Front && y % 3 == 0 ? Hex(0xD06030) : scales(x, y);
        });
    } else {
        const Rgba skin = Hex(0x9ED89A), suit = Hex(0x6A4AA0);
        PaintNet(img, kHeadNet, [&](Face f, int x, int y, int, int) {
            Rgba c = Noise(rng, skin, 4);
            // Leaves two blocks of 2 x 3 pixels, x 1 to 2 and x 5 to 6. The next line puts a light
            // glint in the upper left pixel of each.
            if (f == Front && y >= 2 && y <= 4 && (x <= 2 || x >= 5) && x >= 1 && x <= 6)
                c = Hex(0x101018);  // big eyes
            if (f == Front && y == 2 && (x == 1 || x == 5)) c = Hex(0xF0F0FF);
            if (f == Front && y == 6 && x >= 3 && x <= 4) c = Shade(skin, -30);
            return c;
        });
        PaintNet(img, kBodyNet, [&](Face f, int x, int y, int, int) {
            Rgba c = Noise(rng, suit, 6);
            if (f == Front && y >= 2 && y <= 4 && x >= 3 && x <= 4) c = Hex(0xF0D040);
            // The neck opening, in the middle of the body's top.
            if (f == Top && x >= 3 && x <= 4) c = skin;
            return c;
        });
        PaintNet(img, kArmNet, [&](Face f, int, int y, int, int h) {
            return f == Bottom || y >= h - 2 ? skin : Noise(rng, suit, 6);
        });
        PaintNet(img, kLegNet, [&](Face f, int, int y, int, int h) {
            return f == Bottom || y >= h - 2 ? Hex(0x303040) : Noise(rng, suit, 6);
        });
        PaintExtras(img, Hex(0x70C070), Hex(0x70C070), rng);
        // Comes last because PaintExtras would paint over it.
        img.FillRect(56, 0, 8, 1, Hex(0xF04060));  // antenna tips (the ear net's caps)
    }
    return img;
}

}  // namespace assetgen
