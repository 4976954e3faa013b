/*
 * Checks whole-file reading, replacing and deleting on a real file system, with emphasis on what
 * is left on disk when something goes wrong. A write must either replace the full content or leave
 * the old content untouched, and in both cases no temporary file may remain, so several tests list
 * the folder as well as reading the file. Links, loops, folders, pipes and devices are covered
 * too, and each failure is expected as a FileError.
 */
#include "platform/io/File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFolder.h"

using platform::File;
using platform::FileError;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Includes names that start with a dot, so hidden temporary files show up. The order of
// directory_iterator is unspecified, so a caller expecting several names has to sort them.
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
    // Shorter than the first content on purpose: overwriting in place without truncating would
    // leave the tail of the old text behind.
    File::WriteAllBytes(path, Bytes("short"));
    EXPECT_EQ(File::ReadAllBytes(path), Bytes("short"));
    File::WriteAllBytes(path, {});
    EXPECT_TRUE(File::ReadAllBytes(path).empty());
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"player.vx"});
}

TEST(FileTest, ExistsAndDeleteSeeOnlyRegularFiles) {
    const iotest::TestFolder folder;
    const auto path = folder / "game.vx";
    EXPECT_FALSE(File::Exists(path));
    // Deleting a file that isn't there returns false and is no error, while a folder in its place
    // throws.
    EXPECT_FALSE(File::Delete(path));
    File::WriteAllBytes(path, Bytes("x"));
    EXPECT_TRUE(File::Exists(path));
    EXPECT_TRUE(File::Delete(path));
    EXPECT_FALSE(File::Exists(path));
    EXPECT_FALSE(File::Exists(folder.Path()));
    EXPECT_FALSE(File::Exists(folder / "missing/below"));
    EXPECT_THROW(File::Delete(folder.Path()), FileError);
}

TEST(FileTest, FailuresAreFileErrors) {
    const iotest::TestFolder folder;
    EXPECT_THROW(File::ReadAllBytes(folder / "missing"), FileError);
    EXPECT_THROW(File::ReadAllBytes(folder.Path()), FileError);
    EXPECT_THROW(File::WriteAllBytes(folder / "no-such-folder/file", Bytes("x")), FileError);
    // A write does not create the parent folder, not even on its way to failing.
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

TEST(FileTest, AWriteCutShortLeavesThePreviousFileIntact) {
    const iotest::TestFolder folder;
    const auto path = folder / "player.vx";
    File::WriteAllBytes(path, Bytes("previous save"));
    {
        // 4096 bytes against a limit of 64 make the write fail partway. The block ends the limit's
        // lifetime before the file is read back.
        const iotest::FileSizeLimit limit(64);
        EXPECT_THROW(File::WriteAllBytes(path, std::vector<std::uint8_t>(4096, 7)), FileError);
    }
    EXPECT_EQ(File::ReadAllBytes(path), Bytes("previous save"));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"player.vx"});
}

}  // namespace

namespace {

TEST(FileTest, AWriteThroughALinkReplacesItsTargetAndKeepsTheLink) {
    const iotest::TestFolder folder;
    std::filesystem::create_directories(folder / "elsewhere");
    const auto target = folder / "elsewhere/player.vx";
    File::WriteAllBytes(target, Bytes("old"));
    // A relative link target is resolved from the folder that holds the link, not from the working
    // directory. The second link points to the first, so the write has two hops to follow.
    std::filesystem::create_symlink("elsewhere/player.vx", folder / "player.vx");
    std::filesystem::create_symlink(folder / "player.vx", folder / "second-hop.vx");

    File::WriteAllBytes(folder / "second-hop.vx", Bytes("new"));
    // Renaming a new file over the path as given would turn the link into a regular file. The path
    // must be resolved first and the final target replaced.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "player.vx"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "second-hop.vx"));
    EXPECT_EQ(File::ReadAllBytes(target), Bytes("new"));

    // A link to nothing yet: the write makes its target.
    std::filesystem::create_symlink("elsewhere/game.vx", folder / "game.vx");
    File::WriteAllBytes(folder / "game.vx", Bytes("match"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "game.vx"));
    EXPECT_EQ(File::ReadAllBytes(folder / "elsewhere/game.vx"), Bytes("match"));

    // A loop is a FileError, and nothing is written.
    std::filesystem::create_symlink("loop-b", folder / "loop-a");
    std::filesystem::create_symlink("loop-a", folder / "loop-b");
    EXPECT_THROW(File::WriteAllBytes(folder / "loop-a", Bytes("x")), FileError);
    EXPECT_THROW((void)File::KindOf(folder / "loop-a"), FileError);
}

TEST(FileTest, StaleTemporariesOfAPathAreRemovedAndNothingElse) {
    const iotest::TestFolder folder;
    const auto path = folder / "player.vx";
    File::WriteAllBytes(path, Bytes("save"));
    for (const char* name : {".player.vx.tmp-a1B2c3", ".player.vx.tmp-XXXXXX", ".game.vx.tmp-a1B2c3",
                             ".player.vx.tmp-short", "player.vx.bad", ".player.vx.tmp-a1B2c3d"}) {
        File::WriteAllBytes(folder / name, Bytes("left over"));
    }
    // Only a dot, the file's own name, ".tmp-" and exactly six more characters count as its
    // temporary. That matches a1B2c3 and XXXXXX, but not "short" with five or a1B2c3d with seven,
    // nor the temporary of game.vx.
    EXPECT_EQ(File::RemoveStaleTemporaries(path), 2);
    std::vector<std::string> names = Names(folder.Path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".game.vx.tmp-a1B2c3", ".player.vx.tmp-a1B2c3d",
                                               ".player.vx.tmp-short", "player.vx", "player.vx.bad"}));
    EXPECT_EQ(File::ReadAllBytes(path), Bytes("save"));
}

TEST(FileTest, WhatAPathNamesIsSaidAndOnlyRegularFilesAreOpened) {
    const iotest::TestFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    const std::vector<std::pair<std::filesystem::path, platform::FileKind>> cases = {
        {folder / "missing", platform::FileKind::Missing},
        {folder.Path(), platform::FileKind::Folder},
        {folder / "pipe", platform::FileKind::Fifo},
        {"/dev/null", platform::FileKind::CharacterDevice},
    };
    for (const auto& [path, kind] : cases) {
        EXPECT_EQ(File::KindOf(path), kind) << path;
        // There is nothing to open here, and reading a missing path is covered by
        // FailuresAreFileErrors.
        if (kind == platform::FileKind::Missing) continue;
        try {
            (void)File::ReadAllBytes(path);  // a FIFO without a writer must not block
            ADD_FAILURE() << path << " was read";
        } catch (const FileError& e) {
            // The message has to say what was found in place of a file, in the same words that
            // Describe gives for the kind.
            EXPECT_NE(std::string(e.what()).find(platform::Describe(kind)), std::string::npos) << e.what();
        }
    }
}

}  // namespace
