#pragma once
// A small software renderer for the item pictures: orthographic, z-buffered, nearest texture
// sampling, alpha cut at 50 %, one directional light. Pure float arithmetic in a fixed order,
// so the pictures come out the same on every run.

#include "tools/assetgen/Characters.h"
#include "tools/assetgen/Image.h"

namespace assetgen {

// The model seen from its front-right, a little from above, fitted into size x size pixels
// with `margin` pixels free on every side; transparent background.
Image RenderPreview(const PreviewModel& model, int size, int margin, float yawDegrees = 30,
                    float pitchDegrees = 20);

}  // namespace assetgen
