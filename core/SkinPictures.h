#pragma once
// The pictures the rig and the outfit put on characters: the built-in skins and the user's own
// skin and prop pictures. The components that load them fill these in (and empty them when they
// go); an empty entry is a scene without that source.

#include <functional>
#include <memory>

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace zendra {

struct SkinPictures {
    // Built-in skin number i (its place in "mcMaps"), or nullptr.
    std::function<std::shared_ptr<engine::Texture>(int i)> BuiltInSkin;
    // The user's skins and prop pictures: how many, and picture i (nullptr outside the list).
    std::function<int()> UserSkinsCount;
    std::function<std::shared_ptr<engine::Texture>(int i)> UserSkin;
    std::function<int()> UserPropsCount;
    std::function<std::shared_ptr<engine::Texture>(int i)> UserProp;
    // The material put on a hand prop built from a user picture.
    std::function<std::shared_ptr<engine::Material>()> UserPropMtl;
};

}  // namespace zendra
