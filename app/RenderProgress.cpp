/*
 * Reports render progress in one of four styles, picked by name and fixed at construction. Frames
 * drops repeated counts and thins out the bar, then hands over to Print, which writes and
 * remembers what was shown. Finish must come last, since it prints a count that Frames held back
 * and closes the bar's line.
 */
#include "app/RenderProgress.h"

#include <algorithm>

namespace zendra::app {

std::optional<ProgressStyle> ProgressStyleOf(const std::string& name) {
    if (name == "bar") return ProgressStyle::bar;
    if (name == "lines") return ProgressStyle::lines;
    if (name == "openjd") return ProgressStyle::openjd;
    if (name == "none") return ProgressStyle::none;
    return std::nullopt;
}

RenderProgress::RenderProgress(ProgressStyle style, std::FILE* bar, std::FILE* lines)
    : style_(style), bar_(bar), lines_(lines) {}

void RenderProgress::Frames(int done, int total) {
    if (done == shown_) return;
    // The last frame passes even when it is no multiple of ten, as in 47 of 47.
    if (style_ == ProgressStyle::bar && done % 10 != 0 && done != total) return;
    Print(done, total);
}

void RenderProgress::Finish(int done, int total) {
    if (done != shown_) Print(done, total);
    if (style_ == ProgressStyle::bar && shown_ >= 0) {
        std::fprintf(bar_, "\n");
        std::fflush(bar_);
    }
}

void RenderProgress::Print(int done, int total) {
    shown_ = done;
    switch (style_) {
        case ProgressStyle::none:
            return;
        case ProgressStyle::lines:
            std::fprintf(lines_, "progress: %d/%d\n", done, total);
            std::fflush(lines_);
            return;
        case ProgressStyle::openjd: {
            // Whole percents only: a runner needs no more, and a long movie would flood its log.
            const int percent = total > 0 ? done * 100 / total : 100;
            // Of 400 frames, 1 to 3 are still 0 percent and print nothing new; frame 4 gives 1.
            if (percent == percentShown_) return;
            percentShown_ = percent;
            std::fprintf(lines_, "openjd_progress: %d\n", percent);
            std::fflush(lines_);
            return;
        }
        case ProgressStyle::bar: {
            constexpr int kWidth = 30;
            // 100 of 400 frames fill 100 * 30 / 400 = 7 cells; a total of 0 counts as full.
            const int filled = total > 0 ? std::min(kWidth, done * kWidth / total) : kWidth;
            std::string bar(static_cast<size_t>(std::max(0, filled)), '#');
            bar.resize(kWidth, '-');
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
            const double rate = seconds > 0 ? done / seconds : 0.0;
            std::fprintf(bar_, "\rrender [%s] %d/%d frames %6.1f fps", bar.c_str(), done, total, rate);
            std::fflush(bar_);
            return;
        }
    }
}

}  // namespace zendra::app
