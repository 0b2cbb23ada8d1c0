/*
 * Builds a movie file front to back in a temporary file, using positioned reads and writes, so the
 * header can be filled in last and stored frames read back without disturbing where the next one
 * goes. Open must come first and sets end_ just past the header's room; Append then advances end_
 * and records where each frame began. Finish uses those offsets to cut the body, adds index and
 * header, and moves the file into place. The first error is kept in error_ and stops further
 * appends until the next Open.
 */
#include "capture/AviSpool.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "capture/AviLayout.h"
#include "capture/AviStreamWriter.h"
#include "engine/Files.h"
#include "engine/TempName.h"

namespace capture {

namespace {

bool PWriteFully(int fd, const uint8_t* p, size_t n, uint64_t at) {
    while (n > 0) {
        const ssize_t w = ::pwrite(fd, p, n, static_cast<off_t>(at));
        if (w < 0) {
            // A signal can interrupt the call before anything is written; the same range is tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        at += static_cast<uint64_t>(w);
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool PReadFully(int fd, uint8_t* p, size_t n, uint64_t at) {
    while (n > 0) {
        const ssize_t r = ::pread(fd, p, n, static_cast<off_t>(at));
        if (r < 0 && errno == EINTR) continue;
        // Zero means the file ended before n bytes were read; it counts as failure, since looping
        // on would never finish.
        if (r <= 0) return false;
        p += r;
        at += static_cast<uint64_t>(r);
        n -= static_cast<size_t>(r);
    }
    return true;
}

// "01wb" with length 0: the audio chunk of every frame while no samples are taken.
constexpr uint8_t kEmptyAudioChunk[8] = {'0', '1', 'w', 'b', 0, 0, 0, 0};

}  // namespace

AviSpool::~AviSpool() { Abort(); }

bool AviSpool::Fail(const std::string& what) {
    // Only the first failure is kept, as later ones usually follow from it. The constant false
    // lets callers chain this after || in a condition.
    if (error_.empty()) error_ = what + ": " + std::strerror(errno);
    return false;
}

bool AviSpool::Open(const std::string& folder) {
    Abort();
    error_.clear();
    offsets_.clear();
    std::string why;
    std::optional<engine::FolderHandle> handle = engine::FolderHandle::Open(folder, false, why);
    if (!handle) {
        error_ = "cannot write into " + folder + ": " + why;
        return false;
    }
    folder_ = std::move(*handle);
    // Hidden, and named apart from any movie, so a gallery or a listing of the folder skips it.
    tmpName_ = engine::TempName::For(".movie");
    // Opened for reading too, because ReadChunk and the copy in Finish read the frames back.
    // O_EXCL makes an existing file of that name an error instead of overwriting it.
    fd_ = ::openat(folder_.fd(), tmpName_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        const std::string path = folder + "/" + tmpName_;
        // Cleared so that a later Abort does not delete a file this object never created.
        tmpName_.clear();
        return Fail("cannot create " + path);
    }
    end_ = kAviHeaderBytes;  // the header's room; written at the end
    return true;
}

bool AviSpool::Append(std::span<const uint8_t> videoChunk) {
    if (fd_ < 0 || !error_.empty()) return false;
    const uint64_t frameBytes = videoChunk.size() + sizeof kEmptyAudioChunk;
    // The index and header come on top; a frame past the limit is cut from the movie anyway.
    if (end_ + frameBytes + 8 + 32ull * (offsets_.size() + 1) > kAviMaxFileBytes) return true;
    if (!PWriteFully(fd_, videoChunk.data(), videoChunk.size(), end_) ||
        !PWriteFully(fd_, kEmptyAudioChunk, sizeof kEmptyAudioChunk, end_ + videoChunk.size()))
        return Fail("cannot write " + TempPath());
    // Recorded only after both writes succeeded, so a half-written frame is never counted and end_
    // still points at its start.
    offsets_.push_back(end_);
    end_ += frameBytes;
    return true;
}

std::vector<uint8_t> AviSpool::ReadChunk(uint32_t frame) const {
    if (fd_ < 0 || frame >= offsets_.size()) return {};
    const uint64_t next = frame + 1 < offsets_.size() ? offsets_[frame + 1] : end_;
    // Frames lie back to back, so the distance to the next one includes the 8-byte audio chunk.
    // With offsets 5000 and 6008, the video chunk is 1008 - 8 = 1000 bytes.
    std::vector<uint8_t> chunk(next - offsets_[frame] - sizeof kEmptyAudioChunk);
    if (!PReadFully(fd_, chunk.data(), chunk.size(), offsets_[frame])) return {};
    return chunk;
}

uint64_t AviSpool::BodyEnd(uint32_t frames) const { return frames < offsets_.size() ? offsets_[frames] : end_; }

bool AviSpool::Finish(std::span<const uint8_t> header, std::span<const uint8_t> index, uint32_t frames,
                      const std::string& path) {
    // The first frame starts right at kAviHeaderBytes, so a longer header would overwrite it.
    assert(header.size() == kAviHeaderBytes && "AviSpool::Finish: header length");
    if (fd_ < 0) {
        if (error_.empty()) error_ = "cannot write " + path + ": the recording was already written";
        return false;
    }
    bool ok = error_.empty();
    if (ok && frames > offsets_.size()) {
        error_ = "cannot write " + path + ": frames missing from the recording";
        ok = false;
    }
    const uint64_t bodyEnd = BodyEnd(frames);
    // Dropped frames are cut off before the index is written; otherwise, where they are longer
    // than the index, their remains would follow it.
    ok = ok && (bodyEnd == end_ || ::ftruncate(fd_, static_cast<off_t>(bodyEnd)) == 0 || Fail("cannot write " + path));
    ok = ok && (PWriteFully(fd_, index.data(), index.size(), bodyEnd) || Fail("cannot write " + path));
    ok = ok && (PWriteFully(fd_, header.data(), header.size(), 0) || Fail("cannot write " + path));
    // Synced before the rename, so the movie's name is not given to data that has yet to reach the
    // disk.
    ok = ok && (::fsync(fd_) == 0 || Fail("cannot write " + path));
    if (!ok) {
        Abort();
        return false;
    }
    std::string name, why;
    const std::optional<engine::FolderHandle> target = engine::FolderHandle::OpenParent(path, name, false, why);
    if (!target) {
        error_ = "cannot write " + path + ": " + why;
        Abort();
        return false;
    }
    if (::renameat(folder_.fd(), tmpName_.c_str(), target->fd(), name.c_str()) == 0) {
        ::close(fd_);
        fd_ = -1;
        tmpName_.clear();
        return true;
    }
    if (errno != EXDEV) {
        Fail("cannot replace " + path);
        Abort();
        return false;
    }
    // Another file system: copied through the writer that itself replaces `path` atomically.
    AviStreamWriter copy;
    ok = copy.Open(path);
    std::vector<uint8_t> block(size_t{1} << 20);
    const uint64_t total = bodyEnd + index.size();
    for (uint64_t at = 0; ok && at < total; at += block.size()) {
        // The last block may be short: a total of 2.5 MiB is copied as 1, 1 and 0.5 MiB.
        const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), total - at));
        ok = (PReadFully(fd_, block.data(), n, at) || Fail("cannot read " + TempPath())) &&
             copy.Write(std::span<const uint8_t>(block.data(), n));
    }
    ok = ok && copy.Commit();
    if (!ok && error_.empty()) error_ = copy.Error();
    // The spool's own file goes whether or not the copy worked, as a successful copy already
    // stands at `path`.
    Abort();
    return ok;
}

void AviSpool::Abort() { DiscardTempFile(fd_, folder_, tmpName_); }

}  // namespace capture
