#pragma once
// The sample clips offered in the clip files browser from the first start: short original key
// frame clips for the default character type, in the current clip layout (".a03") and, for
// "onHorse", the legacy layout (".a01") that the web site serves.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct SampleClip {
    std::string fileName;  // with extension
    std::vector<uint8_t> bytes;
};

std::vector<SampleClip> SampleClips();

}  // namespace assetgen
