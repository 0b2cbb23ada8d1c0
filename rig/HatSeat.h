#pragma once
// The seat a hat sits on: a child of the head bone at the crown of the head the character wears
// now, scaled to that head's width. Hats are made for the classic 8-pixel head with their origin
// at the middle of the rim, so on the seat every hat rests on every type's head; the hat's own
// local height and scale (the user's, stored in scene files) stay relative to the seat.

#include <memory>

#include "engine/Component.h"

namespace engine {
class Mesh;
}

namespace zendra {

class MeshController;

class HatSeat : public engine::Component {
public:
    // World units across the head the hats are made for (8 skin pixels).
    static constexpr float kMadeForWidth = 0.5f;

    // Fits the seat to the head piece shown now; cheap when the head has not changed.
    void Fit();
    void LateUpdate() override { Fit(); }

private:
    const engine::Mesh* fittedTo_ = nullptr;
};

}  // namespace zendra
