/*
 * Exercises the object tree and the frame loop together. The tests build GameObjects, attach small
 * components that log or count their calls, then drive World::Frame by hand with chosen time steps
 * and compare what was recorded. Activity, start order, fixed steps and delayed routines are all
 * observed this way. End-of-frame routines need a separate World::EndOfFrame call after the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/GameObject.h"
#include "engine/World.h"

using namespace engine;
using zendra::test::QuatNear;
using zendra::test::VecNear;

class SceneGraphTest : public zendra::test::ZendraTest {};

TEST_F(SceneGraphTest, SetParentKeepsWorldPlacementUnderRotatedScaledParents) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().localPosition = Vec3(1, 2, 3);
    parent->transform().localRotation = QuatFromEuler(Vec3(10, 70, -20));
    // The scale is even on all axes because a turned child under an uneven one would need shear,
    // which position, rotation and scale cannot express.
    parent->transform().localScale = Vec3(2, 2, 2);
    GameObject* child = GameObject::Create("child");
    child->transform().localPosition = Vec3(-4, 5, 0.5f);
    child->transform().localRotation = QuatFromEuler(Vec3(30, 0, 45));

    // Read before the move, since SetParent rewrites the local values to hold the world placement.
    Vec3 pos = child->transform().position();
    Quat rot = child->transform().rotation();
    child->transform().SetParent(&parent->transform(), true);
    EXPECT_TRUE(VecNear(child->transform().position(), pos));
    EXPECT_TRUE(QuatNear(child->transform().rotation(), rot));
    // To stay at 1 under a parent scaled by 2, the child's local scale has to become 0.5.
    EXPECT_TRUE(VecNear(child->transform().lossyScale(), Vec3(1)));

    // Without keeping, the local values stay and the world placement moves.
    GameObject* other = GameObject::Create("other");
    other->transform().localPosition = Vec3(1, 0, 0);
    other->transform().SetParent(&parent->transform(), false);
    EXPECT_TRUE(VecNear(other->transform().localPosition, Vec3(1, 0, 0)));
    // The parent doubles (1, 0, 0) to (2, 0, 0), turns it, then adds its own position (1, 2, 3).
    EXPECT_TRUE(VecNear(other->transform().position(), parent->transform().TransformPoint(Vec3(1, 0, 0))));
}

TEST_F(SceneGraphTest, FindsDescendantsBySlashPath) {
    GameObject* root = GameObject::Create("floor_Bone");
    GameObject* spine = GameObject::Create("spine_Bone", root);
    GameObject* hips = GameObject::Create("hips_Bone", spine);
    EXPECT_EQ(root->FindChild("spine_Bone/hips_Bone"), hips);
    EXPECT_EQ(root->FindChild("spine_Bone"), spine);
    // A path that breaks at its last step gives null, not the deepest object that did match.
    EXPECT_EQ(root->FindChild("spine_Bone/chest_Bone"), nullptr);
    // Find takes a path that begins with the root's own name, while FindChild starts below the
    // object it is called on.
    EXPECT_EQ(GameObject::Find("floor_Bone/spine_Bone/hips_Bone"), hips);
    EXPECT_EQ(GameObject::Find("nothing"), nullptr);
    // Re-parenting must not make a cycle.
    root->transform().SetParent(&hips->transform());
    // hips is a descendant of root, so the request is refused and root stays without a parent. A
    // loop here would make a walk up the parents endless.
    EXPECT_EQ(root->parent(), nullptr);
}

namespace {
// Logs the lifecycle hooks as words. The log is borrowed, so it must outlive the component.
struct Recorder : Component {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void Awake() override { log->push_back("Awake"); }
    void OnEnable() override { log->push_back("OnEnable"); }
    void Start() override { log->push_back("Start"); }
    void FixedUpdate() override { log->push_back("Fixed"); }
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("Late"); }
    void OnDisable() override { log->push_back("OnDisable"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
};
}  // namespace

TEST_F(SceneGraphTest, LifecycleRunsInOrder) {
    std::vector<std::string> log;
    GameObject* go = GameObject::Create("x");
    go->AddComponent<Recorder>(&log);
    // This is exactly one fixed step long, so the log gets a single Fixed, ahead of Update.
    World::Frame(0.02f);
    go->SetActive(false);
    World::Frame(0.02f);  // inactive: nothing runs
    go->SetActive(true);
    GameObject::Destroy(go);
    // Switching the object back on repeats OnEnable but not Awake or Start. Destroying it while
    // active disables it first, and needs no further frame to take effect.
    std::vector<std::string> expected = {"Awake",     "OnEnable", "Start",    "Fixed",    "Update",
                                         "Late",      "OnDisable", "OnEnable", "OnDisable", "OnDestroy"};
    EXPECT_EQ(log, expected);
}

// The passes skip what is not active in the hierarchy, however it became so: a parent switched off,
// a move under an inactive parent, the component itself disabled, or an earlier Update this pass.
TEST_F(SceneGraphTest, PassesFollowTheHierarchysActivity) {
    struct Counter : Component {
        int updates = 0;
        GameObject* switchOff = nullptr;
        void Update() override {
            ++updates;
            if (switchOff) switchOff->SetActive(false);
        }
    };
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&parent->transform());
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    auto* counter = child->AddComponent<Counter>();
    // The count is taken after the change, so the result is the number of updates from the one
    // frame that follows.
    const auto updatesIn = [&](auto change) {
        change();
        const int before = counter->updates;
        World::Frame(0.02f);
        return counter->updates - before;
    };
    EXPECT_EQ(updatesIn([] {}), 1);
    EXPECT_EQ(updatesIn([&] { parent->SetActive(false); }), 0);
    EXPECT_EQ(updatesIn([&] { parent->SetActive(true); }), 1);
    // The child's own active flag is untouched here; only its new parent is off.
    EXPECT_EQ(updatesIn([&] { child->transform().SetParent(&off->transform()); }), 0);
    EXPECT_EQ(updatesIn([&] { child->transform().SetParent(nullptr); }), 1);
    EXPECT_EQ(updatesIn([&] { counter->SetEnabled(false); }), 0);
    EXPECT_EQ(updatesIn([&] { counter->SetEnabled(true); }), 1);
    // A component earlier in the pass switches a later one's parent off before its turn.
    auto* earlier = GameObject::Create("earlier")->AddComponent<Counter>();
    GameObject* later = GameObject::Create("later");
    // parent was switched back on above, so this object enters the frame active, and a count of
    // zero can only come from the switch during the pass.
    later->transform().SetParent(&parent->transform());
    auto* late = later->AddComponent<Counter>();
    earlier->switchOff = parent;
    World::Frame(0.02f);
    EXPECT_EQ(earlier->updates, 1);
    // Activity is therefore looked at when a component's turn comes, not settled for the whole
    // pass at its beginning.
    EXPECT_EQ(late->updates, 0);
}

// Start runs once, in the order the components came, on the first frame each is live; one added
// by a Start waits for the next pass, and one destroyed first never starts.
TEST_F(SceneGraphTest, StartsWaitForTheirObjectToBeActive) {
    std::vector<std::string> log;
    struct Starter : Component {
        std::vector<std::string>* log;
        std::string name;
        // Left null on the spawned copy, which ends the chain after one extra component.
        GameObject* spawnOn = nullptr;
        Starter(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
        void Start() override {
            log->push_back(name);
            if (spawnOn) spawnOn->AddComponent<Starter>(log, name + "+");
        }
    };
    GameObject* sleeping = GameObject::Create("sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<Starter>(&log, "sleeping");
    GameObject* awake = GameObject::Create("awake");
    awake->AddComponent<Starter>(&log, "awake")->spawnOn = awake;
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Starter>(&log, "doomed");
    // Its Start is still pending at this point and has to be dropped with the object.
    GameObject::Destroy(doomed);
    World::Frame(0.02f);  // the second start pass of the frame takes the one spawned in the first
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "awake+"}));
    World::Frame(0.02f);
    sleeping->SetActive(true);
    World::Frame(0.02f);
    // A second frame after waking shows that Start is not repeated.
    World::Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "awake+", "sleeping"}));
}

TEST_F(SceneGraphTest, FixedStepsComeFromTheAccumulator) {
    int fixed = 0;
    struct Counter : Component {
        int* n;
        explicit Counter(int* p) : n(p) {}
        void FixedUpdate() override { ++*n; }
    };
    GameObject::Create("c")->AddComponent<Counter>(&fixed);
    World::Frame(0.05f);  // two steps, 0.01 left over
    EXPECT_EQ(fixed, 2);
    World::Frame(0.01f);  // the remainder makes a third
    EXPECT_EQ(fixed, 3);
    // The third step used up the remainder, and a frame of no length adds nothing to it.
    World::Frame(0.0f);
    EXPECT_EQ(fixed, 3);
}

TEST_F(SceneGraphTest, DelayedRoutinesWaitGameTimeAndEndOfFrame) {
    struct Owner : Component {};
    Owner* owner = GameObject::Create("o")->AddComponent<Owner>();
    std::vector<std::string> log;
    // Two frames of 0.05 are needed to reach 0.1, so this is still waiting after the first.
    World::WaitSeconds(owner, 0.1f, [&] { log.push_back("later"); });
    World::WaitEndOfFrame(owner, [&] { log.push_back("end"); });
    World::Frame(0.05f);
    EXPECT_TRUE(log.empty());
    // Frame alone leaves the end-of-frame routine waiting; this call is what runs it.
    World::EndOfFrame();
    EXPECT_EQ(log, std::vector<std::string>{"end"});
    World::Frame(0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"end", "later"}));
    // Routines of a destroyed owner never run.
    World::WaitSeconds(owner, 0.0f, [&] { log.push_back("never"); });
    // Even a wait of zero seconds holds until a frame runs, which leaves time to cancel it by
    // destroying the owner.
    GameObject::Destroy(owner->gameObject());
    World::Frame(0.02f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SceneGraphTest, ComponentsAreFoundInChildren) {
    struct Marker : Component {};
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    Marker* m = b->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
    // b keeps its own active flag, yet the search skips it because an ancestor is off. Passing
    // true below includes inactive objects.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
    EXPECT_FALSE(m->isActiveAndEnabled());
}
