/*
 * Writes each generated file once and collects errors instead of throwing them itself. Text and
 * pictures are turned into bytes and end up in Write, which registers the name, creates the folder
 * and puts the file in place.
 */
#include "tools/assetgen/Output.h"

#include <filesystem>
#include <fstream>

namespace assetgen {

bool Output::Write(const std::string& relPath, const std::vector<uint8_t>& bytes) {
    // The name is registered before anything is written, so Has is true even if the write then
    // fails.
    if (!written_.insert(relPath).second) {
        Fail("made twice: " + relPath);
        return false;
    }
    const std::filesystem::path path = std::filesystem::path(root_) / relPath;
    std::error_code ec;
    // Its error isn't looked at here; a folder that is missing shows up when the stream fails.
    std::filesystem::create_directories(path.parent_path(), ec);
    // Written whole under a temporary name and renamed, so an interrupted run leaves no torn file.
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            Fail("cannot write " + path.string());
            return false;
        }
    }
    // The stream is closed by now, which Windows needs before a rename.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Fail("cannot write " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool Output::WriteText(const std::string& relPath, const std::string& text) {
    return Write(relPath, std::vector<uint8_t>(text.begin(), text.end()));
}

bool Output::WritePng(const std::string& relPath, const Image& image) {
    std::vector<uint8_t> png = EncodePng(image);
    if (png.empty()) {
        Fail("cannot encode " + relPath);
        return false;
    }
    return Write(relPath, png);
}

}  // namespace assetgen
