/*
 * Walks the nested RIFF lists of a movie and gathers its sizes, rates and frame positions while
 * reading just headers, so the cost in memory stays small however long the movie is.
 * ReadAviMovieFile wraps a disk file in a ReadAtFn and passes it to ReadAviMovie, where one Walker
 * serves all list levels through nested lambdas that fill a shared result. Failures at any depth
 * unwind as false, with the reason left in the caller's `error`. The gathered facts are
 * cross-checked before anything is returned.
 */
#include "capture/AviMovieReader.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace capture {

namespace {

// Assembled byte by byte, so the little-endian value comes out right on any host and at any
// alignment; the casts come before the shifts to keep a high top byte out of the sign bit.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

bool Is(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Walks the chunks of one list body [begin, end) and hands each to `visit` (its id, the offset of
// its data, its length); chunks are padded to an even length.
class Walker {
public:
    Walker(const ReadAtFn& readAt, std::string& error) : readAt_(readAt), error_(error) {}

    // Stops at the first false from `visit`, which may itself call Walk for a nested list. Fewer
    // than 8 bytes left at the end cannot hold a chunk header and are ignored.
    template <typename Visit>
    bool Walk(uint64_t begin, uint64_t end, Visit&& visit) {
        uint64_t at = begin;
        while (at + 8 <= end) {
            uint8_t head[8];
            if (!readAt_(at, 8, head)) return Fail("cut short at byte " + std::to_string(at));
            const uint64_t size = U32(head + 4);
            if (at + 8 + size > end) return Fail("a chunk at byte " + std::to_string(at) + " runs past its list");
            if (!visit(head, at + 8, size)) return false;
            // The stored size leaves out the pad byte: a 5-byte chunk at 100 has its data at 108
            // and the next header at 114.
            at += 8 + size + (size & 1u);
        }
        return true;
    }

    bool Read(uint64_t offset, size_t count, uint8_t* out) {
        if (readAt_(offset, count, out)) return true;
        return Fail("cut short at byte " + std::to_string(offset));
    }

    // Keeps the first reason, so an outer level cannot replace the more exact one set deeper down.
    // Returns false so that callers can fail in one statement.
    bool Fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        return false;
    }

private:
    const ReadAtFn& readAt_;
    std::string& error_;
};

}  // namespace

std::optional<AviMovieInfo> ReadAviMovie(const ReadAtFn& readAt, uint64_t fileBytes, std::string& error) {
    // Needed because Fail leaves a non-empty string alone: a stale message would hide the new one.
    error.clear();
    Walker walker(readAt, error);
    uint8_t riff[12];
    if (fileBytes < 12 || !readAt(0, 12, riff) || !Is(riff, "RIFF") || !Is(riff + 8, "AVI "))
        return walker.Fail("not an AVI file"), std::nullopt;
    // Bytes after the RIFF chunk are ignored. In a file cut short the real length wins, and the
    // chunk crossing it is then refused by Walk.
    const uint64_t end = std::min<uint64_t>(fileBytes, 8 + static_cast<uint64_t>(U32(riff + 4)));

    AviMovieInfo info;
    bool haveHeader = false, haveMovi = false, videoIsMjpeg = false;
    uint32_t declaredFrames = 0;
    // The two flags live for one stream list, so "strf" is read as an audio format only after that
    // list's own "strh" said "auds".
    const auto inStreamList = [&](uint64_t begin, uint64_t listEnd) {
        bool audio = false, video = false;
        return walker.Walk(begin, listEnd, [&](const uint8_t* head, uint64_t data, uint64_t size) {
            uint8_t b[28] = {};
            if (Is(head, "strh") && size >= 28) {
                // fccType, fccHandler, flags, priority, language, initial frames, scale, rate
                if (!walker.Read(data, 28, b)) return false;
                audio = Is(b, "auds");
                video = Is(b, "vids");
                if (video) {
                    videoIsMjpeg = Is(b + 4, "MJPG");
                    // Whole-number division: rate 30 over scale 1 gives 30, while 30000 over 1001
                    // gives 29.
                    if (const uint32_t scale = U32(b + 20); scale > 0) info.videoRate = U32(b + 24) / scale;
                }
            } else if (Is(head, "strf") && audio && size >= 8) {
                if (!walker.Read(data, 8, b)) return false;
                info.audioRate = U32(b + 4);
            }
            return true;
        });
    };
    const bool walked = walker.Walk(12, end, [&](const uint8_t* head, uint64_t data, uint64_t size) {
        // Other top-level chunks, such as the "idx1" index, are stepped over; frame positions come
        // from the "movi" list itself.
        if (!Is(head, "LIST") || size < 4) return true;
        uint8_t type[4];
        if (!walker.Read(data, 4, type)) return false;
        if (Is(type, "hdrl")) {
            return walker.Walk(data + 4, data + size, [&](const uint8_t* h, uint64_t d, uint64_t s) {
                if (Is(h, "avih") && s >= 40) {
                    uint8_t b[40];
                    if (!walker.Read(d, 40, b)) return false;
                    declaredFrames = U32(b + 16);
                    info.width = U32(b + 32);
                    info.height = U32(b + 36);
                    haveHeader = true;
                } else if (Is(h, "LIST") && s >= 4) {
                    uint8_t t[4];
                    if (!walker.Read(d, 4, t)) return false;
                    if (Is(t, "strl")) return inStreamList(d + 4, d + s);
                }
                return true;
            });
        }
        if (Is(type, "movi")) {
            haveMovi = true;
            return walker.Walk(data + 4, data + size, [&](const uint8_t* h, uint64_t d, uint64_t s) {
                // Empty chunks count too, since a dropped frame keeps its place as one. Audio
                // chunks are passed over.
                if (Is(h, "00dc")) info.frames.push_back({d, static_cast<uint32_t>(s)});
                return true;
            });
        }
        return true;
    });
    if (!walked) return std::nullopt;
    if (!haveHeader) return walker.Fail("no movie header"), std::nullopt;
    if (!videoIsMjpeg) return walker.Fail("the video stream is not MJPEG"), std::nullopt;
    if (!haveMovi) return walker.Fail("no frames list"), std::nullopt;
    if (info.width == 0 || info.height == 0) return walker.Fail("the header gives no frame size"), std::nullopt;
    // Catches a movie whose frame list and header disagree, which the bounds checks alone would
    // let through.
    if (declaredFrames != info.frames.size())
        return walker.Fail("the header states " + std::to_string(declaredFrames) + " frames, the file holds " +
                           std::to_string(info.frames.size())),
               std::nullopt;
    return info;
}

std::optional<AviMovieInfo> ReadAviMovieFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "not a regular file";
        return std::nullopt;
    }
    const uint64_t bytes = std::filesystem::file_size(path, ec);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (ec || !f) {
        error = "cannot be read";
        return std::nullopt;
    }
    const ReadAtFn readAt = [&](uint64_t offset, size_t count, uint8_t* out) {
        // Refuses reads beyond the length measured at opening, before any seek.
        if (offset + count > bytes) return false;
        return fseeko(f.get(), static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(out, 1, count, f.get()) == count;
    };
    return ReadAviMovie(readAt, bytes, error);
}

}  // namespace capture
