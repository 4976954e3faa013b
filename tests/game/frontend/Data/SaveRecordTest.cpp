/*
 * Checks how the two save records turn into NRBF records and files, and back. SaveFile reads and
 * writes whole files, ToRecord gives the in-memory form, and FromRecord accepts it only with the
 * expected class and members. Sample files fix the exact bytes, and the shape tests edit one valid
 * record at a time. The library name is static in SaveFile, so the test that changes it puts it
 * back.
 */
#include <gtest/gtest.h>

#include "frontend/Data/SaveFile.h"
#include "platform/io/File.h"
#include "tests/game/frontend/Data/SaveSamples.h"
#include "tests/support/NrbfSamples.h"
#include "tests/support/TestFolder.h"

using platform::NrbfError;
using platform::NrbfPrimitive;
using platform::NrbfRecord;

namespace {

TEST(SaveRecordTest, SampleFilesReadWithEveryValue) {
    // Read serves both classes through one SaveRecord, so a match also proves that the right class
    // was recognised.
    EXPECT_EQ(SaveFile::Read(nrbftest::FixturePath("player-sample.vx").string()),
              std::optional<SaveRecord>(savetest::SamplePlayer()));
    EXPECT_EQ(SaveFile::Read(nrbftest::FixturePath("game-sample.vx").string()),
              std::optional<SaveRecord>(savetest::SampleGame()));
}

TEST(SaveRecordTest, TheGameWritesTheSampleFilesByteForByte) {
    const iotest::TestFolder folder;
    // The library name is stored in the file, so the bytes match only when it equals the one in
    // the samples.
    SaveFile::SetLibraryName(nrbftest::kSampleLibrary);
    SaveFile::Write((folder / "p.vx").string(), savetest::SamplePlayer());
    SaveFile::Write((folder / "g.vx").string(), savetest::SampleGame());
    // Restored before the checks; the next test expects the default name.
    SaveFile::SetLibraryName(std::string(platform::kNrbfDefaultLibraryName));
    EXPECT_EQ(platform::File::ReadAllBytes(folder / "p.vx"), nrbftest::Fixture("player-sample.vx"));
    EXPECT_EQ(platform::File::ReadAllBytes(folder / "g.vx"), nrbftest::Fixture("game-sample.vx"));
}

TEST(SaveRecordTest, BothRecordsAreStoredUnderTheDefaultLibrary) {
    EXPECT_EQ(SaveFile::LibraryName(), platform::kNrbfDefaultLibraryName);
    const iotest::TestFolder folder;
    SaveFile::Write((folder / "p.vx").string(), DataSave());
    SaveFile::Write((folder / "g.vx").string(), GameDataSave());
    for (const char* name : {"p.vx", "g.vx"}) {
        EXPECT_EQ(platform::ReadNrbf(platform::File::ReadAllBytes(folder / name)).libraryName,
                  platform::kNrbfDefaultLibraryName);
    }
}

// The order is part of what gets stored, and the tests below reach members by index: 0 is Money, 3
// OwnedCars, 4 OwnedAdd and 14 username. Inserting a member before them shifts those numbers.
TEST(SaveRecordTest, MembersAreStoredInDeclarationOrderWithTheirTypes) {
    const NrbfRecord r = savetest::SamplePlayer().ToRecord();
    std::vector<std::string> names;
    for (const auto& m : r.members) names.push_back(m.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Money", "ELO", "GameToRank", "OwnedCars", "OwnedAdd", "OwnedColors",
                                        "currentCar", "currentArena", "currentGameMode", "Control",
                                        "HighScoreRounds", "HighScoreSeconds", "actives", "activeColors",
                                        "username", "logged", "OwnedLevels", "tutorial", "wiki"}));
    // OwnedCars is an array and OwnedAdd a list; .NET stores the two differently, so swapping them
    // would change the file.
    EXPECT_EQ(r.Member("OwnedCars").type, platform::NrbfType::ArrayOf(NrbfPrimitive::Bool));
    EXPECT_EQ(r.Member("OwnedAdd").type, platform::NrbfType::ListOf(NrbfPrimitive::Bool));
    EXPECT_EQ(r.Member("activeColors").type, platform::NrbfType::ListOf(NrbfPrimitive::Float));
    EXPECT_EQ(r.Member("currentGameMode").type, platform::NrbfType::String());
    std::vector<std::string> game;
    for (const auto& m : GameDataSave().ToRecord().members) game.push_back(m.name);
    EXPECT_EQ(game, (std::vector<std::string>{"currentArena", "currentRound", "currentContatore", "timer"}));
}

TEST(SaveRecordTest, ConstructorStoresItsArgumentsInOrder) {
    // Three different integers, so two swapped arguments would show.
    const GameDataSave g(3, 9, 8, 12.5f);
    EXPECT_EQ(g.currentArena, 3);
    EXPECT_EQ(g.currentRound, 9);
    EXPECT_EQ(g.currentContatore, 8);
    EXPECT_EQ(g.timer, 12.5f);
}

TEST(SaveRecordTest, RecordsOfTheWrongShapeAreRejected) {
    // Each case starts from a valid record and breaks one thing, so a rejection can be traced to
    // that change.
    std::vector<std::pair<const char*, NrbfRecord>> cases;
    NrbfRecord renamed = savetest::SamplePlayer().ToRecord();
    renamed.className = "Other";
    cases.emplace_back("other class", renamed);
    NrbfRecord extra = savetest::SamplePlayer().ToRecord();
    extra.Add("extra", true);
    cases.emplace_back("extra member", extra);
    NrbfRecord missing = savetest::SamplePlayer().ToRecord();
    missing.members.pop_back();
    cases.emplace_back("missing member", missing);
    NrbfRecord mistyped = savetest::SamplePlayer().ToRecord();
    // Type and value change together, so the record stays consistent in itself and is refused for
    // not being what Money expects.
    mistyped.members[0].type = platform::NrbfType::Of(NrbfPrimitive::Float);
    mistyped.members[0].value = 1.0f;
    cases.emplace_back("float money", mistyped);
    NrbfRecord nullEntry = savetest::SamplePlayer().ToRecord();
    std::get<platform::NrbfList>(nullEntry.members[4].value).items.Set(1, std::nullopt);
    cases.emplace_back("null add-on array", nullEntry);
    NrbfRecord nullArray = savetest::SamplePlayer().ToRecord();
    nullArray.members[3].value = std::monostate{};
    cases.emplace_back("null owned cars", nullArray);
    for (const auto& [what, record] : cases) {
        EXPECT_THROW((void)DataSave::FromRecord(record), NrbfError) << what;
    }
    NrbfRecord game = GameDataSave().ToRecord();
    game.members.pop_back();
    EXPECT_THROW((void)GameDataSave::FromRecord(game), NrbfError);
    EXPECT_THROW((void)GameDataSave::FromRecord(DataSave().ToRecord()), NrbfError);
}

TEST(SaveRecordTest, ANullNameReadsAsEmpty) {
    NrbfRecord r = savetest::SamplePlayer().ToRecord();
    // Member 14 is the username. A null string is accepted, unlike the null array above.
    r.members[14].value = std::monostate{};
    EXPECT_EQ(DataSave::FromRecord(r).username, "");
}

}  // namespace
