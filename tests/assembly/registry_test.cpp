// The editor scene built as the editor builds it: every registry slot and every link that the
// subsystems call through is set, so no call is skipped in silence. The slots whose panels are
// still to come are named below; a slot that gets filled must leave that list.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "animation/AnimsController.h"
#include "animation/GhostsManager.h"
#include "app/EditorScene.h"
#include "capture/AviCapture.h"
#include "core/DebugDisplay.h"
#include "core/ISetFreeProp.h"
#include "ui/ITwistController.h"
#include "core/SM.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "paths/PathController.h"
#include "platform/DesktopHost.h"
#include "ui/Panels.h"

namespace zendra {
namespace {

// Slots left empty because the panel or control that fills them is still being built.
const std::set<std::string> kStillToCome = {
};

// The pointer is kept as const void* so that slots of many types fit in one table; it is only
// compared with null and never dereferenced.
struct Slot {
    std::string name;
    const void* value;
};

// Reads each slot's value at the moment of the call, so it must run after the scene is open and a
// new call is needed to see later changes. The table is written by hand: a slot added to the
// registry is checked only once it has a line here. Most entries convert to const void* by
// themselves; the three TemplateS entries need the explicit cast.
std::vector<Slot> RegistrySlots() {
    return {
        {"JointsDisplayPanel", zendra::Panels::JointsDisplayPanel},
        {"TempTrsParent", SM::TempTrsParent},
        {"PasteBtn", zendra::Panels::PasteBtn},
        {"TemplateS.CharacterTemplate", reinterpret_cast<const void*>(SM::TemplateS.CharacterTemplate)},
        {"TemplateS.PathCtrlrTemplate", reinterpret_cast<const void*>(SM::TemplateS.PathCtrlrTemplate)},
        {"TemplateS.CharPosTemplate", reinterpret_cast<const void*>(SM::TemplateS.CharPosTemplate)},
        {"MenuCtrlrScript", zendra::Panels::MenuCtrlrScript},
        {"AnimFilesCtrlr", zendra::Panels::AnimFilesCtrlr},
        {"LandFilesScript", zendra::Panels::LandFilesScript},
        {"AnimBtnsCtrlr", zendra::Panels::AnimBtnsCtrlr},
        {"CharsGridScript", zendra::Panels::CharsGridScript},
        {"InAppSkinsCtrlr", SM::InAppSkinsCtrlr},
        {"ObjectsStoreScript", SM::ObjectsStoreScript},
        {"HatsStoreScript", SM::HatsStoreScript},
        {"UserSkinsCtrlr", zendra::Panels::UserSkinsCtrlr},
        {"PhrasesStoreScript", SM::PhrasesStoreScript},
        {"CaptureController", SM::CaptureController},
        {"FreeProp", SM::FreeProp},
        {"FreePropScript", SM::FreePropScript},
        {"TrsRestore", SM::TrsRestore},
        {"ghostsManagerScript", SM::ghostsManagerScript},
        {"PropsStoreScript", SM::PropsStoreScript},
        {"ItemsSelector", zendra::Panels::ItemsSelector},
        {"BtnsCtrlr", zendra::Panels::BtnsCtrlr},
        {"ScenesBrowserScript", zendra::Panels::ScenesBrowserScript},
        {"TrsBtnScript", zendra::Panels::TrsBtnScript},
        {"TwistCtrlr", zendra::Panels::TwistCtrlr},
        {"GetChMapBtn", zendra::Panels::GetChMapBtn},
    };
}

// Opens the whole editor scene before each test, so the tests look at what the real start-up has
// linked and not at objects they built themselves.
class EditorRegistry : public test::ZendraTest {
protected:
    void SetUp() override {
        ZendraTest::SetUp();
        // The size is fixed before the scene opens, so whatever reads it during the build gets
        // 1280 x 720 on each run.
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        app::EditorScene::Open();
        engine::World::Frame(0.02f);  // start-up: the first scene
        engine::World::Frame(0.02f);  // the characters' first frame
    }
};

// Works in both directions: a slot on the list must be null and one off the list must not be.
// While the list is empty, each slot takes the else branch.
TEST_F(EditorRegistry, EverySlotIsSetOrNamedAsStillToCome) {
    for (const Slot& s : RegistrySlots()) {
        if (kStillToCome.count(s.name))
            EXPECT_EQ(s.value, nullptr) << s.name << " is set now: take it off the list of slots still to come";
        else
            EXPECT_NE(s.value, nullptr) << "nothing fills SM." << s.name;
    }
    // The first loop looks up slot names in the list, so it would pass over a listed name that
    // matches no slot, such as a misspelt one. This loop catches that.
    for (const std::string& name : kStillToCome) {
        bool known = false;
        for (const Slot& s : RegistrySlots()) known = known || s.name == name;
        EXPECT_TRUE(known) << name << " is no registry slot";
    }
}

TEST_F(EditorRegistry, TheLinksTheSubsystemsCallThroughAreSet) {
    EXPECT_NE(DebugDisplay::lbl, nullptr);
    EXPECT_TRUE(capture::AviCapture::screenReader);
    EXPECT_NE(engine::Host::current, nullptr);
    EXPECT_TRUE(platform::DesktopHost::clipboard);
    // An ASSERT and not an EXPECT, because the pointer is dereferenced on the next line.
    ASSERT_NE(SM::ghostsManagerScript, nullptr);
    GhostsManager& ghosts = *SM::ghostsManagerScript;
    EXPECT_NE(ghosts.GhostTemplate, nullptr);
    EXPECT_EQ(GhostsManager::GhostGO.size(), 2u);
    // The loop runs over addresses, so *m is the material handle itself and a false value means
    // that it is unset.
    for (const auto* m : {&ghosts.PrevGhostMtl, &ghosts.PrevGhostTxMtl, &ghosts.NextGhostMtl, &ghosts.NextGhostTxMtl})
        EXPECT_TRUE(*m) << "a ghost material is missing";
    // With no character the loop below would run zero times and its checks would pass without
    // testing anything.
    ASSERT_GE(SM::ValidCharsCount, 1);
    for (int i = 0; i < SM::ValidCharsCount; ++i) {
        AnimsController* c = SM::AnimsControllers[static_cast<size_t>(i)];
        EXPECT_NE(c->TargsHiderScript, nullptr) << i;
        EXPECT_NE(c->CollidersCtrlScript, nullptr) << i;
        EXPECT_NE(c->ShadowsCtrlrScript, nullptr) << i;
        EXPECT_NE(c->CharNumText, nullptr) << i;
        // Stops the test on null, since the path is dereferenced below to reach its two templates.
        ASSERT_NE(c->PathCtrlr, nullptr) << i;
        EXPECT_NE(c->PosCtrlr, nullptr) << i;
        // The cast is unchecked, so it relies on PathCtrlr pointing at a PathController.
        auto* path = static_cast<PathController*>(c->PathCtrlr);
        EXPECT_NE(path->NodeTemplate, nullptr) << i;
        EXPECT_NE(path->PointTemplate, nullptr) << i;
    }
}

// No frame runs after the second Open, so the flags must already be read by the time Open returns.
TEST_F(EditorRegistry, StoredSettingsAreRead) {
    // A second editor start reads what the first one stored.
    Settings::StoreFlag(Settings::NewGhostShaderKey, true);
    Settings::StoreFlag(Settings::CullOffLandMtlKey, true);
    engine::World::Reset();
    // Both flags are cleared after storing, so a true value at the end can only come from the
    // second Open and not be left over in the statics.
    Settings::NewShaderOfGhost = false;
    Settings::CullOffLandMtl = false;
    app::EditorScene::Open();
    EXPECT_TRUE(Settings::NewShaderOfGhost);
    EXPECT_TRUE(Settings::CullOffLandMtl);
}

}  // namespace
}  // namespace zendra
