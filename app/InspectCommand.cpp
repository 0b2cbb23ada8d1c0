/*
 * Reads one file whole and prints its contents as JSON, picking the reader by the ending of the
 * path. RunInspect first rules out paths that are missing, folders or not regular files, then
 * hands the bytes to one of the Inspect functions, which either fill a JSON document and return
 * true or fill an error text and return false. Scenes take a separate way: their JSON arrives as
 * finished text and is written at once, before the shared output at the end. Each failure ends as
 * one line on the error stream and exit code 2.
 */
#include "app/InspectCommand.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

#include "animation/ClipFile.h"
#include "animation/Easing.h"
#include "engine/TerminalText.h"
#include "core/SceneFile.h"
#include "engine/BinaryIO.h"
#include "engine/Files.h"
#include "lands/ChunkFile.h"
#include "rig/TrsFile.h"

namespace zendra {
namespace {

// Keys keep the order they are written in ("kind" first).
using json = nlohmann::ordered_json;

// Floats print in their shortest form (0.1, not 0.10000000149011612; 2, not 2.0).
json Num(float v) {
    // JSON has no way to write NaN or infinity, so both become null.
    if (!std::isfinite(v)) return nullptr;
    // Whole values leave as integers, which is what drops the ".0". The bound keeps the cast far
    // inside int64_t; a larger whole value takes the path below. -0.0 also passes here and prints
    // as 0.
    if (v == std::trunc(v) && std::fabs(v) < 1e9f) return static_cast<int64_t>(v);
    // to_chars finds the fewest digits that read back as the same float, and strtod turns those
    // digits into the nearest double. Storing the float directly would widen it and show its
    // rounding error. to_chars writes no terminating zero, so the string is built from the range.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}

json Vec(const engine::Vec3& v) { return json::array({Num(v.x), Num(v.y), Num(v.z)}); }

// The length was checked before, so every read succeeds.
engine::Vec3 ReadVec(engine::BinaryReader& r) {
    // Each read moves the reader on, so the order x, y, z is the order in the file.
    engine::Vec3 v(0.0f);
    r.ReadFloat(v.x);
    r.ReadFloat(v.y);
    r.ReadFloat(v.z);
    return v;
}

std::string Ending(const std::string& path) {
    // "a/Walk.SC2" gives ".sc2". In "v1.2/walk" the last dot comes before the last slash, so it
    // belongs to a folder name and the result is empty.
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string e = path.substr(dot);
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // cast to unsigned char first.
    for (auto& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// Clip frames exactly as stored: Euler degrees per bone, then the spine position; for a current
// clip each key's timing as well (the defaults for a version 0 file).
bool InspectClip(const std::vector<uint8_t>& bytes, bool legacy, json& out, std::string& error) {
    const size_t header = legacy ? ClipFileLayout::A01Header : ClipFileLayout::A03Header;
    const size_t frameBytes = legacy ? ClipFileLayout::A01Frame : ClipFileLayout::A03Frame;
    const int bones = legacy ? Constansts::LegacyBonesCount : Constansts::BonesCount;
    if (bytes.size() < header) {
        error = "shorter than the clip header (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    // Both values are single bytes, so neither can pass 255. The header check has to come before
    // these reads.
    int version = bytes[0], count = bytes[1];
    if (!legacy && version > ClipFileLayout::TimedVersion) {
        error = "is of clip version " + std::to_string(version) + ", newer than this program reads (up to " +
                std::to_string(ClipFileLayout::TimedVersion) + ")";
        return false;
    }
    if (count > Constansts::MaxFrames) {
        error = "announces " + std::to_string(count) + " frames, more than " + std::to_string(Constansts::MaxFrames);
        return false;
    }
    // Only too few bytes are refused; bytes beyond the needed length are ignored.
    size_t need = header + frameBytes * static_cast<size_t>(count);
    if (bytes.size() < need) {
        // The header check keeps the subtraction from wrapping. The division rounds down, so data
        // for two and a half of four frames reads "ends after 2 of its 4 frames".
        error = "ends after " + std::to_string((bytes.size() - header) / frameBytes) + " of its " +
                std::to_string(count) + " frames";
        return false;
    }
    // The timing block follows the last frame and holds one record for each key, so its check
    // starts from the length the frames need.
    const bool timed = !legacy && version == ClipFileLayout::TimedVersion;
    if (timed && bytes.size() < need + ClipFileLayout::A03Timing * static_cast<size_t>(count)) {
        error = "ends inside the timing of its " + std::to_string(count) + " keys";
        return false;
    }
    // Only the timings are taken from the parsed clip; rotations and positions are read from the
    // raw bytes below.
    ClipFrames parsed;
    if (!legacy) ParseA03(bytes, parsed);
    engine::BinaryReader r(std::span<const uint8_t>(bytes).subspan(header));
    json frames = json::array();
    for (int f = 0; f < count; ++f) {
        json rots = json::array();
        for (int b = 0; b < bones; ++b) {
            // All rotations must be consumed before the position is read, since the reader only
            // moves forward.
            rots.push_back(Vec(ReadVec(r)));
        }
        json frame = {{"rotations", rots}, {"position", Vec(ReadVec(r))}};
        if (!legacy) {
            // A frame without a parsed timing gets the defaults instead of reading past the end of
            // the list.
            const KeyTiming t = static_cast<size_t>(f) < parsed.timings.size() ? parsed.timings[static_cast<size_t>(f)]
                                                                              : KeyTiming{};
            frame["easing"] = std::string(EaseName(t.ease));
            frame["duration"] = Num(t.duration);
            if (t.ease == EaseKind::Bezier)
                frame["bezier"] = json::array({Num(t.bezier[0]), Num(t.bezier[1]), Num(t.bezier[2]), Num(t.bezier[3])});
        }
        frames.push_back(frame);
    }
    out = {{"kind", "clip"}, {"format", legacy ? "a01" : "a03"}, {"version", version}, {"frames", frames}};
    return true;
}

bool InspectLand(const std::vector<uint8_t>& bytes, json& out, std::string& error) {
    auto result = ParseChunkFile(bytes);
    if (!result.data) {
        error = result.error;
        return false;
    }
    // The map sorts by number and the JSON object keeps insertion order, so brick 2 is listed
    // before brick 10. Cells 0, 3, 3, 1 give {"1": 1, "3": 2}; code 0 is not counted.
    std::map<int, int> counts;
    for (uint8_t code : result.data->map)
        if (code != 0) ++counts[code];
    json bricks = json::object();
    for (auto& [code, n] : counts) bricks[std::to_string(code)] = n;
    out = {{"kind", "land"}, {"width", result.data->width}, {"height", result.data->height}, {"bricks", bricks}};
    return true;
}

bool InspectRig(const std::vector<uint8_t>& bytes, json& out, std::string& error) {
    // The game reads the bone records alone, but a setup is written whole: any other length is a
    // file cut short or grown, which inspect is there to show.
    if (bytes.size() != kTrsFileBytes && bytes.size() != kTrsBonesBytes) {
        error = "damaged rig setup: " + std::to_string(bytes.size()) + " bytes, a setup has " +
                std::to_string(kTrsFileBytes) + " (" + std::to_string(kTrsBonesBytes) + " without its foot points)";
        return false;
    }
    // The length has already been accepted, yet the reader may still refuse the content.
    auto bones = ReadTrsBones(bytes);
    if (!bones) {
        error = "not a rig setup: " + std::to_string(bytes.size()) + " bytes, " + std::to_string(kTrsBonesBytes) +
                " needed with finite values";
        return false;
    }
    json positions = json::array();
    for (auto& p : *bones) positions.push_back(Vec(p));
    // Foot points are appended to the same array after the bones; a file without them just gives a
    // shorter list.
    if (auto feet = ReadTrsFeet(bytes))
        for (auto& p : *feet) positions.push_back(Vec(p));
    out = {{"kind", "rig"}, {"positions", positions}};
    return true;
}

}  // namespace

int RunInspect(const std::string& path, std::ostream& out, std::ostream& err, bool pretty) {
    std::string ending = Ending(path);
    // Used in messages only; the file itself is opened by the unchanged path.
    const std::string shown = engine::ForTerminal(path);
    std::error_code ec;
    // The error_code overload does not throw, and it follows links, so a link to a folder counts
    // as a folder.
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        err << shown << ": no such file\n";
        return 2;
    }
    if (std::filesystem::is_directory(status)) {
        err << shown << ": is a folder, not a file\n";
        return 2;
    }
    // This comes before the read because opening a pipe can block until something writes to it.
    if (!std::filesystem::is_regular_file(status)) {
        err << shown << ": not a regular file (a pipe, socket or device)\n";
        return 2;
    }
    constexpr size_t kMaxBytes = 64u << 20;
    auto bytes = engine::Files::ReadAll(path, kMaxBytes);
    if (!bytes) {
        err << shown << ": cannot be read: "
            << (engine::Files::Size(path) > static_cast<int64_t>(kMaxBytes) ? "larger than 64 MiB" : std::strerror(errno))
            << "\n";
        return 2;
    }
    // An indent of -1 makes dump write everything on one line.
    const int indent = pretty ? 2 : -1;
    json doc;
    std::string error;
    bool ok = false;
    if (ending == Constansts::AnimFileExtns02 || ending == Constansts::AnimFileExtns01) {
        ok = InspectClip(*bytes, ending == Constansts::AnimFileExtns01, doc, error);
    } else if (ending == Constansts::SceneFileExtns02 || ending == Constansts::SceneFileExtns01) {
        auto result = ParseSceneFile(*bytes, ending == Constansts::SceneFileExtns01 ? SceneFormat::sc1 : SceneFormat::sc2);
        if (result.data) {
            const std::string text = SceneDataToJson(
                *result.data, [](uint8_t e) { return std::string(EaseName(static_cast<EaseKind>(e))); });
            // The text is parsed again only to indent it; the ordered type keeps its keys in
            // place. The replace handler swaps invalid UTF-8 for U+FFFD where dump would otherwise
            // throw.
            out << (pretty ? json::parse(text).dump(indent, ' ', false, json::error_handler_t::replace) : text) << "\n";
            // The rest of the scene is shown; the damage is said and the exit is not a success.
            if (!result.cameraError.empty()) {
                err << shown << ": " << result.cameraError << "\n";
                return 2;
            }
            return 0;
        }
        // ok is still false here, so this error is reported by the shared check below.
        error = result.error;
    } else if (ending == Constansts::ChunksExtns) {
        ok = InspectLand(*bytes, doc, error);
    } else if (ending == ".trs" || ending == ".bytes") {
        ok = InspectRig(*bytes, doc, error);
    } else {
        error = "unknown kind of file (expected .a03, .a01, .sc2, .sc1, .chn or .trs)";
    }
    if (!ok) {
        err << shown << ": " << error << "\n";
        return 2;
    }
    // Names inside the JSON are escaped by the JSON itself (\u001b), so they cannot reach a terminal raw.
    out << doc.dump(indent, ' ', false, json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace zendra
