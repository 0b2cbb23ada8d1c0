// Assembling characters from the built-in resources: the template's tree, every type dressed
// (pieces, bindings, ears, tail, skin), type changes, rig setups, ghosts and the authoring writer.

#include <gtest/gtest.h>

#include "CharacterScene.h"
#include "FakePanels.h"
#include "TestSupport.h"
#include "animation/GhostsManager.h"
#include "core/DebugDisplay.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/UILabel.h"
#include "rig/CharsDescripts.h"
#include "rig/TrsFile.h"
#include "rig/TrsStorer.h"
#include "ui/Panels.h"

namespace zendra {
namespace {

using test::CharacterScene;
using test::VecNear;

// Bone lists of pieces 0-5, by bone number.
const std::vector<int> kBinding[6] = {{1, 0, 2}, {4}, {6, 8}, {5, 7}, {10, 12}, {9, 11}};

// Fixture with a scene, its list of 17 character types and one character at index 0. Tests change
// that character's type or state and compare the result with the type's description or its rig
// setup.
class RigAssembly : public test::ZendraTest {
protected:
    void SetUp() override {
        test::ZendraTest::SetUp();
        scene = std::make_unique<CharacterScene>();
        // EveryTypeAssembles loops to the same literal 17, so the two numbers have to change
        // together when a type is added or removed.
        ASSERT_EQ(scene->trs->CharsDefs.size(), 17u);
        character = scene->AddCharacter();
    }
    // Returns a reference into the scene's list without a range check, so t must be a valid type
    // index.
    const CharacterInfoStruct& Def(int t) const { return scene->trs->CharsDefs[size_t(t)]; }
    // Loads a type's rig setup straight from the resources, to give expected offsets that do not
    // pass through the character being tested. If the load fails it records a failure and returns
    // default bones, so the calling test carries on.
    static TrsBones SetupOf(const std::string& name) {
        auto bytes = engine::Resources::LoadBytes(Constansts::TrsResFolderNew + "/" + name);
        EXPECT_TRUE(bytes);
        return ReadTrsBones(bytes.value_or(std::vector<uint8_t>{})).value_or(TrsBones{});
    }
    std::unique_ptr<CharacterScene> scene;
    engine::GameObject* character = nullptr;
};

// Checks the character as AddCharacter leaves it, before any type change: bone paths, foot points,
// hat, prop holders and the seven skinned pieces.
TEST_F(RigAssembly, TemplateBuildsTheNamedTree) {
    for (const auto& path : Constansts::ByteBoneNames)
        EXPECT_TRUE(character->transform().Find(Constansts::RigName + path)) << path;
    for (const auto& path : kFootIkPaths) EXPECT_TRUE(character->transform().Find(path)) << path;
    auto* a = CharacterScene::Anim(0);
    ASSERT_TRUE(a->Hat);
    // The hat sits on its seat, which the head bone carries.
    ASSERT_TRUE(a->Hat->parent());
    // Two steps up from the hat: first the seat, then the head bone, which is bone 4. The hat
    // therefore follows the head through the seat.
    EXPECT_EQ(a->Hat->parent()->parent(), a->bones[4]->gameObject());
    EXPECT_FALSE(a->Hat->activeSelf());
    // Bones 13 and 14 hold the props. Their renderer and filter exist from the start, with the
    // renderer off until there is something to show.
    for (int b : {13, 14}) {
        auto* r = CharacterScene::Bone(0, b)->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->enabled());  // no prop yet
        EXPECT_TRUE(CharacterScene::Bone(0, b)->GetComponent<engine::MeshFilter>());
    }
    auto* m = CharacterScene::Meshes(0);
    ASSERT_EQ(m->MeshesStruct.GeoGOs.size(), 7u);
    // Pieces are found by their position in GeoGOs, so the order of SkinnedGeoNames is part of the
    // contract: index 1 is the head and index 6 the tail.
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(m->MeshesStruct.GeoGOs[size_t(i)]);
        EXPECT_EQ(m->MeshesStruct.GeoGOs[size_t(i)]->parent(), character);
        EXPECT_EQ(m->MeshesStruct.GeoGOs[size_t(i)]->name, Constansts::SkinnedGeoNames[size_t(i)]);
    }
    EXPECT_EQ(m->RtPropScale, 1.0f);
    EXPECT_EQ(m->LfPropScale, 1.0f);
    auto* tail = m->Piece(6);
    // The tail piece is bound to bones 17 and 18 already here, although the default type has no
    // tail. Types that have one can then rely on that binding.
    ASSERT_EQ(tail->bones.size(), 2u);
    EXPECT_EQ(tail->bones[0], CharacterScene::Anim(0)->bones[17]);
    EXPECT_EQ(tail->bones[1], CharacterScene::Anim(0)->bones[18]);
}

// Dresses one character in each type in turn and compares every part with the type's description.
// The same objects are reused, so a mesh, material or ear left over from the previous type shows
// up as a failure.
TEST_F(RigAssembly, EveryTypeAssembles) {
    auto* a = CharacterScene::Anim(0);
    auto* m = CharacterScene::Meshes(0);
    for (int t = 0; t < 17; ++t) {
        SCOPED_TRACE(Def(t).TrsResourceName);
        SM::SetPersType(t);
        const CharacterInfoStruct& d = Def(t);
        EXPECT_EQ(a->PersType, t);
        // Pieces 0-5 carry the type's meshes, bound in the assembly order.
        for (int i = 0; i < 6; ++i) {
            auto* p = m->Piece(i);
            // Fatal, because the checks that follow dereference the mesh.
            ASSERT_TRUE(p->sharedMesh) << "piece " << i;
            EXPECT_FALSE(p->sharedMesh->boneWeights.empty()) << "piece " << i;
            // The count is asserted before the loop indexes the list. The order matters too: a
            // skinned vertex names its bones by position in this list, so swapped bones would bend
            // the wrong part.
            ASSERT_EQ(p->bones.size(), kBinding[i].size()) << "piece " << i;
            for (size_t j = 0; j < kBinding[i].size(); ++j)
                EXPECT_EQ(p->bones[j], a->bones[size_t(kBinding[i][j])]);
            // Skinning pairs each bone with the bind pose at the same index, so the two lists must
            // be equally long.
            EXPECT_EQ(p->sharedMesh->bindPoses.size(), kBinding[i].size()) << "piece " << i;
        }
        // The head owns one instance per material; the other pieces share them by order.
        auto* head = m->Piece(1);
        // The head's list follows MtlResources one to one, which is what lets the other pieces
        // refer to materials by number.
        ASSERT_EQ(head->materials.size(), d.MtlResources.size());
        for (size_t k = 0; k < d.MtlResources.size(); ++k) {
            ASSERT_TRUE(head->materials[k]);
            EXPECT_EQ(head->materials[k]->name, d.MtlResources[k]);
        }
        // BodyMtlsOrder holds indices into the head's list. An order of 0-1 puts the head's
        // materials 0 and 1 in the body's slots 0 and 1. The pointers are compared, so equal
        // copies would not pass: a skin set on a shared material has to appear on each piece using
        // it.
        ASSERT_EQ(m->Piece(0)->materials.size(), d.BodyMtlsOrder.size());
        for (size_t j = 0; j < d.BodyMtlsOrder.size(); ++j)
            EXPECT_EQ(m->Piece(0)->materials[j], head->materials[size_t(d.BodyMtlsOrder[j])]);
        // Pieces 2 to 6 all use the arms order, and piece 6 is checked even for types without a
        // tail.
        for (int i = 2; i <= 6; ++i) EXPECT_EQ(m->Piece(i)->materials.size(), d.ArmsMtlsOrder.size());
        EXPECT_EQ(m->Piece(2)->materials[0], head->materials[size_t(d.ArmsMtlsOrder[0])]);
        // Ears and tail.
        const bool ears = HasEars(d), tail = HasTail(d);
        // Ears are plain meshes on bones 15 and 16, not skinned pieces. They use the head's whole
        // material list, and their mesh is checked only for types that have ears.
        for (int b : {15, 16}) {
            EXPECT_EQ(CharacterScene::Bone(0, b)->activeSelf(), ears) << "ear bone " << b;
            if (ears) {
                EXPECT_TRUE(CharacterScene::Bone(0, b)->GetComponent<engine::MeshFilter>()->mesh) << b;
                EXPECT_EQ(CharacterScene::Bone(0, b)->GetComponent<engine::MeshRenderer>()->materials,
                          head->materials);
            }
        }
        // The tail is switched in two places, the skinned piece and its two bones, and both must
        // agree with the type.
        EXPECT_EQ(m->MeshesStruct.GeoGOs[6]->activeSelf(), tail);
        for (int b : {17, 18}) EXPECT_EQ(CharacterScene::Bone(0, b)->activeSelf(), tail);
        if (tail) {
            ASSERT_TRUE(m->Piece(6)->sharedMesh);
            EXPECT_EQ(m->Piece(6)->bones[0], a->bones[17]);
        }
        // Skin: mc types wear built-in skin 0 (the character's index); others keep their texture.
        auto skin = SM::InAppSkinsCtrlr->GetTexture(0);
        // Without this, a null skin would equal a missing texture and the checks for mc types
        // could pass with nothing loaded.
        ASSERT_TRUE(skin);
        for (int i = 0; i < 7; ++i) {
            auto mat = m->Piece(i)->material();
            ASSERT_TRUE(mat);
            if (d.TypeOfMap == MapType::mc) {
                EXPECT_EQ(mat->mainTexture, skin) << "piece " << i;
            } else {
                EXPECT_NE(mat->mainTexture, skin) << "piece " << i;
            }
        }
        // Rest offsets from the type's rig setup.
        const TrsBones rest = SetupOf(d.TrsResourceName);
        // Compares all 19 local offsets, since a type change must also replace the previous type's
        // proportions.
        for (int b = 0; b < 19; ++b)
            EXPECT_TRUE(VecNear(a->bones[size_t(b)]->localPosition, rest[size_t(b)])) << b;
    }
}

// At rest every piece must sit where its bones are: each bone's placement relative to the
// character times the mesh's bind pose is the identity. This ties the meshes (glTF files) to the
// rig setups (.trs resources) and so checks the axis conventions of generator and loader.
TEST_F(RigAssembly, BindPosesMatchTheRestRig) {
    auto* m = CharacterScene::Meshes(0);
    for (int t : {0, 5, 10, 15}) {
        SCOPED_TRACE(Def(t).TrsResourceName);
        SM::SetPersType(t);
        // Working relative to the character takes its own place in the world out of the result.
        const engine::Mat4 toCharacter = character->transform().worldToLocalMatrix();
        for (int i = 0; i < 6; ++i) {
            auto* p = m->Piece(i);
            ASSERT_EQ(p->sharedMesh->bindPoses.size(), p->bones.size());
            for (size_t j = 0; j < p->bones.size(); ++j) {
                // Read from right to left: the bind pose takes a mesh point into the bone's space,
                // the bone takes it to the world, and toCharacter brings it back. For a bone 1
                // unit up, the bind pose moves 1 down and the bone 1 up again, so the offset is
                // zero.
                const engine::Mat4 product =
                    toCharacter * p->bones[j]->localToWorldMatrix() * p->sharedMesh->bindPoses[j];
                // Column 3 of a glm matrix is its translation, and this is the part that is
                // compared.
                const engine::Vec3 offset(product[3]);
                EXPECT_TRUE(VecNear(offset, engine::Vec3(0.0f), 1e-4f))
                    << "piece " << i << " joint " << j << " (" << p->bones[j]->gameObject()->name << ")";
            }
        }
    }
}

// Goes from a type with a tail to one without and back again. Hiding the tail must not be final:
// the piece and both bones have to be switched on again.
TEST_F(RigAssembly, TailComesBackWhenTheNewTypeHasOne) {
    const int cat = 2, classic = 0;
    // These two checks guard the choice of types. If the descriptions are reordered, the test
    // stops here and does not go on to a misleading failure about the tail.
    ASSERT_TRUE(HasTail(Def(cat)));
    ASSERT_FALSE(HasTail(Def(classic)));
    auto* m = CharacterScene::Meshes(0);
    SM::SetPersType(cat);
    SM::SetPersType(classic);
    EXPECT_FALSE(m->MeshesStruct.GeoGOs[6]->activeSelf());
    EXPECT_FALSE(CharacterScene::Bone(0, 17)->activeSelf());
    SM::SetPersType(cat);
    EXPECT_TRUE(m->MeshesStruct.GeoGOs[6]->activeSelf());
    EXPECT_TRUE(CharacterScene::Bone(0, 17)->activeSelf());
    EXPECT_TRUE(CharacterScene::Bone(0, 18)->activeSelf());
}

TEST_F(RigAssembly, RestoringASetupLeavesTheFootPointsWhereTheyAre) {
    auto* a = CharacterScene::Anim(0);
    engine::Transform* foot = character->transform().Find(kFootIkPaths[0]);
    // The foot point and bone 3 both get offsets that are easy to recognise. After the restore the
    // foot must still have its value, while the bone must have the one from the setup of type 7.
    foot->localPosition = engine::Vec3(9, 9, 9);
    a->bones[3]->localPosition = engine::Vec3(5, 5, 5);
    ASSERT_TRUE(scene->trs->RestoreTrs(7, a->bones));
    EXPECT_TRUE(VecNear(foot->localPosition, {9, 9, 9}));
    EXPECT_TRUE(VecNear(a->bones[3]->localPosition, SetupOf(Def(7).TrsResourceName)[3]));
}

// Tries an index on each side of the valid range: 200 is above the 17 types and -1 is below.
TEST_F(RigAssembly, UnknownTypeChangesNothing) {
    auto* a = CharacterScene::Anim(0);
    // Keeps the raw address, because the test asks whether the piece still has the very same mesh
    // object.
    auto* body = CharacterScene::Piece(0, 0)->sharedMesh.get();
    SM::SetPersType(200);
    EXPECT_EQ(a->PersType, Constansts::DefaultPersType);
    EXPECT_EQ(CharacterScene::Piece(0, 0)->sharedMesh.get(), body);
    EXPECT_FALSE(scene->trs->RestoreTrs(-1, a->bones));
}

TEST_F(RigAssembly, MissingUserSkinKeepsTheTextureAndSaysSo) {
    auto label = engine::GameObject::Create("msg")->AddComponent<engine::UILabel>();
    // Messages go to the shared DebugDisplay label, so a label made here lets the test read the
    // text and colour.
    DebugDisplay::lbl = label;
    auto* m = CharacterScene::Meshes(0);
    auto* user = engine::GameObject::Create("UserSkins")->AddComponent<test::FakeUserSkins>();
    // With a single user skin, 0 is the only valid index.
    user->skins = {std::make_shared<engine::Texture>(64, 64)};
    user->Offer();
    m->MeshesStruct.UserTexture = true;
    m->MeshesStruct.TextureFileIndex = 0;
    scene->trs->SetGeos(Constansts::DefaultPersType, m->MeshesStruct);
    const auto shown = m->Piece(0)->material()->mainTexture;
    EXPECT_EQ(shown, user->skins[0]);
    // Piece 4 was not set separately; it has to show the same texture as the body.
    EXPECT_EQ(m->Piece(4)->material()->mainTexture, shown);

    m->MeshesStruct.TextureFileIndex = 1;  // equal to the number of user skins
    scene->trs->SetGeos(Constansts::DefaultPersType, m->MeshesStruct);
    EXPECT_EQ(m->Piece(0)->material()->mainTexture, shown);
    EXPECT_EQ(label->text(), "User texture is missing");
    EXPECT_EQ(label->color, engine::Vec4(1, 0, 0, 1));
}

// Loads a type whose description names resources that do not exist. Assembly has to go on and
// leave gaps, with the parts that were found still in place.
TEST_F(RigAssembly, MissingMeshesAndMaterialsLeaveEmptyPieces) {
    scene->trs->LoadDescriptions(
        "Ghostly\nnope_body human_head nope nope nope nope nope_ear nope_ear nope_tail\nno_such_mtl mc_skin\n"
        "0-1 1\nmc\n\n");
    auto* m = CharacterScene::Meshes(0);
    // The list now describes the type loaded above at index 0, so the character is pointed at it
    // directly and SetGeos does the dressing.
    CharacterScene::Anim(0)->PersType = 0;
    scene->trs->SetGeos(0, m->MeshesStruct);
    EXPECT_FALSE(m->Piece(0)->sharedMesh);
    EXPECT_TRUE(m->Piece(1)->sharedMesh);
    EXPECT_FALSE(m->Piece(6)->sharedMesh);
    // A missing material keeps an empty slot. Dropping it would move mc_skin from index 1 to 0,
    // and the order lists would then point at the wrong materials.
    ASSERT_EQ(m->Piece(1)->materials.size(), 2u);
    EXPECT_FALSE(m->Piece(1)->materials[0]);
    EXPECT_TRUE(m->Piece(1)->materials[1]);
    // Piece 0's first slot is the missing material: its skin cannot be set, the others can.
    EXPECT_FALSE(m->Piece(0)->material());
    // The arms order is 1, so piece 2 uses mc_skin and gets the skin, although the body's first
    // slot is empty.
    EXPECT_EQ(m->Piece(2)->material()->mainTexture, SM::InAppSkinsCtrlr->GetTexture(0));
    // The description names ears, so the ear bone is switched on even though the mesh was not
    // found.
    EXPECT_TRUE(CharacterScene::Bone(0, 15)->activeSelf());
    EXPECT_FALSE(CharacterScene::Bone(0, 15)->GetComponent<engine::MeshFilter>()->mesh);
}

// A ghost copies the active character's meshes, ears, tail and limb shapes, but keeps its own
// bones and material.
TEST_F(RigAssembly, GhostsShareTheActiveCharactersMeshesAndKeepTheirLook) {
    engine::GameObject* ghostGo = BuildGhost(nullptr);
    auto* ghost = ghostGo->GetComponent<MeshController>();
    EXPECT_FALSE(ghostGo->transform().Find("floor_Bone/spine_Bone/chest_Bone/neck_Bone/head_Bone/hatSeat"));
    auto ghostMtl = std::make_shared<engine::Material>();
    // One material on all seven pieces makes it easy to see later whether dressing the ghost
    // replaced any of them.
    for (int i = 0; i < 7; ++i) ghost->Piece(i)->SetMaterial(ghostMtl);
    GhostsManager::GhostGO = {ghostGo};  // ghost 0

    const int fox = 3;
    ASSERT_TRUE(HasEars(Def(fox)));
    SM::SetPersType(fox);
    CharacterScene::Meshes(0)->LimbsShape = 70;
    // The meshes come from the active character, so SetPersType has to run first or the ghost
    // would get the previous type's shapes.
    scene->trs->SetGeosForGhost(fox, 0);
    auto* a = CharacterScene::Anim(0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ghost->Piece(i)->sharedMesh, CharacterScene::Piece(0, i)->sharedMesh) << i;
        EXPECT_EQ(ghost->Piece(i)->material(), ghostMtl) << i;
    }
    EXPECT_EQ(ghost->PersType, fox);
    // Bone 6 is the first bone in piece 2's binding. It must be the ghost's own bone; bound to the
    // character's, the ghost would move with it.
    EXPECT_EQ(ghost->Piece(2)->bones[0], RigBone(ghostGo, 6));  // its own rig
    EXPECT_EQ(RigBone(ghostGo, 15)->gameObject()->GetComponent<engine::MeshFilter>()->mesh,
              a->bones[15]->gameObject()->GetComponent<engine::MeshFilter>()->mesh);
    EXPECT_TRUE(ghost->MeshesStruct.GeoGOs[6]->activeSelf());
    EXPECT_EQ(ghost->Piece(3)->GetBlendShapeWeight(0), 0.0f);  // fox has no limb shapes

    SM::SetPersType(Constansts::DefaultPersType);  // no ears, no tail, limb shapes
    scene->trs->SetGeosForGhost(Constansts::DefaultPersType, 0);
    EXPECT_FALSE(RigBone(ghostGo, 15)->gameObject()->activeSelf());
    EXPECT_FALSE(RigBone(ghostGo, 16)->gameObject()->activeSelf());
    EXPECT_FALSE(RigBone(ghostGo, 17)->gameObject()->activeSelf());
    EXPECT_FALSE(ghost->MeshesStruct.GeoGOs[6]->activeSelf());
    // The 70 was set on the character before the type change and has to reach the four limb
    // pieces, 2 to 5. The head, checked next, must stay at 0.
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(ghost->Piece(i)->GetBlendShapeWeight(0), 70.0f) << i;
    EXPECT_EQ(ghost->Piece(1)->GetBlendShapeWeight(0), 0.0f);
    scene->trs->SetGeosForGhost(0, 1);  // ghost 1 is not registered: nothing happens
}

// Writes the active character's bones to a file and reads them back with the same reader that
// loads the built-in setups.
TEST_F(RigAssembly, AuthoringWriterStoresTheActiveRig) {
    auto* storer = character->AddComponent<TrsStorer>();
    auto* a = CharacterScene::Anim(0);
    // Moves the head bone to an offset chosen here, so finding it in the file shows that the live
    // rig was written and not a copy of the type's resource.
    a->bones[4]->localPosition = engine::Vec3(0.5f, 0.25f, -1);
    ASSERT_TRUE(storer->WriteTrs());
    const std::string path = dataDir + "/" + Def(a->PersType).TrsResourceName + ".trs";
    EXPECT_EQ(storer->TrsPath(), path);
    auto bytes = engine::Files::ReadAll(path);
    ASSERT_TRUE(bytes);
    // The size is checked before parsing, because the lines below dereference the reader's result
    // directly.
    ASSERT_EQ(bytes->size(), kTrsFileBytes);
    EXPECT_TRUE(VecNear((*ReadTrsBones(*bytes))[4], {0.5f, 0.25f, -1}));
    // The feet come from the template's set-up of the default type.
    auto defaultSetup =
        engine::Resources::LoadBytes(Constansts::TrsResFolderNew + "/" + Def(15).TrsResourceName);
    EXPECT_TRUE(VecNear((*ReadTrsFeet(*bytes))[1], (*ReadTrsFeet(*defaultSetup))[1]));
}

}  // namespace
}  // namespace zendra
