// Our writer against .NET's reader and .NET's writer against our reader, with mono.

#include <gtest/gtest.h>

#include "platform/io/File.h"
#include "platform/io/Nrbf.h"
#include "tests/support/DotNetSaves.h"
#include "tests/support/NrbfSamples.h"
#include "tests/support/TestFolder.h"

namespace {

// One row of the suite: the same record given as expected text, as a .NET command and as one of
// our builders, so both directions are checked against one set of values.
struct InteropCase {
    const char* name;
    const char* text;     // the values as .NET prints them
    const char* command;  // how the .NET program writes the same record
    // Takes the library name; both tests pass kNrbfDefaultLibraryName.
    platform::NrbfRecord (*record)(const std::string&);
};

class NrbfInteropTest : public ::testing::TestWithParam<InteropCase> {};

TEST_P(NrbfInteropTest, DotNetReadsWhatWeWrite) {
    const iotest::TestFolder folder;
    iotest::DotNetSaves dotnet;
    IOTEST_BUILD_DOTNET_OR_SKIP(dotnet, folder.Path());
    const auto file = folder / "ours.vx";
    platform::File::WriteAllBytes(
        file, platform::WriteNrbf(GetParam().record(std::string(platform::kNrbfDefaultLibraryName))));
    EXPECT_EQ(dotnet.Read(file, folder.Path()), nrbftest::FixtureText(GetParam().text));
}

TEST_P(NrbfInteropTest, WeReadWhatDotNetWritesAndWriteTheSameBytes) {
    const iotest::TestFolder folder;
    iotest::DotNetSaves dotnet;
    IOTEST_BUILD_DOTNET_OR_SKIP(dotnet, folder.Path());
    const auto file = folder / "theirs.vx";
    // Fatal on failure, since the lines below need the file it leaves.
    ASSERT_TRUE(dotnet.Write(GetParam().command, file));
    const std::vector<std::uint8_t> theirs = platform::File::ReadAllBytes(file);
    const platform::NrbfRecord expected = GetParam().record(std::string(platform::kNrbfDefaultLibraryName));
    EXPECT_EQ(platform::ReadNrbf(theirs), expected);
    // Written from the expected record, not from the one just read, so a mistake in the reader
    // cannot hide one in the writer.
    EXPECT_EQ(platform::WriteNrbf(expected), theirs);
}

// The lambda turns each row's name into the test's suffix, as in DotNetReadsWhatWeWrite/Player.
// GoogleTest needs these names to be unique, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Records, NrbfInteropTest,
    ::testing::Values(InteropCase{"Player", "player-sample.txt", "write-player", &nrbftest::SamplePlayer},
                      InteropCase{"Game", "game-sample.txt", "write-game", &nrbftest::SampleGame}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
