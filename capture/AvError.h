#pragma once
// libav's text for one of its error codes, for messages to the user.

#include <string>

extern "C" {
#include <libavutil/error.h>
}

namespace capture {

inline std::string AvError(int averror) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(averror, text, sizeof text);
    return text;
}

}  // namespace capture
