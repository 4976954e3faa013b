// The secret-grade random source: range reduction at its edges with a stub source, and the
// system source giving different words from run to run.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/SecureRandom.h"

namespace {

using platform::UniformBelow;

/// Hands out the given words in order, counting how many were asked for.
struct StubSource {
    std::vector<std::uint32_t> words;
    std::size_t used = 0;
    std::uint32_t operator()() { return words.at(used++); }
};

TEST(SecureRandomTest, WordsFromTheTopPartialBlockAreDrawnAgain) {
    // 2^32 = 165191049 * 26 + 22: the 22 words from 4294967274 up would favour 0..21.
    constexpr std::uint32_t kLimit = 4294967274u;
    struct Case {
        std::uint32_t n;
        std::vector<std::uint32_t> words;
        std::uint32_t result;
        std::size_t used;
    };
    const Case cases[] = {
        {26, {0}, 0, 1},
        {26, {25}, 25, 1},
        {26, {26}, 0, 1},
        {26, {kLimit - 1}, 25, 1},             // the last word of the last whole block
        {26, {kLimit, 7}, 7, 2},               // the first word above it is drawn again
        {26, {0xFFFFFFFFu, kLimit, 3}, 3, 3},  // and so is every one up to the top
        {8999, {8998}, 8998, 1},
        {8999, {0xFFFFFFFFu, 9000}, 1, 2},
        {1, {0xFFFFFFFFu}, 0, 1},
        {0x80000000u, {0xFFFFFFFFu}, 0x7FFFFFFFu, 1},  // a power of two uses every word
        {0, {}, 0, 0},
    };
    for (const Case& c : cases) {
        StubSource stub{c.words};
        const std::uint32_t got = UniformBelow(c.n, std::ref(stub));
        EXPECT_EQ(got, c.result) << "n " << c.n;
        EXPECT_EQ(stub.used, c.used) << "n " << c.n;
    }
}

TEST(SecureRandomTest, TheSystemSourceDrawsDifferentWords) {
    std::set<std::uint32_t> words;
    for (int i = 0; i < 64; ++i) words.insert(platform::SecureRandomWord());
    EXPECT_GT(words.size(), 60u);
    for (int i = 0; i < 1000; ++i) EXPECT_LT(UniformBelow(26), 26u);
}

}  // namespace
