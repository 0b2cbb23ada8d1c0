// The system-wide reset: every folder's class-wide state is back to its initial values, and the
// assembly's shared looks are made anew.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "animation/AnimsController.h"
#include "animation/Anims.h"
#include "animation/TimelineClass.h"
#include "assembly/ResetAll.h"
#include "assembly/SceneSetup.h"
#include "capture/AviCapture.h"
#include "core/CameraPan.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Renderers.h"
#include "engine/World.h"
#include "lands/Chunk.h"
#include "ui/Zoomer.h"

namespace zendra {
namespace {

class SystemReset : public test::ZendraTest {};

TEST_F(SystemReset, EveryFoldersStateIsBackToItsInitialValues) {
    // Each value assigned before the reset differs from the one expected after it, so a field that
    // the reset leaves out makes its check fail.
    SM::EditMode = EditModes::TerrainEdit;
    SM::EnvStoreDir = "/somewhere";
    SM::ValidCharsCount = 3;
    SM::propTypes = {1, 2};
    // The handler does nothing; it only raises the subscriber count, which must drop back to 0.
    GameEventManager::ShowUndoBtn += [](int) {};
    DebugDisplay::DisplayError("broken");
    DebugDisplay::defDisplayTime = 9.0f;
    Settings::CullOffLandMtl = true;
    CameraPan::TypeOfPan = PanType::Transformation;
    zoomer::trIsAllowed = false;
    TimelineClass::Play = true;
    TimelineClass::SteppedMode = false;
    AnimsController::undoTaken = true;
    capture::AviCapture::imageQuality = 90;
    Chunk::ChunksPath = "/lands";

    ResetAllState();

    EXPECT_EQ(SM::EditMode, EditModes::AnimationEdit);
    EXPECT_EQ(SM::EnvStoreDir, "c:");
    EXPECT_EQ(SM::ValidCharsCount, 0);
    EXPECT_TRUE(SM::propTypes.empty());
    // SnapToFloor is not changed above, so this line only confirms its initial value; the same
    // goes for rotsForUndo, frameIndex and the clip count.
    EXPECT_TRUE(SM::SnapToFloor);
    EXPECT_EQ(GameEventManager::ShowUndoBtn.Count(), 0u);
    EXPECT_TRUE(DebugDisplay::Shown().empty());
    EXPECT_EQ(DebugDisplay::defDisplayTime, 3.0f);
    EXPECT_FALSE(Settings::CullOffLandMtl);
    EXPECT_EQ(CameraPan::TypeOfPan, PanType::Pan);
    EXPECT_EQ(zoomer::TypeOfPan, PanType::Pan);  // the same value as the handles'
    EXPECT_TRUE(zoomer::trIsAllowed);
    EXPECT_FALSE(TimelineClass::Play);
    EXPECT_TRUE(TimelineClass::SteppedMode);
    EXPECT_FALSE(AnimsController::undoTaken);
    for (const engine::Quat& q : AnimsController::rotsForUndo) EXPECT_EQ(q, engine::Identity());
    EXPECT_EQ(capture::AviCapture::imageQuality, 50);
    EXPECT_EQ(capture::AviCapture::frameIndex, -1);
    EXPECT_TRUE(Chunk::ChunksPath.empty());
    EXPECT_EQ(Anims::Count(), 0);
}

TEST_F(SystemReset, TheCharactersSharedLooksAreMadeAnew) {
    // Finds the mesh by its path in the scene and returns an empty pointer when the character is
    // not there.
    auto shadowMesh = [] {
        engine::GameObject* shadow = engine::GameObject::Find("Character_0/ShadowCentr");
        return shadow ? shadow->GetComponent<engine::MeshFilter>()->mesh : nullptr;
    };
    BuildEditorScene();
    engine::World::Frame(0.02f);
    // A weak pointer is needed because a shared one would keep the mesh alive by itself; the
    // temporary returned by the lambda is gone after this statement.
    std::weak_ptr<engine::Mesh> first = shadowMesh();
    // Without this check the one after the reset would also pass if there had never been a mesh.
    ASSERT_FALSE(first.expired());
    ResetAllState();
    EXPECT_TRUE(first.expired());  // nothing keeps the old scene's meshes alive
    // Building a second time shows that the looks are created again and that no released mesh is
    // reused.
    BuildEditorScene();
    engine::World::Frame(0.02f);
    EXPECT_TRUE(shadowMesh());
}

}  // namespace
}  // namespace zendra
