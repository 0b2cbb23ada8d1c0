/*
 * Gathers small writes in a memory buffer and passes large ones straight to a temporary file,
 * keeping their order. Open must precede Write, and only Commit makes the result visible under the
 * target's name. A write error stays in error_, refuses later writes and makes Commit discard the
 * file.
 */
#include "capture/AviStreamWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/Files.h"
#include "engine/TempName.h"

namespace capture {

namespace {

constexpr size_t kBufferBytes = size_t{1} << 20;

}  // namespace

AviStreamWriter::~AviStreamWriter() { Abort(); }

bool AviStreamWriter::Open(const std::string& path) {
    Abort();
    error_.clear();
    path_ = path;
    std::optional<engine::FolderHandle> folder = engine::FolderHandle::OpenParent(path, name_, false, error_);
    if (!folder) {
        error_ = "cannot write " + path + ": " + error_;
        return false;
    }
    folder_ = std::move(*folder);
    tmpName_ = engine::TempName::For(name_);
    fd_ = ::openat(folder_.fd(), tmpName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        error_ = "cannot create " + folder_.path() + "/" + tmpName_ + ": " + std::strerror(errno);
        // No file was created here, so Abort must find no name to delete.
        tmpName_.clear();
        return false;
    }
    buffer_.clear();
    buffer_.reserve(kBufferBytes);
    return true;
}

bool AviStreamWriter::Flush() {
    if (buffer_.empty()) return true;
    const bool ok = engine::Files::WriteFully(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
    return ok;
}

bool AviStreamWriter::Write(std::span<const uint8_t> bytes) {
    if (fd_ < 0 || !error_.empty()) return false;
    bool ok = true;
    // Buffered bytes go out first, or a large block written directly would land ahead of them.
    // With 8 bytes held and a 1 MiB block arriving, the 8 are flushed, then the block bypasses the
    // buffer.
    if (buffer_.size() + bytes.size() > kBufferBytes) ok = Flush();
    if (ok && bytes.size() >= kBufferBytes) {
        ok = engine::Files::WriteFully(fd_, bytes.data(), bytes.size());
    } else if (ok) {
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    }
    if (!ok) error_ = "cannot write " + path_ + ": " + std::strerror(errno);
    return ok;
}

bool AviStreamWriter::Commit() {
    if (fd_ < 0) {
        if (error_.empty()) error_ = "cannot write " + path_ + ": not open";
        return false;
    }
    if (!error_.empty()) {
        Abort();
        return false;
    }
    bool ok = Flush();
    ok = ok && ::fsync(fd_) == 0;
    // Closed even when the flush or sync failed, and a failing close also fails the commit.
    // Clearing fd_ afterwards keeps Abort from closing it twice.
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
    if (!ok) {
        error_ = "cannot write " + path_ + ": " + std::strerror(errno);
        Abort();
        return false;
    }
    // Both names are in the same folder, so the rename replaces the target in one step.
    if (::renameat(folder_.fd(), tmpName_.c_str(), folder_.fd(), name_.c_str()) != 0) {
        error_ = "cannot replace " + path_ + ": " + std::strerror(errno);
        Abort();
        return false;
    }
    tmpName_.clear();
    return true;
}

// Safe to repeat, since both values are reset. The file is deleted even if its descriptor is
// already closed, as after a failed Commit.
void DiscardTempFile(int& fd, const engine::FolderHandle& folder, std::string& name) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (!name.empty()) {
        ::unlinkat(folder.fd(), name.c_str(), 0);
        name.clear();
    }
}

void AviStreamWriter::Abort() { DiscardTempFile(fd_, folder_, tmpName_); }

}  // namespace capture
