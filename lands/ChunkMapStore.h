#pragma once
// The user's block map: a picture in the data folder ("ChunkMap" + ".png", ".jpeg" or ".jpg")
// that replaces the built-in atlas on the land; the palette and its button follow Current().
// These are the scene manager's land operations (SM.SetChunkMap and the rest), kept here.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace zendra {

// The class-wide state of ChunkMapStore, with its initial values.
struct ChunkMapStoreState {
    std::shared_ptr<engine::Texture> current;  // the block map on the land, the palette and its button
};

class ChunkMapStore {
public:
    // All class-wide state; Reset assigns a fresh one.
    static inline ChunkMapStoreState state;

    // Uses the stored map if there is one. A map that does not decode keeps the current atlas
    // and says so in red.
    static void SetChunkMap();
    // ".png", ".jpeg" or ".jpg" (tried in that order) of the stored map, or "none".
    static std::string ChechChunkMap();
    // Takes a picked picture file as the map; only lower-case .png, .jpg, .jpeg are accepted.
    static void CopyMapToAppFolder(const std::string& sourceFile);
    // Deletes the stored map (if any) and returns to the built-in atlas.
    static void DelChunkMap();
    // Shows the built-in atlas "ChunkMap".
    static void ResetChunkMap();

    // The texture on the three places now (for tests and the renderer's first frame).
    static std::shared_ptr<engine::Texture> Current();
    static void Reset();

private:
    static void Apply(const std::shared_ptr<engine::Texture>& texture);
};

}  // namespace zendra
