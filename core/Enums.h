/*
 * Defines the editor's enumerations and compile-time tables that translate between members and
 * their names. The macro fills one EnumNames table per enumeration; EnumName indexes it by value,
 * EnumFromName searches it and casts the position back, and IsDefinedName only asks whether that
 * search succeeded. Both directions rely on each name standing at its member's numeric position,
 * so a member added or moved must change in both lists alike.
 */
#pragma once
// The enumerations, numbered 0, 1, 2, … in declaration order, with their member names for the
// places that look members up by name (description texts, handle objects).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zendra {

enum class EditModes : int32_t { AnimationEdit, PathsEdit, TerrainEdit, IsMenu };
// What the size buttons act on.
enum class Dressed : int32_t { nothing, limbs, handProp, hat };
enum class ItemsType : int32_t { characters, handProps, mcSkins, objects, caps, userSkins, userProps };
enum class PickImageFor : int32_t { panorama, mc_user_skin, mc_blocks };
enum class MapType : int32_t { none, mc, fnaf, byPng };
enum class BodyPart : int32_t { none, torso, rightArm, leftArm, rightLeg, leftLeg };
enum class LeftHandGeoNames : int32_t { armTarg_L, elbowTarg_L };
// The prop handles are listed here only, so "handPropUpTarg" belongs to the right hand's set and
// not to the left's.
enum class RightHandGeoNames : int32_t { armTarg_R, elbowTarg_R, handPropUpTarg, handPropFwdTarg };
enum class LeftLegGeoNames : int32_t { kneeTarg_L, footTarg_L };
enum class RightLegGeoNames : int32_t { kneeTarg_R, footTarg_R };
enum class TransformationType : int32_t { rotation, translation, squash };
enum class PanType : int32_t { Pan, Transformation, ScrollFiles };
enum class SceneCreateModes : int32_t { Create, Open };
enum class RecordPhase : int32_t { none, start, prepareFrame, captureFrame, stop };
// DebugDisplay::Step runs through these in order and then returns to TurnedOff.
enum class Phase : int32_t { TurnedOff, FadeIn, Display, FadeOut };

// Left undefined on purpose of lookup: an enumeration without a table, such as Dressed, fails to
// compile when its names are asked for.
template <class E>
struct EnumNames;

// The array's length is deduced from the names given, so the bounds used by the lookups follow the
// list.
#define ZENDRA_ENUM_NAMES(E, ...)                                           \
    template <>                                                             \
    struct EnumNames<E> {                                                   \
        static constexpr std::array names = {__VA_ARGS__};                  \
    };

// A swapped pair here would still compile but make both lookups return the wrong member.
ZENDRA_ENUM_NAMES(EditModes, "AnimationEdit", "PathsEdit", "TerrainEdit", "IsMenu")
ZENDRA_ENUM_NAMES(ItemsType, "characters", "handProps", "mcSkins", "objects", "caps", "userSkins", "userProps")
ZENDRA_ENUM_NAMES(PickImageFor, "panorama", "mc_user_skin", "mc_blocks")
ZENDRA_ENUM_NAMES(MapType, "none", "mc", "fnaf", "byPng")
ZENDRA_ENUM_NAMES(BodyPart, "none", "torso", "rightArm", "leftArm", "rightLeg", "leftLeg")
ZENDRA_ENUM_NAMES(LeftHandGeoNames, "armTarg_L", "elbowTarg_L")
ZENDRA_ENUM_NAMES(RightHandGeoNames, "armTarg_R", "elbowTarg_R", "handPropUpTarg", "handPropFwdTarg")
ZENDRA_ENUM_NAMES(LeftLegGeoNames, "kneeTarg_L", "footTarg_L")
ZENDRA_ENUM_NAMES(RightLegGeoNames, "kneeTarg_R", "footTarg_R")
ZENDRA_ENUM_NAMES(TransformationType, "rotation", "translation", "squash")
ZENDRA_ENUM_NAMES(PanType, "Pan", "Transformation", "ScrollFiles")
ZENDRA_ENUM_NAMES(SceneCreateModes, "Create", "Open")
ZENDRA_ENUM_NAMES(RecordPhase, "none", "start", "prepareFrame", "captureFrame", "stop")
ZENDRA_ENUM_NAMES(Phase, "TurnedOff", "FadeIn", "Display", "FadeOut")
#undef ZENDRA_ENUM_NAMES

template <class E>
constexpr std::string_view EnumName(E value) {
    // A negative value becomes a very large index in this cast, so the single upper bound check
    // also turns it into an empty name.
    auto i = static_cast<size_t>(value);
    return i < EnumNames<E>::names.size() ? std::string_view(EnumNames<E>::names[i]) : std::string_view();
}

// The member whose name equals `name` exactly (case-sensitive).
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    // For BodyPart, "rightArm" matches at position 2, which is cast to BodyPart::rightArm.
    for (size_t i = 0; i < EnumNames<E>::names.size(); ++i)
        if (name == EnumNames<E>::names[i]) return static_cast<E>(i);
    // An empty optional keeps "not found" apart from position 0, which is a real member.
    return std::nullopt;
}

// A handle belongs to a limb when the limb's name set has a member named exactly like it.
template <class E>
constexpr bool IsDefinedName(std::string_view name) {
    // Testing for presence rather than value matters, since "armTarg_L" is found with value 0.
    return EnumFromName<E>(name).has_value();
}

}  // namespace zendra
