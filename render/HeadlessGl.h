#pragma once
// A hidden SDL window with an OpenGL 3.3 core context, for tests, benchmarks and headless
// rendering. Without a display it uses SDL's "offscreen" video driver (EGL on Mesa), unless the
// SDL_VIDEODRIVER environment variable names another.

#include <SDL.h>

#include <memory>
#include <string>

namespace render {

class HeadlessGl {
public:
    // Nothing (and `error` says why) when no context can be made.
    static std::unique_ptr<HeadlessGl> Create(int width, int height, std::string* error = nullptr);
    ~HeadlessGl();
    HeadlessGl(const HeadlessGl&) = delete;
    HeadlessGl& operator=(const HeadlessGl&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_GLContext context() const { return context_; }
    // (No resizing: the offscreen driver keeps the first surface size. Make a new one instead.)

private:
    HeadlessGl() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace render
