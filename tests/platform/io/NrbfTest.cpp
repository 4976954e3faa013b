/*
 * Checks the reader and writer against each other and against sample files made by .NET. The
 * samples are compared in both directions, file to record and record to file, so an error that
 * reader and writer share cannot cancel out. Records built by hand then cover values the samples
 * may lack, using a round trip through WriteNrbf and ReadNrbf. The remaining tests fix what is
 * refused: typed look-ups on unsuitable members, records that cannot be stored, and sizes just
 * past the shared limits.
 */
#include "platform/io/Nrbf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "tests/support/NrbfSamples.h"

using platform::NrbfArray;
using platform::NrbfError;
using platform::NrbfJaggedArray;
using platform::NrbfList;
using platform::NrbfPrimitive;
using platform::NrbfRecord;
using platform::NrbfType;

namespace {

// Ties a sample file to the function that builds the same record in code. The two must describe
// identical data, as one test reads the file and another writes the record.
struct SampleCase {
    const char* name;
    const char* file;
    NrbfRecord (*record)(const std::string&);
};

class NrbfSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(NrbfSampleTest, ReadsEveryValueOfTheDotNetFile) {
    const NrbfRecord read = platform::ReadNrbf(nrbftest::Fixture(GetParam().file));
    const NrbfRecord expected = GetParam().record(nrbftest::kSampleLibrary);
    // Fatal on a mismatch, because the loop indexes both member lists by the expected count.
    ASSERT_EQ(read.members.size(), expected.members.size());
    // Compared one by one before the whole record, so that a failure names the member that
    // differs.
    for (std::size_t i = 0; i < expected.members.size(); ++i) {
        EXPECT_EQ(read.members[i], expected.members[i]) << "member " << expected.members[i].name;
    }
    EXPECT_EQ(read, expected);  // class name and library name too
}

// Equality to the byte also pins what a record comparison cannot show, such as object ids, record
// order and the way null runs are encoded.
TEST_P(NrbfSampleTest, WritesTheSameBytesAsDotNet) {
    EXPECT_EQ(platform::WriteNrbf(GetParam().record(nrbftest::kSampleLibrary)),
              nrbftest::Fixture(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, NrbfSampleTest,
                         ::testing::Values(SampleCase{"Player", "player-sample.vx", &nrbftest::SamplePlayer},
                                           SampleCase{"Game", "game-sample.vx", &nrbftest::SampleGame}),
                         [](const auto& info) { return std::string(info.param.name); });

// The list has 3 entries in a capacity of 4, so one null slot in the file must count towards
// capacity and not become a fourth entry.
TEST(NrbfTest, SampleListsKeepCapacityVersionAndTrailingNulls) {
    const NrbfRecord r = platform::ReadNrbf(nrbftest::Fixture("player-sample.vx"));
    const NrbfList& owned = r.List("OwnedAdd", NrbfPrimitive::Bool);
    EXPECT_EQ(owned.items.size(), 3u);
    EXPECT_EQ(owned.capacity, 4);
    EXPECT_EQ(owned.version, 3);
    // The last entry is an empty array, which is present and must not be confused with a null
    // entry.
    EXPECT_EQ(std::get<std::vector<bool>>(*owned.items[2]).size(), 0u);
    const NrbfList& colours = r.List("activeColors", NrbfPrimitive::Float);
    EXPECT_EQ(std::get<std::vector<float>>(*colours.items[1]),
              (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(r.String("currentGameMode"), "DeathMatch");
    EXPECT_EQ(r.BoolArray("OwnedLevels"), (std::vector<bool>{true, false, false, true}));
}

// Capacity starts at 4 and doubles when full, so 5 entries give 8, 9 give 16 and 33 give 64. The
// version equals the count, as if each entry had been added singly.
TEST(NrbfTest, ListCapacityGrowsAsDotNetLists) {
    const std::vector<std::pair<std::size_t, std::int32_t>> cases = {{0, 0}, {1, 4},  {4, 4},
                                                                     {5, 8}, {9, 16}, {33, 64}};
    for (const auto& [count, capacity] : cases) {
        const NrbfList l =
            NrbfList::Built(NrbfPrimitive::Bool, std::vector<NrbfArray>(count, std::vector<bool>{}));
        EXPECT_EQ(l.capacity, capacity) << count;
        EXPECT_EQ(l.version, static_cast<std::int32_t>(count)) << count;
    }
}

// Collects the edge values in one record. It leaves out NaN, since the round-trip test compares
// records with ==, which NaN would break.
NrbfRecord EdgeRecord() {
    NrbfList sparse;
    sparse.elementType = NrbfPrimitive::Int32;
    sparse.items = {std::nullopt, NrbfArray(std::vector<std::int32_t>{-1, 2})};
    sparse.capacity = 300;  // a long run of nulls after the entries
    sparse.version = 41;
    // Differs from the other list only in capacity: 10 - 2 leaves 8 trailing nulls against 298, so
    // one run fits a one-byte count and the other does not.
    NrbfList shortRun = sparse;
    shortRun.capacity = 10;
    NrbfJaggedArray jagged;
    jagged.elementType = NrbfPrimitive::Float;
    // The two nulls lie between entries, so the reader must continue at slot 3 after the run.
    jagged.items = {NrbfArray(std::vector<float>{}), std::nullopt, std::nullopt,
                    NrbfArray(std::vector<float>{1.5f})};

    NrbfRecord r("Edge");
    r.libraryName = "Other, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
    // Null members name their type explicitly, because an empty value cannot tell whether it
    // stands for a string, an array or a list.
    r.Add("min", std::numeric_limits<std::int32_t>::min())
        .Add("max", std::numeric_limits<std::int32_t>::max())
        .Add("inf", std::numeric_limits<float>::infinity())
        .Add("tiny", std::numeric_limits<float>::denorm_min())
        .Add("text", std::string("Menù \xe2\x82\xac \xf0\x9f\x9a\x97"))
        .Add("empty", std::string())
        .Add("noText", NrbfType::String(), std::monostate{})
        .Add("noArray", NrbfType::ArrayOf(NrbfPrimitive::Bool), std::monostate{})
        .Add("noList", NrbfType::ListOf(NrbfPrimitive::Float), std::monostate{})
        .Add("ints", NrbfArray(std::vector<std::int32_t>{7, -7}))
        .Add("noBools", NrbfArray(std::vector<bool>{}))
        .Add("sparse", sparse)
        .Add("shortRun", shortRun)
        .Add("emptyList", NrbfList::Built(NrbfPrimitive::Bool, {}))
        .Add("jagged", jagged);
    return r;
}

TEST(NrbfTest, EdgeValuesRoundTrip) {
    const NrbfRecord r = EdgeRecord();
    const std::vector<std::uint8_t> bytes = platform::WriteNrbf(r);
    EXPECT_EQ(platform::ReadNrbf(bytes), r);
}

TEST(NrbfTest, NotANumberRoundTripsBitForBit) {
    NrbfRecord r("N");
    r.Add("nan", std::numeric_limits<float>::quiet_NaN());
    const std::vector<std::uint8_t> bytes = platform::WriteNrbf(r);
    EXPECT_TRUE(std::isnan(platform::ReadNrbf(bytes).Float("nan")));
    // Bytes are compared because NaN is unequal to itself; isnan alone would miss a changed
    // payload.
    EXPECT_EQ(platform::WriteNrbf(platform::ReadNrbf(bytes)), bytes);
}

// Null is treated by type: a null array or list throws, while a null string reads as empty text.
TEST(NrbfTest, TypedLookUpsRejectMissingMistypedAndNullMembers) {
    const NrbfRecord r = EdgeRecord();
    EXPECT_THROW((void)r.Int32("absent"), NrbfError);
    EXPECT_THROW((void)r.Float("min"), NrbfError);
    EXPECT_THROW((void)r.BoolArray("ints"), NrbfError);
    EXPECT_THROW((void)r.List("sparse", NrbfPrimitive::Bool), NrbfError);
    EXPECT_THROW((void)r.BoolArray("noArray"), NrbfError);
    EXPECT_THROW((void)r.List("noList", NrbfPrimitive::Float), NrbfError);
    EXPECT_EQ(r.String("noText"), "");
    EXPECT_EQ(r.Int32Array("ints"), (std::vector<std::int32_t>{7, -7}));
    EXPECT_EQ(r.JaggedArray("jagged", NrbfPrimitive::Float).items.size(), 4u);
}

// Building the records must succeed, as it happens outside the EXPECT_THROW below; the refusal is
// expected from WriteNrbf alone.
TEST(NrbfTest, WriterRefusesRecordsItCannotStore) {
    std::vector<std::pair<const char*, NrbfRecord>> cases;
    {
        NrbfRecord r("R");
        r.Add("a", NrbfType::Of(NrbfPrimitive::Int32), true);
        cases.emplace_back("value of another type", r);
    }
    {
        NrbfRecord r("R");
        r.Add("a", NrbfType::Of(NrbfPrimitive::Float), std::monostate{});
        cases.emplace_back("null primitive", r);
    }
    {
        NrbfList l = NrbfList::Built(NrbfPrimitive::Bool, std::vector<NrbfArray>(5, std::vector<bool>{}));
        // Five entries give a capacity of 8; forcing it to 4 leaves one entry without a slot.
        l.capacity = 4;
        NrbfRecord r("R");
        r.Add("l", l);
        cases.emplace_back("capacity below count", r);
    }
    {
        NrbfList l = NrbfList::Built(NrbfPrimitive::Bool, {NrbfArray(std::vector<float>{1.0f})});
        NrbfRecord r("R");
        r.Add("l", l);
        cases.emplace_back("list entry of another element type", r);
    }
    {
        NrbfRecord r("R");
        // 0xc3 opens a two-byte sequence, but "(" is not a continuation byte.
        r.Add("s", std::string("\xc3("));
        cases.emplace_back("string not UTF-8", r);
    }
    {
        NrbfRecord r("R");
        r.Add("a", true).Add("a", false);
        cases.emplace_back("member twice", r);
    }
    cases.emplace_back("no class name", NrbfRecord(""));
    {
        NrbfRecord r("R");
        r.libraryName.clear();
        cases.emplace_back("no library name", r);
    }
    for (const auto& [what, record] : cases) {
        EXPECT_THROW((void)platform::WriteNrbf(record), NrbfError) << what;
    }
}

// One limit each, shared by both sides: what the writer stores at the limit reads back, and one
// past it the writer refuses before producing a byte.
TEST(NrbfTest, WriterAndReaderLimitsMeetAtOneBoundary) {
    const std::size_t maxString = platform::kNrbfMaxStringBytes;
    // Puts the long text in the member's name or in its value, so both are held to the same limit.
    const auto withString = [](std::string s, bool asName) {
        NrbfRecord r("R");
        if (asName) {
            r.Add(std::move(s), true);
        } else {
            r.Add("s", std::move(s));
        }
        return r;
    };
    const auto withMembers = [](std::size_t n) {
        NrbfRecord r("R");
        // The index keeps the names distinct; a repeated name would be refused for that and not
        // for the count.
        for (std::size_t i = 0; i < n; ++i) r.Add("m" + std::to_string(i), std::int32_t{0});
        return r;
    };
    NrbfRecord longLibrary("R");
    longLibrary.libraryName = std::string(maxString, 'L');
    NrbfRecord tooLongLibrary("R");
    tooLongLibrary.libraryName = std::string(maxString + 1, 'L');

    const std::vector<std::tuple<const char*, NrbfRecord, NrbfRecord>> cases = {
        {"string value", withString(std::string(maxString, 'a'), false),
         withString(std::string(maxString + 1, 'a'), false)},
        {"member name", withString(std::string(maxString, 'n'), true),
         withString(std::string(maxString + 1, 'n'), true)},
        {"library name", longLibrary, tooLongLibrary},
        {"class name", NrbfRecord(std::string(maxString, 'C')), NrbfRecord(std::string(maxString + 1, 'C'))},
        {"members", withMembers(platform::kNrbfMaxMembers), withMembers(platform::kNrbfMaxMembers + 1)},
    };
    // The record at the limit must survive a full round trip, which shows that the reader's limit
    // is no lower than the writer's.
    for (const auto& [what, atLimit, pastLimit] : cases) {
        EXPECT_EQ(platform::ReadNrbf(platform::WriteNrbf(atLimit)), atLimit) << what;
        EXPECT_THROW((void)platform::WriteNrbf(pastLimit), NrbfError) << what;
    }
}

}  // namespace
