#include "engine/Files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {
std::string dataDir;
std::string storageDir;
bool faultOn = false;
std::string faultPathPart;
int faultErrno = 0;

std::string blockReason;

std::string Reason(int err) { return std::strerror(err); }

// True (with the reason in `why`) when `path` lies in the data folder and its writes are blocked.
bool Blocked(const std::string& path, std::string* why = nullptr) {
    if (blockReason.empty() || dataDir.empty()) return false;
    const bool inside = path.compare(0, dataDir.size(), dataDir) == 0 &&
                        (path.size() == dataDir.size() || path[dataDir.size()] == '/' || dataDir.back() == '/');
    if (inside && why) *why = blockReason;
    return inside;
}

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/tmp";
}

std::string PicturesDir() {
    // xdg-user-dirs keeps the folder in ~/.config/user-dirs.dirs as XDG_PICTURES_DIR="$HOME/…".
    std::string config = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : HomeDir() + "/.config";
    if (auto text = Files::ReadText(config + "/user-dirs.dirs", 1 << 16)) {
        size_t at = text->find("XDG_PICTURES_DIR=\"");
        if (at != std::string::npos) {
            size_t start = at + 18, end = text->find('"', start);
            if (end != std::string::npos) {
                std::string value = text->substr(start, end - start);
                if (value.rfind("$HOME", 0) == 0) value = HomeDir() + value.substr(5);
                if (!value.empty() && value[0] == '/') return value;
            }
        }
    }
    return HomeDir() + "/Pictures";
}
}  // namespace

const std::string& Files::DataDir() {
    if (dataDir.empty()) UseDefaultFolders();
    return dataDir;
}
void Files::SetDataDir(const std::string& dir) { dataDir = dir; }

const std::string& Files::StorageDir() {
    if (storageDir.empty()) UseDefaultFolders();
    return storageDir;
}
void Files::SetStorageDir(const std::string& dir) { storageDir = dir; }

void Files::UseDefaultFolders() {
    if (dataDir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        dataDir = (xdg && *xdg ? std::string(xdg) : HomeDir() + "/.local/share") + "/zendra";
    }
    if (storageDir.empty()) storageDir = PicturesDir();
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    if (Blocked(path)) return fs::is_directory(path, ec);
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::vector<std::string> Files::List(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::vector<uint8_t>> Files::ReadAll(const std::string& path, size_t maxBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes;
    char buf[1 << 15];
    while (in) {
        in.read(buf, sizeof buf);
        std::streamsize got = in.gcount();
        if (got <= 0) break;
        if (bytes.size() + static_cast<size_t>(got) > maxBytes) return std::nullopt;
        bytes.insert(bytes.end(), buf, buf + got);
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path, size_t maxBytes) {
    auto bytes = ReadAll(path, maxBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteAll(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [&](const std::string& why, int err) {
        if (error) *error = why + ": " + Reason(err);
        return false;
    };
    if (std::string why; Blocked(path, &why)) {
        if (error) *error = "cannot write " + path + ": " + why;
        return false;
    }
    const std::string tmp = TempPathFor(path);
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return fail("cannot create " + tmp, errno);
    int injected = 0;
    const bool faulty = WriteFaultFor(path, &injected);
    const size_t toWrite = faulty ? bytes.size() / 2 : bytes.size();
    bool ok = toWrite == 0 || std::fwrite(bytes.data(), 1, toWrite, f) == toWrite;
    ok = (std::fflush(f) == 0) && ok;
    ok = (::fsync(fileno(f)) == 0) && ok;
    int err = errno;
    if (faulty) {
        ok = false;
        err = injected;
    }
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        std::remove(tmp.c_str());
        return fail("cannot write " + path, err);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        err = errno;
        std::remove(tmp.c_str());
        return fail("cannot replace " + path, err);
    }
    return true;
}

std::string Files::TempPathFor(const std::string& path) { return path + ".tmp" + std::to_string(::getpid()); }

bool Files::IsTempName(const std::string& name) {
    const size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at + 4 == name.size()) return false;
    bool underscore = false, digitAfter = false;
    for (size_t i = at + 4; i < name.size(); ++i) {
        const char c = name[i];
        if (c >= '0' && c <= '9') {
            digitAfter = true;
        } else if (c == '_' && !underscore && digitAfter) {
            underscore = true;
            digitAfter = false;
        } else {
            return false;
        }
    }
    return digitAfter;
}

int Files::RemoveStaleTempFiles(const std::string& dir) {
    int removed = 0;
    for (const std::string& name : List(dir)) {
        if (!IsTempName(name)) continue;
        const long pid = std::strtol(name.c_str() + name.rfind(".tmp") + 4, nullptr, 10);
        // A live process other than this one may be writing it right now.
        if (pid > 0 && pid != static_cast<long>(::getpid()) && ::kill(static_cast<pid_t>(pid), 0) == 0) continue;
        if (Delete(Join(dir, name))) ++removed;
    }
    return removed;
}

void Files::BlockDataWrites(const std::string& reason) { blockReason = reason; }
const std::string& Files::DataWritesBlocked() { return blockReason; }

void Files::InjectWriteFault(const std::string& pathPart, int err) {
    faultOn = true;
    faultPathPart = pathPart;
    faultErrno = err;
}

void Files::ClearWriteFault() {
    faultOn = false;
    faultPathPart.clear();
    faultErrno = 0;
}

bool Files::WriteFaultFor(const std::string& path, int* err) {
    if (!faultOn || path.find(faultPathPart) == std::string::npos) return false;
    if (err) *err = faultErrno;
    return true;
}

bool Files::WriteText(const std::string& path, const std::string& text, std::string* error) {
    return WriteAll(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

bool Files::Move(const std::string& from, const std::string& to) {
    if (Blocked(from) || Blocked(to)) return false;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // Across devices rename fails; fall back to copy and delete.
    return Copy(from, to) && Delete(from);
}

bool Files::Copy(const std::string& from, const std::string& to) {
    auto bytes = ReadAll(from);
    return bytes && WriteAll(to, *bytes);
}

bool Files::Delete(const std::string& path) {
    if (Blocked(path)) return false;
    std::error_code ec;
    return fs::remove(path, ec) && !ec;
}

int64_t Files::Size(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(n);
}

bool Files::IsPlainName(const std::string& name) { return WhyNotPlainName(name).empty(); }

std::string Files::WhyNotPlainName(const std::string& name) {
    if (name.empty()) return "a name is needed";
    if (name.size() > 64) return "longer than 64 bytes";
    if (name == "." || name == "..") return "\".\" and \"..\" are folders";
    for (unsigned char c : name) {
        if (c == '/' || c == '\\') return "no / or \\ in a name";
        if (c < 0x20 || c == 0x7F) return "no control characters in a name";
    }
    return "";
}

std::string Files::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    return a.back() == '/' ? a + b : a + "/" + b;
}

}  // namespace engine
