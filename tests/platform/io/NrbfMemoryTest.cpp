// The reader's memory stays within NrbfReadMemoryBound of the input's size for streams built to
// make it allocate as much as possible: counts that claim billions of entries, one array shared
// by every entry of a list, and floods of the smallest records of each kind.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/io/Nrbf.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/NrbfBytes.h"

using nrbftest::Bytes;
using platform::NrbfError;
using platform::NrbfPrimitive;

namespace {

constexpr std::size_t kTarget = std::size_t{1} << 20;  // about 1 MiB per stream

// Top-level strings of 60,000 bytes from id `firstId` on, until the stream holds `target` bytes.
void Pad(Bytes& b, std::size_t target, std::int32_t firstId) {
    const std::string text(60000, 'p');
    for (std::int32_t id = firstId; b.Get().size() + text.size() + 8 < target; ++id)
        b.U8(6).I32(id).Str(text);
}

// A list member whose _size claims as many nulls as the whole old budget (sixteen per input
// byte), its item array one ObjectNullMultiple record, and strings to make up the size.
Bytes NullRunBomb() {
    const auto claimed = static_cast<std::int32_t>(16 * kTarget + 4096);
    Bytes b;
    b.Header()
        .Library()
        .BoolListRoot()
        .Ref(3)
        .ListClass(3, 4, claimed)
        .JaggedHead(4, claimed)
        .U8(14)
        .I32(claimed);
    Pad(b, kTarget, 100);
    return b.End(), b;
}

// Every entry of a long list refers to the same array of 60,000 booleans.
Bytes SharedArray() {
    const std::int32_t entries = static_cast<std::int32_t>((kTarget - 60100) / 5);
    Bytes b;
    b.Header().Library().BoolListRoot().Ref(3).ListClass(3, 4, entries).JaggedHead(4, entries);
    for (std::int32_t i = 0; i < entries; ++i) b.Ref(5);
    b.U8(15).I32(5).I32(60000).U8(1);
    for (int i = 0; i < 60000; ++i) b.U8(1);
    return b.End(), b;
}

// A list of distinct empty arrays: the densest tree a stream without sharing can build.
Bytes ManyEntries() {
    const std::int32_t entries = static_cast<std::int32_t>(kTarget / 15);
    Bytes b;
    b.Header().Library().BoolListRoot().Ref(3).ListClass(3, 4, entries).JaggedHead(4, entries);
    for (std::int32_t i = 0; i < entries; ++i) b.Ref(100 + i);
    for (std::int32_t i = 0; i < entries; ++i) b.U8(15).I32(100 + i).I32(0).U8(1);
    return b.End(), b;
}

// Floods of one small top-level record, after a valid root.
Bytes Flood(const std::function<void(Bytes&, std::int32_t)>& record, std::size_t recordBytes) {
    Bytes b;
    b.Header().Library().BoolListRoot().Ref(3).ListClass(3, 4, 0).JaggedHead(4, 0);
    for (std::int32_t id = 100; b.Get().size() + recordBytes < kTarget; ++id) record(b, id);
    return b.End(), b;
}

Bytes EmptyStrings() {
    return Flood([](Bytes& b, std::int32_t id) { b.U8(6).I32(id).Str(""); }, 6);
}

Bytes EmptyArrays() {
    return Flood([](Bytes& b, std::int32_t id) { b.U8(15).I32(id).I32(0).U8(1); }, 10);
}

Bytes OneNullJaggedArrays() {
    return Flood([](Bytes& b, std::int32_t id) { b.JaggedHead(id, 1).U8(10); }, 17);
}

Bytes ListObjects() {
    // Each reuses the list class metadata of object 3.
    return Flood([](Bytes& b, std::int32_t id) { b.U8(1).I32(id).I32(3).Ref(4).I32(0).I32(0); }, 22);
}

Bytes WideClasses() {
    // Class records of 1,000 members each, with names as short as uniqueness allows.
    return Flood(
        [](Bytes& b, std::int32_t id) {
            b.U8(5).I32(id).Str("C").I32(1000);
            for (int m = 0; m < 1000; ++m)
                b.Str(std::string(1, static_cast<char>('0' + m % 64)) +
                      std::string(1, static_cast<char>('0' + m / 64)));
            for (int m = 0; m < 1000; ++m) b.U8(0);
            for (int m = 0; m < 1000; ++m) b.U8(1);
            b.I32(2);
            for (int m = 0; m < 1000; ++m) b.U8(0);
        },
        6000);
}

struct MemoryCase {
    const char* name;
    Bytes (*build)();
};

class NrbfMemoryTest : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(NrbfMemoryTest, ReadingStaysWithinTheBoundOfTheInputSize) {
    const std::vector<std::uint8_t> input = GetParam().build().Get();
    std::size_t peak = 0;
    {
        alloctest::PeakScope scope;
        try {
            (void)platform::ReadNrbf(input);
        } catch (const NrbfError&) {
        }
        peak = scope.Peak();
    }
    EXPECT_LE(peak, platform::NrbfReadMemoryBound(input.size())) << input.size() << " bytes";
    RecordProperty("bytes", static_cast<int>(input.size()));
    RecordProperty("peak", static_cast<int>(peak));
    std::printf("%s: %zu bytes, peak %zu (%.1f per byte)\n", GetParam().name, input.size(), peak,
                static_cast<double>(peak) / static_cast<double>(input.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Streams, NrbfMemoryTest,
    ::testing::Values(MemoryCase{"NullRunBomb", &NullRunBomb}, MemoryCase{"SharedArray", &SharedArray},
                      MemoryCase{"ManyEntries", &ManyEntries}, MemoryCase{"EmptyStrings", &EmptyStrings},
                      MemoryCase{"EmptyArrays", &EmptyArrays},
                      MemoryCase{"OneNullJaggedArrays", &OneNullJaggedArrays},
                      MemoryCase{"ListObjects", &ListObjects}, MemoryCase{"WideClasses", &WideClasses}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfMemoryTest, ANullRunIsACountNotAnEntryEach) {
    const platform::NrbfRecord r = platform::ReadNrbf(NullRunBomb().Get());
    const platform::NrbfList& list = r.List("m", NrbfPrimitive::Bool);
    EXPECT_EQ(list.items.size(), 16 * kTarget + 4096);
    EXPECT_EQ(list.items.NullCount(), list.items.size());
    EXPECT_TRUE(list.items.Present().empty());
}

TEST(NrbfMemoryTest, AnArraySharedByEveryEntryIsRefused) {
    EXPECT_THROW((void)platform::ReadNrbf(SharedArray().Get()), NrbfError);
}

}  // namespace
