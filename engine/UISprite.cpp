/*
 * Looks up the named sprite in the atlas and derives texture coordinates or a widget size from it.
 * `spriteName` can also be set directly, without SetSprite's check, so UvRect and MakePixelPerfect
 * ask HasSprite before the lookup.
 */
#include "engine/UISprite.h"

namespace engine {

bool UISprite::SetSprite(const std::string& name) {
    if (!atlas || !atlas->Has(name)) return false;
    spriteName = name;
    return true;
}

bool UISprite::HasSprite() const { return atlas && atlas->texture && atlas->Has(spriteName); }

bool UISprite::UvRect(Vec4& out) const {
    if (!HasSprite()) return false;
    const Texture& tex = *atlas->texture;
    if (tex.width() <= 0 || tex.height() <= 0) return false;
    const SpriteRect& r = atlas->sprites.at(spriteName);
    float w = static_cast<float>(tex.width()), h = static_cast<float>(tex.height());
    // A 32 by 16 sprite at (64, 0) in a 128 by 64 texture gives (0.5, 0, 0.75, 0.25).
    out = Vec4(r.x / w, r.y / h, (r.x + r.w) / w, (r.y + r.h) / h);
    return true;
}

void UISprite::MakePixelPerfect() {
    if (!HasSprite()) return;
    const SpriteRect& r = atlas->sprites.at(spriteName);
    size = Vec2(static_cast<float>(r.w), static_cast<float>(r.h));
}

}  // namespace engine
