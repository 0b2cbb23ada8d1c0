/*
 * Decides per frame whether a still background is drawn as usual, drawn into an off-screen
 * framebuffer, or copied from it. Decide compares the frame's key with the cached and previous
 * ones; a Build answer leads to BeginBuild, the caller's drawing and then a copy, while a Copy
 * answer goes straight to the copy. Both copies end in Blit, which moves colour and depth
 * together. A target whose formats cannot be matched, or a copy that fails, sets off_, and Decide
 * then answers Draw from there on.
 */
#include "render/BackgroundCache.h"

#include <utility>

namespace render {

bool BackgroundKey::Matches(const BackgroundKey& other) const {
    // Equal bytes are not enough: a dead object's address may have been given to a new one, so the
    // stored key's weak pointers are checked as well.
    if (bytes_ != other.bytes_) return false;
    for (const auto& owner : other.owners_)
        if (owner.expired()) return false;
    return true;
}

// With an unchanged key K the answers run Draw, Build, Copy, Copy. A single frame with another key
// drops the cached picture, so going back to K starts again at Draw.
BackgroundCache::Use BackgroundCache::Decide(BackgroundKey& key) {
    if (off_) return Use::Draw;
    Use use = Use::Draw;
    if (valid_ && key.Matches(built_)) {
        use = Use::Copy;
    } else {
        valid_ = false;
        if (key.Matches(last_)) {
            // Copied before the swap below, which hands the caller's object the previous frame's
            // key.
            built_ = key;
            use = Use::Build;
        }
    }
    std::swap(last_, key);
    return use;
}

// A depth blit needs the same format on both sides, so the target's sizes and component type are
// turned back into a sized format; 0 means no match. Leaves `fbo` bound.
GLenum BackgroundCache::DepthFormatOf(GLuint fbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    // The window's framebuffer names its buffers differently from a framebuffer object's
    // attachments.
    const GLenum depth = fbo ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
    const GLenum stencil = fbo ? GL_STENCIL_ATTACHMENT : GL_STENCIL;
    GLint type = GL_NONE, bits = 0, kind = 0, stencilType = GL_NONE, stencilBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depth, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &type);
    if (samples > 0 || type == GL_NONE) return 0;  // a copy cannot land there
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depth, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depth, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE,
                                          &kind);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, stencil, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &stencilType);
    // Asking for the size of an absent attachment is a GL error, which the check in BeginBuild
    // would take for a failed allocation.
    if (stencilType != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, stencil, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                              &stencilBits);
    const bool isFloat = kind == GL_FLOAT;
    if (stencilBits == 8)
        return bits == 24 ? GL_DEPTH24_STENCIL8 : bits == 32 && isFloat ? GL_DEPTH32F_STENCIL8 : 0;
    if (stencilBits != 0) return 0;
    if (bits == 16) return GL_DEPTH_COMPONENT16;
    if (bits == 24) return GL_DEPTH_COMPONENT24;
    if (bits == 32) return isFloat ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT32;
    return 0;
}

bool BackgroundCache::BeginBuild(GLuint targetFbo, int w, int h) {
    // Clears errors left by earlier calls, so that the check below sees this build's own. The
    // limit ends the loop if the context keeps reporting errors.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    const GLenum format = DepthFormatOf(targetFbo);
    if (!format) {
        off_ = true;
        valid_ = false;
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
        return false;
    }
    if (!fbo_ || w != width_ || h != height_ || format != depthFormat_) {
        Release();
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        // A packed depth and stencil format goes on the combined attachment point.
        const bool withStencil = format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                  withStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, depth_);
        width_ = w;
        height_ = h;
        depthFormat_ = format;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE ||
            glGetError() != GL_NO_ERROR) {
            Release();
            off_ = true;
            valid_ = false;
            glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    valid_ = true;  // confirmed by the first copy
    return true;
}

bool BackgroundCache::CopyTo(GLuint targetFbo, int x, int y, int w, int h, bool scissor) {
    return Blit(targetFbo, x, y, w, h, PixelRect{0, 0, width_, height_}, scissor);
}

bool BackgroundCache::CopyRectTo(GLuint targetFbo, int x, int y, int w, int h, const PixelRect& r) {
    // Nothing was drawn over the background, so no pixels need restoring; the target is still
    // bound with its viewport, as after a blit.
    if (r.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
        glViewport(x, y, w, h);
        return true;
    }
    return Blit(targetFbo, x, y, w, h, r, false);
}

bool BackgroundCache::Blit(GLuint targetFbo, int x, int y, int w, int h, const PixelRect& r, bool scissor) {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFbo);
    // The blit obeys the scissor, which then holds the viewport.
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    // Source and destination have equal size, so nothing is scaled. With x = 100, columns 10 to 30
    // of the cache land on 110 to 130.
    glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, x + r.x0, y + r.y0, x + r.x1, y + r.y1,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Rebinds both the read and draw points, so the cache's framebuffer does not stay bound for
    // reading. This comes before the failure test so that the caller can draw in full at once.
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    glViewport(x, y, w, h);
    if (w != width_ || h != height_ || glGetError() != GL_NO_ERROR) {
        off_ = true;
        valid_ = false;
        return false;
    }
    return true;
}

void BackgroundCache::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
    depthFormat_ = 0;
    valid_ = false;
    // Forgets what the target was said to hold, since that described the background just freed.
    held = Held{};
}

}  // namespace render
