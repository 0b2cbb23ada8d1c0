// Clip records, the clip library and the two clip file layouts.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "AnimTestRig.h"
#include "TestSupport.h"
#include "animation/Anims.h"
#include "animation/ClipFile.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/UILabel.h"
#include "ui/Panels.h"

namespace zendra::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a clip folder under dataDir and a label that catches the messages shown to the
// user. Tests put files into the folder or let the library write them, then compare clips, bytes
// and message text.
class ClipFileTest : public ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        // dataDir comes from the base fixture, so the base SetUp has to run before this path is
        // built.
        animsDir = dataDir + "/Anims";
        fs::create_directories(animsDir);
        auto* lblGo = engine::GameObject::Create("msg");
        DebugDisplay::lbl = lblGo->AddComponent<engine::UILabel>();
    }
    // Works on a copy, so a test may overwrite or delete the clip and leave the fixture as it was.
    // copy_file throws when the target exists, so asName must be new in the folder.
    void CopyFixture(const std::string& fixture, const std::string& asName) {
        fs::copy_file(FixturePath("animation/" + fixture), animsDir + "/" + asName);
    }
    std::string Message() const { return DebugDisplay::lbl->text(); }
    std::string animsDir;
};

// A frame takes 240 bytes: 19 bones with three 4-byte angles make 228, and the position adds 12.
// With the 2 header bytes, 64 frames give 2 + 64 * 240 = 15362.
TEST_F(ClipFileTest, SixtyFourFrameClipIsWrittenAs15362Bytes) {
    int id = AddClip("long", 64);
    Anims::SaveUnsavedAnimations();
    EXPECT_EQ(engine::Files::Size(animsDir + "/long.a03"), 15362);
    EXPECT_TRUE(Anims::At(id)->IsSaved);

    // Read back: every bone's rotation and the spine's position, frame by frame.
    int back = Anims::Append("long");
    // Append made a second entry with the same name, so the file is read into an empty clip and
    // the original stays available for comparison. Rotations pass through Euler angles in the
    // file, hence the wider tolerance.
    Anims::ReadAnimFromFile(back);
    ASSERT_EQ(Anims::At(back)->FramesCount(), 64);
    for (size_t f = 0; f < 64; ++f) {
        for (size_t b = 0; b < Constansts::BonesCount; ++b)
            ASSERT_TRUE(QuatNear(Anims::At(back)->RotsFramesList[f][b], Anims::At(id)->RotsFramesList[f][b], 1e-3f))
                << "frame " << f << " bone " << b;
        ASSERT_TRUE(VecNear(Anims::At(back)->PosFramesList[f], FixturePosition(static_cast<int>(f)))) << "frame " << f;
    }
}

// The old layout has a 33-byte header and 180 bytes a frame: 14 bones of 12 bytes and a position
// of 12. Three frames give 33 + 540 = 573. Bones 14 to 18 are not in the file, so every frame
// takes them from the character's present pose.
TEST_F(ClipFileTest, LegacyFileReads573BytesAndTakesBones14To18FromActiveCharacter) {
    AnimsController* c = AddCharacter();
    engine::Quat earPose = engine::QuatFromEuler(engine::Vec3(0, 0, 33));
    for (int k = 14; k < 19; ++k) c->bones[k]->localRotation = earPose;
    CopyFixture("walk3.a01", "walk.a01");
    std::vector<int> counts;
    GameEventManager::FramesCountChanged += [&](int n) { counts.push_back(n); };

    int id = Anims::Append("walk");
    Anims::ReadAnimFromFile(id);
    AnimClass* clip = Anims::At(id);
    ASSERT_EQ(clip->FramesCount(), 3);
    // Comparing the whole list also proves that the read raises the event exactly once.
    EXPECT_EQ(counts, std::vector<int>{3});
    EXPECT_TRUE(clip->IsSaved);
    for (int f = 0; f < 3; ++f) {
        // The fixture turns bone k of frame f by 10 * f + k degrees about x, so bone 5 of frame 2
        // has 25. A bone or frame read from the wrong place would show a different angle.
        for (int k = 0; k < 14; ++k)
            EXPECT_TRUE(QuatNear(clip->RotsFramesList[f][k],
                                 engine::QuatFromEuler(engine::Vec3(10.0f * f + k, 0, 0))))
                << "frame " << f << " bone " << k;
        for (int k = 14; k < 19; ++k) EXPECT_TRUE(QuatNear(clip->RotsFramesList[f][k], earPose));
        EXPECT_TRUE(VecNear(clip->PosFramesList[f], engine::Vec3(f, 1, 2)));
    }
}

// The two files differ in length, three frames against two, so the count tells which was read. The
// save then writes those three frames over the .a03 file and removes the .a01 file, so the next
// read can't pick up the old one.
TEST_F(ClipFileTest, LegacyFileIsPreferredAndRemovedByTheNextSave) {
    CopyFixture("walk3.a01", "both.a01");
    CopyFixture("turn2.a03", "both.a03");
    int id = Anims::Append("both");
    Anims::ReadAnimFromFile(id);
    EXPECT_EQ(Anims::At(id)->FramesCount(), 3);  // the legacy file's count

    // Reading marks the clip as saved, and a saved clip is skipped by the save, so the flag is
    // cleared by hand.
    Anims::At(id)->IsSaved = false;
    Anims::SaveUnsavedAnimations();
    EXPECT_FALSE(engine::Files::Exists(animsDir + "/both.a01"));
    EXPECT_EQ(engine::Files::Size(animsDir + "/both.a03"), 2 + 240 * 3);
}

TEST_F(ClipFileTest, CurrentFixtureReadsFieldByField) {
    CopyFixture("turn2.a03", "turn.a03");
    int id = Anims::Append("turn");
    Anims::ReadAnimFromFile(id);
    AnimClass* clip = Anims::At(id);
    ASSERT_EQ(clip->FramesCount(), 2);
    // Checks the far end of the file: frame 1 starts at byte 2 + 240 = 242, its bone 18 at 458 and
    // its position at 470, which ends at 482.
    EXPECT_TRUE(QuatNear(clip->RotsFramesList[1][18], engine::QuatFromEuler(engine::Vec3(0, 48, 0))));
    EXPECT_TRUE(VecNear(clip->PosFramesList[1], engine::Vec3(0.5f, 1, -1)));
}

TEST_F(ClipFileTest, TimedFixtureReadsItsKeysTiming) {
    CopyFixture("bounce2.a03", "bounce.a03");
    int id = Anims::Append("bounce");
    Anims::ReadAnimFromFile(id);
    AnimClass* clip = Anims::At(id);
    ASSERT_EQ(clip->FramesCount(), 2);
    EXPECT_TRUE(QuatNear(clip->RotsFramesList[1][18], engine::QuatFromEuler(engine::Vec3(0, 48, 0))));
    EXPECT_EQ(clip->Timing(0).ease, EaseKind::BounceOut);
    EXPECT_EQ(clip->Timing(0).duration, 2.0f);
    EXPECT_EQ(clip->Timing(1).ease, EaseKind::Bezier);
    EXPECT_EQ(clip->Timing(1).duration, 0.5f);
    EXPECT_EQ(clip->Timing(1).bezier, (std::array<float, 4>{0.1f, 0.7f, 0.9f, 0.3f}));
    EXPECT_EQ(Message(), "");
    // Written back with the same version and timing table, byte for byte.
    clip->IsSaved = false;
    ASSERT_TRUE(clip->SaveAnimation());
    auto written = engine::Files::ReadAll(animsDir + "/bounce.a03");
    auto fixture = engine::Files::ReadAll(FixturePath("animation/bounce2.a03"));
    ASSERT_TRUE(written && fixture);
    ASSERT_EQ(written->size(), fixture->size());
    EXPECT_EQ((*written)[0], 1);
    // The timing table stands after the frames with 21 bytes a key, so the last 42 bytes belong to
    // the two keys.
    EXPECT_TRUE(std::equal(written->end() - 42, written->end(), fixture->end() - 42));
}

// The version depends on the timings at the moment of saving. If every key has the defaults, the
// file is version 0 with no table, 482 bytes for two frames. One changed key is enough for version
// 1, and then all keys are written: 482 + 42 = 524 bytes.
TEST_F(ClipFileTest, KeysOfDefaultsAreWrittenAsVersionZeroAndOthersAsVersionOne) {
    CopyFixture("turn2.a03", "turn.a03");
    int id = Anims::Append("turn");
    Anims::ReadAnimFromFile(id);
    AnimClass* clip = Anims::At(id);
    // Timing set and put back to the defaults leaves the file as the writer without timing made it.
    const std::vector<uint8_t> untimed = WriteA03(clip->RotsFramesList, clip->PosFramesList);
    KeyTiming t;
    t.ease = EaseKind::QuadIn;
    ASSERT_TRUE(clip->SetTiming(1, t));
    ASSERT_TRUE(clip->SetTiming(1, KeyTiming{}));
    clip->IsSaved = false;
    ASSERT_TRUE(clip->SaveAnimation());
    EXPECT_EQ(engine::Files::ReadAll(animsDir + "/turn.a03"), untimed);
    EXPECT_EQ(untimed.size(), 2u + 240 * 2);
    EXPECT_EQ(untimed[0], 0);

    t.duration = 3.0f;
    ASSERT_TRUE(clip->SetTiming(1, t));
    // The clip has keys 0 and 1, so timing for key 2 is refused.
    EXPECT_FALSE(clip->SetTiming(2, t));
    clip->IsSaved = false;
    ASSERT_TRUE(clip->SaveAnimation());
    auto bytes = engine::Files::ReadAll(animsDir + "/turn.a03");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 2u + 240 * 2 + 21 * 2);
    EXPECT_EQ((*bytes)[0], 1);
    ClipFrames frames;
    ASSERT_TRUE(ParseA03(*bytes, frames));
    ASSERT_EQ(frames.timings.size(), 2u);
    EXPECT_TRUE(frames.timings[0].IsDefault());
    EXPECT_EQ(frames.timings[1], t);
}

// Each bad value is repaired by itself and the parse still succeeds. In the curve, -3 becomes 0,
// NaN becomes 0.1, 7 becomes 1, and the valid 1 stays.
TEST_F(ClipFileTest, TimingOutOfRangeIsBroughtIntoIt) {
    KeyTiming wild;
    wild.ease = EaseKind::Bezier;
    wild.duration = 50.0f;
    wild.bezier = {-3.0f, std::nanf(""), 7.0f, 1.0f};
    std::vector<uint8_t> bytes = WriteA03(std::vector<BoneRots>(1, BoneRots{}), std::vector<engine::Vec3>(1),
                                          std::vector<KeyTiming>{wild});
    // With one frame the timing table starts at byte 242, and its first byte is the kind of
    // easing. An unknown kind is read as Linear.
    bytes[2 + 240] = 200;  // no such kind
    ClipFrames frames;
    ASSERT_TRUE(ParseA03(bytes, frames));
    ASSERT_EQ(frames.timings.size(), 1u);
    EXPECT_EQ(frames.timings[0].ease, EaseKind::Linear);
    EXPECT_EQ(frames.timings[0].duration, KeyTiming::kMaxDuration);
    EXPECT_EQ(frames.timings[0].bezier, (std::array<float, 4>{0.0f, 0.1f, 1.0f, 1.0f}));
}

// Timings must shift along with their frames. BounceOut starts on key 2, moves to 3 when a key is
// inserted at index 1, and returns to 2 when that key is deleted. The inserted key gets default
// timing.
TEST_F(ClipFileTest, FramesInsertedAndDeletedKeepTheirNeighboursTiming) {
    AnimsController* c = AddCharacter();
    SetQueue(c, {AddClip("walk", 3)});
    AnimClass* clip = Anims::At(c->AnimStructs[0].AnimId);
    KeyTiming bounce;
    bounce.ease = EaseKind::BounceOut;
    clip->SetTiming(2, bounce);
    c->GoToFrame(1);
    c->PlusFrame(0);  // a key after key 0: the old key 2 is now key 3
    ASSERT_EQ(clip->FramesCount(), 4);
    EXPECT_EQ(clip->Timing(3).ease, EaseKind::BounceOut);
    EXPECT_TRUE(clip->Timing(1).IsDefault());
    c->GoToFrame(2);
    c->DeleteFrame(0);
    EXPECT_EQ(clip->Timing(2).ease, EaseKind::BounceOut);
}

// Negative angles are stored with 360 added, so -90 becomes 270. Each case turns about one axis or
// has only positive angles, so the expected triple can be read off directly.
TEST_F(ClipFileTest, StoredEulerAnglesAreBroughtIntoThePositiveRange) {
    struct Case {
        const char* name;
        engine::Vec3 euler;
        engine::Vec3 stored;
    };
    const Case cases[] = {
        {"minus 90 about y", {0, -90, 0}, {0, 270, 0}},
        {"minus 30 about x", {-30, 0, 0}, {330, 0, 0}},
        {"minus 45 about z", {0, 0, -45}, {0, 0, 315}},
        {"positive angles stay", {20, 40, 60}, {20, 40, 60}},
    };
    for (const Case& c : cases) {
        engine::Vec3 got = StoredEulerFromRotation(engine::QuatFromEuler(c.euler));
        EXPECT_TRUE(VecNear(got, c.stored, 1e-3f)) << c.name;
    }
    // And the bytes of a written file say so.
    BoneRots r;
    r.fill(engine::QuatFromEuler(engine::Vec3(0, -90, 0)));
    engine::Vec3 pos(0.0f);
    std::vector<uint8_t> bytes = WriteA03(std::span(&r, 1), std::span(&pos, 1));
    float y = 0;
    // Skips the 2 header bytes and the x angle of bone 0 to reach its y angle.
    std::memcpy(&y, bytes.data() + 2 + 4, 4);
    EXPECT_NEAR(y, 270.0f, 1e-3f);
}

TEST_F(ClipFileTest, WriterLaysOutBonesInNumberOrderAxesXYZAndThenThePosition) {
    const AnimClass* clip = Anims::At(AddClip("one", 2));
    const std::vector<uint8_t> bytes = WriteA03(clip->RotsFramesList, clip->PosFramesList);
    ASSERT_EQ(bytes.size(), 2u + 2u * ClipFileLayout::A03Frame);
    // Copies the bytes out because the floats start at offset 2 and so are not aligned to four.
    auto floatAt = [&](size_t offset) {
        float v = 0;
        std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    };
    for (int f = 0; f < 2; ++f) {
        const size_t frame = 2 + static_cast<size_t>(f) * ClipFileLayout::A03Frame;
        for (int b = 0; b < Constansts::BonesCount; ++b) {
            const engine::Vec3 want = FixtureEuler(f, b);
            for (int axis = 0; axis < 3; ++axis) {
                // Bone b starts 12 * b bytes into the frame and each axis takes 4. The z angle of
                // bone 2 in frame 1 is therefore at 242 + 24 + 8 = 274.
                const float stored = floatAt(frame + 12 * static_cast<size_t>(b) + 4 * static_cast<size_t>(axis));
                EXPECT_NEAR(stored, want[axis] < 0 ? want[axis] + 360.0f : want[axis], 1e-3f)
                    << "frame " << f << " bone " << b << " axis " << axis;
            }
        }
        const engine::Vec3 pos(floatAt(frame + 12 * 19), floatAt(frame + 12 * 19 + 4), floatAt(frame + 12 * 19 + 8));
        EXPECT_TRUE(VecNear(pos, FixturePosition(f))) << "frame " << f;
    }
}

TEST_F(ClipFileTest, SavingASavedClipWritesNothingAndAddsNoBrowserButton) {
    // The listener must exist before the first save, or the event for "once" would be missed.
    auto files = std::make_unique<QueueEvents>();
    int id = AddClip("once", 2);
    Anims::SaveUnsavedAnimations();
    EXPECT_EQ(files->saved, std::vector<std::string>{"once"});
    // With the file gone, any further write would bring it back. Both ways of saving are tried,
    // the one for the whole library and the one on the clip.
    fs::remove(animsDir + "/once.a03");
    Anims::SaveUnsavedAnimations();
    Anims::At(id)->SaveAnimation();
    EXPECT_FALSE(fs::exists(animsDir + "/once.a03"));
    EXPECT_EQ(files->saved.size(), 1u);
}

TEST_F(ClipFileTest, SaveMakesTheClipsFolderWhenMissing) {
    // SetUp has already made the folder, so it is removed to make the save create it again.
    fs::remove_all(animsDir);
    AddClip("fresh", 2);
    Anims::SaveUnsavedAnimations();
    EXPECT_EQ(engine::Files::Size(animsDir + "/fresh.a03"), 482);
}

// Ids are positions in the library. Removing "run" at 1 moves the second "Walk" from 2 to 1, so an
// id kept from before a removal may point to another clip or past the end.
TEST_F(ClipFileTest, LibraryLookupIsCaseSensitiveAndTheHighestIndexWins) {
    Anims::Append("Walk");
    Anims::Append("run");
    Anims::Append("Walk");
    EXPECT_EQ(Anims::CheckIfAnimInMemory("Walk"), 2);
    EXPECT_EQ(Anims::CheckIfAnimInMemory("walk"), -1);
    Anims::RemoveAnim("run");
    EXPECT_EQ(Anims::Count(), 2);
    EXPECT_EQ(Anims::CheckIfAnimInMemory("Walk"), 1);
}

TEST_F(ClipFileTest, MissingFileShowsRedMessageAndLeavesTheClipUnchanged) {
    int id = Anims::Append("ghostly");
    Anims::ReadAnimFromFile(id);
    EXPECT_EQ(Message(), "ghostly does NOT exist");
    // The alpha is compared with itself, so only red, green and blue are tested.
    EXPECT_EQ(DebugDisplay::lbl->color, engine::Vec4(1, 0, 0, DebugDisplay::lbl->color.a));
    EXPECT_EQ(Anims::At(id)->FramesCount(), 0);
    EXPECT_FALSE(Anims::At(id)->IsSaved);
}

// Whole frames are kept, and a frame that is cut short is dropped. The cut file holds 582 of 722
// bytes, which is two full frames and 100 bytes of the third. A count above 64 is limited without
// a message, while an unknown version yields no frames at all.
TEST_F(ClipFileTest, DamagedFilesKeepTheCompleteFramesAndNameTheClip) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int kept;
        bool message;
    };
    std::vector<uint8_t> three = WriteA03(std::vector<BoneRots>(3, BoneRots{}), std::vector<engine::Vec3>(3));
    std::vector<uint8_t> cut = three;
    cut.resize(2 + 240 * 2 + 100);  // the third frame ends early
    std::vector<uint8_t> over = WriteA03(std::vector<BoneRots>(70, BoneRots{}), std::vector<engine::Vec3>(70));
    std::vector<uint8_t> oneByte = {0};
    std::vector<uint8_t> untimed = three;
    untimed[0] = 1;  // the timed version, but its timing table is missing
    std::vector<uint8_t> newer = three;
    newer[0] = 2;
    const Case cases[] = {
        {"file ends inside frame 3", cut, 2, true},
        {"count above 64", over, 64, false},
        {"no count byte", oneByte, 0, true},
        {"version 1 without its timing keeps the frames", untimed, 3, true},
        {"a newer version is refused", newer, 0, true},
    };
    for (const Case& c : cases) {
        // The distance from the start of the array is the case's index, which gives each case its
        // own clip name, such as clip0, to look for in the message.
        std::string name = std::string("clip") + std::to_string(&c - cases);
        std::vector<uint8_t> bytes = c.bytes;
        ASSERT_TRUE(engine::Files::WriteAll(animsDir + "/" + name + ".a03", bytes));
        // Clears the text of the previous case, which could otherwise hide a missing message or
        // fail a case that expects none.
        DebugDisplay::lbl->SetText("");
        int id = Anims::Append(name);
        Anims::ReadAnimFromFile(id);
        EXPECT_EQ(Anims::At(id)->FramesCount(), c.kept) << c.name;
        EXPECT_EQ(Anims::At(id)->PosFramesList.size(), static_cast<size_t>(c.kept)) << c.name;
        if (c.message)
            EXPECT_NE(Message().find(name), std::string::npos) << c.name << ": " << Message();
        else
            EXPECT_EQ(Message(), "") << c.name;
    }
}

TEST_F(ClipFileTest, TrailingBytesAfterTheFramesAreIgnoredHoweverMany) {
    std::vector<uint8_t> bytes = WriteA03(std::vector<BoneRots>(2, BoneRots{}), std::vector<engine::Vec3>(2));
    // The frame count in the header decides how much is read, so a file longer than it needs is
    // not treated as damaged.
    bytes.resize(bytes.size() + 70000, 0xAB);
    ASSERT_TRUE(engine::Files::WriteAll(animsDir + "/tail.a03", bytes));
    int id = Anims::Append("tail");
    Anims::ReadAnimFromFile(id);
    EXPECT_EQ(Anims::At(id)->FramesCount(), 2);
    EXPECT_TRUE(Anims::At(id)->IsSaved);  // so the next scene save leaves the file alone
}

TEST_F(ClipFileTest, LegacyReaderKeepsCompleteFramesOfACutFile) {
    auto bytes = engine::Files::ReadAll(FixturePath("animation/walk3.a01"));
    ASSERT_TRUE(bytes);
    BoneRots fill;
    fill.fill(engine::Identity());
    ClipFrames frames;
    // Keeps the header, one full frame and 179 of the 180 bytes of the second, so one missing byte
    // costs that whole frame.
    std::vector<uint8_t> cut(bytes->begin(), bytes->begin() + 33 + 180 + 179);
    ASSERT_TRUE(ParseA01(cut, fill, frames));
    EXPECT_EQ(frames.rots.size(), 1u);
    EXPECT_TRUE(frames.truncated);
    std::vector<uint8_t> header(bytes->begin(), bytes->begin() + 20);
    // Twenty bytes don't even fill the 33-byte header, yet the parse returns true and reports the
    // cut through truncated. The same frames object is passed again, so the frame left from the
    // first call must be cleared.
    ASSERT_TRUE(ParseA01(header, fill, frames));
    EXPECT_TRUE(frames.rots.empty());
    EXPECT_TRUE(frames.truncated);
}

TEST_F(ClipFileTest, ClipNamesThatAreNotPlainNeverReachAPath) {
    // The target folder exists, so a missing folder can't be the reason why no file appears there.
    fs::create_directories(dataDir + "/outside");
    int id = Anims::Append("../outside/evil");
    AnimClass* clip = Anims::At(id);
    clip->AddFirstFrames();
    clip->SaveAnimation();
    EXPECT_FALSE(fs::exists(dataDir + "/outside/evil.a03"));
    EXPECT_FALSE(clip->IsSaved);
    EXPECT_NE(Message().find("can not be a file name"), std::string::npos);
}

TEST_F(ClipFileTest, FirstFramesAreTwoRestPosesAndOnlyForAnEmptyClip) {
    // AddFirstFrames builds its poses from these shared rest values, so they must be set before
    // the call, with one rotation for each of the 19 bones.
    SM::InitEulerRots.assign(19, engine::Vec3(0, 0, 0));
    SM::InitEulerRots[3] = engine::Vec3(0, 45, 0);
    SM::InitPos = engine::Vec3(0, 1.5f, 0);
    int id = Anims::Append("new");
    AnimClass* clip = Anims::At(id);
    clip->AddFirstFrames();
    ASSERT_EQ(clip->FramesCount(), 2);
    EXPECT_TRUE(QuatNear(clip->RotsFramesList[1][3], engine::QuatFromEuler(engine::Vec3(0, 45, 0))));
    EXPECT_TRUE(VecNear(clip->PosFramesList[0], SM::InitPos));
    EXPECT_FALSE(clip->IsSaved);
    // A second call finds frames in the clip, adds nothing and only writes a log line.
    clip->AddFirstFrames();
    EXPECT_EQ(clip->FramesCount(), 2);
    EXPECT_EQ(engine::Log::Tail().back(), "Animation is NOT empty");
}

}  // namespace
}  // namespace zendra::test
