#pragma once
// The sample download: a tap fetches <site>/animations/onHorse.a01 in the background, checks the
// bytes with the clip reader, and writes them atomically into the clips folder, where the clip
// files browser lists it. The site is a setting: `--site URL` or the preference "SampleSite";
// with neither the button says so. A failure shows why and writes nothing.

#include <future>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "platform/HttpGet.h"

namespace zendra {

// The class-wide state of ReadBytesWWW, with its initial values.
struct ReadBytesWWWState {
    std::string SiteFromCommandLine;  // wins over the preference when set
};

class ReadBytesWWW : public engine::Component {
public:
    // All class-wide state; the folder's reset assigns a fresh one. The names below refer into it.
    static inline ReadBytesWWWState state;
    static inline const std::string SiteKey = "SampleSite";
    static inline std::string& SiteFromCommandLine = state.SiteFromCommandLine;  // wins over the preference when set

    std::string url;
    std::string path;  // the private data folder, read before the first frame
    std::string fileName = "onHorse";
    std::string fileExtens = ".a01";
    std::string slash = "/";
    long timeoutSeconds = 20;

    // The site in use: the command line's, else the preference's, else empty.
    static std::string Site();
    // Empty when `bytes` are a whole legacy clip; otherwise what is wrong with them.
    static std::string CheckClip(const std::vector<uint8_t>& bytes);

    // The button.
    void Download();
    bool Busy() const { return pending_.valid(); }
    // Blocks until a running download has finished and handles its answer (headless runs).
    void WaitUntilDone();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(platform::HttpResult result);
    std::future<platform::HttpResult> pending_;
};

}  // namespace zendra
