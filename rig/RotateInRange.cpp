/*
 * Swings its object for a short time, one step per rendered frame, then switches the object off.
 */
#include "rig/RotateInRange.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace zendra {

void RotateInRange::OnEnable() {
    clockwise = true;
    currentRot = Max;
    count = 1;
    // Drops a hide timer left from an earlier showing, which would otherwise cut this one short.
    engine::World::StopRoutines(this);
    engine::World::WaitSeconds(this, displayTime, [this] { gameObject()->SetActive(false); });
}

void RotateInRange::Update() { Step(); }

// The count changes only at a jump. From 1, two jumps bring it to 3; the next step reverses while
// the angle still rests at Max, so 30 + 3 passes the limit at once, the angle jumps to Min and the
// count is 1 again.
void RotateInRange::Step() {
    int c = count;
    if (c > 2) {
        count = 0;
        clockwise = !clockwise;
        c = 1;
    } else {
        c = c + 1;
    }
    if (clockwise) {
        currentRot -= Speed;
        if (!(currentRot > Min)) {
            currentRot = Max;
            count = c;
            return;
        }
    } else {
        currentRot += Speed;
        if (!(currentRot < Max)) {
            currentRot = Min;
            count = c;
            return;
        }
    }
    transform()->SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, currentRot));
}

}  // namespace zendra
