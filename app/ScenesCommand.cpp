#include "app/ScenesCommand.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/TerminalText.h"
#include "core/Constansts.h"
#include "core/SceneFile.h"
#include "engine/Files.h"

namespace zendra::app {

namespace {

using json = nlohmann::ordered_json;

struct Listed {
    std::string name;
    std::string file;
    SceneFormat format;
};

// Only names that end in a scene extension are scenes (a writer's "x.sc2.tmp12" is not). When a
// name has both files the .sc2 wins, as the editor opens it.
std::vector<Listed> ListScenes(const std::string& dir) {
    std::vector<Listed> scenes;
    for (const std::string& file : engine::Files::List(dir)) {
        for (const auto& [ext, format] : {std::pair{Constansts::SceneFileExtns02, SceneFormat::sc2},
                                          std::pair{Constansts::SceneFileExtns01, SceneFormat::sc1}}) {
            // The size test comes first: it drops a file named by the extension alone and keeps
            // the subtraction from wrapping below zero.
            if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) continue;
            std::string name = file.substr(0, file.size() - ext.size());
            // The folder's order does not matter: if a.sc1 comes first, a.sc2 replaces its entry;
            // if a.sc2 comes first, a.sc1 is ignored.
            auto same = std::find_if(scenes.begin(), scenes.end(), [&](const Listed& l) { return l.name == name; });
            if (same == scenes.end())
                scenes.push_back({name, file, format});
            else if (format == SceneFormat::sc2)
                *same = {name, file, format};
        }
    }
    std::sort(scenes.begin(), scenes.end(), [](const Listed& a, const Listed& b) { return a.name < b.name; });
    return scenes;
}

// Clips follow the queue's order, so a clip queued twice is listed twice.
json Describe(const SceneData& s) {
    json chars = json::array();
    for (const SceneCharRecord& c : s.characters) {
        json clips = json::array();
        for (const SceneEntryRecord& e : c.queue) clips.push_back(e.clipName);
        chars.push_back({{"type", c.persType}, {"clips", clips}});
    }
    return {{"land", s.landName}, {"characters", chars}};
}

}  // namespace

int RunScenes(bool asJson, std::ostream& out, std::ostream& err) {
    const std::string dir = engine::Files::Join(engine::Files::DataDir(), Constansts::ScenesDir);
    if (engine::Files::Exists(dir) && !engine::Files::IsDirectory(dir)) {
        err << "zendra scenes: " << engine::ForTerminal(dir) << " is not a folder\n";
        return 2;  // the data folder is damaged: bad input, as for render
    }
    json all = json::array();
    for (const Listed& l : ListScenes(dir)) {
        const std::string path = engine::Files::Join(dir, l.file);
        // Only what `render --scene` takes is listed: a name with control bytes (or too long) is
        // no scene name, whatever its file holds.
        if (!engine::Files::IsPlainName(l.name)) {
            const std::string why = "the name is no plain scene name (control bytes, or longer than 64 bytes)";
            err << "zendra scenes: " << engine::ForTerminal(path) << ": " << why << '\n';
            all.push_back({{"name", l.name}, {"file", path}, {"error", why}});
            continue;
        }
        std::optional<std::vector<uint8_t>> bytes = engine::Files::ReadAll(path);
        SceneReadResult read;
        if (bytes)
            read = ParseSceneFile(*bytes, l.format);
        else
            read.error = "cannot be read";
        json entry = {{"name", l.name}, {"file", path}};
        if (read.data) {
            entry.update(Describe(*read.data));
            if (!asJson) out << engine::ForTerminal(l.name) << '\n';
        } else {
            entry["error"] = read.error;
            err << "zendra scenes: " << engine::ForTerminal(path) << ": " << engine::ForTerminal(read.error) << '\n';
        }
        all.push_back(std::move(entry));
    }
    // dump() escapes control bytes itself; replacing invalid UTF-8 keeps odd file names printable.
    if (asJson) out << all.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
    return 0;
}

}  // namespace zendra::app
