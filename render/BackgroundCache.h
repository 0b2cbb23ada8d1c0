#pragma once
// The part of a camera's picture that stays put while the camera stands still: the land and the
// sky, as colour and depth. A software rasteriser spends most of a frame shading the land; a frame
// whose background is unchanged starts from a copy of it instead, and only the moving things are
// drawn over it. The copy holds depth too, so what is drawn over it is hidden exactly as before.
//
// A background is kept only once its key (everything its pixels depend on) has been the same for
// two frames in a row, so a camera being orbited pays nothing for it. Objects in the key are held
// weakly: one that died, or a new one at the same address, never matches.

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace render {

class BackgroundKey {
public:
    void Clear() {
        bytes_.clear();
        owners_.clear();
    }
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const size_t at = bytes_.size();
        bytes_.resize(at + sizeof value);
        std::memcpy(bytes_.data() + at, &value, sizeof value);
    }
    // The object's address goes into the key; the object itself is watched for its death.
    void AddObject(const std::shared_ptr<const void>& object) {
        Add(object.get());
        if (object) owners_.push_back(object);
    }
    // Same bytes, and every object this key names is still alive.
    bool Matches(const BackgroundKey& other) const;

private:
    std::vector<uint8_t> bytes_;
    std::vector<std::weak_ptr<const void>> owners_;
};

// A rectangle of pixels, x0 and y0 included, x1 and y1 not.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void Add(const PixelRect& r) {
        if (r.empty()) return;
        if (empty()) {
            *this = r;
            return;
        }
        x0 = std::min(x0, r.x0);
        y0 = std::min(y0, r.y0);
        x1 = std::max(x1, r.x1);
        y1 = std::max(y1, r.y1);
    }
};

class BackgroundCache {
public:
    enum class Use {
        Draw,   // draw everything into the target as usual
        Build,  // draw the background into the cache, then copy it into the target
        Copy,   // the cache holds this background: copy it into the target
    };
    // What this frame does with `key` (taken over: the caller's key is left with the old one).
    Use Decide(BackgroundKey& key);

    // Binds the cache's framebuffer of `w` x `h` for drawing the background; false when it cannot
    // be made to match the target `targetFbo` (0: the window), and then the cache stays off.
    bool BeginBuild(GLuint targetFbo, int w, int h);
    // Copies the background into the target's viewport and leaves the target bound for drawing;
    // false when the copy failed (the cache is then off and the frame must be drawn in full).
    bool CopyTo(GLuint targetFbo, int x, int y, int w, int h, bool scissor);
    // The same, but only `rect` (in the viewport's pixels) is copied: the rest of the target still
    // holds the background from the frame before.
    bool CopyRectTo(GLuint targetFbo, int x, int y, int w, int h, const PixelRect& rect);

    // What the target holds after this cache's frame: the background, with things drawn over it
    // only inside `drawn` (viewport pixels). `stamp` names the target's storage and that frame.
    struct Held {
        uint64_t storage = 0;  // GpuTarget::generation; 0 = nothing known
        uint64_t frame = 0;    // the renderer's draw number
        PixelRect drawn;
    };
    Held held;
    void Release();

private:
    GLenum DepthFormatOf(GLuint fbo);
    // Copies `rect` of the cache to the same place in the target's viewport at (x, y).
    bool Blit(GLuint targetFbo, int x, int y, int w, int h, const PixelRect& rect, bool scissor);

    BackgroundKey last_;   // the previous frame's key
    BackgroundKey built_;  // the key of what the cache holds
    bool valid_ = false;
    bool off_ = false;  // the target's formats cannot be matched: never again
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    GLenum depthFormat_ = 0;
};

}  // namespace render
