// The movie writer's encoding rate on real-sized frames.
//
//   avi_encode_bench --generate FILE [--frames N] [--size WxH] [--ppm FIRST.ppm]
//       writes N synthetic RGB frames (rows from the top) to FILE, and optionally frame 0 as PPM
//   avi_encode_bench --encode FILE --out MOVIE [--size WxH] [--quality Q] [--workers K] [--seconds S]
//       reads the raw frames into memory, then hands them to the writer borrowed (with --copy:
//       copied into its read-back buffer, as a screen read-back does), records them and streams
//       the movie; with --seconds it goes through the frames again until S seconds have passed,
//       so a run lasts as long as the reference it is paired with; prints "frames=.. seconds=..
//       fps=.. encode_fps=.. workers=.. bytes=..": fps from the first frame to the movie synced on
//       disk, encode_fps to the last frame compressed.
//       Workers default to the CPUs the process may use, but one
//   avi_encode_bench [benchmark flags]
//       Google Benchmark of the same path on frames held in memory (used by run-bench)

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "capture/AviCapture.h"
#include "capture/FrameEncoderPool.h"

using capture::AviCapture;

namespace {

struct Options {
    std::string generate, encode, out, ppm;
    int frames = 300, width = 1280, height = 720, quality = 90, workers = 0;
    double seconds = 0;
    bool copy = false;
};

// A blocky scene: sky gradient, a brick ground, boxes that move with the frame, faint grain.
void DrawFrame(std::vector<uint8_t>& rgb, int w, int h, int n) {
    uint32_t seed = 12345u + static_cast<uint32_t>(n) * 7919u;
    const int horizon = h * 3 / 5;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = &rgb[static_cast<size_t>(y) * w * 3];
        for (int x = 0; x < w; ++x) {
            int r, g, b;
            if (y < horizon) {
                r = 90 + 80 * y / horizon;
                g = 150 + 60 * y / horizon;
                b = 235;
            } else {
                const bool mortar = (y - horizon) % 24 == 0 || (x + ((y - horizon) / 24 % 2) * 24) % 48 == 0;
                r = mortar ? 70 : 110;
                g = mortar ? 80 : 160;
                b = mortar ? 60 : 70;
            }
            for (int k = 0; k < 5; ++k) {
                const int bx = (k * 251 + n * (3 + k)) % (w - 120), by = horizon - 150 + k * 40;
                if (x >= bx && x < bx + 100 && y >= by && y < by + 100) {
                    r = 60 + 40 * k;
                    g = 200 - 30 * k;
                    b = 40 + 20 * k;
                    if (x - bx < 50) r = r * 3 / 4, g = g * 3 / 4, b = b * 3 / 4;  // shaded side
                }
            }
            seed = seed * 1664525u + 1013904223u;
            const int grain = static_cast<int>(seed >> 29) - 4;  // -4..3
            row[3 * x + 0] = static_cast<uint8_t>(std::clamp(r + grain, 0, 255));
            row[3 * x + 1] = static_cast<uint8_t>(std::clamp(g + grain, 0, 255));
            row[3 * x + 2] = static_cast<uint8_t>(std::clamp(b + grain, 0, 255));
        }
    }
}

int Generate(const Options& o) {
    FILE* f = std::fopen(o.generate.c_str(), "wb");
    if (!f) return std::perror(o.generate.c_str()), 1;
    std::vector<uint8_t> rgb(static_cast<size_t>(o.width) * o.height * 3);
    for (int n = 0; n < o.frames; ++n) {
        DrawFrame(rgb, o.width, o.height, n);
        if (std::fwrite(rgb.data(), 1, rgb.size(), f) != rgb.size()) return std::perror("write"), 1;
        if (n == 0 && !o.ppm.empty()) {
            FILE* p = std::fopen(o.ppm.c_str(), "wb");
            if (!p) return std::perror(o.ppm.c_str()), 1;
            std::fprintf(p, "P6\n%d %d\n255\n", o.width, o.height);
            std::fwrite(rgb.data(), 1, rgb.size(), p);
            std::fclose(p);
        }
    }
    return std::fclose(f) == 0 ? 0 : 1;
}

int Encode(const Options& o) {
    // The frames are read into memory before the clock starts, as the ffmpeg side's input sits
    // in memory (tmpfs): the figure is the writer's, not the disk's or the page cache's.
    const int fd = ::open(o.encode.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::perror(o.encode.c_str()), 1;
    struct stat st {};
    ::fstat(fd, &st);
    std::vector<uint8_t> raw(static_cast<size_t>(st.st_size));
    for (size_t got = 0; got < raw.size();) {
        const ssize_t n = ::read(fd, raw.data() + got, raw.size() - got);
        if (n <= 0) return std::perror("read"), ::close(fd), 1;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    const size_t frameBytes = static_cast<size_t>(o.width) * o.height * 3;
    AviCapture::SetScreenSize(o.width, o.height);
    AviCapture::SetAudioOutputRate(48000);
    AviCapture::workerThreads = o.workers;
    // As `zendra render` does: the movie grows beside its final name.
    const size_t slash = o.out.find_last_of('/');
    AviCapture::streamFolder = slash == std::string::npos ? "." : o.out.substr(0, slash == 0 ? 1 : slash);
    AviCapture::PrepareVideo(o.quality);
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    const auto passesEnd = start + std::chrono::duration<double>(o.seconds);
    do {
        for (size_t at = 0; at + frameBytes <= raw.size(); at += frameBytes) {
            if (o.copy) {
                // As a screen read-back would: the pixels are copied into the writer's buffer.
                auto& tex = *AviCapture::tex;
                std::memcpy(tex.pixels.data(), raw.data() + at, frameBytes);
                tex.bottomUp = false;  // raw video files are stored from the top
                AviCapture::AddFrame();
            } else {
                AviCapture::AddFrameBorrowed(capture::FrameView{raw.data() + at, o.width, o.height, 3, false});
            }
            ++frames;
        }
    } while (std::chrono::steady_clock::now() < passesEnd);
    AviCapture::WaitForFrames();
    const auto encoded = std::chrono::steady_clock::now();
    const auto saved = AviCapture::WriteMovie(o.out);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!saved.ok) return std::fprintf(stderr, "%s\n", saved.error.c_str()), 1;
    const int workers = o.workers > 0 ? o.workers : capture::FrameEncoderPool::JpegWorkers();
    const double encodeSeconds = std::chrono::duration<double>(encoded - start).count();
    std::printf("frames=%d seconds=%.4f fps=%.1f encode_fps=%.1f workers=%d bytes=%llu\n", frames, seconds,
                frames / seconds, frames / encodeSeconds, workers, static_cast<unsigned long long>(saved.bytes));
    return 0;
}

void BM_RecordMovie720p(benchmark::State& state) {
    const int w = 1280, h = 720, frames = 60;
    std::vector<std::vector<uint8_t>> raw(8, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3));
    for (size_t i = 0; i < raw.size(); ++i) DrawFrame(raw[i], w, h, static_cast<int>(i));
    AviCapture::SetScreenSize(w, h);
    AviCapture::SetAudioOutputRate(48000);
    AviCapture::workerThreads = static_cast<int>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        AviCapture::PrepareVideo(90);
        for (int n = 0; n < frames; ++n) {
            AviCapture::AddFrame(capture::FrameView{raw[n % raw.size()].data(), w, h, 3, false});
        }
        bytes = AviCapture::GetBinary().size();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["movie_bytes"] = static_cast<double>(bytes);
    AviCapture::Reset();
}
BENCHMARK(BM_RecordMovie720p)->Arg(1)->Arg(capture::FrameEncoderPool::JpegWorkers())->UseRealTime()->Unit(benchmark::kMillisecond);

bool ParseSize(const char* s, int& w, int& h) { return std::sscanf(s, "%dx%d", &w, &h) == 2 && w > 0 && h > 0; }

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--generate" && hasValue) o.generate = argv[++i];
        else if (a == "--encode" && hasValue) o.encode = argv[++i];
        else if (a == "--out" && hasValue) o.out = argv[++i];
        else if (a == "--copy") o.copy = true;
        else if (a == "--ppm" && hasValue) o.ppm = argv[++i];
        else if (a == "--frames" && hasValue) o.frames = std::atoi(argv[++i]);
        else if (a == "--quality" && hasValue) o.quality = std::atoi(argv[++i]);
        else if (a == "--workers" && hasValue) o.workers = std::atoi(argv[++i]);
        else if (a == "--seconds" && hasValue) o.seconds = std::atof(argv[++i]);
        else if (a == "--size" && hasValue) {
            if (!ParseSize(argv[++i], o.width, o.height)) return std::fprintf(stderr, "bad --size\n"), 2;
        }
    }
    if (!o.generate.empty()) return Generate(o);
    if (!o.encode.empty()) {
        if (o.out.empty()) return std::fprintf(stderr, "--encode needs --out\n"), 2;
        return Encode(o);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
