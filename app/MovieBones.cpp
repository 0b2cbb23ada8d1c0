/*
 * Plays the open scene's movie step by step and records, at chosen frames, the world positions of
 * the active characters' bones and, if asked, the camera. ParseMovieFrames leaves "last" as a
 * marker because the movie's length is known only once WriteMovieBones has started it. The JSON is
 * built in memory and written at the very end, so a refused frame leaves the output stream
 * untouched.
 */
#include "app/MovieBones.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "animation/AnimsController.h"
#include "app/FrameSequence.h"
#include "capture/GltfExport.h"
#include "capture/MovieCamera.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace zendra::app {

bool ParseMovieFrames(const std::string& text, std::vector<int>& frames, std::string& error) {
    frames.clear();
    size_t at = 0;
    // The test is <= so that an empty text or a trailing comma still yields an empty item, which
    // is refused: "3," gives "3" and then "". After the last item, at is size + 1 and the loop
    // ends.
    while (at <= text.size()) {
        size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        const std::string item = text.substr(at, comma - at);
        // Six digits at most keep stoi within the range of int.
        const bool digits = !item.empty() && item.size() <= 6 &&
                            std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (item == "last") {
            frames.push_back(kLastMovieFrame);
        } else if (digits) {
            frames.push_back(std::stoi(item));
        } else {
            error = "frames must be numbers from 0 or \"last\", separated by commas (got \"" + text + "\")";
            return false;
        }
        at = comma + 1;
    }
    return true;
}

bool WriteMovieBones(const std::vector<int>& asked, engine::Camera* camera, std::ostream& out,
                     std::string& error) {
    std::vector<AnimsController*> characters;
    for (int i = 0; i < SM::ValidCharsCount && i < SM::CharactersCount(); ++i) {
        AnimsController* c = SM::AnimsControllers[static_cast<size_t>(i)];
        if (c && c->gameObject()->activeInHierarchy()) characters.push_back(c);
    }
    // Both objects live until the function returns, by an error path too.
    MovieLook look(nullptr);
    MovieCamera filming(camera);
    const int total = StartMovie();
    std::vector<int> frames;
    for (int f : asked) {
        // In a movie of 300 frames "last" becomes 299; in an empty one it becomes -1 and is
        // refused below.
        const int frame = f == kLastMovieFrame ? total - 1 : f;
        if (frame < 0 || frame >= total) {
            const std::string name = f == kLastMovieFrame ? std::string("last") : std::to_string(f);
            error = total <= 0 ? "the movie has no frames"
                               : "frame " + name + " is not in the movie, which has " + std::to_string(total) +
                                     " frames (0 to " + std::to_string(total - 1) + ")";
            return false;
        }
        frames.push_back(frame);
    }
    // The loop below moves forward once and compares only with frames[next], so a repeated or
    // unsorted entry would never be matched and the loop would not end. 15, 0, 15 becomes 0, 15.
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());

    nlohmann::json doc = {{"scene", SM::SceneName}, {"frames", total}, {"fps", capture::kGltfFramesPerSecond}};
    nlohmann::json chars = nlohmann::json::array();
    // Numbers count the active characters collected above, so they can differ from the slots in
    // SM.
    for (size_t n = 0; n < characters.size(); ++n) {
        nlohmann::json names = nlohmann::json::array();
        for (engine::Transform* bone : characters[n]->bones) names.push_back(bone ? bone->gameObject()->name : "");
        chars.push_back({{"name", "character_" + std::to_string(n + 1)}, {"bones", names}, {"at", nlohmann::json::array()}});
    }
    nlohmann::json cameras = nlohmann::json::array();
    // Movie frame k is the picture after k + 1 steps.
    size_t next = 0;
    for (int k = 0; next < frames.size(); ++k) {
        // Frames nobody asked for are stepped too, since the movie is played through from its
        // start.
        StepMovie(k + 1, &filming, false);
        if (k != frames[next]) continue;
        for (size_t n = 0; n < characters.size(); ++n) {
            nlohmann::json positions = nlohmann::json::array();
            for (engine::Transform* bone : characters[n]->bones) {
                // A missing bone gives the origin, just as it gives an empty name above, so both
                // lists keep the same indices.
                const engine::Vec3 p = capture::GltfPosition(bone ? bone->position() : engine::Vec3(0.0f));
                positions.push_back({p.x, p.y, p.z});
            }
            chars[n]["at"].push_back({{"frame", k},
                                      {"time", static_cast<float>(k) / capture::kGltfFramesPerSecond},
                                      {"positions", positions}});
        }
        if (camera) {
            const engine::Transform& t = *camera->transform();
            const engine::Vec3 p = capture::GltfPosition(t.position());
            // glTF requires unit quaternions, in the order x, y, z, w used below.
            const engine::Quat q = capture::GltfRotation(glm::normalize(t.rotation()));
            // Mirroring z turns our camera, which looks down +z, into one that looks down -z.
            nlohmann::json cam = {{"frame", k},
                                  {"translation", {p.x, p.y, p.z}},
                                  {"rotation", {q.x, q.y, q.z, q.w}},
                                  {"znear", camera->nearClipPlane},
                                  {"zfar", camera->farClipPlane}};
            // The presence of ymag or yfov tells a reader which projection applies. The field of
            // view goes from degrees to radians: 60 becomes about 1.047.
            if (camera->orthographic)
                cam["ymag"] = camera->orthographicSize;
            else
                cam["yfov"] = camera->fieldOfView * 3.14159265358979 / 180.0;
            cameras.push_back(std::move(cam));
        }
        ++next;
    }
    doc["characters"] = chars;
    if (camera) doc["cameras"] = cameras;
    out << doc.dump() << "\n";
    return true;
}

}  // namespace zendra::app
