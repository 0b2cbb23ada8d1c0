#pragma once
// How far a render is, for whoever watches it: a bar on a terminal (stderr, redrawn in place),
// whole lines on stdout for a render farm's runner ("progress: DONE/TOTAL", or Open Job
// Description's "openjd_progress: PERCENT"), or nothing.

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace zendra::app {

enum class ProgressStyle { bar, lines, openjd, none };

// "bar", "lines", "openjd", "none"; nothing for another name.
std::optional<ProgressStyle> ProgressStyleOf(const std::string& name);

class RenderProgress {
public:
    explicit RenderProgress(ProgressStyle style, std::FILE* bar = stderr, std::FILE* lines = stdout);
    // `done` of `total` frames; a bar is redrawn every tenth frame and at the end, a line is printed
    // for every frame a runner has not seen yet.
    void Frames(int done, int total);
    // The last report, then a bar's line ends.
    void Finish(int done, int total);

private:
    void Print(int done, int total);

    ProgressStyle style_;
    std::FILE* bar_;
    std::FILE* lines_;
    int shown_ = -1;
    int percentShown_ = -1;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace zendra::app
