#pragma once
// A picture from a sprite atlas, stretched over the widget's rectangle and tinted by `color`.
// Switching the picture is setting `spriteName` (the controls flip between two names).

#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/UIWidget.h"

namespace engine {

class UISprite : public UIWidget {
public:
    std::shared_ptr<SpriteAtlas> atlas;
    std::string spriteName;
    Vec4 color{1.0f};

    // False (and nothing changes) when the atlas has no sprite of that name.
    bool SetSprite(const std::string& name);
    bool HasSprite() const;
    // Texture coordinates of the sprite in the atlas texture: (u0, v0, u1, v1), v counted from
    // the TOP row of the image, in [0, 1]. False when there is nothing to draw.
    bool UvRect(Vec4& out) const;
    // Size becomes the sprite's size in pixels (UI units).
    void MakePixelPerfect();
};

}  // namespace engine
