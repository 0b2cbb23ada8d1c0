/*
 * Turns a scene record into one line of JSON text, reading the record and changing nothing in it.
 * The scene's own fields come first, then one object per character with its queue and path, then
 * the camera keys if there are any. The Has* helpers of the record decide which optional fields
 * appear, and the Unpacked* helpers turn stored bytes into the applied values. Floats pass through
 * one number formatter, alone or three at a time as vectors, so they follow the same rounding and
 * null rules.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <nlohmann/json.hpp>

#include "core/SceneData.h"

namespace zendra {

namespace {

// The shortest decimal that reads back as the same float, so 0.6f prints as 0.6 and not as its
// double expansion; whole values print as integers.
nlohmann::ordered_json Num(float f) {
    // JSON has no NaN or infinity, so such a value becomes null.
    if (!std::isfinite(f)) return nullptr;
    if (f == 0.0f) return 0;
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart, so the loop ends with a
    // text that reads back exactly. For 25 one digit gives 2e+01, which is 20, and two digits give
    // 25.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    // Parsed as a double from the short text, not widened from f, or 0.6f would bring its long
    // expansion back.
    const double d = std::strtod(buf, nullptr);
    // The bound is tested first and keeps the cast within int64_t; larger whole values stay
    // doubles.
    if (std::fabs(d) < 1e15 && d == std::floor(d)) return static_cast<int64_t>(d);
    return d;
}

nlohmann::ordered_json Vec(const engine::Vec3& v) { return nlohmann::ordered_json::array({Num(v.x), Num(v.y), Num(v.z)}); }

}  // namespace

std::string SceneDataToJson(const SceneData& s, const std::function<std::string(uint8_t)>& easeName) {
    using nlohmann::ordered_json;
    // The ordered type keeps insertion order, so the order of the assignments below is the order
    // of the output.
    ordered_json j;
    j["kind"] = "scene";
    j["format"] = s.format == SceneFormat::sc2 ? "sc2" : "sc1";
    if (s.format == SceneFormat::sc2) j["version"] = s.version;
    j["land"] = s.landName;
    j["freeProp"] = {{"object", s.freePropObject}, {"position", Vec(s.freePropPosition)}, {"turn", Num(s.freePropTurn)}};
    ordered_json chars = ordered_json::array();
    for (const auto& c : s.characters) {
        ordered_json o;
        o["type"] = c.persType;
        o["skin"] = c.skinIndex;
        o["userSkin"] = c.userSkin;
        if (s.HasLimbShape()) o["limbShape"] = Num(c.UnpackedLimbShape());
        o["rightProp"] = c.rightProp;
        if (s.HasLeftProp()) o["leftProp"] = c.leftProp;
        if (s.HasPropScales()) {
            o["rightPropScale"] = Num(c.UnpackedRightPropScale());
            o["leftPropScale"] = Num(c.UnpackedLeftPropScale());
        }
        // These come out zero or negative, because unpacking negates the stored magnitude.
        if (s.HasPropOffsets()) {
            o["rightPropOffset"] = Num(c.UnpackedRightPropOffset());
            o["leftPropOffset"] = Num(c.UnpackedLeftPropOffset());
        }
        if (s.HasHat()) {
            o["hat"] = c.hat;
            o["hatScale"] = Num(c.hatScale);
            o["hatHeight"] = Num(c.hatHeight);
        }
        ordered_json queue = ordered_json::array();
        for (const auto& e : c.queue) {
            // pathId is written even when onPath is false, so read it together with that flag.
            queue.push_back({{"clip", e.clipName},
                             {"cycles", e.cycles},
                             {"inbetweens", e.inbetweens},
                             {"onPath", e.onPath},
                             {"pathId", e.pathId}});
        }
        o["queue"] = std::move(queue);
        ordered_json nodes = ordered_json::array();
        for (const auto& n : c.pathNodes) nodes.push_back(Vec(n));
        o["pathNodes"] = std::move(nodes);
        ordered_json turns = ordered_json::array();
        for (float t : c.pathTurns) turns.push_back(Num(t));
        o["pathTurns"] = std::move(turns);
        chars.push_back(std::move(o));
    }
    j["characters"] = std::move(chars);
    // Only a scene that has a camera says so: the output of the others stays as it was.
    if (!s.cameraKeys.empty()) {
        ordered_json keys = ordered_json::array();
        for (const CameraKey& k : s.cameraKeys) {
            ordered_json o;
            o["frame"] = k.frame;
            o["position"] = Vec(k.pose.position);
            o["target"] = Vec(k.pose.target);
            o["roll"] = Num(k.pose.roll);
            o["fieldOfView"] = Num(k.pose.fieldOfView);
            // An empty std::function tests false, and the ease is then a number instead of a
            // string.
            if (easeName)
                o["ease"] = easeName(k.ease);
            else
                o["ease"] = k.ease;
            if (k.ease == kCameraBezierEase)
                o["bezier"] = ordered_json::array({Num(k.bezier[0]), Num(k.bezier[1]), Num(k.bezier[2]), Num(k.bezier[3])});
            o["cut"] = k.cut;
            // The stored index counts from 0, so 0 is shown as 1; a key that follows nobody still
            // has the field, as null.
            if (k.follow)
                o["follow"] = *k.follow + 1;
            else
                o["follow"] = nullptr;
            keys.push_back(std::move(o));
        }
        j["camera"] = std::move(keys);
    }
    // Clip and land names come from the file and may hold any bytes: replace what is not UTF-8.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zendra
