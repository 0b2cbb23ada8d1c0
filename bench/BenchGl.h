#pragma once
// A hidden GL window with the renderer started on it, for the benches that draw. Header only:
// every *_bench.cpp is its own program.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "render/HeadlessGl.h"
#include "render/Renderer.h"

namespace zendra::bench {

// A `w` x `h` window with the renderer on it; null, with the bench skipped and the reason given,
// when there is no GL.
inline std::unique_ptr<render::HeadlessGl> StartBenchGl(benchmark::State& state, int w, int h) {
    std::string error;
    auto gl = render::HeadlessGl::Create(w, h, &error);
    if (!gl || !render::Renderer::Init(gl->window(), gl->context(), &error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    return gl;
}

}  // namespace zendra::bench
