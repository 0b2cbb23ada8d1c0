// The stored preferences reach the editor: the land's material and the ghosts' shader follow
// "CullOffLandMtl" and "NewGhostShader" from the first frame.

#include <gtest/gtest.h>

#include "animation/GhostsManager.h"
#include "assembly/ResetAll.h"
#include "core/SM.h"
#include "assembly/SceneSetup.h"
#include "core/Settings.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Prefs.h"
#include "engine/Renderers.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "lands/Chunk.h"
#include "TestSupport.h"

namespace zendra {
namespace {

class StoredSettingsTest : public test::ZendraTest {
protected:
    // Gives each case a clean start within one test. The folders are set again after the reset
    // because the scene built next reads from them.
    void Fresh() {
        ResetAllState();
        engine::Files::SetDataDir(dataDir);
        engine::Files::SetStorageDir(storageDir);
        engine::Resources::SetRoot(test::ResourcesDir());
    }
};

// Gives null when there is no land or it has no renderer, which the caller turns into a named test
// failure.
std::shared_ptr<engine::Material> LandMaterial() {
    Chunk* land = Chunk::LandChunk();
    if (!land) return nullptr;
    auto* r = land->gameObject()->GetComponent<engine::MeshRenderer>();
    return r ? r->material() : nullptr;
}

TEST_F(StoredSettingsTest, StoredFlagsAreReadAtStartUp) {
    struct Case {
        const char* name;
        int cullOff;
        int newGhostShader;
    };
    // The second case shows that the flags go back to off, and the third, with 1 and 0, that
    // neither follows the other.
    for (const Case& c : {Case{"both on", 1, 1}, Case{"both off", 0, 0}, Case{"land only", 1, 0}}) {
        Fresh();
        // Stored after the reset and before the scene is built, since the flags are read at
        // start-up.
        engine::Prefs::SetInt(Settings::CullOffLandMtlKey, c.cullOff);
        engine::Prefs::SetInt(Settings::NewGhostShaderKey, c.newGhostShader);
        BuildEditorScene();
        engine::World::Frame(0.02f);
        EXPECT_EQ(Settings::CullOffLandMtl, c.cullOff == 1) << c.name;
        EXPECT_EQ(Settings::NewShaderOfGhost, c.newGhostShader == 1) << c.name;
        auto mtl = LandMaterial();
        ASSERT_TRUE(mtl) << c.name;
        // Turning culling off shows on the material as two-sided drawing.
        EXPECT_EQ(mtl->twoSided, c.cullOff == 1) << c.name;
    }
}

}  // namespace
}  // namespace zendra
