#include "engine/World.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {
namespace {
struct Routine {
    Component* owner;
    float wakeTime;    // game time, seconds; ignored for end-of-frame routines
    bool endOfFrame;
    std::function<void()> then;
};

struct LoopState {
    std::vector<Component*> components;  // nullptr = destroyed, compacted after a pass
    // Registered but not started yet, in the same order (nullptr = destroyed): the starts look
    // only here, not through every component each frame.
    std::vector<Component*> unstarted;
    bool needsCompaction = false;
    std::vector<Routine> routines;
    std::vector<Routine> due;  // reused buffer of routines to run now
    float accumulator = 0.0f;
    int passDepth = 0;
};

LoopState& State() {
    static LoopState state;
    return state;
}

void Compact() {
    auto& s = State();
    if (!s.needsCompaction || s.passDepth > 0) return;
    s.components.erase(std::remove(s.components.begin(), s.components.end(), nullptr), s.components.end());
    s.needsCompaction = false;
}

// `skip` names the components that this pass leaves alone.
template <class F, class Skip>
void ForEachLive(F&& f, Skip&& skip) {
    auto& s = State();
    ++s.passDepth;
    // Index loop over a size taken now: components added during the pass wait for the next one.
    size_t n = s.components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.components[i];
        // live(), not isActiveAndEnabled(): walking every component's parents each pass was a
        // tenth of a render's main thread.
        if (c && !skip(c) && c->live()) f(c);
    }
    --s.passDepth;
    Compact();
}

template <class F>
void ForEachLive(F&& f) {
    ForEachLive(std::forward<F>(f), [](Component*) { return false; });
}

// Runs the routines that `ready` selects; routines may queue new ones while running.
template <class Ready>
void RunRoutines(Ready&& ready) {
    auto& s = State();
    s.due.clear();
    auto split = std::stable_partition(s.routines.begin(), s.routines.end(), [&](const Routine& r) { return !ready(r); });
    std::move(split, s.routines.end(), std::back_inserter(s.due));
    s.routines.erase(split, s.routines.end());
    std::vector<Routine> running;
    running.swap(s.due);
    for (auto& r : running) r.then();
    running.clear();
    if (s.due.empty()) s.due.swap(running);  // keep the capacity for the next frame
}
}  // namespace

void World::Register(Component* c) {
    auto& s = State();
    s.components.push_back(c);
    s.unstarted.push_back(c);
}

void World::Unregister(Component* c) {
    auto& s = State();
    auto it = std::find(s.components.begin(), s.components.end(), c);
    if (it != s.components.end()) {
        *it = nullptr;
        s.needsCompaction = true;
    }
    std::replace(s.unstarted.begin(), s.unstarted.end(), c, static_cast<Component*>(nullptr));
    Compact();
}

void World::RunStarts() {
    auto& s = State();
    // Index loop over a size taken now: components added by a Start wait for the next pass.
    const size_t n = s.unstarted.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.unstarted[i];
        if (!c || c->started_ || !c->live()) continue;
        c->started_ = true;
        c->Start();
    }
    // What is not live yet waits, in its order, for the pass in which it is.
    std::erase_if(s.unstarted, [](const Component* c) { return !c || c->started_; });
}

void World::FixedStep() {
    float frameDelta = Time::deltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    ForEachLive([](Component* c) { c->FixedUpdate(); }, [](Component* c) { return !c->started_; });
    Time::fixedTime += Time::fixedDeltaTime;
    Time::deltaTime = frameDelta;
}

void World::Frame(float frameSeconds) {
    auto& s = State();
    frameSeconds = std::clamp(frameSeconds, 0.0f, Time::maximumDeltaTime);
    RunStarts();
    s.accumulator += frameSeconds;
    while (s.accumulator >= Time::fixedDeltaTime - 1e-6f) {
        s.accumulator -= Time::fixedDeltaTime;
        FixedStep();
    }
    Time::deltaTime = frameSeconds;
    Time::time += frameSeconds;
    Time::unscaledTime += frameSeconds;
    ++Time::frameCount;
    RunStarts();
    ForEachLive([](Component* c) { c->Update(); });
    RunRoutines([](const Routine& r) { return !r.endOfFrame && Time::time >= r.wakeTime - 1e-6f; });
    ForEachLive([](Component* c) { c->LateUpdate(); });
}

void World::EndOfFrame() {
    RunRoutines([](const Routine& r) { return r.endOfFrame; });
}

void World::WaitSeconds(Component* owner, float seconds, std::function<void()> then) {
    State().routines.push_back({owner, Time::time + seconds, false, std::move(then)});
}

void World::WaitEndOfFrame(Component* owner, std::function<void()> then) {
    State().routines.push_back({owner, 0.0f, true, std::move(then)});
}

void World::StopRoutines(Component* owner) {
    auto& r = State().routines;
    r.erase(std::remove_if(r.begin(), r.end(), [&](const Routine& x) { return x.owner == owner; }), r.end());
}

size_t World::PendingRoutines() { return State().routines.size(); }

void World::Reset() {
    auto roots = GameObject::Roots();
    for (GameObject* root : roots) GameObject::Destroy(root);
    State() = LoopState{};
    Time::state = TimeState{};
}

}  // namespace engine
