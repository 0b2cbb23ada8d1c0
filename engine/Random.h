#pragma once
// Uniform random numbers from one seedable generator (tests seed it for repeatable runs).

#include <cstdint>

namespace engine {

class Random {
public:
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float RangeF(float minInclusive, float maxInclusive);
    static void Seed(uint64_t seed);
};

}  // namespace engine
