#pragma once
// The editor scene with a camera in front of the first scene's two characters, for tests that
// press, drag and release handles through the input router as a finger would.

#include "animation/AnimsController.h"
#include "core/SM.h"
#include "assembly/SceneSetup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "TestSupport.h"
#include "engine/World.h"

namespace zendra::test {

struct PosingScene {
    engine::Camera* camera = nullptr;

    PosingScene() {
        zendra::test::UseEditorWindow();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().localPosition = engine::Vec3(0.0f, 4.2f, 7.0f);
        cam->transform().LookAt(engine::Vec3(0.0f, 4.0f, 0.0f));
        camera = cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 40.0f;
        BuildEditorScene();
        // The scenes browser makes the first scene at the first frame; its routines settle after.
        for (int i = 0; i < 15; ++i) engine::World::Frame(1.0f / 30.0f);
    }

    static AnimsController* Char(int i) { return SM::AnimsControllers[static_cast<size_t>(i)]; }
    static engine::GameObject* Handle(int charInd, const std::string& name) {
        engine::Transform* t = Char(charInd)->transform()->FindDeep(name);
        return t ? t->gameObject() : nullptr;
    }
    engine::Vec2 ScreenOf(const engine::GameObject* go) const {
        return engine::Vec2(camera->WorldToScreenPoint(go->transform().position()));
    }
    // Press at `from`, move in `steps` equal steps by `by` pixels, release.
    static void Drag(engine::Vec2 from, engine::Vec2 by, int steps = 4, int pointer = 0) {
        engine::Input::PointerDown(pointer, from);
        for (int i = 1; i <= steps; ++i)
            engine::Input::PointerMove(pointer, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
        engine::Input::PointerUp(pointer, from + by);
    }
};

}  // namespace zendra::test
