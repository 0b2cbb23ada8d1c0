#pragma once
// Helpers for the movie writer's tests: annotated hex fixtures, little-endian field reads,
// synthetic frames and running the ffmpeg tools without a shell.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "capture/FrameImage.h"

extern char** environ;

namespace avitest {

// Hex bytes separated by white space; '#' comments to the end of the line.
inline std::vector<uint8_t> ReadHexFixture(const std::string& path) {
    std::ifstream in(path);
    std::vector<uint8_t> bytes;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string w;
        while (words >> w) bytes.push_back(static_cast<uint8_t>(std::stoul(w, nullptr, 16)));
    }
    return bytes;
}

inline uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b.at(at)} | uint32_t{b.at(at + 1)} << 8 | uint32_t{b.at(at + 2)} << 16 |
           uint32_t{b.at(at + 3)} << 24;
}
inline uint16_t U16At(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b.at(at) | b.at(at + 1) << 8);
}
inline std::string TagAt(const std::vector<uint8_t>& b, size_t at) {
    return std::string(reinterpret_cast<const char*>(&b.at(at)), 4);
}

// A frame of a flat colour with a brighter square whose place depends on `n`, rows from the top.
inline capture::FrameBuffer SyntheticFrame(int width, int height, int n, uint8_t r, uint8_t g, uint8_t b) {
    capture::FrameBuffer f;
    f.Allocate(width, height);
    f.bottomUp = false;
    const int side = std::max(1, height / 4);
    const int x0 = (n * 7) % std::max(1, width - side);
    const int y0 = (n * 3) % std::max(1, height - side);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &f.pixels[(static_cast<size_t>(y) * width + x) * 3];
            const bool inSquare = x >= x0 && x < x0 + side && y >= y0 && y < y0 + side;
            p[0] = inSquare ? 255 : r;
            p[1] = inSquare ? 255 : g;
            p[2] = inSquare ? 255 : b;
        }
    return f;
}

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a program found on PATH with an argument vector; stdout and stderr are captured.
inline ToolRun RunTool(const std::vector<std::string>& args, const std::string& scratchDir) {
    ToolRun run;
    const std::string outPath = scratchDir + "/tool.out";
    const std::string errPath = scratchDir + "/tool.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    return run;
}

inline bool ToolOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    return false;
}

// A fresh folder under the build tree for one test.
inline std::string ScratchDir(const std::string& name) {
    const std::string dir = std::string(ZENDRA_TEST_BINARY_DIR) + "/test-scratch/capture/" + name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace avitest
