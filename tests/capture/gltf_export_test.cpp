// The glTF export of the headless editor scene (a clip with eased and retimed keys): the headless
// motion equals what the movie capture plays, and the file, read back by tinygltf, puts every bone where the scene does at the
// movie's first, middle and last frames.

#include <gtest/gtest.h>

#include <tiny_gltf.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "animation/SceneCamera.h"
#include "animation/TimelineClass.h"
#include "capture/CharacterTrack.h"
#include "capture/GltfExport.h"
#include "core/SM.h"
#include "assembly/SceneSetup.h"
#include "engine/GameObject.h"
#include "engine/Renderers.h"
#include "engine/World.h"
#include "paths/CharPosCtrlr.h"
#include "TestSupport.h"

namespace zendra {
namespace {

using engine::Quat;
using engine::Vec3;

// Plays one scene by two routes, the live record loop and the headless or exported one, and
// demands that they agree frame by frame. SetUp gives the first character a timed clip on a curved
// path; StartRecording and RecordFrame drive the live side, while NodeMatrices evaluates the
// loaded file at one sample. Each comparison takes its track or export before StartRecording,
// because playing moves the characters. The last tests need no playback: they check how triangles
// wind and where the hat and the props hang.
class GltfExportTest : public test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        scene = BuildEditorScene();
        // Half a second of scene time, 15 / 30 s, passes before the clip and paths are changed.
        for (int i = 0; i < 15; ++i) {
            engine::World::Frame(1.0f / 30.0f);
            engine::World::EndOfFrame();
        }
        // Both of the first two controllers and paths are changed below, so fewer characters must
        // stop the test here.
        ASSERT_GE(SM::ValidCharsCount, 2);
        // Character 1 walks a curve with a clip of three poses; character 2 stands turned.
        AnimsController* a = SM::AnimsControllers[0];
        AnimClass* clip = a->CurrClip();
        ASSERT_NE(clip, nullptr);
        // Rotations and positions are parallel lists with one entry per pose, so both must grow
        // together. The added pose is the first one again, lifted by 0.3.
        clip->RotsFramesList.push_back(clip->RotsFramesList[0]);
        clip->PosFramesList.push_back(clip->PosFramesList[0] + Vec3(0, 0.3f, 0));
        // Each bone gets a turn of its own, so that bones swapped on the way show up: bone 0 turns
        // by (20, 0, -15), bone 3 by (23, 30, -15).
        for (size_t b = 0; b < clip->RotsFramesList[1].size(); ++b)
            clip->RotsFramesList[1][b] = engine::QuatFromEuler(Vec3(20.0f + b, 10.0f * b, -15.0f));
        // Its keys carry timing: an overshooting ease, a stretched smooth key, a Bézier.
        KeyTiming back, smooth, bezier;
        back.ease = EaseKind::BackOut;
        smooth.ease = EaseKind::Smooth;
        smooth.duration = 1.75f;
        bezier.ease = EaseKind::Bezier;
        bezier.bezier = {0.2f, 1.4f, 0.6f, 0.9f};
        clip->SetTiming(0, back);
        clip->SetTiming(1, smooth);
        clip->SetTiming(2, bezier);
        a->AnimStructs[0].OnPath = true;
        a->AnimStructs[0].CyclesCount = 2;
        // A copy, since the assignment below replaces the list it is taken from. The new path
        // still begins at the old first node.
        Vec3 start = SM::AnimsPaths[0].PathNodePoses[0];
        SM::AnimsPaths[0].PathNodePoses = {start, start + Vec3(2, 0, 3), start + Vec3(4, 0, 0)};
        SM::AnimsPaths[1].RotsY[0] = 60.0f;
        // Character 2 gets its own in-between count, so its timing is set apart from the first
        // character's.
        SM::AnimsControllers[1]->AnimStructs[0].InbetwCount = 3;
        SM::EditMode = EditModes::PathsEdit;
        // Both flags outlive a single test, so they are set here and not taken as some earlier
        // test left them.
        TimelineClass::SingleAnimation = false;
        TimelineClass::SteppedMode = false;
    }

    // What the record button does: every character selects its first entry, then each movie
    // frame steps every character once while the world's loop runs on.
    void StartRecording() {
        TimelineClass::RecordVideo = true;
        for (int i = 0; i < SM::ValidCharsCount; ++i) {
            // Cleared before the entry is selected, so that a value left by the frames run in
            // SetUp cannot shift the start.
            SM::AnimsControllers[static_cast<size_t>(i)]->inbetwNum = 0.0f;
            SM::AnimsControllers[static_cast<size_t>(i)]->SelectAnimation(0);
        }
    }
    void RecordFrame() {
        // Every character steps first and the world's frame follows; the tests read the bones once
        // both are done. The first call after StartRecording leaves the scene at sample 0, so call
        // k + 1 is compared with sample k.
        for (int i = 0; i < SM::ValidCharsCount; ++i) SM::AnimsControllers[static_cast<size_t>(i)]->Play();
        engine::World::Frame(1.0f / 30.0f);
        engine::World::EndOfFrame();
    }

    // Keeps what BuildEditorScene returned for as long as the test runs.
    EditorSceneObjects scene;
};

// Samples every character's motion without playing it, then records for real and compares bone
// rotations, the spine's position and the root's placement at each frame.
TEST_F(GltfExportTest, HeadlessTrackEqualsTheRecordedMotion) {
    int frames = 0;
    // The movie lasts as long as the longest character. The shorter ones are sampled to the same
    // length, so each track can be indexed by every movie frame.
    for (int i = 0; i < SM::ValidCharsCount; ++i) frames = std::max(frames, SM::AnimsControllers[static_cast<size_t>(i)]->TotalFrames());
    // A movie of a few frames would prove little about timing.
    ASSERT_GT(frames, 20);
    std::vector<CharacterTrack> tracks;
    for (int i = 0; i < SM::ValidCharsCount; ++i) {
        AnimsController* c = SM::AnimsControllers[static_cast<size_t>(i)];
        // The starting placement is read from the live objects, which has to happen before
        // StartRecording sets them moving.
        engine::Vec3 e = c->PosCtrlr->gameObject()->transform().eulerAngles();
        tracks.push_back(SampleCharacterTrack(c->Queue(), PlaybackMode{false, false}, SM::AnimsPaths[static_cast<size_t>(i)],
                                              engine::Vec2(e.x, e.z), c->gameObject()->transform().position(),
                                              c->gameObject()->transform().rotation(), frames));
    }
    StartRecording();
    for (int k = 0; k < frames; ++k) {
        RecordFrame();
        for (int i = 0; i < SM::ValidCharsCount; ++i) {
            AnimsController* c = SM::AnimsControllers[static_cast<size_t>(i)];
            const CharacterTrack& t = tracks[static_cast<size_t>(i)];
            // Local bone values must be equal to the last digit; only the root's world position
            // and rotation below are allowed a difference of 1e-5. The checks are fatal, so the
            // log names the first frame that parts and not every one after it.
            for (size_t b = 0; b < c->bones.size(); ++b)
                ASSERT_EQ(c->bones[b]->localRotation.value(), t.rots[static_cast<size_t>(k)][b]) << "frame " << k;
            ASSERT_EQ(c->bones[0]->localPosition.value(), t.spinePos[static_cast<size_t>(k)]);
            ASSERT_TRUE(test::VecNear(c->gameObject()->transform().position(), t.rootPosition[static_cast<size_t>(k)], 1e-5f))
                << "character " << i << " frame " << k;
            ASSERT_TRUE(test::QuatNear(c->gameObject()->transform().rotation(), t.rootRotation[static_cast<size_t>(k)], 1e-5f))
                << "character " << i << " frame " << k;
        }
    }
    // The walk really went somewhere.
    EXPECT_GT(glm::length(tracks[0].rootPosition.back() - tracks[0].rootPosition.front()), 1.0f);
}

// World matrices of every node of `model` at animation sample `k` (the static placement for
// nodes no channel drives).
std::vector<engine::Mat4> NodeMatrices(const tinygltf::Model& model, size_t k) {
    // The defaults are the neutral transform, which stands for any part a node leaves out.
    struct Trs {
        Vec3 t{0.0f}, s{1.0f};
        Quat r = engine::Identity();
    };
    std::vector<Trs> trs(model.nodes.size());
    for (size_t n = 0; n < model.nodes.size(); ++n) {
        const auto& node = model.nodes[n];
        if (node.translation.size() == 3) trs[n].t = Vec3(node.translation[0], node.translation[1], node.translation[2]);
        // The file's order is x, y, z, w and the constructor wants w first, hence index 3 in
        // front.
        if (node.rotation.size() == 4)
            trs[n].r = Quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                            static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
        if (node.scale.size() == 3) trs[n].s = Vec3(node.scale[0], node.scale[1], node.scale[2]);
    }
    // Gives a pointer into the model's first buffer, valid only while the model lives. It takes
    // the data to be packed floats and looks at no stride.
    auto floats = [&](int accessor) {
        const auto& a = model.accessors[static_cast<size_t>(accessor)];
        const auto& v = model.bufferViews[static_cast<size_t>(a.bufferView)];
        return reinterpret_cast<const float*>(model.buffers[0].data.data() + v.byteOffset + a.byteOffset);
    };
    // A channel replaces just the part it drives; the node's other parts keep their static values.
    // Key k is read directly, with no time lookup or interpolation, so this holds only for
    // samplers with one key per movie frame. Scale channels are not read.
    for (const auto& anim : model.animations)
        for (const auto& ch : anim.channels) {
            if (ch.target_node < 0) continue;  // a pointer channel keys no node
            const float* out = floats(anim.samplers[static_cast<size_t>(ch.sampler)].output);
            Trs& t = trs[static_cast<size_t>(ch.target_node)];
            // Three floats to a key: for k = 2 these are floats 6, 7 and 8.
            if (ch.target_path == "translation") t.t = Vec3(out[3 * k], out[3 * k + 1], out[3 * k + 2]);
            // Four floats to a key: for k = 2 they are floats 8 to 11, with w at 11.
            if (ch.target_path == "rotation") t.r = Quat(out[4 * k + 3], out[4 * k], out[4 * k + 1], out[4 * k + 2]);
        }
    // The child lists are turned into parent links; a node nobody lists keeps -1 and is a root.
    std::vector<int> parent(model.nodes.size(), -1);
    for (size_t n = 0; n < model.nodes.size(); ++n)
        for (int c : model.nodes[n].children) parent[static_cast<size_t>(c)] = static_cast<int>(n);
    std::vector<engine::Mat4> world(model.nodes.size());
    // Climbs to the root anew for each node, so parents need not come before their children in the
    // node list.
    std::function<engine::Mat4(size_t)> at = [&](size_t n) {
        engine::Mat4 local = engine::TRS(trs[n].t, trs[n].r, trs[n].s);
        return parent[n] < 0 ? local : at(static_cast<size_t>(parent[n])) * local;
    };
    for (size_t n = 0; n < model.nodes.size(); ++n) world[n] = at(n);
    return world;
}

// Tells the loader that the image is dealt with, without decoding it. The tests here ask at most
// whether the file has images, not what they show.
bool SkipImages(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// Loads the export, checks its skins, channels and time line, then plays the movie beside it and
// compares bone positions.
TEST_F(GltfExportTest, FilePutsEveryBoneWhereTheMovieDoes) {
    capture::GltfExportResult result = capture::BuildSceneGltf();
    ASSERT_EQ(result.characters, SM::ValidCharsCount);
    ASSERT_GT(result.frames, 20);

    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImages, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    ASSERT_TRUE(loader.LoadBinaryFromMemory(&model, &err, &warn, result.bytes.data(),
                                            static_cast<unsigned>(result.bytes.size())))
        << err;
    // One skin for each character; the comparison further down also relies on their order, taking
    // skin s for controller s.
    ASSERT_EQ(model.skins.size(), static_cast<size_t>(SM::ValidCharsCount));
    // One animation for the whole scene, so that an importer playing one plays every character.
    ASSERT_EQ(model.animations.size(), 1u);
    EXPECT_EQ(model.animations[0].name, SM::SceneName);
    for (const auto& skin : model.skins) {
        EXPECT_EQ(skin.joints.size(), 19u);
        const auto& channels = model.animations[0].channels;
        // A joint without a rotation channel would stand still in its static pose. Naming the node
        // here says more than a misplaced bone later on.
        for (int joint : skin.joints)
            EXPECT_TRUE(std::any_of(channels.begin(), channels.end(),
                                    [&](const auto& ch) { return ch.target_node == joint && ch.target_path == "rotation"; }))
                << "joint node " << joint << " has no rotation channel";
    }
    // Sampler 0's times stand for the movie's time line: one key per frame, 30 to the second. With
    // 61 frames the last key lies at 60 / 30 = 2 s.
    const auto& times = model.accessors[static_cast<size_t>(model.animations[0].samplers[0].input)];
    EXPECT_EQ(times.count, static_cast<size_t>(result.frames));
    EXPECT_NEAR(times.maxValues[0], (result.frames - 1) / 30.0, 1e-5);
    EXPECT_FALSE(model.images.empty());
    EXPECT_FALSE(model.meshes.empty());
    EXPECT_TRUE(model.cameras.empty()) << "a scene without camera keys exports no camera";

    // For 41 frames these are samples 0, 20 and 40.
    const std::vector<size_t> checked = {0, static_cast<size_t>(result.frames) / 2, static_cast<size_t>(result.frames) - 1};
    StartRecording();
    // All frames are played though only three are compared, because the recording moves on one
    // step at a time and cannot jump.
    for (size_t k = 0; k <= checked.back(); ++k) {
        RecordFrame();
        if (std::find(checked.begin(), checked.end(), k) == checked.end()) continue;
        std::vector<engine::Mat4> world = NodeMatrices(model, k);
        for (size_t s = 0; s < model.skins.size(); ++s) {
            AnimsController* c = SM::AnimsControllers[s];
            for (size_t b = 0; b < 19; ++b) {
                // The joints are taken in bone-number order, so joint b is compared with bone b.
                const engine::Mat4& m = world[static_cast<size_t>(model.skins[s].joints[b])];
                Vec3 ours = c->bones[b]->position();
                // glTF's right-handed space mirrors our z.
                EXPECT_TRUE(test::VecNear(Vec3(m[3].x, m[3].y, -m[3].z), ours, 1e-3f))
                    << "character " << s << " bone " << b << " frame " << k;
            }
        }
    }
}

TEST_F(GltfExportTest, TheSceneCameraIsOneAnimatedNodeThatFilmsAsTheMovieDoes) {
    // A key following the walking character, an eased one, a cut.
    CameraKey a, b, c;
    a.frame = 1;
    a.pose = {{0, 5, -8}, {0, 3, 0}, 0.0f, 50.0f};
    a.follow = 0;
    b.frame = 10;
    b.pose = {{4, 4, -6}, {0, 3, -1}, 15.0f, 40.0f};
    b.ease = static_cast<uint8_t>(EaseKind::CubicInOut);
    c.frame = 18;
    c.pose = {{-3, 6, -5}, {1, 3, 0}, 0.0f, 60.0f};
    c.cut = true;
    // The keys must be in place before the export, which reads the scene's camera.
    ASSERT_TRUE(SceneCamera::Load({a, b, c}));
    capture::GltfExportResult result = capture::BuildSceneGltf();
    // Sample 20 is compared below, so there must be at least 21 frames.
    ASSERT_GT(result.frames, 20);
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImages, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    ASSERT_TRUE(loader.LoadBinaryFromMemory(&model, &err, &warn, result.bytes.data(),
                                            static_cast<unsigned>(result.bytes.size())))
        << err;
    ASSERT_EQ(model.cameras.size(), 1u);
    EXPECT_EQ(model.cameras[0].type, "perspective");
    // The static lens is the first key's: 50 degrees, about 0.8727 radians.
    EXPECT_NEAR(model.cameras[0].perspective.yfov, 50.0 * 3.14159265358979 / 180.0, 1e-6);
    // Nodes without a camera hold -1, so 0 finds the one that carries the file's only camera.
    size_t node = 0;
    while (node < model.nodes.size() && model.nodes[node].camera != 0) ++node;
    ASSERT_LT(node, model.nodes.size());
    ASSERT_EQ(model.animations.size(), 1u) << "the camera moves in the scene's one animation";
    int channels = 0;
    for (const auto& ch : model.animations[0].channels) channels += ch.target_node == static_cast<int>(node);
    // Translation and rotation. The lens channel names no node, so it is not among them.
    EXPECT_EQ(channels, 2);
    // The lens changes, so it is keyed through KHR_animation_pointer, which tinygltf 2.7 passes
    // over (it wants a node in every channel): read from the file's own JSON.
    const uint32_t jsonBytes = result.bytes[12] | result.bytes[13] << 8 | result.bytes[14] << 16 | uint32_t{result.bytes[15]} << 24;
    // The JSON chunk's length stands at byte 12 and its type at byte 16, after the 12-byte GLB
    // header, so the text itself begins at byte 20.
    const auto doc = nlohmann::json::parse(result.bytes.begin() + 20, result.bytes.begin() + 20 + jsonBytes);
    // Compared as a whole list, so any further extension fails too.
    EXPECT_EQ(doc["extensionsUsed"], nlohmann::json::array({"KHR_animation_pointer"}));
    const float* yfov = nullptr;
    for (const auto& ch : doc["animations"][0]["channels"]) {
        if (ch["target"]["path"] != "pointer") continue;
        EXPECT_FALSE(ch["target"].contains("node"));
        EXPECT_EQ(ch["target"]["extensions"]["KHR_animation_pointer"]["pointer"], "/cameras/0/perspective/yfov");
        // The channel is missing from the loaded model, but the accessors are not, so the index
        // found in the JSON can be used on the model's own list.
        const int output = doc["animations"][0]["samplers"][ch["sampler"].get<size_t>()]["output"];
        const auto& a = model.accessors[static_cast<size_t>(output)];
        const auto& v = model.bufferViews[static_cast<size_t>(a.bufferView)];
        // One lens value for each movie frame; the loop below indexes `yfov` by sample.
        ASSERT_EQ(a.count, static_cast<size_t>(result.frames));
        yfov = reinterpret_cast<const float*>(model.buffers[0].data.data() + v.byteOffset + a.byteOffset);
    }
    // Stays null if no pointer channel was found, and must not be read then.
    ASSERT_NE(yfov, nullptr);

    StartRecording();
    for (size_t k = 0; k < static_cast<size_t>(result.frames); ++k) {
        RecordFrame();
        // These are movie frames 5, 13 and 21: between the keys at 1 and 10, between those at 10
        // and 18, and past the cut at 18. The other frames still have to be played, since the
        // first key follows a character that moves.
        if (k != 4 && k != 12 && k != 20) continue;
        // Movie frame k + 1, the characters standing where the movie has them.
        const CameraPose ours = *SceneCamera::Sample(static_cast<double>(k + 1));
        const engine::Mat4 m = NodeMatrices(model, k)[node];
        EXPECT_TRUE(test::VecNear(Vec3(m[3].x, m[3].y, -m[3].z), ours.position, 1e-4f)) << "frame " << k + 1;
        const Vec3 view = -Vec3(m[2]);  // glTF cameras look down -z
        // The target may lie at any distance, so only the direction can be compared with the
        // file's view axis.
        const Vec3 want = glm::normalize(ours.target - ours.position);
        EXPECT_TRUE(test::VecNear(Vec3(view.x, view.y, -view.z), want, 1e-4f)) << "frame " << k + 1;
        // The editor keeps degrees and the file radians: 40 degrees are about 0.698.
        EXPECT_NEAR(yfov[k], ours.fieldOfView * 3.14159265f / 180.0f, 1e-5f) << "frame " << k + 1;
        // Position and view direction stay the same when the camera turns about its own line of
        // sight; only the up axis shows that turn.
        const Vec3 up = Vec3(m[1]);
        EXPECT_TRUE(test::VecNear(Vec3(up.x, up.y, -up.z), CameraRotation(ours) * Vec3(0, 1, 0), 1e-4f))
            << "frame " << k + 1;
    }
}

// glTF's front faces wind counter-clockwise about their normals; a mesh wound the other way is
// culled (Blender's Eevee drops the land) or shown inside out.
TEST_F(GltfExportTest, EveryTriangleWindsCounterClockwiseAboutItsNormals) {
    // An object and a hat are added so that their meshes are examined along with the characters
    // and the land.
    SM::SelectCharacter(0);
    SM::SetupObject(1);
    SM::SetupHat(1);
    capture::GltfExportResult result = capture::BuildSceneGltf();
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImages, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    ASSERT_TRUE(loader.LoadBinaryFromMemory(&model, &err, &warn, result.bytes.data(),
                                            static_cast<unsigned>(result.bytes.size())))
        << err;
    // Raw bytes inside the first buffer; the caller casts them to the accessor's element type.
    auto data = [&](int accessor) {
        const auto& a = model.accessors[static_cast<size_t>(accessor)];
        const auto& v = model.bufferViews[static_cast<size_t>(a.bufferView)];
        return model.buffers[0].data.data() + v.byteOffset + a.byteOffset;
    };
    size_t triangles = 0, against = 0;
    std::set<std::string> meshes;
    for (const auto& mesh : model.meshes)
        for (const auto& prim : mesh.primitives) {
            // Fatal, since the attribute is looked up with at() right below.
            ASSERT_TRUE(prim.attributes.count("NORMAL")) << mesh.name;
            const auto* pos = reinterpret_cast<const float*>(data(prim.attributes.at("POSITION")));
            const auto* nor = reinterpret_cast<const float*>(data(prim.attributes.at("NORMAL")));
            const auto& ia = model.accessors[static_cast<size_t>(prim.indices)];
            // The indices are read as 32-bit values below, so any other width has to stop the test
            // first.
            ASSERT_EQ(ia.componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
            const auto* idx = reinterpret_cast<const uint32_t*>(data(prim.indices));
            auto at = [](const float* f, uint32_t i) { return Vec3(f[3 * i], f[3 * i + 1], f[3 * i + 2]); };
            for (size_t t = 0; t + 2 < ia.count; t += 3) {
                const Vec3 a = at(pos, idx[t]), b = at(pos, idx[t + 1]), c = at(pos, idx[t + 2]);
                // The product points to the side from which the corners run counter-clockwise:
                // (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
                const Vec3 turn = glm::cross(b - a, c - a);
                if (glm::length(turn) < 1e-9f) continue;  // a degenerate sliver faces nowhere
                // The sum points the way the three corner normals do on average. Its length does
                // not matter, as only the sign of the dot product is used.
                const Vec3 normal = at(nor, idx[t]) + at(nor, idx[t + 1]) + at(nor, idx[t + 2]);
                ++triangles;
                // Zero counts as against too, which also catches normals that are missing in
                // effect because they add up to nothing.
                if (glm::dot(turn, normal) <= 0.0f) {
                    ++against;
                    meshes.insert(mesh.name);
                }
            }
        }
    // The minimum keeps a file with few or no triangles from passing with nothing wrong found.
    EXPECT_GT(triangles, 500u);
    EXPECT_EQ(against, 0u) << "of " << triangles << " triangles, in " << ::testing::PrintToString(meshes);
}

TEST_F(GltfExportTest, HatHeldPropAndFreePropAreInTheFile) {
    SM::SelectCharacter(0);
    SM::SetupObject(1);
    ASSERT_NE(SM::FreeProp, nullptr);
    ASSERT_TRUE(SM::FreeProp->activeInHierarchy());
    SM::SetupHat(1);
    // The hand is chosen before the prop is set up; with the flag on, the prop belongs on bone 13
    // and bone 14 stays empty.
    SM::SetRtHandProp = true;
    SM::SetupProps(1);
    // The scene itself is checked first, so that a failure further down points to the export and
    // not to the setup.
    ASSERT_TRUE(SM::AnimsControllers[0]->Hat->activeInHierarchy());
    engine::GameObject* held = SM::AnimsControllers[0]->bones[13]->gameObject();
    ASSERT_TRUE(held->GetComponent<engine::MeshRenderer>()->enabled());
    ASSERT_TRUE(held->GetComponent<engine::MeshFilter>()->mesh);
    capture::GltfExportResult result = capture::BuildSceneGltf();
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImages, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    ASSERT_TRUE(loader.LoadBinaryFromMemory(&model, &err, &warn, result.bytes.data(),
                                            static_cast<unsigned>(result.bytes.size())))
        << err;
    // The first character's bones: the head carries the hat, the right prop bone its mesh.
    // Names of the mesh-carrying children of joint `b` of skin `s`.
    auto meshesOn = [&](size_t s, size_t b) {
        // A list and not a set, so a mesh written twice on the same bone is noticed.
        std::vector<std::string> names;
        for (int c : model.nodes[static_cast<size_t>(model.skins[s].joints[b])].children)
            if (model.nodes[static_cast<size_t>(c)].mesh >= 0) names.push_back(model.nodes[static_cast<size_t>(c)].name);
        return names;
    };
    // Exactly one mesh on the head bone, and by that name; a second one would fail as well.
    EXPECT_EQ(meshesOn(0, 4), std::vector<std::string>{"hat"});
    EXPECT_EQ(meshesOn(0, 13).size(), 1u);
    EXPECT_TRUE(meshesOn(0, 14).empty());  // the left hand holds nothing
    EXPECT_TRUE(meshesOn(1, 4).empty());   // the other character wears no hat
    // The free prop stands at the root, where the scene has it.
    const engine::GameObject* shown = SM::FreeProp->transform().GetChild(0)->gameObject();
    // Counted, so that a prop that is absent fails and so does one written twice.
    int placed = 0;
    // Only the scene's roots are searched. A root has no parent, so its translation can be
    // compared directly with the object's world position, z with its sign changed.
    for (int n : model.scenes[0].nodes) {
        const auto& node = model.nodes[static_cast<size_t>(n)];
        if (node.name != shown->name || node.mesh < 0) continue;
        ++placed;
        Vec3 p = shown->transform().position();
        EXPECT_NEAR(node.translation[0], p.x, 1e-4);
        EXPECT_NEAR(node.translation[2], -p.z, 1e-4);
    }
    EXPECT_EQ(placed, 1);
}

}  // namespace
}  // namespace zendra
