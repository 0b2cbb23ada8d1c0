#pragma once
// Frame ranges of a movie for renders split over several processes or machines: the text a user
// or a farm manager types ("120-239", "240-", "7"), the chunk file names that carry a range
// ("<scene>.0120-0239.avi"), and the check that chunks cover a movie once. Pure functions.

#include <optional>
#include <string>
#include <vector>

namespace capture {

// Movie frames first to last, 1-based and inclusive; `last` 0 means to the movie's end.
struct FrameRange {
    int first = 1;
    int last = 0;
};

// "A-B", "A-" or "A" with 1 <= A (<= B); nothing with `error` saying why for anything else.
std::optional<FrameRange> ParseFrameRange(const std::string& text, std::string& error);

// Frames drawn, not kept, just before a range: the renderer keeps a still background only from a
// picture's third frame on, and a picture drawn in full differs in a few pixels from one drawn
// over the kept background, so with these the range's first frame is made as the whole movie's.
inline constexpr int kRangeWarmUpFrames = 2;

// The range within a movie of `total` frames: the end clamped to it; nothing when no frame of the
// range is in the movie (then `error` says so).
std::optional<FrameRange> ClampFrameRange(FrameRange range, int total, std::string& error);

// "<base>.0001-0120<ext>": the name of the chunk of frames first..last beside the movie <base><ext>.
std::string ChunkFileName(const std::string& base, FrameRange range, const std::string& ext);

// The range a chunk's file name carries (".A-B." before its extension), if any.
std::optional<FrameRange> RangeInFileName(const std::string& fileName);

// A frame-name pattern: "####" (as many digits as hashes) or "%04d" ("%d", "%0Nd", N 1 to 9) once
// in the file name. Nothing with `error` for a name with none, two, or another printf field.
struct FramePattern {
    std::string head, tail;  // around the number
    int digits = 4;          // at least this many, zero-padded
    std::string Name(int frame) const;
};
std::optional<FramePattern> ParseFramePattern(const std::string& text, std::string& error);

// One chunk to join: where it claims to sit in the movie (from its name, if it says) and how many
// frames it holds.
struct ChunkSpan {
    std::string name;
    std::optional<FrameRange> range;
    int frames = 0;
};

// The order to copy the chunks in so that they make frames 1..total once each, or nothing with
// `error` naming the missing, doubled or mismatched frames. Chunks without a range in their name
// follow the one before them on the command line.
std::optional<std::vector<size_t>> PlanJoin(const std::vector<ChunkSpan>& chunks, int total, std::string& error);

}  // namespace capture
