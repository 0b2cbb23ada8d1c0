#pragma once
// The loop that drives every component: fixed steps from an accumulator, then the per-frame
// updates, delayed routines and end-of-frame routines. Time is injected (the app passes the
// measured frame time; tests pass whatever they like), so nothing here reads the wall clock.

#include <functional>
#include <vector>

namespace engine {

class Component;
class GameObject;

struct TimeState {
    float fixedDeltaTime = 0.02f;    // seconds per fixed step
    float deltaTime = 0.0f;          // seconds of the current frame (fixed step inside FixedUpdate)
    float time = 0.0f;               // seconds of game time since start
    float unscaledTime = 0.0f;       // seconds of real time since start
    float fixedTime = 0.0f;
    long frameCount = 0;
    float maximumDeltaTime = 0.3333f;  // longest frame the accumulator accepts
};

// The clock, class-wide; World::Reset assigns a fresh state. The names refer into it.
struct Time {
    static inline TimeState state;
    static inline float& fixedDeltaTime = state.fixedDeltaTime;
    static inline float& deltaTime = state.deltaTime;
    static inline float& time = state.time;
    static inline float& unscaledTime = state.unscaledTime;
    static inline float& fixedTime = state.fixedTime;
    static inline long& frameCount = state.frameCount;
    static inline float& maximumDeltaTime = state.maximumDeltaTime;
};

class World {
public:
    // One rendered frame of `frameSeconds`: as many fixed steps as the accumulator holds, then
    // Start for new components, Update, due delayed routines, LateUpdate.
    static void Frame(float frameSeconds);
    // Exactly one fixed step (FixedUpdate on every live component), without touching the frame.
    static void FixedStep();
    // Runs the routines waiting for the end of the frame; the app calls it after drawing.
    static void EndOfFrame();

    // Delayed routines, owned by a component: they are dropped when it is destroyed.
    static void WaitSeconds(Component* owner, float seconds, std::function<void()> then);
    static void WaitEndOfFrame(Component* owner, std::function<void()> then);
    static void StopRoutines(Component* owner);
    static size_t PendingRoutines();

    // Destroys every object and routine and puts the clock back to zero.
    static void Reset();

private:
    friend class GameObject;
    static void Register(Component* c);
    static void Unregister(Component* c);
    static void RunStarts();
};

}  // namespace engine
