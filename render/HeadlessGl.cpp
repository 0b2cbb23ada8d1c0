/*
 * Creates an OpenGL 3.3 core context on a hidden SDL window, for rendering with nothing shown.
 * Create returns an owner with the context current, or null after undoing the steps already taken.
 */
#include "render/HeadlessGl.h"

namespace render {

std::unique_ptr<HeadlessGl> HeadlessGl::Create(int width, int height, std::string* error) {
    // The environment variable, when set, wins over this default.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    std::unique_ptr<HeadlessGl> gl(new HeadlessGl());
    gl->window_ = SDL_CreateWindow("zendra", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!gl->window_) {
        if (error) *error = std::string("SDL window: ") + SDL_GetError();
        // With no window or context the destructor leaves the video subsystem alone, so it is
        // closed here, after the error text was copied.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    gl->context_ = SDL_GL_CreateContext(gl->window_);
    if (!gl->context_) {
        if (error) *error = std::string("GL context: ") + SDL_GetError();
        SDL_DestroyWindow(gl->window_);
        // Cleared so that the destructor does not destroy the window and close the subsystem a
        // second time.
        gl->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(gl->window_, gl->context_);
    SDL_GL_SetSwapInterval(0);
    return gl;
}

HeadlessGl::~HeadlessGl() {
    // The context goes before the window it was made for, and the subsystem last.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace render
