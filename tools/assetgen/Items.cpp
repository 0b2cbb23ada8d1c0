/*
 * Builds the hand props, scene objects and hats, and writes their meshes, textures and materials
 * through Output. Recipe tables pair each item's catalogue data with a function that makes its
 * mesh, and the public item lists are copies of the data half of those tables. Most shapes are
 * boxes coloured from one palette texture, while the "mc" props are pixel plates cut from strips
 * of 16 colour variants. BuildItems paints the textures first, since the same images serve both
 * the PNG files and the previews, then writes the materials and runs the recipes. CheckCatalogue
 * compares a catalogue text with such a list, so the order of the tables and of each material list
 * matters.
 */
#include "tools/assetgen/Items.h"

#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/Material.h"
#include "tools/assetgen/Rng.h"

#include <functional>
#include <map>

namespace assetgen {

namespace {

// One skin pixel in world units; recipes give sizes in pixels and are scaled by this once, in Box
// or PlateProp.
constexpr float kPx = 1.0f / 16.0f;

// The shared palette: 16 x 16 pixels, colour i at (i mod 16, i div 16).
enum Pal {
    // The value is both the index into kPalette and the pixel position in the texture. Inserting a
    // colour in the middle shifts the later ones, so the table below must change in the same
    // place.
    White,
    Black,
    Grey,
    DarkGrey,
    Red,
    DarkRed,
    Orange,
    Yellow,
    Gold,
    Green,
    DarkGreen,
    Lime,
    Blue,
    NavyBlue,
    SkyBlue,
    Purple,
    Pink,
    Brown,
    DarkBrown,
    Tan,
    Cream,
    Silver,
    Teal,
    Magenta,
    Flame,
    Leaf,
    Bark,
    Stone,
    // Stays last: it sizes kPalette and ends the loop in PaletteImage.
    PalCount
};
// In the order of Pal. An enum entry added without a colour here still compiles, and its slot is
// filled with zero, which is black.
const uint32_t kPalette[PalCount] = {
    0xF4F4F4, 0x1C1C1C, 0x8A8A8A, 0x4A4A4A, 0xD03030, 0x7A1818, 0xE88A20, 0xF2D43A, 0xD8A820, 0x3CA040,
    0x1E6628, 0x8ED84A, 0x3060D0, 0x1C2C70, 0x78B8F0, 0x8040B0, 0xF08CB8, 0x8A5A30, 0x553418, 0xD2B48C,
    0xF2E6C8, 0xC0C8D0, 0x20A0A0, 0xD040C0, 0xFFB030, 0x3E8E3A, 0x6E4A28, 0x9A9A96,
};

Image PaletteImage() {
    // The 28 colours take 28 of the 256 pixels; the rest keep this magenta, so a wrong cell shows
    // up at once.
    Image img(16, 16, Hex(0xFF00FF));
    for (int i = 0; i < PalCount; ++i) img.Set(i % 16, i / 16, Hex(kPalette[i]));
    return img;
}

// Whole pixel coordinates, not 0..1 texture coordinates; AddSolidBox gets the texture size along
// with them. Leaf is 25, so its cell is (9, 1).
glm::vec2 Cell(Pal p) {
    return {float(p % 16), float(p / 16)};
}

// Box from min to max corner in pixels (1/16 unit).
void Box(MeshData& m, glm::vec3 mn, glm::vec3 mx, Pal colour, size_t slot = 0) {
    // The two 16s are the size of the palette texture and must match PaletteImage. The slot picks
    // the triangle list, and so the entry of the item's material list that draws this box.
    AddSolidBox(m, mn * kPx, mx * kPx, Cell(colour), 16, 16, slot);
}
// Box centred on x and z, standing on y0, sizes in pixels.
void Block(MeshData& m, float w, float h, float d, float y0, Pal colour, glm::vec2 xz = {0, 0},
           size_t slot = 0) {
    // y0 is the bottom, not the centre, and xz.y is a z coordinate. The mug's body, 4 x 5 x 4 at
    // y0 = -1 and xz = {0, 2.5}, spans x -2..2, y -1..4 and z 0.5..4.5.
    Box(m, {xz.x - w / 2, y0, xz.y - d / 2}, {xz.x + w / 2, y0 + h, xz.y + d / 2}, colour, slot);
}

// ---- mc props: 16 x 16 sprites, 16 variants stacked in a 16 x 256 texture ----------------------

struct Variant {
    Rgba main, dark, handle;
};

Variant VariantColours(int v) {
    // The position is the variant number, so v must be in 0..15; the array is indexed without a
    // check.
    static const uint32_t mains[kPropVariants] = {0xA0764A, 0x9A9A96, 0xD8D8DC, 0xF2D43A, 0x5CE6D8, 0x40C060,
                                                  0xD83040, 0x503070, 0xD88850, 0x80A0F0, 0xF090C0, 0xF4F4F4,
                                                  0x303030, 0xF07020, 0x60D0F0, 0xB0E040};
    const Rgba main = Hex(mains[v]);
    // The dark tone is derived from the main one, so a new variant needs only one colour. Variant
    // 0 has its own darker handle, and the other 15 share one.
    return {main, Shade(main, -35), Hex(v == 0 ? 0x6E4A28 : 0x7A5230)};
}

// The draw functions add oy, the top row of the variant's cell, to each y. Image clips at the
// edges of the whole strip, not of the cell, so a pixel drawn below row 15 of a cell lands in the
// next variant.
void DrawSword(Image& img, int oy, const Variant& c) {
    for (int i = 0; i < 10; ++i) {  // blade, bottom-left to top-right
        img.Set(5 + i, 10 - i + oy, c.main);
        img.Set(6 + i, 10 - i + oy, c.main);
        // Set last in each step because the steps overlap: step 0 paints (6, 10) in the main
        // colour and step 1 repaints it dark. The order decides which tone stays.
        img.Set(5 + i, 11 - i + oy, c.dark);
    }
    img.Line(2, 9 + oy, 6, 13 + oy, Hex(0x3A3A3A));  // guard
    img.Line(1, 14 + oy, 4, 11 + oy, c.handle, 2);   // grip
}

void DrawTool(Image& img, int oy, const Variant& c, int kind) {
    // Drawn first, so that the head painted afterwards covers the handle's upper end.
    img.Line(2, 14 + oy, 11, 5 + oy, c.handle, 2);  // handle
    if (kind == 0) {                                // pickaxe: an arc of head pixels
        img.Line(6, 2 + oy, 13, 2 + oy, c.main, 2);
        img.Line(13, 2 + oy, 14, 9 + oy, c.main, 2);
        img.Set(6, 4 + oy, c.dark), img.Set(14, 10 + oy, c.dark);
    } else if (kind == 1) {  // axe
        img.FillRect(9, 2 + oy, 5, 5, c.main);
        img.FillRect(13, 3 + oy, 2, 3, c.dark);
    } else {  // shovel
        // Taken for any kind other than 0 and 1; BuildItems passes 2.
        img.FillRect(11, 1 + oy, 4, 4, c.main);
        img.FillRect(11, 4 + oy, 4, 1, c.dark);
    }
}

// Only the petals follow the variant. The stem, leaf and centre keep fixed colours, and the centre
// is drawn after the petals so that it lies on top of them.
void DrawFlower(Image& img, int oy, const Variant& c) {
    img.Line(7, 15 + oy, 7, 7 + oy, Hex(0x3CA040), 2);
    img.FillRect(9, 10 + oy, 3, 2, Hex(0x3CA040));
    img.Disc(8, 5 + oy, 4, c.main);
    img.Disc(8, 5 + oy, 1.6f, Hex(0xF2D43A));
}

// Runs the draw function once per variant, giving it the cell's top row: variant 3 starts at row
// 48 and ends at row 63. What it leaves unpainted keeps alpha 0, which the cutout material
// discards.
Image PropStrip(const std::function<void(Image&, int, const Variant&)>& draw) {
    Image img(kPropCell, kPropCell * kPropVariants);
    for (int v = 0; v < kPropVariants; ++v) draw(img, v * kPropCell, VariantColours(v));
    return img;
}

// A plate showing variant 0 of the strip, thin along x, its picture in the y-z plane with the
// picture's right towards +z (forward) and the grip pixel at the origin.
MeshData PlateProp(glm::vec2 gripPixel) {
    MeshData m;
    // The rectangle covers only the top cell, but the texture size given is that of the whole
    // strip, 16 x 256, so the coordinates fit the full texture.
    AddPlate(m, glm::vec3(0, 0, -0.5f) * kPx, glm::vec3(16, 16, 0.5f) * kPx, UvRect{0, 0, 16, 16}, kPropCell,
             kPropCell * kPropVariants);
    // Turn the picture plane x-y into z-y (a rotation, so the winding stays) and move the grip
    // pixel onto the origin: picture x runs from +x (left edge) to 0, y from 16 px (top) to 0.
    const glm::vec3 grip((16 - gripPixel.x - 0.5f) * kPx, (16 - gripPixel.y - 0.5f) * kPx, 0);
    for (Vertex& v : m.vertices) {
        // Subtracting before turning keeps the grip at the origin. The sword's tip pixel (15, 1)
        // has its centre at (0.5, 14.5), becomes (-13, 12) here and ends 12 pixels up and 13
        // forward.
        const glm::vec3 p = v.position - grip;
        v.position = glm::vec3(p.z, p.y, -p.x);
        // Normals get the same turn but not the shift, as they are directions; without it the
        // lighting would still be that of the unturned plate.
        v.normal = glm::vec3(v.normal.z, v.normal.y, -v.normal.x);
    }
    return m;
}

// ---- the item tables -------------------------------------------------------------------------

struct Recipe {
    // Entry i of info.materials is the material of mesh slot i, so a recipe that fills slot 1
    // needs a second entry.
    ItemInfo info;
    // Null marks a placeholder, which keeps its place in the list but yields no mesh file and no
    // preview.
    std::function<MeshData()> mesh;
};

// The order of the rows is the catalogue order that CheckCatalogue compares against. The origin of
// each mesh is the point where the prop is held. The table is built on the first call and then
// shared by reference.
const std::vector<Recipe>& PropRecipes() {
    static const std::vector<Recipe> r = {
        {{"sword", {"prop_sword"}, "mc"},
         [] {
             // The pixel named here is the one that lands on the origin, so it has to move along
             // if the grip in the matching draw function moves.
             return PlateProp({2, 13});
         }},
        {{"pickaxe", {"prop_pickaxe"}, "mc"},
         [] {
             return PlateProp({3, 13});
         }},
        {{"axe", {"prop_axe"}, "mc"},
         [] {
             return PlateProp({3, 13});
         }},
        {{"shovel", {"prop_shovel"}, "mc"},
         [] {
             return PlateProp({3, 13});
         }},
        {{"flower", {"prop_flower"}, "mc"},
         [] {
             return PlateProp({7, 14});
         }},
        {{"torch", {"palette", "glow_flame"}, "none"},
         [] {
             MeshData m;
             Block(m, 1.5f, 10, 1.5f, -2, Bark);
             // Slot 1 is "glow_flame", the second material. That material has no texture, so its
             // own colour shows and not the palette cell named here.
             Block(m, 2.5f, 2.5f, 2.5f, 8, Flame, {0, 0}, 1);
             return m;
         }},
        {{"mug", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 4, 5, 4, -1, Cream, {0, 2.5f});
             Block(m, 3, 0.5f, 3, 4, DarkBrown, {0, 2.5f});
             Box(m, {-0.5f, 0, 4.5f}, {0.5f, 3, 5.5f}, Cream);
             return m;
         }},
        {{"balloon", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 0.3f, 16, 0.3f, 0, White);
             Block(m, 6, 7, 6, 16, Red);
             Block(m, 4, 1, 4, 23, Red);
             Block(m, 4, 1, 4, 15, Red);
             return m;
         }},
        {{"shield", {"palette"}, "none"},
         [] {
             MeshData m;
             Box(m, {1, -5, -4}, {2, 6, 4}, Blue);
             // Reaches x = 2.2 where the board ends at 2. Overlays throughout these tables stand
             // out a little like this, since two faces in the same plane would flicker.
             Box(m, {1.2f, -2, -1}, {2.2f, 3, 1}, Gold);
             Box(m, {0, -1, -0.5f}, {1, 1, 0.5f}, Brown);
             return m;
         }},
        {{"book", {"palette"}, "none"},
         [] {
             MeshData m;
             Box(m, {-1, -3, -2}, {1, 3, 2}, DarkRed);
             // Smaller than the cover except at +z, where it reaches 2.1 against 2, so the pages
             // show only along that one edge.
             Box(m, {-0.9f, -2.8f, -1.6f}, {0.9f, 2.8f, 2.1f}, Cream);
             return m;
         }},
        {{"lollipop", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 0.7f, 9, 0.7f, -1, White);
             Box(m, {-0.5f, 8, -2.5f}, {0.5f, 13, 2.5f}, Pink);
             // 0.1 pixel thicker than the pink disc on both sides, so the centre can be seen from
             // left and right.
             Box(m, {-0.6f, 9.5f, -1}, {0.6f, 11.5f, 1}, White);
             return m;
         }},
    };
    return r;
}

// Objects stand on y = 0, and an entry's position plus one is its catalogue index: the ball is 6
// and the panorama 7. Inserting a row renumbers everything after it.
const std::vector<Recipe>& ObjectRecipes() {
    static const std::vector<Recipe> r = {
        {{"tree", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 6, 36, 6, 0, Bark);
             Block(m, 28, 16, 28, 28, Leaf);
             Block(m, 18, 10, 18, 44, Leaf);
             return m;
         }},
        {{"rock", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 14, 8, 12, 0, Stone);
             Block(m, 9, 5, 8, 8, Grey, {-1, 1});
             return m;
         }},
        {{"bench", {"palette"}, "none"},
         [] {
             MeshData m;
             Box(m, {-14, 7, -4}, {14, 8.5f, 4}, Brown);
             Box(m, {-14, 10, -4}, {14, 16, -3}, Brown);
             for (float x : {-12.0f, 11.0f}) Box(m, {x, 0, -3.5f}, {x + 1.5f, 7, 3.5f}, DarkGrey);
             return m;
         }},
        {{"lamp", {"palette", "glow_lamp"}, "none"},
         [] {
             MeshData m;
             Block(m, 4, 1, 4, 0, DarkGrey);
             Block(m, 1.5f, 40, 1.5f, 1, DarkGrey);
             // The lantern fills slot 1, "glow_lamp", while the pole, foot and cap stay in slot 0
             // with the palette.
             Block(m, 4, 4, 4, 41, Yellow, {0, 0}, 1);
             Block(m, 5, 1, 5, 45, DarkGrey);
             return m;
         }},
        {{"fence", {"palette"}, "none"},
         [] {
             MeshData m;
             for (float x : {-14.0f, 0.0f, 14.0f}) Block(m, 2, 14, 2, 0, Tan, {x, 0});
             // The rails are 32 pixels long, exactly 2 units, so fences placed 2 units apart join
             // without a gap.
             Box(m, {-16, 5, -0.5f}, {16, 7, 0.5f}, Tan);
             Box(m, {-16, 10, -0.5f}, {16, 12, 0.5f}, Tan);
             return m;
         }},
        {{"ball", {"colourable"}, "none"},  // object 6: the colour button tints its material
         [] {
             MeshData m;
             // Three overlapping boxes make a 12 pixel cube with its edges cut back. They share
             // one slot, so a tint of the material colours the whole ball.
             Block(m, 8, 12, 12, 0, White);
             Block(m, 12, 8, 12, 2, White);
             Block(m, 12, 12, 8, 0, White);
             return m;
         }},
        {{"panorama", {"panorama"}, "none"},  // object 7: the backdrop of the user's picture
         [] {
             // 1.6 x 1.6 units, a board beside the characters (2 units tall) rather than a wall in front
             // of them; its picture faces -z (towards a camera in front of the scene), standing on
             // y = 0; the app scales y to the picture's proportions.
             MeshData m;
             const float h = 0.8f;
             // Corners go clockwise from the top left as seen from -z, where x runs to the right.
             // The texture coordinates follow the same order, which keeps the picture upright and
             // unmirrored.
             AddQuad(m, 0, {glm::vec3(-h, 2 * h, 0), {h, 2 * h, 0}, {h, 0, 0}, {-h, 0, 0}},
                     {glm::vec2(0, 0), {1, 0}, {1, 1}, {0, 1}}, {});
             return m;
         }},
        {{"chest", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 14, 10, 10, 0, Brown);
             Block(m, 14.4f, 1, 10.4f, 10, DarkBrown);
             Box(m, {-1, 6, 5}, {1, 9, 5.6f}, Gold);
             return m;
         }},
        {{"willBe", {"palette"}, "none"}, nullptr},
    };
    return r;
}

const std::vector<Recipe>& HatRecipes() {
    // Origin at the middle of the rim, sized for the classic 8-pixel head.
    static const std::vector<Recipe> r = {
        {{"tophat", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 12, 1, 12, 0, Black);
             Block(m, 8, 8, 8, 1, Black);
             // Overlaps the black crown but is 8.2 wide against 8, so the band stands out 0.1
             // pixel on every side.
             Block(m, 8.2f, 1.5f, 8.2f, 1, Red);
             return m;
         }},
        {{"cap", {"palette"}, "none"},
         [] {
             MeshData m;
             // 8.6 pixels around an 8 pixel head leaves 0.3 on each side, which keeps the head
             // from poking through; several other hats use the same width.
             Block(m, 8.6f, 3, 8.6f, 0, Blue);
             Box(m, {-4, 0, 4.3f}, {4, 0.8f, 9}, NavyBlue);
             return m;
         }},
        {{"crown", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 8.6f, 2, 8.6f, 0, Gold);
             for (float x : {-3.5f, 0.0f, 3.5f})
                 for (float z : {-3.5f, 3.5f}) Block(m, 1.5f, 2, 1.5f, 2, Gold, {x, z});
             // Spans z 4.15 to 4.65 and the gold ring ends at 4.3, so the jewel is partly sunk in
             // and cannot float.
             Block(m, 1.5f, 1.5f, 0.5f, 0.5f, Red, {0, 4.4f});
             return m;
         }},
        {{"helmet", {"palette"}, "none"},
         [] {
             MeshData m;
             // Starts one pixel below the rim, so the helmet reaches down over the head; the
             // bucket does the same.
             Block(m, 9, 4, 9, -1, Silver);
             Block(m, 7, 1, 7, 3, Silver);
             Block(m, 1, 3, 6, 4, Red);
             return m;
         }},
        {{"beanie", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 8.6f, 1.5f, 8.6f, -0.5f, Teal);
             Block(m, 8.2f, 2.5f, 8.2f, 1, Green);
             Block(m, 2, 2, 2, 3.5f, White);
             return m;
         }},
        {{"cowboy", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 16, 1, 14, 0, Tan);
             Box(m, {-8, 1, -7}, {-6.5f, 2.5f, 7}, Tan);
             Box(m, {6.5f, 1, -7}, {8, 2.5f, 7}, Tan);
             Block(m, 8, 4, 8, 1, Tan);
             Block(m, 8.2f, 1, 8.2f, 1, DarkBrown);
             return m;
         }},
        {{"party", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 6, 3, 6, 0, Magenta);
             Block(m, 4, 3, 4, 3, Yellow);
             Block(m, 2, 3, 2, 6, Magenta);
             Block(m, 1.6f, 1.6f, 1.6f, 9, White);
             return m;
         }},
        {{"wizard", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 14, 1, 14, 0, Purple);
             Block(m, 8, 4, 8, 1, Purple);
             Block(m, 6, 4, 6, 5, Purple);
             // Moved one pixel back, which makes the tip of the hat lean.
             Block(m, 3, 4, 3, 9, Purple, {0, -1});
             Block(m, 1.5f, 1.5f, 0.4f, 2, Yellow, {0, 4.1f});
             return m;
         }},
        {{"chef", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 8.6f, 3, 8.6f, 0, White);
             Block(m, 10, 5, 10, 3, White);
             return m;
         }},
        {{"bucket", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 9, 6, 9, -1, Grey);
             Block(m, 7, 0.5f, 7, 5, DarkGrey);
             return m;
         }},
        {{"propeller", {"palette"}, "none"},
         [] {
             MeshData m;
             Block(m, 8.6f, 2.5f, 8.6f, 0, Red);
             Block(m, 1, 2, 1, 2.5f, Grey);
             Block(m, 12, 0.5f, 1.5f, 4.5f, Yellow);
             return m;
         }},
    };
    return r;
}

// Copies the data half of the recipes in table order, placeholders included, so the list lines up
// with the catalogue record by record.
std::vector<ItemInfo> Infos(const std::vector<Recipe>& recipes) {
    std::vector<ItemInfo> out;
    for (const Recipe& r : recipes) out.push_back(r.info);
    return out;
}

}  // namespace

const std::vector<ItemInfo>& PropItems() {
    // Built on first use, so callers do not depend on the initialisation order of other source
    // files; the reference stays valid until the program ends.
    static const std::vector<ItemInfo> v = Infos(PropRecipes());
    return v;
}
const std::vector<ItemInfo>& ObjectItems() {
    static const std::vector<ItemInfo> v = Infos(ObjectRecipes());
    return v;
}
const std::vector<ItemInfo>& HatItems() {
    static const std::vector<ItemInfo> v = Infos(HatRecipes());
    return v;
}

// Results of the write calls are not looked at here: Output notes each failure in its error list,
// and the build goes on with the next item.
ItemPreviews BuildItems(Output& out) {
    const Image palette = PaletteImage();
    out.WritePng("Textures/palette.png", palette);
    // A stand-in picture for the backdrop until the user picks one: a soft horizon.
    Image backdrop(64, 64);
    // Rows 0 to 39 are sky and 40 to 63 ground, each with its own blend from 0 towards 1. Row 20
    // is halfway through the sky colours, and row 40 starts the ground at 0.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            backdrop.Set(x, y,
                         y < 40 ? Mix(Hex(0x7AB4F0), Hex(0xE0F0FF), y / 40.0f)
                                : Mix(Hex(0x6AA050), Hex(0x3E7030), (y - 40) / 24.0f));
    out.WritePng("Textures/panorama_default.png", backdrop);

    // Keyed by the item name without "prop_"; the preview code below relies on that. The map is
    // sorted, so files are written in the same order on every run.
    std::map<std::string, Image> strips;
    strips["sword"] = PropStrip(DrawSword);
    strips["pickaxe"] = PropStrip([](Image& i, int oy, const Variant& c) { DrawTool(i, oy, c, 0); });
    strips["axe"] = PropStrip([](Image& i, int oy, const Variant& c) { DrawTool(i, oy, c, 1); });
    strips["shovel"] = PropStrip([](Image& i, int oy, const Variant& c) { DrawTool(i, oy, c, 2); });
    strips["flower"] = PropStrip(DrawFlower);
    for (auto& [name, img] : strips) out.WritePng("Textures/prop_" + name + ".png", img);

    // Texture names in materials carry no extension, unlike the paths given to WritePng. A renamed
    // texture has to be changed in both places.
    WriteMaterial(out, {"palette", "lit", "Textures/palette", {1, 1, 1, 1}, "opaque", false});
    WriteMaterial(out, {"glow_flame", "unlit", "", {1, 0.69f, 0.19f, 1}, "opaque", false});
    WriteMaterial(out, {"glow_lamp", "unlit", "", {1, 0.93f, 0.6f, 1}, "opaque", false});
    WriteMaterial(out, {"colourable", "lit", "", {1, 1, 1, 1}, "opaque", false});
    WriteMaterial(out, {"panorama", "unlit", "Textures/panorama_default", {1, 1, 1, 1}, "opaque", true});
    // Cutout drops the transparent pixels around the sprite, so the plate shows the tool's outline
    // and not a full square.
    for (auto& [name, img] : strips)
        WriteMaterial(out, {"prop_" + name, "lit", "Textures/prop_" + name, {1, 1, 1, 1}, "cutout", true});

    ItemPreviews previews;
    auto build = [&](const std::vector<Recipe>& recipes, const std::string& folder,
                     std::vector<PreviewModel>& list) {
        for (const Recipe& r : recipes) {
            // Without this, calling the empty function would throw. It also means previews.objects
            // is shorter than ObjectItems(), so the two must not be matched by index beyond a
            // placeholder.
            if (!r.mesh) continue;
            GlbScene s;
            s.meshName = r.info.name;
            s.mesh = r.mesh();
            out.Write(folder + "/" + r.info.name + ".glb", WriteGlb(s));
            PreviewModel p;
            p.name = r.info.name;
            p.mesh = s.mesh;
            // The panorama is a single quad without thickness, so its back would be missing from a
            // picture taken from behind; the other meshes are closed boxes.
            p.twoSided = r.info.name == "panorama";
            // Pushes one texture and one colour per material, in slot order, so both lists stay
            // the same length and can be indexed by mesh slot.
            for (const std::string& mtl : r.info.materials) {
                if (mtl == "palette") {
                    p.slotTextures.push_back(palette), p.slotColors.push_back(Hex(0xFFFFFF));
                } else if (mtl.rfind("prop_", 0) == 0) {
                    // substr(5) cuts "prop_", so "prop_sword" finds the strip "sword". A name
                    // without a strip would silently add an empty image through operator[].
                    p.slotTextures.push_back(strips[mtl.substr(5)]), p.slotColors.push_back(Hex(0xFFFFFF));
                } else if (mtl == "panorama") {
                    p.slotTextures.push_back(backdrop), p.slotColors.push_back(Hex(0xFFFFFF));
                } else {
                    // An empty image stands for "no texture" and leaves the flat colour.
                    p.slotTextures.push_back(Image());
                    // The glow colours repeat the values given to WriteMaterial, where 0xB0 / 255
                    // is 0.69. Change both together, or the icon will differ from the item.
                    p.slotColors.push_back(mtl == "glow_flame"  ? Hex(0xFFB030)
                                           : mtl == "glow_lamp" ? Hex(0xFFEE99)
                                                                : Hex(0xE8E8E8));
                }
            }
            list.push_back(std::move(p));
        }
    };
    build(PropRecipes(), "Props", previews.props);
    build(ObjectRecipes(), "Objects", previews.objects);
    build(HatRecipes(), "Caps", previews.hats);
    return previews;
}

// Collects every mismatch through out.Fail and does not stop at the first, so one run lists all
// the records to correct.
void CheckCatalogue(Output& out, const std::string& resourceName, const std::string& text,
                    const std::vector<ItemInfo>& items, size_t linesPerRecord) {
    std::string error;
    const std::vector<CatalogueEntry> entries = ParseCatalogue(text, linesPerRecord, &error);
    if (!error.empty()) out.Fail(resourceName + ": " + error);
    if (entries.size() != items.size()) {
        out.Fail(resourceName + ": " + std::to_string(entries.size()) + " records, the generator made " +
                 std::to_string(items.size()));
        // The loop below indexes entries by the item count, so unequal lengths must end here; a
        // single missing record would also make every later one look wrong.
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const CatalogueEntry& e = entries[i];
        const ItemInfo& it = items[i];
        // Records are counted from 1 in messages, as the catalogue index is.
        const std::string where = resourceName + " record " + std::to_string(i + 1) + ": ";
        if (e.name != it.name) out.Fail(where + "name " + e.name + ", expected " + it.name);
        // Compares order as well as names, because the position of a material decides which mesh
        // slot it draws.
        if (e.materials != it.materials) out.Fail(where + "materials differ from the generator's");
        // Only records of four lines are checked for the map type; for other lengths the field is
        // ignored.
        if (linesPerRecord == 4 && e.mapType != it.mapType)
            out.Fail(where + "map type " + e.mapType + ", expected " + it.mapType);
    }
}

}  // namespace assetgen
