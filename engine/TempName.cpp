/*
 * Makes names for temporary files that carry their writer's identity, and judges from a name
 * whether that writer is gone. For() appends host, boot, pid namespace, pid and a random token
 * with a counter; WriterOf() splits them again, and ProvablyDead() compares them with Self()
 * before asking the kernel about the pid. The field order, the dashes and the character sets must
 * match between writing and parsing. Old-style names hold no writer, so only their age can mark
 * them dead.
 */
#include "engine/TempName.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kMarker = ".tmp-";

// Empty text fails, so an empty field makes a name invalid.
bool AllOf(const std::string& s, bool (*ok)(char)) {
    if (s.empty()) return false;
    for (char c : s)
        if (!ok(c)) return false;
    return true;
}
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Hex(char c) { return Digit(c) || (c >= 'a' && c <= 'f'); }
bool Word(char c) { return Digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// Dashes separate the fields of a name, so they and other odd characters become "_": "my-pc.lan"
// gives "my_pc_lan". The zeroed buffer, with its last byte held back, stays terminated even if the
// name is cut.
std::string HostName() {
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0 || !buf[0]) return "host";
    std::string host(buf);
    for (char& c : host)
        if (!Word(c)) c = '_';
    return host.substr(0, 40);
}

// Drops the dashes of the id and keeps 16 hex digits. The fallback "0" still parses as hex.
std::string BootId() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id, hex;
    std::getline(in, id);
    for (char c : id)
        if (Hex(c)) hex += c;
    return hex.empty() ? "0" : hex.substr(0, 16);
}

// The inode number tells namespaces apart; one pid can mean different processes in two containers.
std::string PidNamespace() {
    struct stat st {};
    if (::stat("/proc/self/ns/pid", &st) != 0) return "0";
    return std::to_string(static_cast<unsigned long long>(st.st_ino));
}

TempWriter MakeSelf() {
    TempWriter w;
    w.host = HostName();
    w.boot = BootId();
    w.pidns = PidNamespace();
    w.pid = static_cast<long>(::getpid());
    std::random_device rd;
    // Two 32-bit values of 8 hex digits each, plus the terminator.
    char token[17];
    std::snprintf(token, sizeof token, "%08x%08x", rd(), rd());
    w.token = token;
    return w;
}

// Atomic, so threads of one process get different names.
std::atomic<unsigned> counter{0};

// The old-style names: ".tmp<digits>" or ".tmp<digits>_<digits>" at the end, or the movie
// spool's ".movie<digits>_<digits>.avi.tmp".
bool IsOldStyle(const std::string& name) {
    // ".movie12_3.avi.tmp" loses 6 characters in front and 8 behind, leaving "12_3".
    const std::string spool = ".avi.tmp";
    if (name.rfind(".movie", 0) == 0 && name.size() > spool.size() &&
        name.compare(name.size() - spool.size(), spool.size(), spool) == 0) {
        const std::string mid = name.substr(6, name.size() - 6 - spool.size());
        const size_t u = mid.find('_');
        return u != std::string::npos && AllOf(mid.substr(0, u), Digit) && AllOf(mid.substr(u + 1), Digit);
    }
    const size_t at = name.rfind(".tmp");
    if (at == std::string::npos) return false;
    const std::string tail = name.substr(at + 4);
    const size_t u = tail.find('_');
    if (u == std::string::npos) return AllOf(tail, Digit);
    return AllOf(tail.substr(0, u), Digit) && AllOf(tail.substr(u + 1), Digit);
}

}  // namespace

// A forked child inherits token and counter alike, so without the pid check parent and child would
// share an identity.
const TempWriter& TempName::Self() {
    static std::mutex lock;
    static TempWriter self = MakeSelf();
    std::lock_guard<std::mutex> hold(lock);
    // After a fork the child is another writer.
    if (self.pid != static_cast<long>(::getpid())) self = MakeSelf();
    return self;
}

// Only builds the name; no file is created.
std::string TempName::For(const std::string& base) {
    const TempWriter& w = Self();
    return base + kMarker + w.host + "-" + w.boot + "-" + w.pidns + "-" + std::to_string(w.pid) + "-" + w.token +
           std::to_string(counter++);
}

std::optional<TempWriter> TempName::WriterOf(const std::string& name) {
    // The last marker counts, so a base that itself contains ".tmp-" still parses.
    const size_t at = name.rfind(kMarker);
    if (at == std::string::npos) return std::nullopt;
    std::string fields[5];
    size_t from = at + 5;
    // The first four fields end at a dash, the fifth takes the rest. The limit of 9 pid digits
    // below keeps stol in range.
    for (int i = 0; i < 5; ++i) {
        const size_t dash = i < 4 ? name.find('-', from) : name.size();
        if (dash == std::string::npos) return std::nullopt;
        fields[i] = name.substr(from, dash - from);
        from = dash + 1;
    }
    // The token's 16 hex digits, then the counter's decimal ones.
    if (!AllOf(fields[0], Word) || !AllOf(fields[1], Hex) || !AllOf(fields[2], Digit) || !AllOf(fields[3], Digit) ||
        fields[3].size() > 9 || fields[4].size() <= 16 || !AllOf(fields[4].substr(0, 16), Hex) ||
        !AllOf(fields[4].substr(16), Digit))
        return std::nullopt;
    TempWriter w;
    w.host = fields[0];
    w.boot = fields[1];
    w.pidns = fields[2];
    w.pid = std::stol(fields[3]);
    w.token = fields[4].substr(0, 16);
    return w;
}

bool TempName::IsTemp(const std::string& name) { return WriterOf(name).has_value() || IsOldStyle(name); }

bool TempName::ProvablyDead(const std::string& name, std::time_t modified, std::time_t now) {
    // Past the age limit any temporary name counts as dead, whoever wrote it.
    if (now - modified > kStaleSeconds) return IsTemp(name);
    const std::optional<TempWriter> w = WriterOf(name);
    if (!w) return false;
    const TempWriter& me = Self();
    // A pid says nothing across hosts, boots or namespaces, so such files wait for the age limit.
    if (w->host != me.host || w->boot != me.boot || w->pidns != me.pidns || w->pid <= 0) return false;
    if (w->pid == me.pid) return w->token != me.token;  // an earlier process that had our pid
    // Signal 0 only tests for existence. Just ESRCH proves the process gone; a refusal for lack of
    // permission means it still exists.
    return ::kill(static_cast<pid_t>(w->pid), 0) != 0 && errno == ESRCH;
}

}  // namespace engine
