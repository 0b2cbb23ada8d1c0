/*
 * Downloads one address into memory through libcurl, which is loaded at run time, so its absence
 * becomes an error message. Fetch checks the address, obtains the function table, sets up one
 * transfer and runs it on the calling thread. During the transfer Write gathers the body in a
 * Sink, whose flag Fetch reads afterwards to choose the message. The outcome is either a body with
 * ok set or an error text.
 */
#include "platform/HttpGet.h"

// The calls go through the table below, which the checking macros of curl.h cannot wrap.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cctype>
#include <optional>

#include "platform/SharedLibrary.h"

namespace platform {

namespace {

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char may hold, hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

// Shared by Fetch and Write for one transfer; `over` tells the cap apart from other write errors.
struct Sink {
    std::vector<uint8_t>* body;
    size_t max;
    bool over = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // A body of exactly `max` bytes passes. With 60000 bytes held and a cap of 65536, a block of
    // 6000 would make 66000 and is refused whole.
    if (sink->body->size() + n > sink->max) {
        sink->over = true;
        return 0;  // makes libcurl stop with a write error
    }
    sink->body->insert(sink->body->end(), data, data + n);
    return n;
}

// The single list of functions used: it expands once into the table's members and once into their
// lookups, so a new name goes only here.
#define ZENDRA_CURL_FUNCTIONS(X) \
    X(curl_global_init)          \
    X(curl_easy_init)            \
    X(curl_easy_setopt)          \
    X(curl_easy_perform)         \
    X(curl_easy_getinfo)         \
    X(curl_easy_cleanup)         \
    X(curl_easy_strerror)

struct CurlLibrary {
// The leading :: reaches curl.h's function, whose name the member repeats.
#define ZENDRA_CURL_MEMBER(name) decltype(&::name) name = nullptr;
    ZENDRA_CURL_FUNCTIONS(ZENDRA_CURL_MEMBER)
#undef ZENDRA_CURL_MEMBER
};

std::optional<CurlLibrary> OpenCurl(std::string& error) {
    constexpr const char* kName = "libcurl.so.4";
    void* library = OpenSharedLibrary(kName, error);
    if (!library) return std::nullopt;
    CurlLibrary curl;
// One missing function discards the table, so Fetch does not meet a null pointer in it.
#define ZENDRA_CURL_FIND(name) \
    if (!FindFunction(library, kName, #name, curl.name, error)) return std::nullopt;
    ZENDRA_CURL_FUNCTIONS(ZENDRA_CURL_FIND)
#undef ZENDRA_CURL_FIND
    // Once per process, before any other call, as libcurl asks.
    curl.curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl;
}

}  // namespace

bool HttpGet::IsAllowedUrl(const std::string& url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    const std::string u = Lower(url);
    // The bare scheme is 8 characters long, so an address must have something after it.
    if (StartsWith(u, "https://")) return u.size() > 8;
    for (const char* local : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/",
                              "http://[::1]:", "http://[::1]/"})
        if (StartsWith(u, local)) return true;
    return false;
}

HttpResult HttpGet::Fetch(const std::string& url, size_t maxBytes, long timeoutSeconds) {
    HttpResult r;
    if (!IsAllowedUrl(url)) {
        r.error = "the address is not an https address: " + url;
        return r;
    }
    std::string missing;
    const CurlLibrary* lib = OpenOnce<CurlLibrary, &OpenCurl>(missing);  // on the first download
    if (!lib) {
        r.error = "the download could not start: " + missing;
        return r;
    }
    CURL* curl = lib->curl_easy_init();
    if (!curl) {
        r.error = "the download could not start";
        return r;
    }
    std::vector<uint8_t> body;
    Sink sink{&body, maxBytes};
    char errbuf[CURL_ERROR_SIZE] = {0};
    // The address has passed IsAllowedUrl, so whatever is not https here is loopback http.
    const bool local = !StartsWith(Lower(url), "https://");
    lib->curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    lib->curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, local ? "http" : "https");
    lib->curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // The function is variadic, so numbers must have the exact type libcurl reads: long here,
    // curl_off_t for the size below.
    lib->curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    lib->curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    lib->curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which do not suit a process with several
    // threads.
    lib->curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Stops early when the server announces its size; Write enforces the cap when it does not.
    lib->curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    lib->curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    lib->curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    lib->curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    lib->curl_easy_setopt(curl, CURLOPT_USERAGENT, "zendra");
    const CURLcode code = lib->curl_easy_perform(curl);
    // The status must be read before cleanup frees the handle.
    lib->curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    lib->curl_easy_cleanup(curl);

    // Tested first because a stop by Write comes back as a write error, which would otherwise read
    // as a general failure.
    if (sink.over || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the download is larger than " + std::to_string(maxBytes / 1024) + " KiB";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.error = "the download timed out";
    } else if (code != CURLE_OK) {
        r.error = std::string("the download failed: ") + (errbuf[0] ? errbuf : lib->curl_easy_strerror(code));
    } else if (r.status != 200) {
        r.error = "the site answered " + std::to_string(r.status);
    } else {
        r.ok = true;
        r.body = std::move(body);
    }
    return r;
}

}  // namespace platform
