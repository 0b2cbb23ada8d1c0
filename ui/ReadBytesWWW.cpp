/*
 * Fetches one sample clip over https on a worker thread and puts it among the user's clips.
 * Download builds the address and starts the transfer. Update polls for the answer without
 * blocking, WaitUntilDone blocks for it, and both pass it to Finish, which checks the bytes before
 * it writes them and lists the clip in the browser. While pending_ holds a future the component is
 * busy; get() empties it, so the next download can start.
 */
#include "ui/ReadBytesWWW.h"

#include <chrono>

#include "animation/ClipFile.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "ui/FilesGridCtrl.h"
#include "ui/Panels.h"

namespace zendra {

std::string ReadBytesWWW::Site() {
    // Trailing slashes are cut because Download adds its own "/animations/". A setting of nothing
    // but slashes ends up empty, which Download treats as no site at all.
    std::string site = !SiteFromCommandLine.empty() ? SiteFromCommandLine : engine::Prefs::GetString(SiteKey, "");
    while (!site.empty() && site.back() == '/') site.pop_back();
    return site;
}

std::string ReadBytesWWW::CheckClip(const std::vector<uint8_t>& bytes) {
    BoneRots fill;
    fill.fill(engine::Identity());
    ClipFrames frames;
    if (!ParseA01(bytes, fill, frames)) return "it is not a clip file";
    if (frames.version != Constansts::FilesVersion) return "its version is unknown";
    if (frames.announcedCount == 0 || frames.truncated) return "it is cut short";
    if (frames.overLimit) return "it has more than " + std::to_string(Constansts::MaxFrames) + " frames";
    return "";
}

void ReadBytesWWW::Start() { path = engine::Files::DataDir(); }

void ReadBytesWWW::Download() {
    if (Busy()) return;
    const std::string site = Site();
    if (site.empty()) {
        DebugDisplay::DisplayText("no site is set for the sample download", 1, 1, 0, 1);
        return;
    }
    // Still empty if a tap arrives before Start has run.
    if (path.empty()) path = engine::Files::DataDir();
    url = site + "/animations/" + fileName + fileExtens;
    if (!platform::HttpGet::IsAllowedUrl(url)) {
        DebugDisplay::DisplayText("the site must be an https address: " + site, 1, 0, 0, 1);
        return;
    }
    DebugDisplay::DisplayText("downloading " + fileName + " ...", 1, 1, 1, 1);
    // The worker gets copies, so it reads no member of this component while the main thread goes
    // on using them.
    const std::string u = url;
    const long timeout = timeoutSeconds;
    pending_ = std::async(std::launch::async, [u, timeout] {
        return platform::HttpGet::Fetch(u, platform::HttpGet::kDefaultMaxBytes, timeout);
    });
}

void ReadBytesWWW::Update() {
    if (!Busy() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Finish(pending_.get());
}

void ReadBytesWWW::WaitUntilDone() {
    // get() leaves pending_ without a future, so Busy() is already false while Finish runs.
    if (Busy()) Finish(pending_.get());
}

void ReadBytesWWW::OnDestroy() {
    if (Busy()) pending_.wait();  // the transfer's own timeout bounds this
}

void ReadBytesWWW::Finish(platform::HttpResult result) {
    if (!result.ok) {
        DebugDisplay::DisplayText("sample not downloaded: " + result.error, 1, 0, 0, 1);
        return;
    }
    if (const std::string why = CheckClip(result.body); !why.empty()) {
        DebugDisplay::DisplayText("sample not saved: the download is damaged (" + why + ")", 1, 0, 0, 1);
        return;
    }
    // Into the clips folder, where the browser lists it.
    const std::string folder = path + slash + Constansts::AnimsDir;
    engine::Files::CreateDirectory(folder);
    std::string error;
    if (!engine::Files::WriteAll(folder + slash + fileName + fileExtens, result.body, &error)) {
        DebugDisplay::DisplayText("sample not saved: " + error, 1, 0, 0, 1);
        return;
    }
    if (Panels::AnimFilesCtrlr) Panels::AnimFilesCtrlr->AddBtnForFile(fileName);
    DebugDisplay::DisplayText(fileName + " downloaded", 1, 1, 1, 1);
}

}  // namespace zendra
