// Scene files as bytes: the hand-written fixtures read field by field, the writer's layout, the
// packing round trips, damaged input and the path repair.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/SceneFile.h"
#include "engine/Files.h"
#include "TestSupport.h"

namespace zendra {
namespace {

using test::FixturePath;
using test::VecNear;

// Uses EXPECT because ASSERT returns without a value and so cannot stand in a function with a
// result. A missing fixture fails the test and gives an empty vector.
std::vector<uint8_t> Fixture(const std::string& name) {
    auto bytes = engine::Files::ReadAll(FixturePath("scenes/" + name));
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or(std::vector<uint8_t>{});
}

// On a read error the test is marked as failed and an empty scene comes back. Callers therefore
// assert the number of characters before they index into them.
SceneData MustParse(const std::vector<uint8_t>& bytes, SceneFormat format = SceneFormat::sc2) {
    SceneReadResult r = ParseSceneFile(bytes, format);
    EXPECT_TRUE(r.data.has_value()) << r.error;
    return r.data.value_or(SceneData{});
}

TEST(SceneFile, Example86ReadsFieldByFieldAndWritesBackIdentical) {
    const auto bytes = Fixture("example86.sc2");
    ASSERT_EQ(bytes.size(), 86u);
    const SceneData s = MustParse(bytes);
    EXPECT_EQ(s.version, 4);
    EXPECT_EQ(s.landName, "Scene_00_land");
    EXPECT_EQ(s.freePropObject, 0);
    EXPECT_TRUE(VecNear(s.freePropPosition, {1, 0, 2}));
    EXPECT_FLOAT_EQ(s.freePropTurn, 90.0f);
    ASSERT_EQ(s.characters.size(), 1u);
    const auto& c = s.characters[0];
    EXPECT_EQ(c.persType, 15);
    EXPECT_EQ(c.skinIndex, 3);
    EXPECT_FALSE(c.userSkin);
    // The file holds the byte 5, and 5 steps of 10 give 50.
    EXPECT_FLOAT_EQ(c.UnpackedLimbShape(), 50.0f);
    EXPECT_NEAR(c.UnpackedRightPropScale(), 1.0f, 1e-6f);
    EXPECT_EQ(c.hat, 0);
    EXPECT_FLOAT_EQ(c.hatScale, 1.0f);
    ASSERT_EQ(c.queue.size(), 1u);
    EXPECT_EQ(c.queue[0].clipName, "AnimClip_1");
    EXPECT_EQ(c.queue[0].cycles, 1);
    EXPECT_EQ(c.queue[0].inbetweens, 7);
    EXPECT_FALSE(c.queue[0].onPath);
    // One queue entry that is not on a path goes with one node and one turn.
    ASSERT_EQ(c.pathNodes.size(), 1u);
    EXPECT_TRUE(VecNear(c.pathNodes[0], {-0.6f, 3, 0}));
    ASSERT_EQ(c.pathTurns.size(), 1u);
    EXPECT_TRUE(s.cameraKeys.empty());

    // Comparing with the fixture pins the layout itself. If reader and writer shared the same
    // mistake, a plain round trip would still pass.
    EXPECT_EQ(WriteSceneFile(s), bytes);
}

TEST(SceneFile, CameraBlockReadsKeyByKeyAndWritesBackIdentical) {
    const auto bytes = Fixture("example86_camera.sc2");
    // 86 bytes of scene, then 4 for the tag, 1 for the version, 2 for the count and 3 * 55 for the
    // keys: 86 + 7 + 165 = 258.
    ASSERT_EQ(bytes.size(), 258u);
    const SceneReadResult r = ParseSceneFile(bytes, SceneFormat::sc2);
    ASSERT_TRUE(r.data) << r.error;
    // Camera trouble is reported apart from r.error, so data being present does not yet show that
    // the camera block was read well.
    EXPECT_EQ(r.cameraError, "");
    const SceneData& s = *r.data;
    ASSERT_EQ(s.characters.size(), 1u);
    EXPECT_EQ(s.characters[0].queue.at(0).clipName, "AnimClip_1");
    ASSERT_EQ(s.cameraKeys.size(), 3u);
    const CameraKey& a = s.cameraKeys[0];
    EXPECT_EQ(a.frame, 1);
    EXPECT_TRUE(VecNear(a.pose.position, {0, 2, -6}));
    EXPECT_TRUE(VecNear(a.pose.target, {0, 1, 0}));
    EXPECT_EQ(a.ease, 2);
    EXPECT_FALSE(a.cut);
    EXPECT_FALSE(a.follow);
    const CameraKey& b = s.cameraKeys[1];
    EXPECT_EQ(b.frame, 31);
    EXPECT_TRUE(VecNear(b.pose.position, {4, 2, -4}));
    EXPECT_FLOAT_EQ(b.pose.roll, 10.0f);
    EXPECT_FLOAT_EQ(b.pose.fieldOfView, 45.0f);
    EXPECT_EQ(b.ease, 7);
    // Index 0 is a real character, so following nobody needs a state of its own: the first key has
    // no value here, this one has the value 0.
    EXPECT_EQ(b.follow, std::optional<uint8_t>(0));
    const CameraKey& c = s.cameraKeys[2];
    EXPECT_EQ(c.frame, 61);
    EXPECT_EQ(c.ease, 33);
    EXPECT_FLOAT_EQ(c.bezier[0], 0.5f);
    EXPECT_FLOAT_EQ(c.bezier[3], 1.0f);
    EXPECT_TRUE(c.cut);

    EXPECT_EQ(WriteSceneFile(s), bytes);
    // Without its keys the scene is the file it was before cameras existed.
    SceneData plain = s;
    // With no keys the writer leaves out the whole block of 172 bytes, not just the keys, so the
    // result is 86 bytes again.
    plain.cameraKeys.clear();
    EXPECT_EQ(WriteSceneFile(plain), Fixture("example86.sc2"));
}

TEST(SceneFile, DamagedCameraBlockCostsOnlyTheCamera) {
    struct Case {
        const char* name;
        size_t offset;  // byte of example86_camera.sc2 to overwrite; past the end appends
        // Numbers are given low byte first. {4, 0} asks for 4 keys, which would end at 93 + 4 * 55
        // = 313 in a file of 258 bytes; {0, 0, 0xC0, 0x7F} is the float NaN.
        std::vector<uint8_t> value;
    };
    // The block starts at 86: tag, version 90, count 91-92, keys of 55 bytes from 93 (key 2 at
    // 148: frame 148, field of view 180, ease 184, follow 202).
    const Case cases[] = {
        {"unknown tag", 86, {'X'}},
        {"unknown block version", 90, {2}},
        {"more keys than the file holds", 91, {4, 0}},
        {"more keys than the limit", 91, {0xFF, 0xFF}},
        {"frame not after the previous key", 148, {1, 0, 0, 0}},
        {"frame beyond any movie", 148, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"field of view 0", 180, {0, 0, 0, 0}},
        {"field of view not a number", 180, {0, 0, 0xC0, 0x7F}},
        {"unknown ease", 184, {99}},
        {"follows a sixth character", 202, {6}},
        {"bytes after the keys", 258, {0}},
    };
    const auto good = Fixture("example86_camera.sc2");
    // The scene itself must survive in full. The camera keys are dropped together, even when only
    // the second one is bad, and the reason is given in cameraError.
    auto check = [](const std::vector<uint8_t>& bytes, const std::string& name) {
        const SceneReadResult r = ParseSceneFile(bytes, SceneFormat::sc2);
        ASSERT_TRUE(r.data) << name << ": " << r.error;
        EXPECT_EQ(r.data->characters.size(), 1u) << name;
        EXPECT_EQ(r.data->landName, "Scene_00_land") << name;
        EXPECT_TRUE(r.data->cameraKeys.empty()) << name;
        EXPECT_NE(r.cameraError, "") << name;
    };
    for (const auto& c : cases) {
        auto bytes = good;
        // Grows the file only for the case that appends: offset 258 plus one byte makes 259, while
        // the other cases keep the 258 bytes.
        bytes.resize(std::max(bytes.size(), c.offset + c.value.size()));
        std::copy(c.value.begin(), c.value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
        check(bytes, c.name);
    }
    // Starts at 87 because the first 86 bytes alone are a complete scene without a camera, which
    // is no error. Every longer cut leaves a block that has begun but does not end.
    for (size_t n = 87; n < good.size(); ++n) check({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)}, "cut at " + std::to_string(n));
    // What may follow the characters of a legacy file was never read, and still is not.
    auto legacy = Fixture("legacy.sc1");
    legacy.push_back(7);
    const SceneReadResult old = ParseSceneFile(legacy, SceneFormat::sc1);
    ASSERT_TRUE(old.data);
    // An sc1 file has no camera block, so the extra byte must not be reported as a damaged one.
    EXPECT_EQ(old.cameraError, "");
}

TEST(SceneFile, PackingRoundTripsThroughTheFile) {
    SceneData s;
    s.landName = "l";
    SceneCharRecord c;
    c.limbShape = MyUtils::PackFloat(50.0f, Constansts::LimbsShapeStep);
    // nextafter gives the largest float below 1.5, the closest a value can come to 15 steps
    // without reaching them.
    c.rightPropScale = MyUtils::PackFloat(std::nextafter(1.5f, 0.0f), Constansts::PropScaleStep);
    c.leftPropOffset = MyUtils::PackFloat(-2 * Constansts::V_offsetStep, Constansts::V_offsetStep);
    c.queue.push_back({"a", 1, 7, false, 0});
    c.pathNodes.push_back({0, 0, 0});
    c.pathTurns.push_back(0);
    s.characters.push_back(c);

    const SceneData back = MustParse(WriteSceneFile(s));
    const auto& r = back.characters.at(0);
    EXPECT_EQ(r.limbShape, 5);
    EXPECT_FLOAT_EQ(r.UnpackedLimbShape(), 50.0f);
    EXPECT_EQ(r.rightPropScale, 15);  // a hair under 1.5 is 15 steps, not 14
    EXPECT_EQ(r.leftPropOffset, 2);
    // The byte 2 has no sign. The offset's own unpacking puts the minus back: 2 steps of 0.0615
    // are read as -0.123.
    EXPECT_NEAR(r.UnpackedLeftPropOffset(), -0.123f, 1e-6f);
}

// Every field of two characters gets a value no other field has (left differs from right, the
// second character from the first), so a writer or reader that takes one field for another, or
// drops one, gives a different scene back.
SceneData SceneWithDistinctValues() {
    SceneData s;
    s.landName = "meadow_land";
    s.freePropObject = 3;
    s.freePropPosition = {1.5f, -2.25f, 3.75f};
    s.freePropTurn = 123.5f;
    // Each character takes ten values from this counter: 10 to 19 for the first, 20 to 29 for the
    // second.
    uint8_t next = 10;
    // Runs on across both characters, so floats do not start again for the second. The first gets
    // hat scale 0.75 and hat height 1.0.
    float nextFloat = 0.5f;
    for (int i = 0; i < 2; ++i) {
        SceneCharRecord c;
        for (uint8_t* field : {&c.persType, &c.skinIndex, &c.limbShape, &c.rightProp, &c.leftProp, &c.rightPropScale,
                               &c.leftPropScale, &c.rightPropOffset, &c.leftPropOffset, &c.hat})
            *field = next++;
        // A bool has just two values, so here only the two characters can differ from each other.
        c.userSkin = i == 1;
        c.hatScale = nextFloat += 0.25f;
        c.hatHeight = nextFloat += 0.25f;
        // One entry is on a path and one is not, which needs 2 + 1 = 3 nodes and 2 turns, the
        // numbers filled in below.
        c.queue = {{"walk_" + std::to_string(i), uint8_t(2 + i), uint8_t(20 + i), true, uint8_t(5 + i)},
                   {"jump_" + std::to_string(i), uint8_t(4 + i), uint8_t(11 + i), false, 0}};
        // Items in braces are evaluated from left to right, so each += is done before the values
        // after it. The first character gets (2, -2, 4), (3, 9, -3) and (-4, 4, 2).
        c.pathNodes = {{nextFloat += 1, -nextFloat, nextFloat * 2}, {nextFloat += 1, nextFloat * 3, -nextFloat},
                       {-(nextFloat += 1), nextFloat, nextFloat / 2}};
        c.pathTurns = {nextFloat += 10, nextFloat += 10};
        s.characters.push_back(c);
    }
    return s;
}

TEST(SceneFile, EveryFieldRoundTripsWithItsOwnValue) {
    const SceneData s = SceneWithDistinctValues();
    const SceneData back = MustParse(WriteSceneFile(s));
    // Compared with the number and not with s.version, because the function above does not set a
    // version: 4 is what the writer puts into the file.
    EXPECT_EQ(back.version, 4);
    EXPECT_EQ(back.landName, s.landName);
    EXPECT_EQ(back.freePropObject, s.freePropObject);
    EXPECT_TRUE(VecNear(back.freePropPosition, s.freePropPosition));
    EXPECT_FLOAT_EQ(back.freePropTurn, s.freePropTurn);
    ASSERT_EQ(back.characters.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const SceneCharRecord& a = s.characters[i];
        const SceneCharRecord& b = back.characters[i];
        SCOPED_TRACE("character " + std::to_string(i));
        EXPECT_EQ(b.persType, a.persType);
        EXPECT_EQ(b.skinIndex, a.skinIndex);
        EXPECT_EQ(b.userSkin, a.userSkin);
        EXPECT_EQ(b.limbShape, a.limbShape);
        EXPECT_EQ(b.rightProp, a.rightProp);
        EXPECT_EQ(b.leftProp, a.leftProp);
        EXPECT_EQ(b.rightPropScale, a.rightPropScale);
        EXPECT_EQ(b.leftPropScale, a.leftPropScale);
        EXPECT_EQ(b.rightPropOffset, a.rightPropOffset);
        EXPECT_EQ(b.leftPropOffset, a.leftPropOffset);
        EXPECT_EQ(b.hat, a.hat);
        EXPECT_FLOAT_EQ(b.hatScale, a.hatScale);
        EXPECT_FLOAT_EQ(b.hatHeight, a.hatHeight);
        ASSERT_EQ(b.queue.size(), a.queue.size());
        for (size_t k = 0; k < a.queue.size(); ++k) {
            EXPECT_EQ(b.queue[k].clipName, a.queue[k].clipName) << "entry " << k;
            EXPECT_EQ(b.queue[k].cycles, a.queue[k].cycles) << "entry " << k;
            EXPECT_EQ(b.queue[k].inbetweens, a.queue[k].inbetweens) << "entry " << k;
            EXPECT_EQ(b.queue[k].onPath, a.queue[k].onPath) << "entry " << k;
            EXPECT_EQ(b.queue[k].pathId, a.queue[k].pathId) << "entry " << k;
        }
        ASSERT_EQ(b.pathNodes.size(), a.pathNodes.size());
        for (size_t k = 0; k < a.pathNodes.size(); ++k) EXPECT_TRUE(VecNear(b.pathNodes[k], a.pathNodes[k])) << k;
        // Compared without a tolerance: turns such as 14 and 24 must come back exactly as they
        // went in.
        EXPECT_EQ(b.pathTurns, a.pathTurns);
    }
}

TEST(SceneFile, Version1HasHatsButNoScalesOffsetsOrLimbShape) {
    const SceneData s = MustParse(Fixture("v1_two_chars.sc2"));
    EXPECT_EQ(s.version, 1);
    EXPECT_EQ(s.landName, "hill");
    EXPECT_EQ(s.freePropObject, 3);
    ASSERT_EQ(s.characters.size(), 2u);
    const auto& a = s.characters[0];
    EXPECT_EQ(a.rightProp, 4);
    EXPECT_EQ(a.leftProp, 6);
    EXPECT_EQ(a.hat, 2);
    EXPECT_FLOAT_EQ(a.hatScale, 1.5f);
    EXPECT_FLOAT_EQ(a.hatHeight, 0.25f);
    // Absent fields keep the defaults the reader applies.
    EXPECT_FLOAT_EQ(a.UnpackedLimbShape(), 50.0f);
    // The default is a count of steps, not zero: 10 steps of 0.1 are a scale of 1.
    EXPECT_EQ(a.rightPropScale, 10);
    EXPECT_EQ(a.rightPropOffset, 0);
    const auto& b = s.characters[1];
    EXPECT_TRUE(b.userSkin);
    EXPECT_EQ(b.skinIndex, 7);
    ASSERT_EQ(b.queue.size(), 2u);
    EXPECT_EQ(b.queue[1].clipName, "run");
    EXPECT_TRUE(b.queue[1].onPath);
    EXPECT_EQ(b.queue[1].inbetweens, 9);
    EXPECT_EQ(b.pathNodes.size(), 3u);
    ASSERT_EQ(b.pathTurns.size(), 2u);
    EXPECT_FLOAT_EQ(b.pathTurns[1], 180.0f);
}

TEST(SceneFile, LegacySc1HasNoVersionAndNoLeftHandProp) {
    const SceneData s = MustParse(Fixture("legacy.sc1"), SceneFormat::sc1);
    EXPECT_EQ(s.format, SceneFormat::sc1);
    // This format stores no version number, and 0 stands for that.
    EXPECT_EQ(s.version, 0);
    EXPECT_EQ(s.landName, "oldLand");
    ASSERT_EQ(s.characters.size(), 1u);
    EXPECT_EQ(s.characters[0].persType, 16);
    EXPECT_EQ(s.characters[0].rightProp, 2);
    // The format has no field for the left hand, so the value stays at 0, no prop.
    EXPECT_EQ(s.characters[0].leftProp, 0);
    ASSERT_EQ(s.characters[0].queue.size(), 1u);
    EXPECT_EQ(s.characters[0].queue[0].clipName, "dance");
    EXPECT_EQ(s.characters[0].queue[0].cycles, 4);
    EXPECT_FLOAT_EQ(s.characters[0].pathTurns.at(0), 10.0f);
}

TEST(SceneFile, NineEntriesKeepSevenAndStayAligned) {
    SceneReadResult r = ParseSceneFile(Fixture("nine_entries.sc2"), SceneFormat::sc2);
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.droppedEntries, 2);
    const auto& c = r.data->characters.at(0);
    ASSERT_EQ(c.queue.size(), 7u);
    EXPECT_EQ(c.queue.front().clipName, "c1");
    EXPECT_EQ(c.queue.back().clipName, "c7");
    EXPECT_EQ(c.queue.back().inbetweens, 7);
    // The nodes come after the queue in the file. They read correctly only if the two dropped
    // entries were still read through to their end.
    ASSERT_EQ(c.pathNodes.size(), 1u);
    EXPECT_TRUE(VecNear(c.pathNodes[0], {-0.6f, 3, 0}));
    // Only the queue is limited to seven. All nine turns are kept, so there can be more turns than
    // entries.
    ASSERT_EQ(c.pathTurns.size(), 9u);
    EXPECT_FLOAT_EQ(c.pathTurns[8], 80.0f);
}

TEST(SceneFile, CharactersBeyondFiveAreReadAndDropped) {
    SceneData s;
    for (int i = 0; i < 7; ++i) {
        SceneCharRecord c;
        // The number marks the position, so the last character kept can be recognised as the fifth
        // of the seven written.
        c.persType = static_cast<uint8_t>(i);
        s.characters.push_back(c);
    }
    // The writer sets no limit and writes all seven records; the limit of five is applied on
    // reading.
    auto bytes = WriteSceneFile(s);
    bytes.push_back(0xEE);  // trailing bytes after the last record are ignored
    SceneReadResult r = ParseSceneFile(bytes, SceneFormat::sc2);
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.droppedCharacters, 2);
    ASSERT_EQ(r.data->characters.size(), 5u);
    EXPECT_EQ(r.data->characters[4].persType, 4);
}

TEST(SceneFile, EveryTruncationIsAnErrorNeverAPartialScene) {
    const auto bytes = Fixture("v1_two_chars.sc2");
    // Runs from an empty file up to one byte short of the full length. Damage to the characters
    // costs the whole scene, unlike damage to a camera block.
    for (size_t n = 0; n < bytes.size(); ++n) {
        SceneReadResult r = ParseSceneFile(std::span(bytes.data(), n), SceneFormat::sc2);
        EXPECT_FALSE(r.data) << "cut at " << n;
        EXPECT_FALSE(r.error.empty()) << "cut at " << n;
    }
}

TEST(SceneFile, CountsThatOverrunTheFileAreErrors) {
    struct Case {
        const char* name;
        size_t offset;  // byte of example86.sc2 to overwrite
        // A single changed byte is enough: 0x7F as the land name count asks for 127 bytes from a
        // file that has 86 in all.
        uint8_t value;
    };
    // Offsets in example86: land count 2, character count 33, queue length 53, clip name count 54,
    // node count 68, turn count 81.
    const Case cases[] = {
        {"land name count", 2, 0x7F}, {"character count", 33, 200}, {"queue length", 53, 9},
        {"clip name count", 54, 0x70}, {"node count", 68, 255},       {"turn count", 81, 40},
        {"name count without its last byte", 2, 0x80},
    };
    const auto good = Fixture("example86.sc2");
    for (const auto& c : cases) {
        auto bytes = good;
        bytes.at(c.offset) = c.value;
        SceneReadResult r = ParseSceneFile(bytes, SceneFormat::sc2);
        EXPECT_FALSE(r.data) << c.name;
        EXPECT_FALSE(r.error.empty()) << c.name;
    }
}

TEST(SceneFile, RepairPadsNodesAtTheStandPositionAndTurnsWithZero) {
    struct Case {
        const char* name;
        // One value for each queue entry. An entry on a path needs two nodes, another needs one,
        // and each needs one turn: {true, true, false} needs 2 + 2 + 1 = 5 nodes and 3 turns.
        std::vector<bool> onPath;
        size_t nodes, turns;
        // True when something had to be added. Four nodes where one is needed are left alone and
        // do not count as a repair.
        bool repaired;
        size_t nodesAfter, turnsAfter;
    };
    const Case cases[] = {
        {"fits", {false, true}, 3, 2, false, 3, 2},
        {"no path at all", {false, true}, 0, 0, true, 3, 2},
        {"missing on-path nodes", {true, true, false}, 2, 3, true, 5, 3},
        {"extra nodes kept", {false}, 4, 1, false, 4, 1},
        {"empty queue needs nothing", {}, 0, 0, false, 0, 0},
    };
    const engine::Vec3 stand{2, 3, 4};
    for (const auto& c : cases) {
        SceneCharRecord r;
        for (bool p : c.onPath) r.queue.push_back({"x", 1, 7, p, 0});
        // The nodes already there are filled with 9 and the turns with 5, so padding at the stand
        // position or with 0 can be told from them.
        r.pathNodes.assign(c.nodes, engine::Vec3(9.0f));
        r.pathTurns.assign(c.turns, 5.0f);
        EXPECT_EQ(RepairScenePath(r, stand), c.repaired) << c.name;
        EXPECT_EQ(r.pathNodes.size(), c.nodesAfter) << c.name;
        EXPECT_EQ(r.pathTurns.size(), c.turnsAfter) << c.name;
        // The last node is checked only when the list grew; otherwise it is one of the scene's own
        // nodes and holds 9.
        if (c.nodesAfter > c.nodes) {
            EXPECT_TRUE(VecNear(r.pathNodes.back(), stand)) << c.name;
        }
        if (c.turnsAfter > c.turns) {
            EXPECT_FLOAT_EQ(r.pathTurns.back(), 0.0f) << c.name;
        }
    }
}

TEST(SceneFile, InspectJsonLeavesOutWhatTheVersionLacks) {
    const auto v4 = nlohmann::json::parse(SceneDataToJson(MustParse(Fixture("example86.sc2"))));
    EXPECT_EQ(v4["kind"], "scene");
    EXPECT_EQ(v4["format"], "sc2");
    EXPECT_EQ(v4["version"], 4);
    EXPECT_EQ(v4["land"], "Scene_00_land");
    EXPECT_EQ(v4["freeProp"]["position"], nlohmann::json::parse("[1,0,2]"));
    const auto& c = v4["characters"][0];
    EXPECT_EQ(c["limbShape"], 50);
    // The JSON gives the unpacked scale 1, not the stored byte 10.
    EXPECT_EQ(c["rightPropScale"], 1);
    EXPECT_EQ(c["rightPropOffset"], 0);
    EXPECT_EQ(c["queue"][0]["clip"], "AnimClip_1");
    // As a float, -0.6 is about -0.60000002 when widened to a double. The comparison holds only if
    // the JSON text has the short form -0.6.
    EXPECT_EQ(c["pathNodes"][0], nlohmann::json::parse("[-0.6,3,0]"));

    const auto v1 = nlohmann::json::parse(SceneDataToJson(MustParse(Fixture("v1_two_chars.sc2"))));
    // Asked with contains, because operator[] on a constant JSON object requires the key to exist.
    EXPECT_FALSE(v1["characters"][0].contains("limbShape"));
    EXPECT_FALSE(v1["characters"][0].contains("rightPropScale"));
    EXPECT_FALSE(v1["characters"][0].contains("rightPropOffset"));
    EXPECT_EQ(v1["characters"][0]["hatScale"], 1.5);

    EXPECT_FALSE(v4.contains("camera"));
    // The second argument turns an ease number into its name. The made-up names show that the JSON
    // takes its text from this function.
    const auto cam = nlohmann::json::parse(SceneDataToJson(MustParse(Fixture("example86_camera.sc2")),
                                                           [](uint8_t e) { return "ease" + std::to_string(e); }));
    ASSERT_EQ(cam["camera"].size(), 3u);
    EXPECT_EQ(cam["camera"][1]["frame"], 31);
    EXPECT_EQ(cam["camera"][1]["position"], nlohmann::json::parse("[4,2,-4]"));
    EXPECT_EQ(cam["camera"][1]["ease"], "ease7");
    // The JSON counts characters from 1, so the key whose follow field holds index 0 is shown with
    // 1.
    EXPECT_EQ(cam["camera"][1]["follow"], 1);
    // Curve values are given for the third key, whose ease is 33, but not for this one with ease
    // 7.
    EXPECT_FALSE(cam["camera"][1].contains("bezier"));
    EXPECT_EQ(cam["camera"][2]["bezier"], nlohmann::json::parse("[0.5,0,0.5,1]"));
    EXPECT_EQ(cam["camera"][2]["cut"], true);

    const auto sc1 = nlohmann::json::parse(SceneDataToJson(MustParse(Fixture("legacy.sc1"), SceneFormat::sc1)));
    EXPECT_EQ(sc1["format"], "sc1");
    // The record in memory holds 0 for the version and the left hand prop. The JSON leaves them
    // out, so a reader does not take a default for something stored in the file.
    EXPECT_FALSE(sc1.contains("version"));
    EXPECT_FALSE(sc1["characters"][0].contains("leftProp"));
    EXPECT_FALSE(sc1["characters"][0].contains("hat"));
}

}  // namespace
}  // namespace zendra
