#pragma once
// One web download by a plain GET, through libcurl. Only HTTPS is spoken, and redirects may only
// lead to HTTPS; plain HTTP is accepted for the loopback address alone (a server on this machine,
// as the tests run). The body is capped: a larger answer is cut off and reported, never kept.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct HttpResult {
    bool ok = false;
    long status = 0;             // HTTP status, 0 when no answer came
    std::vector<uint8_t> body;   // only when ok
    std::string error;           // for the user when not ok
};

struct HttpGet {
    static constexpr size_t kDefaultMaxBytes = 64 * 1024;

    // Blocks until the answer, the cap or the timeout (seconds, for the whole transfer).
    static HttpResult Fetch(const std::string& url, size_t maxBytes = kDefaultMaxBytes, long timeoutSeconds = 20);
    // https://..., or http:// to 127.0.0.1, localhost or [::1].
    static bool IsAllowedUrl(const std::string& url);
};

}  // namespace platform
