/*
 * Checks where game data is kept: a folder chosen with DataFolder::Set, or else a default worked
 * out from the environment. Both the choice and the environment belong to the whole process, so
 * the tests restore variables through a scoped helper and clear the choice with an empty path.
 * Folders are created only below a temporary test folder.
 */
#include "platform/io/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/io/File.h"
#include "tests/support/TestFolder.h"

using platform::DataFolder;

namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may become invalid once the
        // variable is changed. If it was not set, saved_ stays empty and the destructor removes
        // the variable.
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A copy would restore the variable a second time, possibly while another test relies on a new
    // value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(DataFolderTest, DefaultFollowsXdgDataHomeThenHome) {
    const ScopedEnv home("HOME", "/home/racer");
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DataFolder::Default(), std::filesystem::path("/data/xdg/carcombat"));
    }
    // An empty or relative XDG_DATA_HOME counts as not set, and the default falls back to HOME.
    for (const char* ignored : {"", "relative/xdg"}) {
        const ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(DataFolder::Default(), std::filesystem::path("/home/racer/.local/share/carcombat"))
            << ignored;
    }
    const ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataFolder::Default(), std::filesystem::path("/home/racer/.local/share/carcombat"));
}

TEST(DataFolderTest, ChosenOrDefaultFolderIsCreatedWhenMissing) {
    const iotest::TestFolder root;
    DataFolder::Set(root / "chosen/deeper");
    EXPECT_EQ(DataFolder::Path(), root / "chosen/deeper");
    EXPECT_TRUE(std::filesystem::is_directory(root / "chosen/deeper"));

    const ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").c_str());
    // An empty path drops the choice made above. The default then applies, and XDG_DATA_HOME leads
    // it into the test folder instead of the user's real one.
    DataFolder::Set({});
    EXPECT_EQ(DataFolder::Path(), root / "xdg/carcombat");
    EXPECT_TRUE(std::filesystem::is_directory(root / "xdg/carcombat"));
}

TEST(DataFolderTest, AFileInTheFolderPlaceIsAFileError) {
    const iotest::TestFolder root;
    platform::File::WriteAllBytes(root / "taken", {});
    DataFolder::Set(root / "taken");
    // Set itself accepts the occupied path, and the error appears only when the folder is asked
    // for.
    EXPECT_THROW((void)DataFolder::Path(), platform::FileError);
    DataFolder::Set({});
}

}  // namespace
