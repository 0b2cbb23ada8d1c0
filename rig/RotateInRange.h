#pragma once
// A small swinging indicator: while visible it sweeps its angle about z from Max down to Min (or
// up), jumping back at the end of each sweep and reversing after every third jump; it hides its
// object `displayTime` seconds after it was shown.

#include "engine/Component.h"

namespace zendra {

class RotateInRange : public engine::Component {
public:
    float Min = -30.0f;   // degrees
    float Max = 30.0f;    // degrees
    float Speed = 3.0f;   // degrees per rendered frame
    float displayTime = 2.0f;  // seconds
    float currentRot = 0.0f;
    int count = 1;
    bool clockwise = true;

    void OnEnable() override;
    void Update() override;
    // One rendered frame's step (Update's body).
    void Step();
};

}  // namespace zendra
