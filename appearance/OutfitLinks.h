#pragma once
// The outfit operations call into the main menu, the user's prop images and the panorama, which
// live in other subsystems; each plugs its function in here at creation. An unset link is skipped
// (a user-prop count of 0 when unset).

#include <memory>

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace zendra {

struct OutfitLinks {
    // Main menu: index of the current panel, and its size and texture-scroll buttons.
    static inline int (*MenuCurrPanel)() = nullptr;
    static inline void (*ShowPropScaleBtns)() = nullptr;
    static inline void (*ShowPropUVBtns)() = nullptr;
    // The user's prop images and the one material that shows them as voxel props.
    static inline int (*UserPropsCount)() = nullptr;
    static inline std::shared_ptr<engine::Texture> (*UserPropImage)(int imageNumber) = nullptr;
    static inline std::shared_ptr<engine::Material> (*UserPropMaterial)() = nullptr;
    // Reads the panorama note when the picture backdrop (object 7) is chosen.
    static inline void (*ReadPanoramaInfo)() = nullptr;

    static void Reset();
};

}  // namespace zendra
