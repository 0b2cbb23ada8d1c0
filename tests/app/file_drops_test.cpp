// Files dropped on the window: SDL's drop event reaches the handlers in order, the first that
// takes the file wins, and a file that nothing takes is named on the message line.

#include "app/FileDrops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/SdlInput.h"
#include "core/DebugDisplay.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"

namespace {

using zendra::app::FileDrops;

class FileDropsTest : public zendra::test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        zendra::DebugDisplay::lbl = engine::GameObject::Create("Line")->AddComponent<engine::UILabel>();
    }
    void Drop(const std::string& path) {
        SDL_Event e{};
        e.type = SDL_DROPFILE;
        e.drop.file = SDL_strdup(path.c_str());  // the receiver frees it, as with SDL's own
        zendra::app::SdlInput::Handle(e);
    }
    std::string Line() const { return zendra::DebugDisplay::lbl->text(); }
};

TEST_F(FileDropsTest, TheFirstHandlerThatTakesTheFileWins) {
    std::vector<std::string> seen;
    FileDrops::Add([&](const std::string& p) {
        seen.push_back("sound " + p);
        return p.ends_with(".wav");
    });
    FileDrops::Add([&](const std::string& p) {
        seen.push_back("image " + p);
        return p.ends_with(".png");
    });
    FileDrops::Add([&](const std::string& p) {
        seen.push_back("never " + p);
        return true;
    });
    Drop("/home/u/tone.wav");
    EXPECT_EQ(seen, (std::vector<std::string>{"sound /home/u/tone.wav"}));
    seen.clear();
    Drop("/home/u/skin.png");
    EXPECT_EQ(seen, (std::vector<std::string>{"sound /home/u/skin.png", "image /home/u/skin.png"}));
    EXPECT_EQ(Line(), "");
}

TEST_F(FileDropsTest, AFileNothingTakesIsNamedOnTheMessageLine) {
    FileDrops::Add([](const std::string&) { return false; });
    Drop("/home/u/notes.txt");
    EXPECT_EQ(Line(), "cannot open notes.txt: the editor takes no such file");
    EXPECT_EQ(zendra::DebugDisplay::lbl->color, engine::Vec4(1, 0, 0, 1));
}

}  // namespace
