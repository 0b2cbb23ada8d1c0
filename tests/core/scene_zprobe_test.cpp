/*
 * Dresses the first character with props, a hat, a limb shape and a skin, saves the scene, parses
 * the written file, then loads it again after a restart. The values are printed at both stages to
 * be compared by eye. The assertions cover only that the hat exists and that the saved file
 * parses, so a value that changes on the way does not fail the test.
 */
#include <gtest/gtest.h>
#include "animation/Anims.h"
#include "animation/AnimsController.h"
#include "core/DebugDisplay.h"
#include "core/ResetAll.h"
#include "core/SM.h"
#include "core/SceneFile.h"
#include "core/SceneSetup.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Renderers.h"
#include "engine/Resources.h"
#include "engine/UILabel.h"
#include "engine/UITextInput.h"
#include "engine/World.h"
#include "rig/MeshController.h"
#include "TestSupport.h"
#include "ui/ScenesFileCtrlr.h"
namespace zendra { namespace {
class Probe : public test::ZendraTest {
protected:
    void StartEditor() { scene = BuildEditorScene(); engine::World::Frame(0.02f); }
    void Restart() { ResetAllState(); engine::Files::SetDataDir(dataDir); engine::Files::SetStorageDir(storageDir);
        engine::Resources::SetRoot(test::ResourcesDir()); StartEditor(); }
    EditorSceneObjects scene;
};
TEST_F(Probe, Outfit) {
    StartEditor();
    SM::SelectCharacter(0);
    // The type goes into the array before the set-up call, which is given only the character's
    // index.
    SM::propTypes[0] = 2; SM::SetupRProp(0);
    SM::lHandPropTypes[0] = 3; SM::SetupLProp(0);
    SM::SetPropUV(0, true, -0.123f);
    SM::MeshControllers[0]->RtPropScale = 1.3f;
    SM::SetupHat(2);
    auto* hat = SM::AnimsControllers[0]->Hat;
    // The lines below write through this pointer, so the test stops here if no hat was made.
    ASSERT_TRUE(hat);
    hat->transform().localScale = engine::Vec3(1.5f); hat->transform().localPosition = {0, 0.3f, 0};
    SM::MeshControllers[0]->LimbsShape = 70;
    SM::MeshControllers[0]->MeshesStruct.TextureFileIndex = 3;
    if (SM::FreeProp) SM::FreeProp->transform().SetPosition({1,2,3});
    printf("freeprop %p object %d\n", (void*)SM::FreeProp, SM::TypeOfObject);
    SM::SaveSceneAndAnims();
    auto r = ParseSceneFile(*engine::Files::ReadAll(SM::ScenesPath + "/Scene_00.sc2"), SceneFormat::sc2);
    ASSERT_TRUE(r.data);
    // Refers into r, which has to stay alive until the values are printed.
    auto& c = r.data->characters[0];
    // Scales and offsets of the props print as whole numbers here but as fractions after the
    // reload, so 1.3 and -0.123 pass through an integer form in the file.
    printf("type %d skin %d user %d limb %d rp %d lp %d rps %d lps %d rpo %d lpo %d hat %d hs %f hh %f q %zu n %zu t %zu\n",
      c.persType, c.skinIndex, c.userSkin, c.limbShape, c.rightProp, c.leftProp, c.rightPropScale, c.leftPropScale,
      c.rightPropOffset, c.leftPropOffset, c.hat, c.hatScale, c.hatHeight, c.queue.size(), c.pathNodes.size(), c.pathTurns.size());
    Restart();
    // No name is typed, so this opens the scene the browser offers after the restart.
    scene.scenesBrowser->ProcessScene();
    printf("after: rp %d lp %d hat %d uv %f limb %f rps %f skin %d hs %f hh %f\n", SM::propTypes[0], SM::lHandPropTypes[0], SM::HatTypes[0],
      SM::GetPropUV(0, true), SM::MeshControllers[0]->LimbsShape, SM::MeshControllers[0]->RtPropScale,
      SM::MeshControllers[0]->MeshesStruct.TextureFileIndex,
      SM::AnimsControllers[0]->Hat->transform().localScale.x, SM::AnimsControllers[0]->Hat->transform().localPosition.y);
    printf("msg %s\n", DebugDisplay::lbl->text().c_str());
}
}}
