/*
 * Asks the desktop for one file and reports a path with an outcome that keeps a pick, a cancel and
 * an absent chooser apart. Choose goes on to the next way only while the outcome is Unavailable,
 * so a cancel ends the search instead of opening a second dialog. ViaPortal sends a D-Bus call,
 * waits for the answering signal and turns its URI into a path; ViaProgram runs a program through
 * RunForOutput and reads the path from its output. Both block the calling thread until the dialog
 * ends.
 */
#include "platform/FileChooser.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <random>

// Handed to posix_spawnp, so the child inherits this process's environment, such as the display it
// must open its window on.
extern char** environ;

namespace platform {

namespace {

// The value of one hex digit, or -1, by which PathFromFileUri tells an escape from a stray '%'.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends a{sv} entry key -> variant of one string.
void AddStringOption(DBusMessageIter* dict, const char* key, const std::string& value) {
    DBusMessageIter entry, variant;
    const char* v = value.c_str();
    dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    // libdbus takes the address of the value, so a string is passed as a pointer to its char
    // pointer.
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &v);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(dict, &entry);
}

// "filters": [("Pictures", [(1, "image/png"), (1, "image/jpeg")])], a(sa(us)).
void AddFilter(DBusMessageIter* dict, const FileChooser::Kind& k) {
    DBusMessageIter entry, variant, filters, filter, patterns, pattern;
    const char* key = "filters";
    const char* label = k.label;
    // Five containers nest here: dict entry, variant, array of filters, one filter struct, its
    // array of patterns. The signatures given must match what is appended inside them.
    dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "a(sa(us))", &variant);
    dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "(sa(us))", &filters);
    dbus_message_iter_open_container(&filters, DBUS_TYPE_STRUCT, nullptr, &filter);
    dbus_message_iter_append_basic(&filter, DBUS_TYPE_STRING, &label);
    dbus_message_iter_open_container(&filter, DBUS_TYPE_ARRAY, "(us)", &patterns);
    for (const std::string& m : k.mimes) {
        const char* mime = m.c_str();
        const dbus_uint32_t kind = 1;  // a MIME type, not a glob
        dbus_message_iter_open_container(&patterns, DBUS_TYPE_STRUCT, nullptr, &pattern);
        dbus_message_iter_append_basic(&pattern, DBUS_TYPE_UINT32, &kind);
        dbus_message_iter_append_basic(&pattern, DBUS_TYPE_STRING, &mime);
        dbus_message_iter_close_container(&patterns, &pattern);
    }
    // Containers close in the reverse order of opening; a parent may not be appended to while its
    // child is open.
    dbus_message_iter_close_container(&filter, &patterns);
    dbus_message_iter_close_container(&filters, &filter);
    dbus_message_iter_close_container(&variant, &filters);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(dict, &entry);
}

// The first URI of a Response's results (a{sv} with "uris": as).
std::string FirstUri(DBusMessageIter* results) {
    DBusMessageIter dict;
    if (dbus_message_iter_get_arg_type(results) != DBUS_TYPE_ARRAY) return "";
    dbus_message_iter_recurse(results, &dict);
    // Past the last entry the type is no longer DICT_ENTRY, which ends the loop.
    for (; dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&dict)) {
        DBusMessageIter entry, variant, uris;
        dbus_message_iter_recurse(&dict, &entry);
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, &key);
        // The step to the next element moves from the key to its variant, which the recursion
        // below needs.
        if (!key || std::string(key) != "uris" || !dbus_message_iter_next(&entry)) continue;
        dbus_message_iter_recurse(&entry, &variant);
        if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY) continue;
        dbus_message_iter_recurse(&variant, &uris);
        // An empty array ends up here too, as its iterator has no string to offer.
        if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) continue;
        const char* uri = nullptr;
        dbus_message_iter_get_basic(&uris, &uri);
        // The characters belong to the message; the returned std::string is a copy, so the caller
        // may release the message afterwards.
        return uri ? uri : "";
    }
    return "";
}

}  // namespace

std::string FileChooser::PathFromFileUri(const std::string& uri) {
    const std::string prefix = "file://";
    if (uri.compare(0, prefix.size(), prefix) != 0) return "";
    std::string rest = uri.substr(prefix.size());
    if (rest.empty() || rest[0] != '/') return "";  // another host's file
    std::string out;
    for (size_t i = 0; i < rest.size(); ++i) {
        // An escape needs two hex digits after the '%'; anything else, such as a trailing "%2", is
        // kept as it stands. "%20" gives 2 * 16 + 0 = 32, a space, and the index skips both
        // digits.
        if (rest[i] == '%' && i + 2 < rest.size() + 0 && Hex(rest[i + 1]) >= 0 && Hex(rest[i + 2]) >= 0) {
            const char c = static_cast<char>(Hex(rest[i + 1]) * 16 + Hex(rest[i + 2]));
            // A NUL would cut the path short in C calls, so the whole URI is refused.
            if (c == '\0') return "";
            out += c;
            i += 2;
        } else {
            out += rest[i];
        }
    }
    return out;
}

FileChooser::Result FileChooser::ViaPortal(const std::string& title, const Kind& kind) {
    // The outcome starts as Unavailable, so the early returns below let Choose try the next
    // chooser.
    Result r;
    r.via = "portal";
    DBusError err;
    dbus_error_init(&err);
    // A private connection may be closed here, and its message queue is not shared with other
    // users of the bus.
    DBusConnection* conn = dbus_bus_get_private(DBUS_BUS_SESSION, &err);
    if (!conn) {
        dbus_error_free(&err);
        return r;
    }
    // By default libdbus ends the whole process when a bus connection is lost.
    dbus_connection_set_exit_on_disconnect(conn, FALSE);
    std::random_device rd;
    const std::string token = "zendra" + std::to_string(rd() % 1000000000u);
    // The request's object path is known in advance from our unique name and the token, so the
    // match rule is in place before the portal could answer.
    std::string sender = dbus_bus_get_unique_name(conn) ? dbus_bus_get_unique_name(conn) + 1 : "";
    // Dots are not allowed in an object path, and the leading colon was skipped above: ":1.42"
    // becomes "1_42".
    for (char& c : sender)
        if (c == '.') c = '_';
    const std::string handle = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
    const std::string rule = "type='signal',interface='org.freedesktop.portal.Request',member='Response',path='" +
                             handle + "'";
    // Passing an error makes this call wait for the bus's answer, so the rule is in force before
    // the request goes out.
    dbus_bus_add_match(conn, rule.c_str(), &err);
    DBusMessage* call =
        dbus_message_new_method_call("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                     "org.freedesktop.portal.FileChooser", "OpenFile");
    DBusMessageIter args, dict;
    const char* parent = "";
    const char* t = title.c_str();
    dbus_message_iter_init_append(call, &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &parent);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &t);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &dict);
    // The portal builds the request's path from this token, which makes it equal to the handle
    // computed above.
    AddStringOption(&dict, "handle_token", token);
    AddFilter(&dict, kind);
    dbus_message_iter_close_container(&args, &dict);
    // The reply only acknowledges the request; the five seconds do not limit the user, whose
    // choice comes later as a signal.
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(conn, call, 5000, &err);
    dbus_message_unref(call);
    if (!reply) {  // no portal on this desktop
        dbus_error_free(&err);
        dbus_connection_close(conn);
        dbus_connection_unref(conn);
        return r;
    }
    dbus_message_unref(reply);
    // The user may take as long as they like; the connection's end also ends the wait.
    r.outcome = Outcome::Cancelled;
    // From here on the outcome is Cancelled unless a usable path arrives, so Choose opens no
    // second dialog. The -1 waits without a time limit.
    while (dbus_connection_read_write(conn, -1)) {
        DBusMessage* m = nullptr;
        // One read can bring several messages, so the queue is emptied before blocking again.
        while ((m = dbus_connection_pop_message(conn)) != nullptr) {
            // The bus also sends signals nobody asked for, such as NameAcquired, so interface,
            // member and path are all compared.
            const bool ours = dbus_message_is_signal(m, "org.freedesktop.portal.Request", "Response") &&
                              dbus_message_get_path(m) && handle == dbus_message_get_path(m);
            if (ours) {
                DBusMessageIter it;
                // Only 0 counts as a pick, so a signal without a number leaves the outcome
                // Cancelled.
                dbus_uint32_t response = 2;
                if (dbus_message_iter_init(m, &it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_UINT32) {
                    dbus_message_iter_get_basic(&it, &response);
                    if (response == 0 && dbus_message_iter_next(&it)) {
                        r.path = PathFromFileUri(FirstUri(&it));
                        // An empty path, from a missing URI or one that is not a local file, stays
                        // Cancelled.
                        if (!r.path.empty()) r.outcome = Outcome::Picked;
                    }
                }
                dbus_message_unref(m);
                // libdbus requires a private connection to be closed before its last reference is
                // dropped.
                dbus_connection_close(conn);
                dbus_connection_unref(conn);
                return r;
            }
            dbus_message_unref(m);
        }
    }
    dbus_connection_close(conn);
    dbus_connection_unref(conn);
    return r;
}

bool FileChooser::RunForOutput(const std::vector<std::string>& argv, std::string& output, int& exitCode) {
    if (argv.empty()) return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe's own descriptors close on exec; the copy made by dup2 does not carry that flag, so
    // the child keeps just its standard output.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end in a null pointer. Its other entries point into argv, which
    // outlives the spawn.
    args.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    // The parent then drops its write end as well: while that stayed open, the read below would
    // not see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (started != 0) {
        ::close(fds[0]);
        return false;
    }
    // The size is tested before a block is appended, so output that starts empty can reach 65535 +
    // 4096 = 69631 bytes. Reading then stops, and closing the pipe keeps a talkative child from
    // blocking on a full one.
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0 && output.size() < (1u << 16)) output.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status; -1 keeps it from passing for success.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

FileChooser::Result FileChooser::ViaProgram(const std::string& program, const std::string& title, const Kind& kind) {
    Result r;
    r.via = program;
    std::vector<std::string> argv;
    // Puts single spaces between the parts, so the picture globs become "*.png *.jpg *.jpeg".
    const auto join = [](const std::vector<std::string>& parts) {
        std::string all;
        for (const std::string& p : parts) all += (all.empty() ? "" : " ") + p;
        return all;
    };
    if (program == "zenity") {
        argv = {"zenity", "--file-selection", "--title=" + title,
                "--file-filter=" + std::string(kind.label) + " | " + join(kind.globs)};
    } else if (program == "kdialog") {
        // kdialog takes a start folder before the filter, so one must be given even when HOME is
        // not set.
        const char* home = std::getenv("HOME");
        argv = {"kdialog", "--title", title, "--getopenfilename", home ? home : "/", join(kind.mimes)};
    } else {
        return r;
    }
    std::string out;
    int code = 0;
    if (!RunForOutput(argv, out, code)) return r;  // not installed
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    // The closing newline is already gone. One still inside would make the answer ambiguous, so it
    // counts as Cancelled, as do a non-zero exit and empty output.
    if (code == 0 && !out.empty() && out.find('\n') == std::string::npos) {
        r.outcome = Outcome::Picked;
        r.path = out;
    } else {
        r.outcome = Outcome::Cancelled;
    }
    return r;
}

const FileChooser::Kind& FileChooser::Pictures() {
    // Built on the first call and kept until exit, so the reference stays valid; C++ makes this
    // initialization thread-safe.
    static const Kind k{"Pictures", {"image/png", "image/jpeg"}, {"*.png", "*.jpg", "*.jpeg"}};
    return k;
}

const FileChooser::Kind& FileChooser::Sounds() {
    // The globs are listed in both cases so that "SONG.WAV" is offered like "song.wav".
    static const Kind k{"Sounds",
                        {"audio/x-wav", "audio/wav", "audio/flac", "audio/ogg", "audio/mpeg"},
                        {"*.wav", "*.flac", "*.ogg", "*.mp3", "*.WAV", "*.FLAC", "*.OGG", "*.MP3"}};
    return k;
}

FileChooser::Result FileChooser::ChoosePicture(const std::string& title) { return Choose(title, Pictures()); }

FileChooser::Result FileChooser::ChooseSound(const std::string& title) { return Choose(title, Sounds()); }

FileChooser::Result FileChooser::Choose(const std::string& title, const Kind& kind) {
    Result r = ViaPortal(title, kind);
    if (r.outcome != Outcome::Unavailable) return r;
    for (const char* program : {"zenity", "kdialog"}) {
        r = ViaProgram(program, title, kind);
        if (r.outcome != Outcome::Unavailable) return r;
    }
    // Reached only when all three ways were Unavailable; `via` then names the last one tried.
    return r;
}

}  // namespace platform
