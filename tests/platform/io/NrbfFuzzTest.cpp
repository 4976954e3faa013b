// A bounded, seeded fuzz loop over the NRBF reader: mutated sample files must either read or fail
// with NrbfError, within the reader's memory bound (measured by a counting allocator), and
// whatever reads must write back to a stream that reads back the same. Four
// seeds of 25,000 inputs each (100,000 in all); run under the sanitizer build to catch memory
// faults as well.

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "platform/io/Nrbf.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/NrbfSamples.h"

using platform::NrbfArray;
using platform::NrbfError;
using platform::NrbfPrimitive;

namespace {

// The generator carries its state from one input to the next, so input i can only be rebuilt by
// running the same seed from 0. Changing this count leaves the earlier inputs as they were.
constexpr int kInputsPerSeed = 25000;

// A third base beside the two sample files. It holds shapes worth mutating: null entries, a null
// string and runs of trailing nulls. The sparse list has 2 entries and a capacity of 300, which
// leaves 298 empty slots, more than a one-byte run count can express.
std::vector<std::uint8_t> EdgeSample() {
    platform::NrbfList sparse;
    sparse.elementType = NrbfPrimitive::Int32;
    sparse.items = {std::nullopt, NrbfArray(std::vector<std::int32_t>{-1, 2})};
    sparse.capacity = 300;
    sparse.version = 2;
    platform::NrbfJaggedArray jagged;
    jagged.elementType = NrbfPrimitive::Float;
    jagged.items = {NrbfArray(std::vector<float>{0.5f}), std::nullopt, std::nullopt};
    platform::NrbfRecord r("Edge");
    r.Add("s", std::string("x"))
        .Add("n", platform::NrbfType::String(), std::monostate{})
        .Add("l", sparse)
        .Add("j", jagged)
        .Add("b", nrbftest::BoolList({{true}, {}}))
        .Add("f", 2.0f);
    return platform::WriteNrbf(r);
}

// Produces the inputs for one seed. All randomness comes from rng_ in call order, so adding,
// removing or reordering a draw changes every input after it.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}

    // Copies one base and applies 1 to 4 steps to the copy, each working on the result of the
    // last. The bases stay intact for later inputs and for splicing; the result may be empty.
    std::vector<std::uint8_t> Mutate(const std::vector<std::vector<std::uint8_t>>& bases) {
        std::vector<std::uint8_t> data = bases[Below(bases.size())];
        const std::size_t steps = 1 + Below(4);
        for (std::size_t s = 0; s < steps; ++s) Step(data, bases);
        return data;
    }

private:
    std::mt19937 rng_;

    // Uniform draw from 0 to n - 1. The zero case is needed because n - 1 would wrap to the
    // largest size_t.
    std::size_t Below(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }

    // Applies one of eight edits, equally likely. An earlier step may have emptied the data, so
    // the edits that index into it check its size first.
    void Step(std::vector<std::uint8_t>& d, const std::vector<std::vector<std::uint8_t>>& bases) {
        static constexpr std::uint8_t kBytes[] = {0,  1,  2,  5,  6,  7,    9,    10,
                                                  11, 12, 13, 14, 15, 0x7f, 0x80, 0xff};
        static constexpr std::uint32_t kWords[] = {0,          1,          2,          3,          4,
                                                   0xff,       0x100,      0x10000,    0x7fffffff, 0x80000000,
                                                   0xffffffff, 0xfffffffe, 0x40000000, 60};
        switch (Below(8)) {
            case 0:
                if (!d.empty()) d[Below(d.size())] ^= static_cast<std::uint8_t>(1u << Below(8));
                break;
            case 1:
                if (!d.empty()) d[Below(d.size())] = kBytes[Below(std::size(kBytes))];
                break;
            case 2:
                if (d.size() >= 4) {
                    // Leaves room for four bytes: with 10 bytes the draw is 0 to 6, and 6 + 3 is
                    // the last index.
                    const std::size_t at = Below(d.size() - 3);
                    const std::uint32_t w = kWords[Below(std::size(kWords))];
                    // Low byte first, the order in which the format stores integers: 0x10000
                    // becomes 00 00 01 00.
                    for (int k = 0; k < 4; ++k) d[at + k] = static_cast<std::uint8_t>(w >> (8 * k));
                }
                break;
            case 3:
                if (!d.empty()) {
                    const std::size_t at = Below(d.size());
                    // Clipped at the end of the data: at 8 of 10 bytes, a draw of 16 erases 2.
                    const std::size_t n = std::min(d.size() - at, 1 + Below(16));
                    d.erase(d.begin() + static_cast<std::ptrdiff_t>(at),
                            d.begin() + static_cast<std::ptrdiff_t>(at + n));
                }
                break;
            case 4: {
                // The extra 1 lets the insertion point fall behind the last byte.
                const std::size_t at = Below(d.size() + 1);
                const std::size_t n = 1 + Below(16);
                std::vector<std::uint8_t> extra(n, 0);
                for (std::uint8_t& b : extra) b = static_cast<std::uint8_t>(Below(256));
                d.insert(d.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
                break;
            }
            case 5:
                if (!d.empty()) {
                    const std::size_t from = Below(d.size());
                    const std::size_t n = std::min(d.size() - from, 1 + Below(64));
                    // Copied out first, because a vector must not insert a range of its own
                    // elements.
                    const std::vector<std::uint8_t> chunk(d.begin() + static_cast<std::ptrdiff_t>(from),
                                                          d.begin() + static_cast<std::ptrdiff_t>(from + n));
                    const std::size_t at = Below(d.size() + 1);
                    d.insert(d.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
                }
                break;
            case 6:
                // The new size is at most the old one, so this truncates and never pads with
                // zeros.
                d.resize(Below(d.size() + 1));
                break;
            default: {
                // Splice: the head of this input with the tail of another sample.
                const std::vector<std::uint8_t>& other = bases[Below(bases.size())];
                d.resize(Below(d.size() + 1));
                const std::size_t from = Below(other.size() + 1);
                d.insert(d.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
                break;
            }
        }
    }
};

class NrbfFuzzTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(NrbfFuzzTest, MutatedSamplesReadOrFailWithNrbfError) {
    const std::vector<std::vector<std::uint8_t>> bases = {nrbftest::Fixture("player-sample.vx"),
                                                          nrbftest::Fixture("game-sample.vx"), EdgeSample()};
    Mutator mutator(GetParam());
    int accepted = 0;
    int rejected = 0;
    for (int i = 0; i < kInputsPerSeed; ++i) {
        const std::vector<std::uint8_t> input = mutator.Mutate(bases);
        // Declared outside the measured block so that the record outlives it and can be written
        // back below.
        std::optional<platform::NrbfRecord> record;
        std::size_t peak = 0;
        {
            // Opened after the input is built, so that the peak covers the read and not the
            // mutator's buffers.
            alloctest::PeakScope scope;
            try {
                record = platform::ReadNrbf(input);
            } catch (const NrbfError&) {
                ++rejected;
            } catch (const std::exception& e) {
                FAIL() << "input " << i << " threw " << e.what();
            }
            // Also reached after an NrbfError, so rejected inputs are held to the memory bound
            // too.
            peak = scope.Peak();
        }
        ASSERT_LE(peak, platform::NrbfReadMemoryBound(input.size())) << "input " << i;
        if (!record) continue;
        const std::vector<std::uint8_t> again = platform::WriteNrbf(*record);
        // Compares bytes rather than records, since a mutated float may be NaN, which does not
        // equal itself. The first output is the reference, not the input. Nothing catches an error
        // here, so a record that reads but cannot be written fails the test.
        ASSERT_EQ(platform::WriteNrbf(platform::ReadNrbf(again)), again) << "input " << i;
        ++accepted;
    }
    EXPECT_GT(accepted, 0);  // the write-back property was exercised, not only the rejections
    RecordProperty("accepted", accepted);
    RecordProperty("rejected", rejected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, NrbfFuzzTest, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
