#include "frontend/Data/SaveSystem.h"

#include <gtest/gtest.h>

#include "frontend/Data/GameSaveSystem.h"
#include "frontend/Data/SaveFile.h"
#include "platform/io/DataFolder.h"
#include "platform/io/File.h"
#include "tests/game/frontend/Data/SaveSamples.h"
#include "tests/support/FileSizeLimit.h"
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
    Put(player_, nrbftest::Fixture("game-sample.vx"));
    Put(game_, nrbftest::Fixture("player-sample.vx"));
    EXPECT_EQ(SaveSystem::LoadPlayer(), std::nullopt);
    EXPECT_EQ(GameSaveSystem::LoadGame(), std::nullopt);
}

TEST_F(SaveSystemTest, ADamagedFileIsALoadErrorNotAMissingFile) {
    const std::vector<std::uint8_t> player = nrbftest::Fixture("player-sample.vx");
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
    bigger.OwnedCars.assign(4000, true);
    {
        const iotest::FileSizeLimit limit(2000);
        EXPECT_THROW(SaveSystem::SavePlayer(bigger), platform::FileError);
    }
    EXPECT_EQ(SaveSystem::LoadPlayer(), savetest::SamplePlayer());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
