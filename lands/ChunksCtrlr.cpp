/*
 * Turns a ray through the middle of the aiming camera's view into brick edits. Adding and deleting
 * both aim first, step a quarter unit off the hit point along the face normal, and pass that point
 * to one shared edit function, which changes the chunk, marks it unsaved and records an undo step.
 * The selection preview is separate: it only shifts the texture offset of a material.
 */
#include "lands/ChunksCtrlr.h"

#include <cmath>

#include "core/EditorDocument.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/Renderers.h"
#include "engine/Screen.h"
#include "lands/Chunk.h"

namespace zendra {

void ChunksCtrlr::Start() {
    if (TextureDispl) {
        if (auto* r = TextureDispl->GetComponent<engine::MeshRenderer>()) textureDisplMtl = r->material();
    }
    DisplaySelTexture();
}

Chunk* ChunksCtrlr::Aim(engine::Vec3& point, engine::Vec3& normal) const {
    engine::Camera* cam = aimCamera ? aimCamera : engine::Camera::main();
    if (!cam) return nullptr;
    // Viewport point (0.5, 0.5) in screen pixels.
    const engine::Vec2 size = cam->PixelSize();
    const engine::Vec2 origin = cam->targetTexture ? engine::Vec2(0.0f)
                                                   : engine::Vec2(cam->rect.x * static_cast<float>(engine::Screen::width),
                                                                  cam->rect.y * static_cast<float>(engine::Screen::height));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(origin + size * 0.5f), hit, maxInteractDistance)) return nullptr;
    Chunk* chunk = hit.collider->gameObject()->GetComponent<Chunk>();
    if (!chunk) return nullptr;
    point = hit.point;
    normal = hit.normal;
    return chunk;
}

namespace {

// Sets one brick as the user's change: the land is unsaved and the change is an undo step (the
// cell's brick before and after, on the land of that name).
void UserSetBrick(Chunk& chunk, uint8_t brick, const engine::Vec3& worldPos) {
    // The cell is relative to the chunk's position only; its rotation and scale play no part.
    const engine::Vec3 cell = glm::floor(worldPos - chunk.transform()->position());
    // NaN fails these comparisons too, so the casts below only see values an int can hold.
    if (!(std::fabs(cell.x) < 1e6f && std::fabs(cell.y) < 1e6f && std::fabs(cell.z) < 1e6f)) return;
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y), z = static_cast<int>(cell.z);
    const uint8_t before = chunk.GetByte(x, y, z);
    if (!chunk.SetBrick(brick, x, y, z)) return;  // outside, or the brick was there already
    chunk.isSaved = false;
    const std::string land = chunk.ChunkFileName;
    // The step captures the land's name, not a pointer, so it can still find the land after its
    // Chunk object is replaced.
    EditorDocument::Record(DocChange::Land, "brick", [land, x, y, z, before, brick](bool redo) {
        for (Chunk* c : Chunk::chunks) {
            if (c->ChunkFileName != land) continue;
            c->SetBrick(redo ? brick : before, x, y, z);
            c->isSaved = false;
            return true;
        }
        return false;
    });
}

}  // namespace

void ChunksCtrlr::DeleteBrick() {
    engine::Vec3 p, n;
    Chunk* chunk = Aim(p, n);
    // For a top face at y = 3 in chunk space, 2.75 floors to cell 2; AddBrick's 3.25 floors to
    // cell 3.
    if (chunk) UserSetBrick(*chunk, 0, p - n * 0.25f);  // a quarter unit inside the aimed brick
}

void ChunksCtrlr::AddBrick() {
    engine::Vec3 p, n;
    Chunk* chunk = Aim(p, n);
    if (chunk && selectedInventory != 0) UserSetBrick(*chunk, selectedInventory, p + n * 0.25f);  // the empty cell in front
}

engine::Vec2 ChunksCtrlr::SelTextureOffset(uint8_t s) {
    const int c = s % 8;
    const int q = s / 8;
    int r;
    // Tiles count from 1, so a multiple of 8 ends its row: 9 gives (0, 0), while 8 gives (-0.125,
    // -0.125), which wraps to the top row's last column.
    if (c != 0) {
        r = q - 1;
    } else if (q == 0) {
        r = 0;
    } else {
        r = q - 2;
    }
    return {0.125f * static_cast<float>(c - 1), 0.125f * static_cast<float>(r)};
}

void ChunksCtrlr::DisplaySelTexture() {
    if (textureDisplMtl) textureDisplMtl->mainTextureOffset = SelTextureOffset(selectedInventory);
}

}  // namespace zendra
