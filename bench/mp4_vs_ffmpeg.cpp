// Our in-process H.264 encode (Mp4Writer) against the ffmpeg command fed the same raw RGBA frames
// through a pipe, with the same encoder settings (libx264, the same crf, default preset, yuv420p,
// +faststart), alternating, best of the runs for each. Prints both times and ffmpeg's time over
// ours: above 1.0 we are faster.
// Usage: mp4_vs_ffmpeg FRAMES.rgba WIDTH HEIGHT OUT_FOLDER [QUALITY [RUNS]]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "capture/Mp4Writer.h"
#include "engine/Files.h"

// POSIX leaves this declaration to the program. FfmpegEncode passes it on so that ffmpeg runs with
// our own environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The time covers opening the file, every frame and Finish, so work the encoder puts off to the
// end is counted too. Any failure ends the program, so a broken run never yields a time.
double OurEncode(const std::vector<uint8_t>& raw, int w, int h, int frames, int quality, const std::string& out) {
    const auto start = Clock::now();
    capture::Mp4Writer writer;
    if (!writer.Open(out, w, h, quality)) {
        std::fprintf(stderr, "mp4_vs_ffmpeg: %s\n", writer.Error().c_str());
        std::exit(1);
    }
    // The cast comes first so the product is computed in size_t. At 1920 x 1080 a frame is
    // 8,294,400 bytes, and the offset of frame 259 is already beyond a 32-bit int.
    const size_t frameBytes = static_cast<size_t>(w) * h * 4;
    for (int i = 0; i < frames; ++i) {
        const capture::FrameView view{raw.data() + frameBytes * i, w, h, 4, false};
        if (!writer.AddFrame(view)) {
            std::fprintf(stderr, "mp4_vs_ffmpeg: %s\n", writer.Error().c_str());
            std::exit(1);
        }
    }
    if (!writer.Finish()) {
        std::fprintf(stderr, "mp4_vs_ffmpeg: %s\n", writer.Error().c_str());
        std::exit(1);
    }
    return Seconds(start);
}

// Starts ffmpeg with a pipe as its standard input, writes all frames into it, then waits for it to
// exit. Process start and the wait for the finished file are part of the time.
double FfmpegEncode(const std::vector<uint8_t>& raw, int w, int h, int frames, int quality, const std::string& out) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const std::string crf = std::to_string(capture::Mp4Writer::CrfOfQuality(quality));
    std::vector<std::string> args = {"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "rawvideo", "-pix_fmt", "rgba",
                                     "-s", size, "-r", "30", "-i", "pipe:0", "-c:v", "libx264", "-crf", crf,
                                     "-pix_fmt", "yuv420p", "-movflags", "+faststart", out};
    // These pointers refer to the strings in args, which must stay unchanged until the spawn. The
    // null entry marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto start = Clock::now();
    int fds[2];
    if (pipe(fds) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    // If the child kept this write end open, it would never see the end of its own input.
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "mp4_vs_ffmpeg: cannot start ffmpeg\n");
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    // With our copy of the read end closed, a write fails once ffmpeg is gone instead of blocking
    // on a full pipe.
    close(fds[0]);
    const size_t bytes = static_cast<size_t>(w) * h * 4 * frames;
    // A write may take less than it was offered, so the position moves by what was accepted. With
    // at most 1 MiB per call, 3,686,400 bytes (one 1280 x 720 frame) need at least four writes.
    for (size_t at = 0; at < bytes;) {
        const ssize_t n = write(fds[1], raw.data() + at, std::min<size_t>(bytes - at, 1 << 20));
        if (n <= 0) {
            std::fprintf(stderr, "mp4_vs_ffmpeg: ffmpeg stopped reading\n");
            std::exit(1);
        }
        at += static_cast<size_t>(n);
    }
    // This is ffmpeg's end of input. It has to come before waitpid, or both processes would wait
    // for each other.
    close(fds[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "mp4_vs_ffmpeg: ffmpeg failed\n");
        std::exit(1);
    }
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: mp4_vs_ffmpeg FRAMES.rgba WIDTH HEIGHT OUT_FOLDER [QUALITY [RUNS]]\n");
        return 2;
    }
    // By default, writing to a pipe whose reader has exited kills the process. Ignored, the signal
    // becomes a failed write, which FfmpegEncode reports.
    std::signal(SIGPIPE, SIG_IGN);
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    const std::string folder = argv[4];
    const int quality = argc > 5 ? std::atoi(argv[5]) : 90;
    const int runs = argc > 6 ? std::max(1, std::atoi(argv[6])) : 3;
    const auto raw = engine::Files::ReadAll(argv[1]);
    const size_t frameBytes = static_cast<size_t>(w) * h * 4;
    // atoi gives 0 for text that is no number, so this also catches bad sizes, and it keeps a zero
    // frameBytes out of the division below.
    if (!raw || w <= 0 || h <= 0 || raw->size() < frameBytes) {
        std::fprintf(stderr, "mp4_vs_ffmpeg: %s holds no %dx%d RGBA frame\n", argv[1], w, h);
        return 2;
    }
    // A partial frame at the end is dropped: 10,000,000 bytes at 1280 x 720 give 2 frames.
    const int frames = static_cast<int>(raw->size() / frameBytes);
    const std::string ours = folder + "/ours.mp4", theirs = folder + "/ffmpeg.mp4";
    double best = 1e9, bestRef = 1e9;
    for (int r = 0; r < runs; ++r) {
        best = std::min(best, OurEncode(*raw, w, h, frames, quality, ours));
        bestRef = std::min(bestRef, FfmpegEncode(*raw, w, h, frames, quality, theirs));
    }
    std::printf("%d frames %dx%d, quality %d (crf %d), best of %d\n", frames, w, h, quality,
                capture::Mp4Writer::CrfOfQuality(quality), runs);
    // The times are the best of the runs, but the file sizes are those the last run left behind.
    std::printf("in process   %7.3f s  %6.1f fps  %9ju bytes\n", best, frames / best,
                static_cast<uintmax_t>(std::filesystem::file_size(ours)));
    std::printf("ffmpeg pipe  %7.3f s  %6.1f fps  %9ju bytes\n", bestRef, frames / bestRef,
                static_cast<uintmax_t>(std::filesystem::file_size(theirs)));
    std::printf("ratio (ffmpeg time / ours) %.2fx\n", bestRef / best);
    return 0;
}
