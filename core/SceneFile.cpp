/*
 * Turns the bytes of a scene file into a SceneData and back. ParseSceneFile takes the header, then
 * each character through ReadCharacter and ReadEntry, then the camera block, all from one
 * BinaryReader that moves forward only, so the order of the reads is the file layout itself.
 * Trouble in the header or in a character ends the parse without data, while surplus records are
 * read and dropped and bad counts are clamped, both with a tally. WriteSceneFile emits the same
 * order with every field present, and RepairScenePath lengthens path lists that are too short for
 * their queue.
 */
#include "core/SceneFile.h"

#include <cassert>

#include "engine/BinaryIO.h"

namespace zendra {

namespace {

// Names are short; a longer count is damage, and the cap keeps the reader from trusting it.
constexpr uint32_t MaxNameBytes = 1024;

// Stops at the first short read, so `v` may be partly filled when this returns false.
bool ReadVec3(engine::BinaryReader& r, engine::Vec3& v) {
    return r.ReadFloat(v.x) && r.ReadFloat(v.y) && r.ReadFloat(v.z);
}

void WriteVec3(engine::BinaryWriter& w, const engine::Vec3& v) {
    w.WriteFloat(v.x);
    w.WriteFloat(v.y);
    w.WriteFloat(v.z);
}

// Brings v into 1 to `most` and adds one to `clamped` if it had to change. With most = 7, 0
// becomes 1 and 200 becomes 7, while 7 passes uncounted.
uint8_t ClampCount(uint8_t v, int most, int& clamped) {
    if (v >= 1 && v <= most) return v;
    ++clamped;
    return static_cast<uint8_t>(v < 1 ? 1 : most);
}

bool ReadEntry(engine::BinaryReader& r, SceneEntryRecord& e, int& clamped) {
    if (!r.ReadString(e.clipName, MaxNameBytes) || !r.ReadByte(e.cycles) || !r.ReadByte(e.inbetweens) ||
        !r.ReadBool(e.onPath))
        return false;
    // Playback and recording run cycles x in-betweens steps per key frame: a count outside the
    // editor's bounds would make a movie of unbounded length.
    e.cycles = ClampCount(e.cycles, Constansts::MaxCyclesCount, clamped);
    e.inbetweens = ClampCount(e.inbetweens, Constansts::MaxInbetwCount, clamped);
    // The path id byte exists only for an entry on a path. Reading it for the others would shift
    // every later field by one byte.
    return !e.onPath || r.ReadByte(e.pathId);
}

// Reads one character record; `error` names the field that ran past the end.
bool ReadCharacter(engine::BinaryReader& r, const SceneData& s, SceneCharRecord& c, int& droppedEntries,
                   int& clamped, std::string& error) {
    // ParseSceneFile appends the character's number to this text, giving for example "ends inside
    // a queue (character 2 of 5)".
    auto fail = [&](const char* what) {
        error = std::string("ends inside ") + what;
        return false;
    };
    if (!r.ReadByte(c.persType) || !r.ReadByte(c.skinIndex) || !r.ReadBool(c.userSkin)) return fail("a character");
    // The scene says which optional fields its characters carry. An absent field takes no bytes in
    // the file and keeps the record's initial value.
    if (s.HasLimbShape() && !r.ReadByte(c.limbShape)) return fail("a character");
    if (!r.ReadByte(c.rightProp)) return fail("a character");
    if (s.HasLeftProp() && !r.ReadByte(c.leftProp)) return fail("a character");
    if (s.HasPropScales() && (!r.ReadByte(c.rightPropScale) || !r.ReadByte(c.leftPropScale)))
        return fail("a character");
    if (s.HasPropOffsets() && (!r.ReadByte(c.rightPropOffset) || !r.ReadByte(c.leftPropOffset)))
        return fail("a character");
    if (s.HasHat() && (!r.ReadByte(c.hat) || !r.ReadFloat(c.hatScale) || !r.ReadFloat(c.hatHeight)))
        return fail("a character");

    uint8_t q = 0;
    if (!r.ReadByte(q)) return fail("a queue");
    for (int k = 0; k < q; ++k) {
        SceneEntryRecord e;
        if (!ReadEntry(r, e, clamped)) return fail("a queue entry");
        // Entries past the limit are still read in full, because the path data behind them can
        // only be reached by passing over their bytes.
        if (k < Constansts::MaxAnimsInList)
            c.queue.push_back(std::move(e));
        else
            ++droppedEntries;
    }

    uint8_t p = 0;
    if (!r.ReadByte(p)) return fail("a path");
    // A node is three floats, 12 bytes, so 10 nodes need 120 bytes left. With that known in
    // advance, the results of the reads below need no test; the turns are handled the same way at
    // 4 bytes each.
    if (r.Remaining() < size_t{p} * 12) return fail("the path nodes");
    c.pathNodes.resize(p);
    for (auto& node : c.pathNodes) ReadVec3(r, node);

    uint8_t t = 0;
    if (!r.ReadByte(t)) return fail("a path");
    if (r.Remaining() < size_t{t} * 4) return fail("the path turns");
    c.pathTurns.resize(t);
    for (float& turn : c.pathTurns) r.ReadFloat(turn);
    return r.Ok();
}

constexpr char kCameraTag[] = "ZCAM";
constexpr uint8_t kCameraBlockVersion = 1;
// One key in the order WriteCameraBlock emits it: frame, position, target, roll, field of view,
// ease, Bézier handles, cut and follow, 55 bytes in all. It must change together with the key
// layout, because the size check before the read loop depends on it.
constexpr size_t kCameraKeyBytes = 4 + 12 + 12 + 4 + 4 + 1 + 16 + 1 + 1;

// The camera block after the characters; false with `error` when it is damaged.
bool ReadCameraBlock(engine::BinaryReader& r, std::vector<CameraKey>& keys, std::string& error) {
    uint8_t tag[4] = {};
    if (!r.ReadBytes(tag) || std::string_view(reinterpret_cast<const char*>(tag), 4) != kCameraTag) {
        error = "unknown data after the characters";
        return false;
    }
    uint8_t version = 0;
    uint16_t count = 0;
    if (!r.ReadByte(version) || !r.ReadUInt16(count)) {
        error = "the camera block ends inside its header";
        return false;
    }
    if (version != kCameraBlockVersion) {
        error = "camera block version " + std::to_string(version) + " is not known";
        return false;
    }
    if (count > kMaxCameraKeys) {
        error = std::to_string(count) + " camera keys are more than " + std::to_string(kMaxCameraKeys);
        return false;
    }
    // Two keys need 110 bytes. Once the whole run of keys is known to be there, the loop can
    // ignore the result of each read.
    if (r.Remaining() < count * kCameraKeyBytes) {
        error = "the camera block ends inside its " + std::to_string(count) + " keys";
        return false;
    }
    // Keys gather in a local list that is moved to the caller only after the last check, so a
    // damaged block leaves `keys` as it was.
    std::vector<CameraKey> read(count);
    for (size_t i = 0; i < read.size(); ++i) {
        CameraKey& k = read[i];
        uint32_t frame = 0;
        uint8_t follow = 0;
        r.ReadUInt32(frame);
        ReadVec3(r, k.pose.position);
        ReadVec3(r, k.pose.target);
        r.ReadFloat(k.pose.roll);
        r.ReadFloat(k.pose.fieldOfView);
        r.ReadByte(k.ease);
        for (float& h : k.bezier) r.ReadFloat(h);
        r.ReadBool(k.cut);
        r.ReadByte(follow);
        // Compared while still unsigned: cast to int first, 4294967295 would become -1 and pass an
        // upper limit.
        if (frame > static_cast<uint32_t>(kMaxCameraFrame)) {
            error = "camera key " + std::to_string(i + 1) + " of " + std::to_string(count) + ": frame " +
                    std::to_string(frame) + " is beyond any movie";
            return false;
        }
        k.frame = static_cast<int>(frame);
        // Zero is taken by "follows nobody", so indices are stored one higher: a 3 in the file is
        // character index 2.
        if (follow > 0) k.follow = static_cast<uint8_t>(follow - 1);
    }
    // The block has to be the last thing in the file. Leftover bytes reject the keys even though
    // all of them were read.
    if (r.Remaining() > 0) {
        error = "unknown data after the camera keys";
        return false;
    }
    error = CheckCameraKeys(read);
    if (!error.empty()) return false;
    keys = std::move(read);
    return true;
}

void WriteCameraBlock(engine::BinaryWriter& w, const std::vector<CameraKey>& keys) {
    assert(keys.size() <= kMaxCameraKeys && "WriteCameraBlock: too many keys");
    w.WriteChars(kCameraTag);
    w.WriteByte(kCameraBlockVersion);
    w.WriteUInt16(static_cast<uint16_t>(keys.size()));
    for (const CameraKey& k : keys) {
        w.WriteUInt32(static_cast<uint32_t>(k.frame));
        WriteVec3(w, k.pose.position);
        WriteVec3(w, k.pose.target);
        w.WriteFloat(k.pose.roll);
        w.WriteFloat(k.pose.fieldOfView);
        w.WriteByte(k.ease);
        for (float h : k.bezier) w.WriteFloat(h);
        w.WriteBool(k.cut);
        w.WriteByte(k.follow ? static_cast<uint8_t>(*k.follow + 1) : 0);
    }
}

}  // namespace

int SceneCharRecord::OnPathCount() const {
    int m = 0;
    for (const auto& e : queue) m += e.onPath ? 1 : 0;
    return m;
}

// `data` is set only at the very end, so an early return leaves it empty beside a filled `error`.
// The tallies go straight into the result and may be non-zero even then.
SceneReadResult ParseSceneFile(std::span<const uint8_t> bytes, SceneFormat format) {
    SceneReadResult result;
    SceneData s;
    s.format = format;
    engine::BinaryReader r(bytes);

    // Format and version have to be in `s` before the first character, since ReadCharacter asks
    // `s` which fields to expect.
    if (format == SceneFormat::sc2) {
        uint8_t reserved = 0;
        if (!r.ReadByte(s.version) || !r.ReadByte(reserved)) {
            result.error = "ends inside the header";
            return result;
        }
    } else {
        s.version = 0;
    }
    uint8_t n = 0;
    if (!r.ReadString(s.landName, MaxNameBytes) || !r.ReadByte(s.freePropObject) || !ReadVec3(r, s.freePropPosition) ||
        !r.ReadFloat(s.freePropTurn) || !r.ReadByte(n)) {
        result.error = "ends inside the header";
        return result;
    }

    for (int i = 0; i < n; ++i) {
        SceneCharRecord c;
        if (!ReadCharacter(r, s, c, result.droppedEntries, result.clampedCounts, result.error)) {
            result.error += " (character " + std::to_string(i + 1) + " of " + std::to_string(n) + ")";
            return result;
        }
        if (i < Constansts::MaxCharsCount)
            s.characters.push_back(std::move(c));
        else
            ++result.droppedCharacters;
    }
    // Legacy files predate the camera; what may follow their characters was never read.
    if (format == SceneFormat::sc2 && !r.AtEnd() && !ReadCameraBlock(r, s.cameraKeys, result.cameraError)) s.cameraKeys.clear();
    result.data = std::move(s);
    return result;
}

std::vector<uint8_t> WriteSceneFile(const SceneData& s) {
    engine::BinaryWriter w;
    // The version is fixed at 4, so every field below is written without asking s.version. A scene
    // read from an older file gets its records' initial values for the fields that file lacked.
    w.WriteByte(4);
    w.WriteByte(0);
    w.WriteString(s.landName);
    w.WriteByte(s.freePropObject);
    WriteVec3(w, s.freePropPosition);
    w.WriteFloat(s.freePropTurn);
    // Counts are single bytes; the roster and queue limits keep them far below 256.
    w.WriteByte(static_cast<uint8_t>(s.characters.size()));
    for (const auto& c : s.characters) {
        assert(c.queue.size() < 256 && c.pathNodes.size() < 256 && c.pathTurns.size() < 256 &&
               "WriteSceneFile: counts are single bytes");
        w.WriteByte(c.persType);
        w.WriteByte(c.skinIndex);
        w.WriteBool(c.userSkin);
        w.WriteByte(c.limbShape);
        w.WriteByte(c.rightProp);
        w.WriteByte(c.leftProp);
        w.WriteByte(c.rightPropScale);
        w.WriteByte(c.leftPropScale);
        w.WriteByte(c.rightPropOffset);
        w.WriteByte(c.leftPropOffset);
        w.WriteByte(c.hat);
        w.WriteFloat(c.hatScale);
        w.WriteFloat(c.hatHeight);
        w.WriteByte(static_cast<uint8_t>(c.queue.size()));
        for (const auto& e : c.queue) {
            w.WriteString(e.clipName);
            w.WriteByte(e.cycles);
            w.WriteByte(e.inbetweens);
            w.WriteBool(e.onPath);
            if (e.onPath) w.WriteByte(e.pathId);
        }
        w.WriteByte(static_cast<uint8_t>(c.pathNodes.size()));
        for (const auto& node : c.pathNodes) WriteVec3(w, node);
        w.WriteByte(static_cast<uint8_t>(c.pathTurns.size()));
        for (float turn : c.pathTurns) w.WriteFloat(turn);
    }
    // Without keys no block is written, and the reader takes a file that ends after its last
    // character as one without a camera.
    if (!s.cameraKeys.empty()) WriteCameraBlock(w, s.cameraKeys);
    return std::move(w.bytes);
}

bool RepairScenePath(SceneCharRecord& c, const engine::Vec3& standPos) {
    bool repaired = false;
    if (c.queue.empty()) return false;
    // Three entries on path need 1 + 2 * 3 = 7 nodes; if 4 are present, three are added at
    // standPos. Existing nodes keep their places, and a list that is too long is not cut.
    const size_t nodesNeeded = 1 + 2 * static_cast<size_t>(c.OnPathCount());
    if (c.pathNodes.size() < nodesNeeded) {
        c.pathNodes.resize(nodesNeeded, standPos);
        repaired = true;
    }
    // Turns go by queue entry, on path or not, hence the whole queue size and not OnPathCount().
    if (c.pathTurns.size() < c.queue.size()) {
        c.pathTurns.resize(c.queue.size(), 0.0f);
        repaired = true;
    }
    return repaired;
}

}  // namespace zendra
