#pragma once
// The size rules for the user's own pictures, as pure functions: a skin in the blocky-character
// layout is used by its upper half when the picture is square (the lower half of a 64 x 64 skin
// holds a second layer that the geometry does not use); a hand-prop picture must be 16 x 16.

#include <memory>

namespace engine {
class Texture;
}

namespace zendra {

// A square picture becomes a new texture of its upper half (w x h/2); any other is returned as it is.
std::shared_ptr<engine::Texture> NormaliseUserSkin(const std::shared_ptr<engine::Texture>& picture);

// Exactly side x side: as it is. Larger in both directions: a new texture of its lower-left
// side x side block. Smaller in either direction (a block cannot be cut): `placeholder`.
std::shared_ptr<engine::Texture> NormaliseUserProp(const std::shared_ptr<engine::Texture>& picture, int side,
                                                   const std::shared_ptr<engine::Texture>& placeholder);

}  // namespace zendra
