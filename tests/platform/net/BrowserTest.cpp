/*
 * Checks which addresses may be opened in a browser and how an accepted one reaches the opener.
 * The fixture swaps the process-wide launcher for one that only records, so the address rules are
 * tested without starting a program. The last test puts the built-in launcher back and runs a real
 * child process through a changed PATH. Both replace global state, so each restores what it found.
 */
#include "platform/net/Browser.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Captures the addresses handed to the launcher instead of starting a browser.
class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Returning true reports a successful launch, so OpenUrl can succeed for an accepted
        // address.
        previous_ = platform::SetUrlLauncher([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    // The recording launcher captures this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { platform::SetUrlLauncher(std::move(previous_)); }

    platform::UrlLauncher previous_;
    std::vector<std::string> opened_;
};

TEST_F(BrowserTest, OnlyHttpAndHttpsAddressesAreOpened) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://store.example.com/app?id=42&lang=it", true},
        {"http://maker.example.com/games/carcombat", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"https://example.com:8443/a#b", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/x", false},
        {"mailto:player@example.com", false},
        {"steam://store/1", false},
        {"https://", false},
        {"https:///path-only", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--new-window", false},
        {"--help", false},
        {"example.com", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        SCOPED_TRACE(url);
        opened_.clear();
        EXPECT_EQ(platform::IsBrowsableUrl(url), allowed);
        EXPECT_EQ(platform::OpenUrl(url), allowed);
        // A refused address must never reach the launcher; an accepted one reaches it once,
        // unchanged.
        EXPECT_EQ(opened_, allowed ? std::vector<std::string>{url} : std::vector<std::string>{});
    }
}

// The real launcher, with a stand-in "xdg-open" first on PATH that reports its arguments into a
// FIFO: the address must arrive as one argument, untouched by any shell.
TEST(BrowserLaunchTest, XdgOpenGetsTheAddressAsItsOnlyArgument) {
    std::string folder = (std::filesystem::temp_directory_path() / "carcombat-browser-XXXXXX").string();
    // mkdtemp replaces the X's in place, so folder holds the real name from here on.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string fifo = folder + "/report";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    {
        // The inner scope flushes and closes the script before it is run.
        std::ofstream script(folder + "/xdg-open");
        script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > '" << fifo << "'\n";
    }
    ASSERT_EQ(chmod((folder + "/xdg-open").c_str(), 0700), 0);
    // Read-write, so opening never blocks and the FIFO stays open for the opener's write.
    const int reader = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    const char* oldPath = std::getenv("PATH");
    // Copied, because the setenv below may invalidate the pointer from getenv.
    const std::string savedPath = oldPath != nullptr ? oldPath : "";
    ASSERT_EQ(setenv("PATH", (folder + ":" + savedPath).c_str(), 1), 0);
    const platform::UrlLauncher previous = platform::SetUrlLauncher({});

    // A shell would expand $(...) and the backquotes and split at ; and |. ${IFS} stands in for a
    // space, which the address check refuses.
    const std::string url = "https://example.com/a?b=1&c=$(touch${IFS}x);d='y'|z`id`";
    const bool started = platform::OpenUrl(url);
    // Restored before the assertion, which would leave the test early with PATH still changed.
    setenv("PATH", savedPath.c_str(), 1);
    platform::SetUrlLauncher(previous);
    ASSERT_TRUE(started);

    std::string report;
    // One read may return only part of the line, so pieces are joined until the newline arrives.
    while (report.find('\n') == std::string::npos) {
        pollfd fd{reader, POLLIN, 0};
        ASSERT_GT(poll(&fd, 1, 20000), 0) << "the stand-in opener never reported";
        std::array<char, 512> buffer{};
        const ssize_t n = read(reader, buffer.data(), buffer.size());
        ASSERT_GT(n, 0) << "the stand-in opener ended without a whole report: " << report;
        report.append(buffer.data(), static_cast<std::size_t>(n));
    }
    close(reader);
    EXPECT_EQ(report, "1|" + url + "\n");
    // Had a shell expanded the address, touch would have made this file in the working directory.
    EXPECT_FALSE(std::filesystem::exists("x"));
    std::filesystem::remove_all(folder);
}

}  // namespace
