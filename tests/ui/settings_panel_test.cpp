// The settings panel's check boxes show the stored flags.

#include "ui/SettingsPanel.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/UICheckbox.h"

namespace zendra {
namespace {

class SettingsPanelTest : public test::ZendraTest {
protected:
    SettingsPanel* Panel() {
        engine::GameObject* go = engine::GameObject::Create("settings");
        go->AddComponent<Settings>();  // reads the stored flags at creation
        shader = engine::GameObject::Create("ShaderCheckbox", go)->AddComponent<engine::UICheckbox>();
        cull = engine::GameObject::Create("CullOffMtlCheckbox", go)->AddComponent<engine::UICheckbox>();
        cull->value = true;  // a look of its own, kept while its key is missing
        auto* p = go->AddComponent<SettingsPanel>();
        p->ShaderCheckbox = shader;
        p->CullOffMtlCheckbox = cull;
        p->ShowFlags();
        return p;
    }
    engine::UICheckbox* shader = nullptr;
    engine::UICheckbox* cull = nullptr;
};

TEST_F(SettingsPanelTest, WithoutStoredKeysTheBoxesKeepTheirLook) {
    Panel();
    EXPECT_FALSE(shader->value);
    EXPECT_TRUE(cull->value);
}

TEST_F(SettingsPanelTest, AStoredKeyPutsItsFlagInTheBox) {
    engine::Prefs::SetInt("NewGhostShader", 1);
    engine::Prefs::SetInt("CullOffLandMtl", 2);  // anything but 1 is false
    Panel();
    EXPECT_TRUE(shader->value);
    EXPECT_FALSE(cull->value);
}

}  // namespace
}  // namespace zendra
