#include "platform/HttpGet.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

namespace platform {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

struct Sink {
    std::vector<uint8_t>* body;
    size_t max;
    bool over = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + n > sink->max) {
        sink->over = true;
        return 0;  // makes libcurl stop with a write error
    }
    sink->body->insert(sink->body->end(), data, data + n);
    return n;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool HttpGet::IsAllowedUrl(const std::string& url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    const std::string u = Lower(url);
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
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "the download could not start";
        return r;
    }
    std::vector<uint8_t> body;
    Sink sink{&body, maxBytes};
    char errbuf[CURL_ERROR_SIZE] = {0};
    const bool local = !StartsWith(Lower(url), "https://");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, local ? "http" : "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "zendra");
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);

    if (sink.over || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the download is larger than " + std::to_string(maxBytes / 1024) + " KiB";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.error = "the download timed out";
    } else if (code != CURLE_OK) {
        r.error = std::string("the download failed: ") + (errbuf[0] ? errbuf : curl_easy_strerror(code));
    } else if (r.status != 200) {
        r.error = "the site answered " + std::to_string(r.status);
    } else {
        r.ok = true;
        r.body = std::move(body);
    }
    return r;
}

}  // namespace platform
