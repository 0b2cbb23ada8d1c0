/*
 * Decides whether a path names a usable picture and, on request, copies it. Check and CopyTo share
 * ReadChecked, which runs from cheap tests to costly ones and stops at the first failure with its
 * message. CopyTo writes the very bytes that were checked, so a later change to the source cannot
 * slip into the copy.
 */
#include "platform/PickedImage.h"

#include <sys/stat.h>

#include "engine/Files.h"
#include "engine/Image.h"

namespace platform {

std::string PickedImage::FileName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

bool ReadChecked(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    const std::string name = PickedImage::FileName(path);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        error = "picture not found: " + name;
        return false;
    }
    // stat follows symbolic links, so a link to a picture passes, while folders, pipes and devices
    // stop here before any read.
    if (!S_ISREG(st.st_mode)) {
        error = "not a picture file: " + name;
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > PickedImage::kMaxBytes) {
        error = "picture too large: " + name;
        return false;
    }
    // The cap is passed again because the file may have grown since stat.
    auto read = engine::Files::ReadAll(path, PickedImage::kMaxBytes);
    if (!read) {
        error = "picture cannot be read: " + name;
        return false;
    }
    if (engine::ImageCodec::Sniff(*read) == engine::ImageFormat::Unknown) {
        error = "not a PNG or JPEG picture: " + name;
        return false;
    }
    std::string why;
    auto img = engine::ImageCodec::Decode(*read, &why);
    if (!img) {
        error = "damaged picture: " + name + (why.empty() ? "" : " (" + why + ")");
        return false;
    }
    // The cast makes the product 64-bit. Only the area counts: 8192 x 2048 equals the limit and
    // passes.
    if (static_cast<long long>(img->width) * img->height > PickedImage::kMaxPixels) {
        error = "picture over 16 megapixels: " + name;
        return false;
    }
    bytes = std::move(*read);
    return true;
}

}  // namespace

std::string PickedImage::Check(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    return ReadChecked(path, bytes, error) ? std::string() : error;
}

bool PickedImage::CopyTo(const std::string& path, const std::string& target, std::string* error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadChecked(path, bytes, why)) {
        if (error) *error = why;
        return false;
    }
    if (!engine::Files::WriteAll(target, bytes, &why)) {
        if (error) *error = why;
        return false;
    }
    return true;
}

}  // namespace platform
