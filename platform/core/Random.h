#pragma once
// Seedable pseudo-random numbers.
//
// Design decisions:
// - One generator per world, seeded from --seed, so a run is repeatable. Our own mapping from
//   the generator's bits to ranges, so results do not depend on the standard library's
//   distributions.
#include <cstdint>

namespace platform {

class Random {
public:
    /// Integer in min..max-1 (max exclusive); min when max <= min.
    static int Range(int min, int max);
    /// Float in min..max, both ends included.
    static float Range(float min, float max);
    /// Float in 0..1 inclusive.
    static float value();
    static void InitState(std::uint64_t seed);
};

/// A small, fast generator (SplitMix64 seeding a xoshiro256**).
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Next();
    int Range(int min, int max);
    float Range(float min, float max);

private:
    std::uint64_t s_[4] = {0, 0, 0, 0};
};

}  // namespace platform
