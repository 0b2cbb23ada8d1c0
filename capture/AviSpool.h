#pragma once
// The movie of a recording in progress, kept on disk instead of in memory: a temporary file in
// the output folder that starts with room for the fixed header, then gets each frame's video
// chunk and an empty audio chunk as the frame comes out of the encoder. Memory holds one offset
// per frame. At the end the index goes after the body, the header into its room, and the file is
// synced and renamed to the movie's name, which need not be known when the recording starts. An
// unfinished file is removed, so an abandoned recording leaves the folder as it was.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/FolderHandle.h"

namespace capture {

class AviSpool {
public:
    AviSpool() = default;
    ~AviSpool();  // removes an unfinished file
    AviSpool(const AviSpool&) = delete;
    AviSpool& operator=(const AviSpool&) = delete;

    // Creates the temporary file in `folder`; false with the reason in Error().
    bool Open(const std::string& folder);
    // Appends one frame: `videoChunk` ("00dc" chunk, as made by MakeVideoChunk) then "01wb" with
    // length 0. A frame that would take the file past the AVI limit is not stored (it cannot be
    // part of the movie). False after a write error; later frames are then ignored.
    bool Append(std::span<const uint8_t> videoChunk);
    // Frame i's video chunk, read back; empty when it cannot be read.
    std::vector<uint8_t> ReadChunk(uint32_t frame) const;

    // Writes `header` into the room at the start, keeps the first `frames` frames, puts `index`
    // after them, syncs and renames the file to `path` (copying it there when the folder lies on
    // another file system). On failure the temporary file is removed and `path` is untouched.
    bool Finish(std::span<const uint8_t> header, std::span<const uint8_t> index, uint32_t frames,
                const std::string& path);
    // Drops the temporary file.
    void Abort();

    bool IsOpen() const { return fd_ >= 0; }
    uint32_t Frames() const { return static_cast<uint32_t>(offsets_.size()); }  // frames stored
    std::string TempPath() const { return tmpName_.empty() ? "" : folder_.path() + "/" + tmpName_; }
    const std::string& Error() const { return error_; }

private:
    uint64_t BodyEnd(uint32_t frames) const;  // file offset just after frame `frames` - 1
    bool Fail(const std::string& what);

    int fd_ = -1;
    engine::FolderHandle folder_;  // the output folder, reached without following a link
    std::string tmpName_;          // the temporary file's name in it
    std::string error_;
    std::vector<uint64_t> offsets_;  // file offset of each stored frame's video chunk
    uint64_t end_ = 0;               // file offset where the next frame goes
};

}  // namespace capture
