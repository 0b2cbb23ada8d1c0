/*
 * Draws every number from one function-local generator with a fixed starting seed, so an unseeded
 * run repeats the same sequence.
 */
#include "engine/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 gen(0x5EED2026u);
    return gen;
}
}  // namespace

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Both ends are inclusive, hence hi - 1: Range(0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(lo, hi - 1)(Gen());
}

float Random::RangeF(float lo, float hi) {
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(Gen());
}

void Random::Seed(uint64_t seed) { Gen().seed(seed); }

}  // namespace engine
