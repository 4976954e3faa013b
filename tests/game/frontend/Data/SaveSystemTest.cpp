/*
 * Runs the save systems against real files in a fresh data folder and fixes which outcome each
 * state gives. A missing file, or a valid record of the other class, loads as no record; damaged
 * contents and unreadable paths throw SaveLoadError, and a save that cannot be stored throws
 * SaveWriteError. Put plants raw bytes without going through the save systems. Data folder,
 * library name and the kept mark are static state, so tests that change them undo it.
 */
#include "frontend/Data/SaveSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "frontend/Data/GameSaveSystem.h"
#include "frontend/Data/SaveFile.h"
#include "platform/io/DataFolder.h"
#include "platform/io/File.h"
#include "tests/game/frontend/Data/SaveSamples.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NrbfBytes.h"
#include "tests/support/NrbfSamples.h"
#include "tests/support/TestFolder.h"

using platform::File;

namespace {

class SaveSystemTest : public ::testing::Test {
protected:
    iotest::TestFolder folder_;
    std::filesystem::path player_ = folder_ / "player.vx";
    std::filesystem::path game_ = folder_ / "game.vx";

    void SetUp() override { platform::DataFolder::Set(folder_.Path()); }
    void TearDown() override { platform::DataFolder::Set({}); }

    void Put(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        File::WriteAllBytes(path, bytes);
    }
};

TEST_F(SaveSystemTest, FilesAreNamedUnderTheDataFolder) {
    EXPECT_EQ(SaveSystem::PlayerPath(), folder_.Path().string() + "/player.vx");
    EXPECT_EQ(GameSaveSystem::GamePath(), folder_.Path().string() + "/game.vx");
}

TEST_F(SaveSystemTest, MissingFilesReadAsNoRecord) {
    EXPECT_EQ(SaveSystem::LoadPlayer(), std::nullopt);
    EXPECT_EQ(GameSaveSystem::LoadGame(), std::nullopt);
}

TEST_F(SaveSystemTest, BothRecordsRoundTrip) {
    SaveSystem::SavePlayer(savetest::SamplePlayer());
    GameSaveSystem::SaveGame(savetest::SampleGame());
    EXPECT_EQ(SaveSystem::LoadPlayer(), savetest::SamplePlayer());
    EXPECT_EQ(GameSaveSystem::LoadGame(), savetest::SampleGame());
    EXPECT_TRUE(File::Exists(player_));
    EXPECT_TRUE(File::Exists(game_));
}

TEST_F(SaveSystemTest, HighScoresSurviveManySaves) {
    DataSave d = savetest::SamplePlayer();
    SaveSystem::SavePlayer(d);
    // Each round loads, changes and saves again: 50 times 10 makes the 500 added to 1234. The high
    // scores are not set in the loop, so they must pass through each load and save unchanged.
    for (int i = 0; i < 50; ++i) {
        DataSave loaded = SaveSystem::LoadPlayer().value();
        loaded.Money += 10;
        loaded.ELO += 1.5f;
        SaveSystem::SavePlayer(loaded);
    }
    const DataSave last = SaveSystem::LoadPlayer().value();
    EXPECT_EQ(last.HighScoreRounds, 17);
    EXPECT_EQ(last.HighScoreSeconds, 905);
    EXPECT_EQ(last.Money, 1234 + 500);
}

TEST_F(SaveSystemTest, ARecordOfTheOtherClassReadsAsNoRecord) {
    // The files are valid, only in each other's place; that counts as no save and not as damage.
    Put(player_, nrbftest::Fixture("game-sample.vx"));
    Put(game_, nrbftest::Fixture("player-sample.vx"));
    EXPECT_EQ(SaveSystem::LoadPlayer(), std::nullopt);
    EXPECT_EQ(GameSaveSystem::LoadGame(), std::nullopt);
}

TEST_F(SaveSystemTest, ADamagedFileIsALoadErrorNotAMissingFile) {
    const std::vector<std::uint8_t> player = nrbftest::Fixture("player-sample.vx");
    // A well-formed record of an unknown class. Unlike a record of the other save class, it is
    // treated as damage.
    platform::NrbfRecord foreign("Inventory");
    foreign.Add("Money", std::int32_t{5});
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty file", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"cut short", std::vector<std::uint8_t>(player.begin(), player.begin() + 700)},
        {"a record of neither class", platform::WriteNrbf(foreign)},
    };
    for (const auto& [what, bytes] : cases) {
        Put(player_, bytes);
        Put(game_, bytes);
        EXPECT_THROW((void)SaveSystem::LoadPlayer(), SaveLoadError) << what;
        EXPECT_THROW((void)GameSaveSystem::LoadGame(), SaveLoadError) << what;
    }
}

TEST_F(SaveSystemTest, DeleteSaveRemovesAnyResumeFileAndIgnoresAMissingOne) {
    GameSaveSystem::deleteSave();
    EXPECT_FALSE(File::Exists(game_));
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"readable", nrbftest::Fixture("game-sample.vx")},
        {"damaged", {1, 2, 3}},
        {"player record", nrbftest::Fixture("player-sample.vx")},
    };
    // The contents do not matter to deleteSave, so even a file LoadGame would refuse is removed.
    for (const auto& [what, bytes] : cases) {
        Put(game_, bytes);
        GameSaveSystem::deleteSave();
        EXPECT_FALSE(File::Exists(game_)) << what;
    }
    EXPECT_EQ(GameSaveSystem::LoadGame(), std::nullopt);
}

TEST_F(SaveSystemTest, AWriteCutShortLeavesThePreviousSaveReadable) {
    SaveSystem::SavePlayer(savetest::SamplePlayer());
    DataSave bigger = savetest::SamplePlayer();
    // 4000 entries at a byte each push the file past the 2000-byte limit set below, so the write
    // breaks off.
    bigger.OwnedCars.assign(4000, true);
    {
        // The limit ends with this block, so the load afterwards runs without it.
        const iotest::FileSizeLimit limit(2000);
        EXPECT_THROW(SaveSystem::SavePlayer(bigger), SaveWriteError);
    }
    EXPECT_EQ(SaveSystem::LoadPlayer(), savetest::SamplePlayer());
    // One entry, the player save, is left: the failed write leaves no half-made file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The stream that made the reader take gigabytes: a "DataSave" whose list claims sixteen entries
// per byte of the file, all of them one null run, padded with strings to about 1 MiB.
std::vector<std::uint8_t> NullRunBomb() {
    constexpr std::size_t kTarget = std::size_t{1} << 20;
    const auto claimed = static_cast<std::int32_t>(16 * kTarget);
    nrbftest::Bytes b;
    b.Header().Library();
    b.U8(5)
        .I32(1)
        .Str("DataSave")
        .I32(1)
        .Str("OwnedAdd")
        .U8(3)
        .Str(platform::nrbf::ListName(platform::NrbfPrimitive::Bool));
    // The same count goes to the list, the array and the null run, so they agree. The run takes a
    // few bytes in the file, while a reader that made room for each of the 16777216 entries would
    // need many megabytes.
    b.I32(2).Ref(3).ListClass(3, 4, claimed).JaggedHead(4, claimed).U8(14).I32(claimed);
    const std::string text(60000, 'p');
    // Each string adds 60008 bytes: 8 before the text and 60000 of text. The loop stops before one
    // more would reach the target, and ids from 100 stay clear of those used above.
    for (std::int32_t id = 100; b.Get().size() + text.size() + 8 < kTarget; ++id) b.U8(6).I32(id).Str(text);
    b.End();
    return b.Get();
}

TEST_F(SaveSystemTest, ANullRunBombIsALoadErrorWithinTheReadersMemoryBound) {
    const std::vector<std::uint8_t> bomb = NullRunBomb();
    Put(player_, bomb);
    std::size_t peak = 0;
    {
        // Opened after the bomb is built and written, so only the load is measured.
        alloctest::PeakScope scope;
        EXPECT_THROW((void)SaveSystem::LoadPlayer(), SaveLoadError);
        peak = scope.Peak();
    }
    // The file's bytes once, and the reader within its bound.
    EXPECT_LE(peak, bomb.size() + platform::NrbfReadMemoryBound(bomb.size()));
}

TEST_F(SaveSystemTest, AReadThatFailsForAnyReasonIsALoadError) {
    // Each entry puts something other than a normal save at the player path. For the FIFO, a plain
    // blocking open with no writer would wait for ever, so the load must refuse it without
    // hanging.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a folder", [&] { std::filesystem::create_directory(player_); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(player_.c_str(), 0600), 0); }},
        {"a device", [&] { std::filesystem::create_symlink("/dev/null", player_); }},
        {"a link loop", [&] { std::filesystem::create_symlink(player_, player_); }},
        {"a file larger than a save may be",
         [&] {
             Put(player_, {1});
             std::filesystem::resize_file(player_, 70u * 1024 * 1024);  // sparse: no disk taken
         }},
    };
    for (const auto& [what, make] : cases) {
        // Clears what the last case left. remove_all deletes a symbolic link itself and not its
        // target, so /dev/null stays.
        std::filesystem::remove_all(player_);
        make();
        // A try block instead of EXPECT_THROW, because the message is checked too: it must name
        // the file.
        try {
            (void)SaveSystem::LoadPlayer();
            ADD_FAILURE() << what << " read";
        } catch (const SaveLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(player_.string()), std::string::npos)
                << what << ": " << e.what();
        }
    }
    std::filesystem::remove_all(player_);

    // Memory running out halfway through a read.
    SaveSystem::SavePlayer(savetest::SamplePlayer());
    {
        const alloctest::LimitScope limit(3000);
        EXPECT_THROW((void)SaveSystem::LoadPlayer(), SaveLoadError);
    }
    // The same file loads once the limit is gone, so the failure came from memory and not from the
    // save.
    EXPECT_EQ(SaveSystem::LoadPlayer(), savetest::SamplePlayer());

    // A data folder that cannot be made: a file stands where it would be.
    Put(folder_ / "taken", {1});
    platform::DataFolder::Set(folder_ / "taken" / "saves");
    EXPECT_THROW((void)SaveSystem::LoadPlayer(), SaveLoadError);
    EXPECT_THROW((void)GameSaveSystem::LoadGame(), SaveLoadError);
    EXPECT_THROW(SaveSystem::SavePlayer(savetest::SamplePlayer()), SaveWriteError);
    // deleteSave reports failure by its result, where loading and saving throw.
    EXPECT_FALSE(GameSaveSystem::deleteSave());
}

// What the writer stores the reader reads back; one byte more and nothing is written at all.
TEST_F(SaveSystemTest, TheWriterRefusesWhatTheReaderWouldRefuseBeforeTouchingTheFile) {
    DataSave longest = savetest::SamplePlayer();
    longest.username = std::string(platform::kNrbfMaxStringBytes, 'n');
    SaveSystem::SavePlayer(longest);
    EXPECT_EQ(SaveSystem::LoadPlayer(), longest);

    // Holds the longest accepted save; after three refused ones the file must still be these
    // bytes.
    const std::vector<std::uint8_t> before = File::ReadAllBytes(player_);
    DataSave tooLong = longest;
    tooLong.username.push_back('n');
    EXPECT_THROW(SaveSystem::SavePlayer(tooLong), SaveWriteError);
    DataSave longMode = savetest::SamplePlayer();
    longMode.currentGameMode = std::string(platform::kNrbfMaxStringBytes + 1, 'm');
    EXPECT_THROW(SaveSystem::SavePlayer(longMode), SaveWriteError);
    // The library name is a string in the file too, so it has the same limit.
    SaveFile::SetLibraryName(std::string(platform::kNrbfMaxStringBytes + 1, 'L'));
    EXPECT_THROW(SaveSystem::SavePlayer(savetest::SamplePlayer()), SaveWriteError);
    SaveFile::SetLibraryName(std::string(platform::kNrbfDefaultLibraryName));
    EXPECT_EQ(File::ReadAllBytes(player_), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(SaveSystemTest, AKeptSaveIsNeverWrittenOver) {
    Put(player_, {0x13, 0x37});
    // Marks the present player save as one to keep; SavePlayer then refuses to replace it.
    SaveSystem::KeepUnreadable("a test");
    EXPECT_TRUE(SaveSystem::Kept());
    EXPECT_THROW(SaveSystem::SavePlayer(savetest::SamplePlayer()), SaveWriteError);
    EXPECT_EQ(File::ReadAllBytes(player_), (std::vector<std::uint8_t>{0x13, 0x37}));
    // Another data folder is not held by it.
    const iotest::TestFolder other;
    platform::DataFolder::Set(other.Path());
    EXPECT_FALSE(SaveSystem::Kept());
    SaveSystem::SavePlayer(savetest::SamplePlayer());
    // The mark is not part of the fixture, so it is lifted here for the tests that follow.
    SaveSystem::StopKeeping();
}

TEST_F(SaveSystemTest, AFolderInPlaceOfTheResumeSaveIsLeftAndReadsAsAnError) {
    // An empty folder is something std::filesystem::remove would delete, so this shows that
    // deleteSave leaves a folder alone even when it could be removed.
    std::filesystem::create_directory(game_);
    EXPECT_FALSE(GameSaveSystem::deleteSave());
    EXPECT_TRUE(std::filesystem::is_directory(game_));
    EXPECT_THROW((void)GameSaveSystem::LoadGame(), SaveLoadError);
    EXPECT_THROW(GameSaveSystem::SaveGame(savetest::SampleGame()), SaveWriteError);
}

}  // namespace
