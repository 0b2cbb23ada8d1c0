#pragma once
// Meshes as the generator builds them: in the engine's left-handed space (x right, y up,
// z forward; 1 unit = 16 skin pixels), faces wound clockwise as seen from their front, texture
// coordinates with (0, 0) at the image's top-left (glTF's convention). GlbWriter converts.

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Vertex {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0};
    std::array<uint8_t, 4> joints{0, 0, 0, 0};  // indices into the piece's joint list
    std::array<float, 4> weights{1, 0, 0, 0};   // sum 1
    glm::vec3 morphDelta{0};                    // blend shape 0 at full weight minus the base shape
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::vector<uint32_t>> primitives;  // triangle lists, one per material slot
    bool skinned = false;
    std::string morphName;  // empty: no blend shape

    std::vector<uint32_t>& Slot(size_t slot) {
        if (primitives.size() <= slot) primitives.resize(slot + 1);
        return primitives[slot];
    }
};

// A rectangle of a texture in pixels, origin top-left; flipped when w is negative.
struct UvRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// One skin-weight pair set for a ring of vertices (see Column).
struct Ring {
    float at = 0;  // fraction of the column's height, 0 = bottom, 1 = top
    uint8_t joint0 = 0;
    float weight0 = 1;
    uint8_t joint1 = 0;  // used when weight0 < 1
};

// The unfolded cube of the classic skin layout: at (x, y) for a box of w x h x d pixels the
// regions are top (x+d, y), bottom (x+d+w, y), right side (x, y+d), front (x+d, y+d),
// left side (x+d+w, y+d), back (x+2d+w, y+d). "Right" is the character's right.
struct BoxNet {
    int x = 0, y = 0, w = 8, h = 8, d = 8;
    int textureWidth = 64, textureHeight = 32;
};

// A box whose side faces are split into horizontal bands at the rings, so a limb bends between
// two bones without gaps. Sizes in world units; the frame turns the box's local axes (right, up,
// front) into world directions (must be a rotation).
struct Column {
    glm::vec3 bottomCentre{0};
    glm::vec3 size{1};  // local x (width), y (height), z (depth)
    glm::vec3 axisRight{1, 0, 0}, axisUp{0, 1, 0}, axisFront{0, 0, 1};
    BoxNet net;
    bool mirrored = false;  // left limbs show the right limb's pixels mirrored
    std::vector<Ring> rings{Ring{0}, Ring{1}};
    size_t slot = 0;
    bool bottomFace = true, topFace = true;
    // Blend shape: the base is `morphScale` times as wide (local x) around the local x anchor;
    // the shape's full weight restores the full width. morphScale 1 = no shape.
    float morphScale = 1;
    float morphAnchorX = 0;  // local x, world units from the centre
    // A flat colour instead of the net: every face samples the middle of this pixel.
    bool solid = false;
    glm::vec2 solidPixel{0};
};

void AddColumn(MeshData& mesh, const Column& column);
// A box of one colour at a pixel of the texture (props, hats, objects): min/max corners in world units.
void AddSolidBox(MeshData& mesh, glm::vec3 minCorner, glm::vec3 maxCorner, glm::vec2 pixel, int textureWidth,
                 int textureHeight, size_t slot = 0);
// A box whose front and back (+z/-z) show a texture rectangle, sides a one-pixel edge strip of it.
void AddPlate(MeshData& mesh, glm::vec3 minCorner, glm::vec3 maxCorner, UvRect rect, int textureWidth,
              int textureHeight, size_t slot = 0);
// One quad given by its corners as seen from the front: top-left, top-right, bottom-right, bottom-left.
void AddQuad(MeshData& mesh, size_t slot, const std::array<glm::vec3, 4>& corners,
             const std::array<glm::vec2, 4>& uvs, const std::array<Vertex, 4>& templates);

}  // namespace assetgen
