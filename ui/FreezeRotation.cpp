/*
 * Resets rotation in Update, overriding turns made earlier that frame.
 */
#include "ui/FreezeRotation.h"

#include "engine/Transform.h"

namespace zendra {

void FreezeRotation::Update() { transform()->SetRotation(engine::Identity()); }

}  // namespace zendra
