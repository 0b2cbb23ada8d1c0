// The outfit operations of SM on characters built from the template: props and their scale and
// texture scroll, hats, the free prop's object, limb shape, skins and type changes.

#include <gtest/gtest.h>

#include "FakePanels.h"
#include "TestSupport.h"
#include "core/DebugDisplay.h"
#include "engine/Resources.h"
#include "engine/UILabel.h"
#include "ui/MenuCtrlr.h"
#include "tests/rig/CharacterScene.h"
#include "ui/Panels.h"

namespace zendra {
namespace {

using test::CharacterScene;

// Two characters stand in the scene and the first is the active one, which is the one the SM calls
// change. The second is there to show that a change does not leak.
class Outfit : public test::ZendraTest {
protected:
    void SetUp() override {
        test::ZendraTest::SetUp();
        scene = std::make_unique<CharacterScene>();
        scene->AddCharacter();
        scene->AddCharacter();
        // Set after both characters are added, so the tests begin on the first one whatever adding
        // them has left here.
        SM::ActiveAnimController = 0;
        menu = engine::GameObject::Create("Menu")->AddComponent<MenuCtrlr>();
        zendra::Panels::MenuCtrlrScript = menu;
    }
    // Props hang on two bones, 13 for the right hand and 14 for the left. The character index
    // counts from 0.
    static engine::GameObject* Holder(int c, bool right) { return CharacterScene::Bone(c, right ? 13 : 14); }
    static engine::MeshFilter* Filter(int c, bool right) {
        return Holder(c, right)->GetComponent<engine::MeshFilter>();
    }
    static engine::MeshRenderer* Renderer(int c, bool right) {
        return Holder(c, right)->GetComponent<engine::MeshRenderer>();
    }
    // Extent of the mesh along y, measured on its vertices, so it shows whether a scale really
    // reached the geometry. The start values lie far outside any prop, so the first vertex
    // replaces both. A mesh without vertices would give -2e9, so a prop has to be set up first.
    static float Width(const engine::Mesh& m) {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : m.vertices) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
        return hi - lo;
    }
    MenuCtrlr* menu = nullptr;
    // Handed to each SetPropOrHatScale call. It begins as the hand prop, and tests on hats, limbs
    // or nothing change it first.
    zendra::Dressed dressed = zendra::Dressed::handProp;  // what the size buttons act on
    // Built in SetUp and not as a plain member, because the base class has to do its own set-up
    // before any object is created.
    std::unique_ptr<CharacterScene> scene;
};

TEST_F(Outfit, PickerEntryBecomesTheHandsPropCode) {
    SM::SetupProps(1);  // catalogue entry 1, "sword"
    // A stored prop code is the picker entry plus one, so entry 1 becomes 2 and entry 6 becomes 7.
    // Entry 0 is the exception: it stays 0, which means an empty hand.
    EXPECT_EQ(SM::propTypes[0], 2);
    EXPECT_EQ(SM::lHandPropTypes[0], 0);
    EXPECT_TRUE(Renderer(0, true)->enabled());
    ASSERT_TRUE(Filter(0, true)->mesh);
    EXPECT_EQ(Filter(0, true)->mesh->name, "m0");
    ASSERT_EQ(Renderer(0, true)->materials.size(), 1u);
    EXPECT_EQ(Renderer(0, true)->material()->name, "prop_sword");

    // From here the calls act on the left hand, until the switch is set back.
    SM::SetRtHandProp = false;
    SM::SetupProps(6);  // "torch": two materials in order
    EXPECT_EQ(SM::lHandPropTypes[0], 7);
    EXPECT_EQ(Filter(0, false)->mesh->name, "m1");
    ASSERT_EQ(Renderer(0, false)->materials.size(), 2u);
    EXPECT_EQ(Renderer(0, false)->materials[1]->name, "glow_flame");
    EXPECT_EQ(SM::propTypes[0], 2);  // the right hand is untouched

    SM::SetupProps(0);  // the "none" button
    EXPECT_EQ(SM::lHandPropTypes[0], 0);
    EXPECT_FALSE(Renderer(0, false)->enabled());
}

TEST_F(Outfit, PropScaleStepsStayStrictlyInsideTheBounds) {
    SM::SetupProps(1);
    // The reference stays good over the steps because scaling rewrites the vertices of this same
    // mesh. Choosing another prop may replace the mesh, so it is not used after that.
    auto& mesh = *Filter(0, true)->mesh;
    const float catalogue = Width(mesh);
    auto* m = CharacterScene::Meshes(0);
    // Ten steps of 0.1 take the scale from 1.0 to 2.0, and the mesh becomes twice as wide.
    for (int i = 0; i < 10; ++i) SM::SetPropOrHatScale(Constansts::PropScaleStep, dressed);
    EXPECT_NEAR(m->RtPropScale, 2.0f, 1e-5f);
    EXPECT_NEAR(Width(mesh), 2 * catalogue, 1e-4f);
    SM::SetPropOrHatScale(Constansts::PropScaleStep, dressed);  // 2.1 is the bound itself
    EXPECT_NEAR(m->RtPropScale, 2.0f, 1e-5f);
    for (int i = 0; i < 10; ++i) SM::SetPropOrHatScale(-Constansts::PropScaleStep, dressed);
    EXPECT_NEAR(m->RtPropScale, 1.0f, 1e-5f);
    EXPECT_NEAR(Width(mesh), catalogue, 1e-4f);
    // From 1.0 seven steps down reach 0.3. The other thirteen would each land on 0.2 and leave the
    // scale as it is.
    for (int i = 0; i < 20; ++i) SM::SetPropOrHatScale(-Constansts::PropScaleStep, dressed);
    EXPECT_NEAR(m->RtPropScale, 0.3f, 1e-5f);  // 0.2 is refused
    // The left hand's scale is a number of its own and has not moved.
    EXPECT_EQ(m->LfPropScale, 1.0f);
    // Choosing a prop again resets that hand's scale.
    SM::SetupProps(2);
    EXPECT_EQ(m->RtPropScale, 1.0f);
}

TEST_F(Outfit, PropScaleEndsAreReachedAndNotPassed) {
    SM::SetupProps(1);
    auto* m = CharacterScene::Meshes(0);
    struct Case {
        const char* name;
        float start, step, expected;
    } cases[] = {
        {"1.9 up reaches 2.0", 1.9f, 0.1f, 2.0f},
        {"2.0 up is refused", 2.0f, 0.1f, 2.0f},
        {"0.4 down reaches 0.3", 0.4f, -0.1f, 0.3f},
        {"0.3 down is refused", 0.3f, -0.1f, 0.3f},
    };
    for (const auto& c : cases) {
        // The start value is written directly, so each case is one step and no rounding adds up.
        // The mesh is not resized to match, which is why just the number is checked.
        m->RtPropScale = c.start;
        SM::SetPropOrHatScale(c.step, dressed);
        EXPECT_NEAR(m->RtPropScale, c.expected, 1e-5f) << c.name;
    }
}

TEST_F(Outfit, LimbShapeEndsAreReachedAndNotPassed) {
    auto* m = CharacterScene::Meshes(0);
    struct Case {
        const char* name;
        float start, step, expected;
    } cases[] = {
        {"90 up reaches 100", 90, 10, 100},
        {"100 up stays", 100, 10, 100},
        {"10 down reaches 0", 10, -10, 0},
        {"0 down stays", 0, -10, 0},
    };
    for (const auto& c : cases) {
        m->LimbsShape = c.start;
        SM::TweakLimbsShape(c.step);
        // Whole numbers of this size are exact in a float, so an exact comparison works here.
        // Unlike the prop scale, both ends of the range can be reached: 90 + 10 gives 100.
        EXPECT_EQ(m->LimbsShape, c.expected) << c.name;
    }
}

TEST_F(Outfit, PropMeshesAreOwnedPerCharacter) {
    SM::SetupProps(1);
    SM::ActiveAnimController = 1;
    SM::SetupProps(1);
    const float before = Width(*Filter(0, true)->mesh);
    // Five steps in one call, from 1.0 to 1.5. Both characters wear the same catalogue entry, so
    // the first one's width also serves as the starting width of the second.
    SM::SetPropOrHatScale(Constansts::PropScaleStep * 5, dressed);
    EXPECT_NE(Filter(0, true)->mesh, Filter(1, true)->mesh);
    EXPECT_NEAR(Width(*Filter(0, true)->mesh), before, 1e-6f);
    EXPECT_NEAR(Width(*Filter(1, true)->mesh), before * 1.5f, 1e-4f);
}

TEST_F(Outfit, HandSwitchSelectsWhatTheButtonsChange) {
    SM::SetupProps(1);
    SM::SetRtHandProp = false;
    SM::SetupProps(2);
    // Back to the right hand, so the next scale and scroll steps must leave the left hand's prop
    // alone.
    SM::SetRtHandProp = true;
    SM::SetPropOrHatScale(Constansts::PropScaleStep, dressed);
    SM::TweakPropUV(-Constansts::V_offsetStep);
    auto* m = CharacterScene::Meshes(0);
    EXPECT_NEAR(m->RtPropScale, 1.1f, 1e-6f);
    EXPECT_EQ(m->LfPropScale, 1.0f);
    SM::SetRtHandProp = false;
    SM::SetPropOrHatScale(-Constansts::PropScaleStep, dressed);
    EXPECT_NEAR(m->LfPropScale, 0.9f, 1e-6f);
    EXPECT_NEAR(m->RtPropScale, 1.1f, 1e-6f);
    // GetPropUV is told the hand, but SetupProps further down goes by this switch, and the second
    // character's sword has to land in the right hand.
    SM::SetRtHandProp = true;
    EXPECT_NEAR(SM::GetPropUV(0, true), -Constansts::V_offsetStep, 1e-6f);
    EXPECT_EQ(SM::GetPropUV(0, false), 0.0f);
    // Material instances are per character and hand: the same sword elsewhere does not scroll.
    SM::ActiveAnimController = 1;
    SM::SetupProps(1);
    EXPECT_EQ(SM::GetPropUV(1, true), 0.0f);
}

TEST_F(Outfit, TextureScrollWrapsAtTheEnds) {
    SM::SetupProps(1);
    struct Case {
        const char* name;
        float start, step, expected;
    } cases[] = {
        {"inside", -0.1f, -0.0615f, -0.1615f},
        {"below -0.5 wraps to 0", -0.49f, -0.0615f, 0.0f},
        {"above 0.05 wraps to -0.5", 0.0f, 0.0615f, -0.5f},
        {"exactly 0.05 stays", 0.0f, 0.05f, 0.0f},
    };
    // The first case simply adds: -0.1 - 0.0615 = -0.1615. The second would reach -0.5515, below
    // -0.5, and starts again at 0. The third would reach 0.0615, above 0.05, and goes to -0.5. The
    // last lands on the limit itself and keeps its start value 0.
    for (const auto& c : cases) {
        SM::SetPropUV(0, true, c.start);
        SM::TweakPropUV(c.step);
        EXPECT_NEAR(SM::GetPropUV(0, true), c.expected, 1e-6f) << c.name;
    }
}

TEST_F(Outfit, EveryHatOfTheCatalogueIsShown) {
    auto* a = CharacterScene::Anim(0);
    SM::SetupHat(3);
    // Hats are stored under their catalogue index as it is, without the plus one of the props.
    EXPECT_EQ(SM::HatTypes[0], 3);
    EXPECT_TRUE(a->Hat->activeSelf());
    ASSERT_TRUE(a->Hat->GetComponent<engine::MeshFilter>()->mesh);
    EXPECT_EQ(a->Hat->GetComponent<engine::MeshRenderer>()->material()->name, "palette");
    // The later hats too: the picker offers them.
    const int last = static_cast<int>(SM::HatsStoreScript->HatsInfos.size()) - 1;
    // Makes sure the catalogue really has later hats; with a short one the check below would prove
    // little.
    ASSERT_GE(last, 11);
    SM::SetupHat(last);
    EXPECT_EQ(SM::HatTypes[0], last);
    EXPECT_TRUE(a->Hat->activeSelf());
    SM::SetupHat(last + 1);  // past the catalogue: none
    EXPECT_FALSE(a->Hat->activeSelf());
    SM::SetupHat(0);
    EXPECT_FALSE(a->Hat->activeSelf());
}

TEST_F(Outfit, HatScaleBoundsAreExclusive) {
    dressed = Dressed::hat;
    auto* hat = CharacterScene::Anim(0)->Hat;
    SM::SetupHat(1);
    struct Case {
        const char* name;
        float start, step, expected;
    } cases[] = {
        {"grows", 1.0f, 0.1f, 1.1f},
        {"0.2 down to 0.1 is refused", 0.2f, -0.1f, 0.2f},
        {"reaching 0.15 is refused", 0.25f, -0.1f, 0.25f},
        {"reaching 2 is refused", 1.9f, 0.1f, 1.9f},
        {"0.3 down reaches 0.2", 0.3f, -0.1f, 0.2f},
        {"1.8 up reaches 1.9", 1.8f, 0.1f, 1.9f},
    };
    // The new scale must lie strictly between 0.15 and 2. So 0.2 - 0.1 = 0.1 is refused, and so
    // are steps that land on 0.15 or 2, while 1.8 + 0.1 = 1.9 is taken. Props differ here: they
    // may stand at 2.0.
    for (const auto& c : cases) {
        // A hat's scale is kept in its transform and not as a separate number, so the start is set
        // there.
        hat->transform().localScale = engine::Vec3(c.start);
        SM::SetPropOrHatScale(c.step, dressed);
        EXPECT_TRUE(test::VecNear(hat->transform().localScale, engine::Vec3(c.expected), 1e-6f)) << c.name;
    }
}

TEST_F(Outfit, LimbShapeStaysWithinZeroToHundred) {
    dressed = Dressed::limbs;
    auto* m = CharacterScene::Meshes(0);
    ASSERT_TRUE(SM::IsCharWithShapes(0));
    EXPECT_EQ(m->Piece(2)->GetBlendShapeWeight(0), 50.0f);  // applied when the character was added
    // For limbs a prop step of 0.1 counts as 10, so five steps take the shape from 50 to 100 and a
    // sixth changes nothing.
    for (int i = 0; i < 5; ++i) SM::SetPropOrHatScale(Constansts::PropScaleStep, dressed);
    EXPECT_EQ(m->LimbsShape, 100.0f);
    SM::SetPropOrHatScale(Constansts::PropScaleStep, dressed);
    EXPECT_EQ(m->LimbsShape, 100.0f);
    // Pieces 2 to 5 follow the limb shape; piece 0 is checked to stay at 0.
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(m->Piece(i)->GetBlendShapeWeight(0), 100.0f) << i;
    EXPECT_EQ(m->Piece(0)->GetBlendShapeWeight(0), 0.0f);
    SM::TweakLimbsShape(-100);
    EXPECT_EQ(m->LimbsShape, 0.0f);
    SM::TweakLimbsShape(-10);
    EXPECT_EQ(m->LimbsShape, 0.0f);
    // Types without the blend shape keep their weights untouched.
    SM::SetPersType(0);
    EXPECT_FALSE(SM::IsCharWithShapes(0));
    SM::TweakLimbsShape(30);
    // The number still goes from 0 to 30 for a type without the shape, and just the weights stay
    // behind. A test of the weights alone would miss that.
    EXPECT_EQ(m->LimbsShape, 30.0f);
    EXPECT_EQ(m->Piece(2)->GetBlendShapeWeight(0), 0.0f);
    dressed = Dressed::nothing;  // other panels do nothing
    SM::SetPropOrHatScale(0.1f, dressed);
    EXPECT_EQ(m->LimbsShape, 30.0f);
}

TEST_F(Outfit, FreePropObjectsAndPlaceholders) {
    // The free prop is a parent that is switched on and off, with a child that carries the mesh,
    // the materials and the scale. SetupObject works on both, so the test builds the pair.
    auto* freeProp = engine::GameObject::Create("FreeProp");
    auto* child = engine::GameObject::Create("obj", freeProp);
    child->AddComponent<engine::MeshFilter>();
    child->AddComponent<engine::MeshRenderer>();
    SM::FreeProp = freeProp;
    // Messages for the user end up in this label, which lets the test read them.
    auto* label = engine::GameObject::Create("msg")->AddComponent<engine::UILabel>();
    DebugDisplay::lbl = label;

    // A scale other than 1 makes the reset visible: the lamp has to bring it back to 1, while
    // entry 7 must leave it at 3.
    child->transform().localScale = engine::Vec3(3.0f);
    SM::SetupObject(4);  // lamp: two materials
    EXPECT_EQ(SM::TypeOfObject, 4);
    EXPECT_TRUE(freeProp->activeSelf());
    EXPECT_TRUE(child->GetComponent<engine::MeshFilter>()->mesh);
    ASSERT_EQ(child->GetComponent<engine::MeshRenderer>()->materials.size(), 2u);
    EXPECT_EQ(child->GetComponent<engine::MeshRenderer>()->materials[1]->name, "glow_lamp");
    EXPECT_TRUE(test::VecNear(child->transform().localScale, engine::Vec3(1.0f)));

    child->transform().localScale = engine::Vec3(3.0f);
    SM::SetupObject(7);  // the picture backdrop keeps its scale and reads the panorama note
    EXPECT_EQ(label->text(), "Select image to");  // there is no note yet
    EXPECT_TRUE(test::VecNear(child->transform().localScale, engine::Vec3(3.0f)));

    SM::SetupObject(0);
    EXPECT_EQ(SM::TypeOfObject, 0);
    EXPECT_FALSE(freeProp->activeSelf());
    // The lamp goes on again first, so that entry 9 has something to clear.
    SM::SetupObject(4);
    SM::SetupObject(9);  // "willBe"
    EXPECT_EQ(SM::TypeOfObject, 0);
    EXPECT_FALSE(freeProp->activeSelf());
    SM::SetupObject(99);  // beyond the catalogue
    EXPECT_EQ(SM::TypeOfObject, 0);
}

TEST_F(Outfit, UserPropsAndDamagedCodes) {
    auto* label = engine::GameObject::Create("msg")->AddComponent<engine::UILabel>();
    DebugDisplay::lbl = label;
    SM::SetupProps(1);
    // Keeps the sword's mesh to compare with, so that the test can tell an untouched hand from one
    // that was set up again.
    auto sword = Filter(0, true)->mesh;
    auto* user = engine::GameObject::Create("UserImages")->AddComponent<test::FakeUserSkins>();
    auto picture = std::make_shared<engine::Texture>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) picture->SetPixel(x, y, engine::Vec4(1, 0, 0, 1));
    // One image, so number 0 exists and number 1 does not.
    user->props = {picture};
    auto userMtl = std::make_shared<engine::Material>();
    user->UserPropMtl = userMtl;
    user->Offer();

    SM::SetupProps(101);  // the user-image picker passes image number + 100: image 1 is gone
    // The code is stored as picker number plus one even though the image is missing, so 101 gives
    // 102. The mesh in the hand is left alone and a message is shown.
    EXPECT_EQ(SM::propTypes[0], 102);
    EXPECT_EQ(label->text(), "userProp deleted");
    EXPECT_EQ(Filter(0, true)->mesh, sword);  // the hand stays as it was

    SM::SetupProps(100);  // image 0
    // Picker number 100 is image 0 and becomes code 101, the lowest code that stands for a user
    // image.
    EXPECT_EQ(SM::propTypes[0], 101);
    EXPECT_TRUE(Renderer(0, true)->enabled());
    EXPECT_EQ(Renderer(0, true)->material(), userMtl);
    ASSERT_TRUE(Filter(0, true)->mesh);
    EXPECT_NE(Filter(0, true)->mesh, sword);

    // Codes a damaged scene file may hold: 100 and codes past the catalogue show no prop.
    for (uint8_t code : {uint8_t(100), uint8_t(60)}) {
        SM::propTypes[1] = code;
        // The code is put straight into the array, past the checks of the picker, and then applied
        // to the second character. 100 lies just below the first user image and 60 beyond the
        // catalogue.
        SM::SetupRProp(1);
        // The cast prints the code as a number; a uint8_t would come out as a character.
        EXPECT_FALSE(Renderer(1, true)->enabled()) << int(code);
    }
}

TEST_F(Outfit, SkinGoesOnEveryPiece) {
    auto skin = std::make_shared<engine::Texture>(64, 64);
    // A null skin must leave the stored texture empty and not crash.
    SM::SetSkin(nullptr);
    EXPECT_FALSE(SM::TextureForSkinMesh);
    SM::SetSkin(skin);
    EXPECT_EQ(SM::TextureForSkinMesh, skin);
    // The body has seven pieces here, and each material must point at the very same texture
    // object.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(CharacterScene::Piece(0, i)->material()->mainTexture, skin) << i;
    EXPECT_NE(CharacterScene::Piece(1, 0)->material()->mainTexture,
              skin);  // another character's own instances

    auto before = CharacterScene::Piece(0, 0)->material()->mainTexture;
    // An index past the end is ignored, so the skin set before stays on.
    SM::InAppSkinsCtrlr->SetSkinTextureByInd(99);  // beyond the catalogue
    EXPECT_EQ(CharacterScene::Piece(0, 0)->material()->mainTexture, before);
    SM::InAppSkinsCtrlr->SetSkinTextureByInd(3);
    EXPECT_EQ(CharacterScene::Piece(0, 0)->material()->mainTexture, SM::InAppSkinsCtrlr->GetTexture(3));
}

TEST_F(Outfit, NonMcTypeKeepsItsMaterialsTextures) {
    SM::SetPersType(5);  // Robot
    // The material as the resources hold it serves as the reference. Comparing its texture with
    // the piece's shows that changing the type did not put a character skin over it.
    auto robot = engine::Resources::LoadMaterial("Mtls/robot_metal");
    ASSERT_TRUE(robot);
    EXPECT_EQ(CharacterScene::Piece(0, 0)->material()->mainTexture, robot->mainTexture);
    EXPECT_EQ(CharacterScene::Anim(0)->PersType, 5);
}

}  // namespace
}  // namespace zendra
