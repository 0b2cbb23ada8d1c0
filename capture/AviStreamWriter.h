#pragma once
// Streams a file to a temporary name in the target's folder and renames it over the target
// only when every byte is written and synced, so a failed or interrupted save leaves any
// earlier file of that name untouched. Used as the sink the movie is emitted into.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "capture/AviLayout.h"
#include "engine/FolderHandle.h"

namespace capture {

// Closes an open temporary file (fd >= 0) and deletes `name` from `folder` (name not empty);
// both are cleared.
void DiscardTempFile(int& fd, const engine::FolderHandle& folder, std::string& name);

class AviStreamWriter : public ByteSink {
public:
    AviStreamWriter() = default;
    ~AviStreamWriter() override;  // an uncommitted file is removed
    AviStreamWriter(const AviStreamWriter&) = delete;
    AviStreamWriter& operator=(const AviStreamWriter&) = delete;

    // Creates the temporary file beside `path`; false with the reason in Error().
    bool Open(const std::string& path);
    bool Write(std::span<const uint8_t> bytes) override;
    // Flushes, syncs and renames over the target; false with the reason (the target unchanged).
    bool Commit();
    // Drops the temporary file.
    void Abort();

    const std::string& Error() const { return error_; }

private:
    bool Flush();

    int fd_ = -1;
    std::string path_;
    engine::FolderHandle folder_;  // the target's folder, reached without following a link
    std::string name_;             // the target's name in it
    std::string tmpName_;          // the temporary file's name in it
    std::vector<uint8_t> buffer_;  // small chunk headers are gathered here; big chunks go straight out
    std::string error_;
};

}  // namespace capture
