// The two save records as the game writes and reads them, against .NET's own formatter (mono).

#include <gtest/gtest.h>

#include "frontend/Data/GameSaveSystem.h"
#include "frontend/Data/SaveSystem.h"
#include "platform/io/DataFolder.h"
#include "tests/game/frontend/Data/SaveSamples.h"
#include "tests/support/DotNetSaves.h"
#include "tests/support/NrbfSamples.h"
#include "tests/support/TestFolder.h"

namespace {

// Saves go to folder_, while the .NET helper works in scratch_, so its files stay out of the data
// folder. The data folder is global state, so TearDown clears it for the next test.
class SaveInteropTest : public ::testing::Test {
protected:
    iotest::TestFolder folder_;
    iotest::TestFolder scratch_;
    iotest::DotNetSaves dotnet_;

    void SetUp() override { platform::DataFolder::Set(folder_.Path()); }
    void TearDown() override { platform::DataFolder::Set({}); }
};

TEST_F(SaveInteropTest, DotNetReadsBothSavesTheGameWrites) {
    IOTEST_BUILD_DOTNET_OR_SKIP(dotnet_, scratch_.Path());
    SaveSystem::SavePlayer(savetest::SamplePlayer());
    GameSaveSystem::SaveGame(savetest::SampleGame());
    // The helper returns as text what .NET found in the file, and the stored text is what it
    // should be. The game's own reader takes no part, so a mistake shared by its writer and reader
    // still shows.
    EXPECT_EQ(dotnet_.Read(SaveSystem::PlayerPath(), scratch_.Path()),
              nrbftest::FixtureText("player-sample.txt"));
    EXPECT_EQ(dotnet_.Read(GameSaveSystem::GamePath(), scratch_.Path()),
              nrbftest::FixtureText("game-sample.txt"));
}

TEST_F(SaveInteropTest, TheGameReadsBothSavesDotNetWrites) {
    IOTEST_BUILD_DOTNET_OR_SKIP(dotnet_, scratch_.Path());
    // Written straight to the paths the game loads from.
    ASSERT_TRUE(dotnet_.Write("write-player", SaveSystem::PlayerPath()));
    ASSERT_TRUE(dotnet_.Write("write-game", GameSaveSystem::GamePath()));
    EXPECT_EQ(SaveSystem::LoadPlayer(), savetest::SamplePlayer());
    EXPECT_EQ(GameSaveSystem::LoadGame(), savetest::SampleGame());
}

}  // namespace
