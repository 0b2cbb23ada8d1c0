/*
 * Builds a few short key-frame clips in code and serialises them into two binary layouts. Each
 * motion function returns a list of Pose values, and A03 or A01 turns that list into bytes: a zero
 * byte, the frame count, then per frame the wrapped angles followed by an absolute spine position.
 * Both writers add the rest position from RestSpine, so a pose holds only an offset from it.
 * SampleClips pairs each byte block with its file name.
 */
#include "tools/assetgen/Clips.h"

#include <array>
#include <cmath>
#include <cstring>

#include "tools/assetgen/Characters.h"
#include "tools/assetgen/GlbWriter.h"

namespace assetgen {

namespace {

// Bone numbers of the clip layout.
enum Bone { Spine, Hips, Chest, Neck, Head, ArmL, ArmR, ForearmL, ForearmR, ThighL, ThighR, ShinL, ShinR, BonesCount = 19 };

// One key frame: Euler degrees per bone (x about the side axis: negative swings a hanging limb
// forward; z about the facing axis: positive lifts the right arm out) and the spine's offset
// from its rest position, world units.
struct Pose {
    // Only entries 0 to 12 have names above. The others stay zero in these clips, but A03 still
    // writes all 19.
    std::array<glm::vec3, BonesCount> euler{};
    glm::vec3 lift{0};
};

// fmod keeps the sign of its input, so negative angles need one more turn: -25 stays -25 and
// becomes 335, while 160 passes unchanged.
float Wrap(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

// Shifting the bits out low byte first makes the output little-endian whatever the host's byte
// order is.
void PutFloat(std::vector<uint8_t>& out, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(bits >> (8 * i)));
}

// Picks the type by its position in the list, so the list needs at least 16 entries, and
// reordering it can change the spine height baked into every clip.
glm::vec3 RestSpine() {
    const std::vector<RigNode> rig = RigForType(CharacterTypes()[15]);
    return rig[1].localPosition;  // spine_Bone under floor_Bone
}

// A frame takes 19 * 3 + 3 floats, or 240 bytes, so the four-frame walk comes to 2 + 4 * 240 = 962
// bytes. The count is a single byte, which limits a clip to 255 frames.
std::vector<uint8_t> A03(const std::vector<Pose>& frames) {
    std::vector<uint8_t> out = {0, uint8_t(frames.size())};
    const glm::vec3 rest = RestSpine();
    for (const Pose& p : frames) {
        for (const glm::vec3& e : p.euler) PutFloat(out, Wrap(e.x)), PutFloat(out, Wrap(e.y)), PutFloat(out, Wrap(e.z));
        const glm::vec3 at = rest + p.lift;
        PutFloat(out, at.x), PutFloat(out, at.y), PutFloat(out, at.z);
    }
    return out;
}

// The legacy layout: 31 unread header bytes and only bones 0 to 13 a frame.
std::vector<uint8_t> A01(const std::vector<Pose>& frames) {
    // The resize pads these two bytes to 33. A frame is then 14 * 3 + 3 floats, or 180 bytes, so
    // two frames make 393 bytes.
    std::vector<uint8_t> out = {0, uint8_t(frames.size())};
    out.resize(33, 0);
    const glm::vec3 rest = RestSpine();
    for (const Pose& p : frames) {
        for (int b = 0; b < 14; ++b) {
            const glm::vec3& e = p.euler[size_t(b)];
            PutFloat(out, Wrap(e.x)), PutFloat(out, Wrap(e.y)), PutFloat(out, Wrap(e.z));
        }
        const glm::vec3 at = rest + p.lift;
        PutFloat(out, at.x), PutFloat(out, at.y), PutFloat(out, at.z);
    }
    return out;
}

// A stride: legs and arms swing in opposition; `swing` degrees, `knee` bend of the back leg.
Pose Stride(float swing, float knee, float lean, float bounce) {
    Pose p;
    p.euler[ThighL].x = -swing;
    p.euler[ThighR].x = swing;
    // The knee bends on the side whose thigh swings back: swing 25 puts the right thigh at +25 and
    // bends the right shin.
    p.euler[ShinL].x = swing > 0 ? 0 : knee;
    p.euler[ShinR].x = swing > 0 ? knee : 0;
    p.euler[ArmL].x = swing * 0.8f;
    p.euler[ArmR].x = -swing * 0.8f;
    p.euler[ForearmL].x = -knee * 0.4f;
    p.euler[ForearmR].x = -knee * 0.4f;
    p.euler[Chest].x = lean;
    p.lift.y = bounce;
    return p;
}

std::vector<Pose> Walk() { return {Stride(25, 20, 3, 0), Stride(0, 10, 3, 0.03f), Stride(-25, 20, 3, 0), Stride(0, 10, 3, 0.03f)}; }

std::vector<Pose> Run() {
    return {Stride(45, 70, 12, 0), Stride(0, 40, 12, 0.12f), Stride(-45, 70, 12, 0), Stride(0, 40, 12, 0.12f)};
}

std::vector<Pose> Jump() {
    Pose crouch;
    crouch.euler[ThighL].x = crouch.euler[ThighR].x = -50;
    crouch.euler[ShinL].x = crouch.euler[ShinR].x = 80;
    crouch.euler[ArmL].x = crouch.euler[ArmR].x = 40;
    crouch.euler[Chest].x = 20;
    crouch.lift.y = -0.15f;
    Pose up;
    up.euler[ArmL].z = -160;
    up.euler[ArmR].z = 160;
    up.lift.y = 0.6f;
    // Copies the crouch, so later edits to its limbs carry over to the landing; only the height
    // differs.
    Pose land = crouch;
    land.lift.y = -0.1f;
    return {Pose{}, crouch, up, land, Pose{}};
}

std::vector<Pose> Wave() {
    auto hand = [](float forearm) {
        Pose p;
        p.euler[ArmR].z = 150;
        p.euler[ForearmR].z = forearm;
        p.euler[Head].y = 10;
        return p;
    };
    return {Pose{}, hand(20), hand(-20), hand(20), Pose{}};
}

std::vector<Pose> Sit() {
    Pose sit;
    // Thighs at -90 and shins at +90 cancel out, which leaves the lower legs upright.
    sit.euler[ThighL].x = sit.euler[ThighR].x = -90;
    sit.euler[ShinL].x = sit.euler[ShinR].x = 90;
    sit.euler[ArmL].x = sit.euler[ArmR].x = -30;
    sit.euler[ForearmL].x = sit.euler[ForearmR].x = -30;
    sit.lift.y = -0.28f;
    return {Pose{}, sit};
}

std::vector<Pose> Dance() {
    auto step = [](float side) {
        Pose p;
        p.euler[Hips].y = 15 * side;
        p.euler[Chest].y = -15 * side;
        p.euler[ArmL].z = side > 0 ? -120 : -30;
        p.euler[ArmR].z = side > 0 ? 30 : 120;
        p.euler[ThighL].z = -10 * side;
        p.euler[ThighR].z = -10 * side;
        p.euler[Head].z = 8 * side;
        p.lift.x = 0.05f * side;
        return p;
    };
    return {step(1), step(-1), step(1), step(-1)};
}

std::vector<Pose> OnHorse() {
    auto ride = [](float bob) {
        Pose p;
        p.euler[ThighL].x = p.euler[ThighR].x = -70;
        p.euler[ThighL].z = -25;
        p.euler[ThighR].z = 25;
        p.euler[ShinL].x = p.euler[ShinR].x = 60;
        // One bob value drives arms, chest and height together: 0.08 gives arms -58, chest 12.8
        // and a lift of 0.08.
        p.euler[ArmL].x = p.euler[ArmR].x = -50 - bob * 100;  // the reins
        p.euler[ForearmL].x = p.euler[ForearmR].x = -30;
        p.euler[Chest].x = 8 + bob * 60;
        p.lift.y = bob;
        return p;
    };
    return {ride(0), ride(0.08f)};
}

}  // namespace

std::vector<SampleClip> SampleClips() {
    return {{"walk.a03", A03(Walk())},   {"run.a03", A03(Run())},     {"jump.a03", A03(Jump())},
            {"wave.a03", A03(Wave())},   {"sit.a03", A03(Sit())},     {"dance.a03", A03(Dance())},
            {"onHorse.a01", A01(OnHorse())}};
}

}  // namespace assetgen
