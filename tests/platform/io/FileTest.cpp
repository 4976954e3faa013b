/*
 * Checks whole-file reading, writing, existence and deletion against real files in a fresh
 * TestFolder per test. Failures are expected as FileError, and a write that fails partway must
 * leave both the old content and the directory listing as they were.
 */
#include "platform/io/File.h"

#include <gtest/gtest.h>

#include "tests/platform/io/FileSizeLimit.h"
#include "tests/platform/io/TestFolder.h"

using platform::File;
using platform::FileError;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Directory order is unspecified, so the result suits comparison with a one-entry list, as in the
// tests here; longer lists would need sorting.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(FileTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    const iotest::TestFolder folder;
    const auto path = folder / "player.vx";
    File::WriteAllBytes(path, Bytes("a longer first content"));
    // Shorter than the first content, so leftover bytes from the earlier write would show up in
    // the comparison.
    File::WriteAllBytes(path, Bytes("short"));
    EXPECT_EQ(File::ReadAllBytes(path), Bytes("short"));
    // Writing no bytes leaves an empty file in place instead of removing it.
    File::WriteAllBytes(path, {});
    EXPECT_TRUE(File::ReadAllBytes(path).empty());
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"player.vx"});
}

TEST(FileTest, ExistsAndDeleteSeeOnlyRegularFiles) {
    const iotest::TestFolder folder;
    const auto path = folder / "game.vx";
    EXPECT_FALSE(File::Exists(path));
    EXPECT_FALSE(File::Delete(path));
    File::WriteAllBytes(path, Bytes("x"));
    EXPECT_TRUE(File::Exists(path));
    EXPECT_TRUE(File::Delete(path));
    EXPECT_FALSE(File::Exists(path));
    EXPECT_FALSE(File::Exists(folder.Path()));
    EXPECT_FALSE(File::Exists(folder / "missing/below"));
    // A missing file makes Delete return false, but a directory is an error.
    EXPECT_THROW(File::Delete(folder.Path()), FileError);
}

TEST(FileTest, FailuresAreFileErrors) {
    const iotest::TestFolder folder;
    EXPECT_THROW(File::ReadAllBytes(folder / "missing"), FileError);
    EXPECT_THROW(File::ReadAllBytes(folder.Path()), FileError);
    EXPECT_THROW(File::WriteAllBytes(folder / "no-such-folder/file", Bytes("x")), FileError);
    // A failed write must not create the missing parent folder on the way.
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

TEST(FileTest, AWriteCutShortLeavesThePreviousFileIntact) {
    const iotest::TestFolder folder;
    const auto path = folder / "player.vx";
    File::WriteAllBytes(path, Bytes("previous save"));
    {
        // The limit covers the whole process, so it sits in its own block and is lifted before the
        // checks. Writing 4096 bytes against a limit of 64 fails after part of the data can
        // already have been written.
        const iotest::FileSizeLimit limit(64);
        EXPECT_THROW(File::WriteAllBytes(path, std::vector<std::uint8_t>(4096, 7)), FileError);
    }
    EXPECT_EQ(File::ReadAllBytes(path), Bytes("previous save"));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"player.vx"});
}

}  // namespace
