// The movie frames `zendra export --bones-at` takes, and what it leaves behind.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "TestSupport.h"
#include "animation/TimelineClass.h"
#include "animation/AnimsController.h"
#include "app/EditorScene.h"
#include "app/FrameSequence.h"
#include "app/MovieBones.h"
#include "app/RenderCommand.h"
#include "core/SM.h"

namespace zendra::app {
namespace {

// Parsing of the frame list is checked by itself; the tests after it run against an open editor.
// They let it run 15 frames and enter paths mode before they ask for movie frames. WriteMovieBones
// puts JSON into a stream, which is parsed back and compared with the scene's characters and with
// the frame count the document itself reports. TimelineClass::RecordVideo is static state shared
// with the editor, so it is checked after a successful call and after a refused one.
TEST(MovieFramesTest, NumbersAndLastSeparatedByCommas) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> frames;
    };
    // An accepted list keeps the order it was typed in: "last,0" gives kLastMovieFrame first, then
    // 0. One bad item refuses the whole list, so "0," fails although its 0 is good.
    const Case cases[] = {
        {"0,15,last", true, {0, 15, kLastMovieFrame}},
        {"7", true, {7}},
        {"last,0", true, {kLastMovieFrame, 0}},
        {"", false, {}},
        {"0,", false, {}},
        {",3", false, {}},
        {"-1", false, {}},
        {"1.5", false, {}},
        {"Last", false, {}},
        {"0 ,1", false, {}},
        {"12345678", false, {}},  // more digits than any movie has frames
    };
    for (const Case& c : cases) {
        std::vector<int> frames;
        std::string error;
        EXPECT_EQ(ParseMovieFrames(c.text, frames, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(frames, c.frames) << c.text;
        } else {
            // The message has to quote the refused text.
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
        }
    }
}

class MovieBonesTest : public test::ZendraTest {};

TEST_F(MovieBonesTest, AFramePastTheEndIsRefusedAndTheEditorIsLeftAsItWas) {
    EditorScene scene = EditorScene::Open();
    RunFrames(15);
    EnterPathsMode();
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(WriteMovieBones({0, kLastMovieFrame}, scene.camera, out, error)) << error;
    const auto doc = nlohmann::json::parse(out.str());
    // This is a count, so the frames run from 0 to frames - 1, and asking for frame number
    // `frames` below is the smallest request past the end.
    const int frames = doc["frames"];
    // With a single frame, 0 and last would be the same frame and the checks on the second entry
    // would prove little.
    ASSERT_GT(frames, 1);
    ASSERT_EQ(doc["characters"].size(), static_cast<size_t>(SM::ValidCharsCount));
    for (const auto& c : doc["characters"]) {
        EXPECT_EQ(c["bones"].size(), 19u);
        // The entries under "at" follow the request {0, kLastMovieFrame}, so index 1 is the last
        // frame, written with its real number and not the marker.
        ASSERT_EQ(c["at"].size(), 2u);
        EXPECT_EQ(c["at"][1]["frame"], frames - 1);
        EXPECT_EQ(c["at"][1]["positions"].size(), 19u);
    }
    EXPECT_EQ(doc["cameras"].size(), 2u);
    EXPECT_FALSE(TimelineClass::RecordVideo);

    std::ostringstream none;
    EXPECT_FALSE(WriteMovieBones({frames}, scene.camera, none, error));
    EXPECT_NE(error.find(std::to_string(frames) + " frames"), std::string::npos) << error;
    // A refused request must leave the stream untouched, so a caller never gets half a document.
    EXPECT_TRUE(none.str().empty());
    EXPECT_FALSE(TimelineClass::RecordVideo);
}

TEST_F(MovieBonesTest, TheMovieIsAsLongAsTheLongestQueueWhicheverCharacterHasIt) {
    [[maybe_unused]] EditorScene scene = EditorScene::Open();
    RunFrames(15);
    EnterPathsMode();
    ASSERT_GE(SM::ValidCharsCount, 2);
    // Each character takes a turn at being the longer one. In the first round index 1 gets 3
    // cycles and index 0 gets 1; the second round swaps them, so a length taken from a fixed
    // character fails in one of the two.
    for (int longer : {1, 0}) {
        SM::AnimsControllers[0]->AnimStructs[0].CyclesCount = longer == 0 ? 3 : 1;
        SM::AnimsControllers[1]->AnimStructs[0].CyclesCount = longer == 1 ? 3 : 1;
        const int want = SM::AnimsControllers[static_cast<size_t>(longer)]->TotalFrames();
        // Equal totals would let the check below pass whichever queue was measured.
        ASSERT_GT(want, SM::AnimsControllers[static_cast<size_t>(1 - longer)]->TotalFrames());
        EXPECT_EQ(StartMovie(), want) << "character " << longer + 1 << " longer";
    }
}

}  // namespace
}  // namespace zendra::app
