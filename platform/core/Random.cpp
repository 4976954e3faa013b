/*
 * Turns one 64-bit seed into a repeatable stream of numbers and maps it to int and float ranges;
 * the static Random calls forward to the current world's generator, so they share one sequence.
 */
#include "platform/core/Random.h"

#include "platform/core/World.h"

namespace platform {
namespace {
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    std::uint64_t z = seed;
    // Four distinct values of z go through a reversible mix, so at most one word can be zero; Next
    // could never leave a state of four zeros.
    for (auto& s : s_) {
        z += 0x9E3779B97F4A7C15ull;
        std::uint64_t x = z;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        s = x ^ (x >> 31);
    }
}

std::uint64_t RandomGenerator::Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int RandomGenerator::Range(int min, int max) {
    // An empty range returns without drawing, so the stream does not advance.
    if (max <= min) return min;
    // 64-bit arithmetic holds even the span from INT_MIN to INT_MAX.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float RandomGenerator::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps so that both ends can come up.
    const double unit = static_cast<double>(Next() >> 40) / static_cast<double>((1u << 24) - 1u);
    return static_cast<float>(min + (max - min) * unit);
}

int Random::Range(int min, int max) {
    return World::Current().random().Range(min, max);
}
float Random::Range(float min, float max) {
    return World::Current().random().Range(min, max);
}
float Random::value() {
    return World::Current().random().Range(0.0f, 1.0f);
}
void Random::InitState(std::uint64_t seed) {
    World::Current().random().Seed(seed);
}

}  // namespace platform
