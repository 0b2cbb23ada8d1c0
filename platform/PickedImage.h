#pragma once
// A picture path that came from outside (a file chooser, a dropped file, a typed path) is checked
// before anything is copied: a regular file, no larger than the reader's cap, that decodes as a
// PNG or JPEG of at most 16 megapixels. The copy is written whole to a temporary file beside
// the target and renamed over it, so a failure leaves the old file and nothing half-written.

#include <string>

namespace platform {

struct PickedImage {
    static constexpr long long kMaxPixels = 4096LL * 4096LL;
    static constexpr size_t kMaxBytes = 64u << 20;

    // Empty when `path` is a usable picture; otherwise the message for the user.
    static std::string Check(const std::string& path);
    // Check, then copy atomically to `target`; false with `error` set when anything failed.
    static bool CopyTo(const std::string& path, const std::string& target, std::string* error);
    // The file name part of a path (after the last '/' or '\\').
    static std::string FileName(const std::string& path);
};

}  // namespace platform
