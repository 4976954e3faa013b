// Saves that cannot be read or written, met on the way from the splash to a match: each leaves
// the screens working, tells the player once on the notice, and keeps the file as it was.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/Data/SaveFile.h"
#include "frontend/Menu/MenuNotice.h"
#include "tests/game/frontend/Menu/Launch/LaunchFixture.h"
#include "tests/support/FileSizeLimit.h"

namespace launchtest {
namespace {

// Keeps the file size limit in limit_, so a test can impose it at a chosen step and lift it by
// resetting the pointer. Files() gives the snapshots of the folder that are compared before and
// after a fault.
class SaveFaultTest : public LaunchFixture {
protected:
    void TearDown() override {
        // The limit goes before the base fixture tears down, so that clean-up does not run under
        // it.
        limit_.reset();
        LaunchFixture::TearDown();
    }

    /// The notice's text, or "" when no notice is shown.
    static std::string Notice() {
        MenuNotice* notice = MenuNotice::Shown();
        return notice != nullptr ? notice->text() : std::string();
    }
    /// Every entry of the data folder with what it holds: the bytes of a small file, the size of
    /// a large one, the kind of anything else.
    std::map<std::string, std::string> Files() const {
        // An ordered map keyed by file name: two snapshots compare equal whatever order the
        // directory iterator gives the entries in.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(dataDir)) {
            std::string held;
            std::error_code error;
            // Links are sorted out first because is_directory and file_size follow them: on the
            // self-pointing link of LinkLoop both would only report an error.
            if (entry.is_symlink(error)) {
                held = "<link to " + fs::read_symlink(entry.path()).string() + ">";
            } else if (entry.is_directory(error)) {
                held = "<folder>";
            } else if (entry.file_size(error) > 4096) {
                // Above 4096 bytes only the size is recorded, so the 70 MiB file of TooLargeToCopy
                // is not read into memory; for such a file a snapshot shows a change of size, not
                // of content.
                held = "<" + std::to_string(entry.file_size(error)) + " bytes>";
            } else {
                const auto read = File::ReadAllBytes(entry.path());
                held.assign(read.begin(), read.end());
            }
            files[entry.path().filename().string()] = held;
        }
        return files;
    }
    // Stands in for a full disk by limiting how large a file may grow. A test whose data is
    // smaller than the default 64 bytes has to pass a lower limit.
    void FullDisk(rlim_t bytes = 64) { limit_ = std::make_unique<iotest::FileSizeLimit>(bytes); }

    std::unique_ptr<iotest::FileSizeLimit> limit_;
};

// ---- first run: the guide leaves, whatever the save did --------------------------------------------

enum class Fault { FolderInPlace, FullDisk, TooLargeToCopy, LinkLoop };

struct FirstRunCase {
    const char* name;
    Fault fault;
    const char* notice;
};
void PrintTo(const FirstRunCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstRunFaultTest : public SaveFaultTest, public ::testing::WithParamInterface<FirstRunCase> {
protected:
    // Must run before BuildMenu, so that the fault is in place when the start-up first reaches for
    // the player save.
    void Make(Fault fault) {
        switch (fault) {
            case Fault::FolderInPlace:
                fs::create_directory(PlayerPath());
                break;
            case Fault::FullDisk:
                FullDisk();
                break;
            case Fault::TooLargeToCopy:
                // resize_file needs an existing file, hence the single byte first. It then grows
                // to 70 * 1024 * 1024 = 73400320 bytes, which Files() records as "<73400320
                // bytes>".
                File::WriteAllBytes(PlayerPath(), std::vector<std::uint8_t>{1});
                fs::resize_file(PlayerPath(), 70u * 1024 * 1024);  // sparse: no disk taken
                break;
            case Fault::LinkLoop:
                // The link names itself as its target, so following it never reaches a file and
                // the system gives up with an error.
                fs::create_symlink(PlayerPath(), PlayerPath());
                break;
        }
    }
};

TEST_P(FirstRunFaultTest, TheGuideShowsTheEntriesComeBackAndThePlayerIsToldOnce) {
    Make(GetParam().fault);
    // Taken after the fault and before the menu: the folder, link or large file belongs to the
    // expected state, and a copy or temporary file left behind by the start-up would show up as a
    // difference.
    const auto made = Files();
    BuildMenu(true);
    world.Step(kDt);
    EXPECT_TRUE(Shown(ScreenNamed("Wiki")));
    EXPECT_EQ(Notice(), GetParam().notice);

    // One frame has passed already; 1.1 seconds more carry the splash beyond the second it waits
    // before it finishes.
    Run(1.1f);
    for (GameObject* entry : {menu->singleplayerButton.Get(), &menu->localMultiplayer->gameObject(),
                              &menu->XBOXLive->gameObject()}) {
        EXPECT_TRUE(entry->activeSelf()) << entry->name() << " back after the first second";
    }
    EXPECT_FALSE(splash->gameObject().activeSelf()) << "the splash finished";
    EXPECT_TRUE(hub->profileReady());
    EXPECT_TRUE(hub->OwnedCars[0]) << "car 0 is given, in memory at least";
    EXPECT_EQ(ShowroomCars().size(), 1u);
    limit_.reset();
    EXPECT_EQ(Files(), made) << "nothing on disk changed";
}

// Only FullDisk expects the "failed" message: no player save exists there, so there is nothing to
// keep. In the other three something unreadable stands in its place and cannot be set aside, so
// the player is told that it was kept.
INSTANTIATE_TEST_SUITE_P(
    Faults, FirstRunFaultTest,
    ::testing::Values(FirstRunCase{"FolderInPlaceOfThePlayerSave", Fault::FolderInPlace,
                                   SelectionMenuManager::kSaveKeptMessage},
                      FirstRunCase{"FullDisk", Fault::FullDisk, SelectionMenuManager::kSaveFailedMessage},
                      FirstRunCase{"UnreadableAndTooLargeToCopy", Fault::TooLargeToCopy,
                                   SelectionMenuManager::kSaveKeptMessage},
                      FirstRunCase{"LinkLoop", Fault::LinkLoop, SelectionMenuManager::kSaveKeptMessage}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFaultTest, AReadOnlyDataFolderLeavesTheMenuUsable) {
    // Nothing can be created in a process's folder under /proc, whoever runs the test.
    DataFolder::Set("/proc/self");
    BuildMenu(true);
    world.Step(kDt);
    Run(1.1f);
    EXPECT_TRUE(hub->profileReady());
    EXPECT_EQ(Notice(), SelectionMenuManager::kSaveFailedMessage);
    EXPECT_TRUE(menu->singleplayerButton->activeSelf());

    // The shop still sells, in memory.
    ScreenNamed("Wiki")->SetActive(false);
    // The guide is exchanged for the main menu by hand, so that PlayGame starts from its own
    // screen.
    menu->gameObject().SetActive(true);
    menu->PlayGame();
    world.Step(kDt);
    world.Step(kDt);
    ASSERT_TRUE(Shown(&hub->gameObject()));
    hub->Garage();
    world.Step(kDt);
    ASSERT_TRUE(Shown(&shop->gameObject()));
    shop->Right();
    shop->Buy();
    EXPECT_TRUE(hub->OwnedCars[1]);
    // The new profile began with 350 credits and car 1 took 300 of them; the failed save does not
    // undo the purchase.
    EXPECT_EQ(hub->Money, 50);
    EXPECT_EQ(Notice(), SelectionMenuManager::kSaveFailedMessage);
}

// ---- with a profile: launches still launch ---------------------------------------------------------

TEST_F(SaveFaultTest, AFullDiskAtTheLaunchStillStartsTheMatchAndKeepsTheSave) {
    BuildMenu();
    StartHub();
    // Taken once the hub has started and written what it writes at start-up, so that only the
    // launch can make a difference.
    const auto before = Files();
    FullDisk();
    hub->StartButton();
    EXPECT_EQ(Notice(), SelectionMenuManager::kSaveFailedMessage);
    ASSERT_TRUE(RunUntilScene("Desert")) << "now in " << SceneManager::ActiveSceneName();
    EXPECT_NE(GameObject::FindWithTag("Player"), nullptr);
    limit_.reset();
    EXPECT_EQ(Files(), before);
}

TEST_F(SaveFaultTest, AFolderInPlaceOfTheResumeSaveDoesNotStopALaunch) {
    fs::create_directory(GamePath());
    BuildMenu();
    StartHub();
    EXPECT_FALSE(hub->resumeButton->activeSelf());
    hub->StartButton();
    ASSERT_TRUE(RunUntilScene("Desert")) << "now in " << SceneManager::ActiveSceneName();
    EXPECT_TRUE(fs::is_directory(GamePath())) << "a folder is not the game's to remove";
}

TEST_F(SaveFaultTest, AKeptSaveIsDecidedOnceAndTheProfileInMemoryLastsTheMenu) {
    const std::vector<std::uint8_t> original{0x13, 0x37, 0x00};
    // Three bytes that form no player record; their number matters for the limit set below.
    File::WriteAllBytes(PlayerPath(), original);
    std::vector<std::string> warnings;
    const LogSink previous = SetLogSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    BuildMenu();
    // The default of 64 bytes would let a three-byte copy through, so the limit has to be smaller
    // than the file.
    FullDisk(1);  // no copy can be made
    StartHub();
    // From here on a write would succeed. That the file still holds its old bytes at the end
    // therefore shows that the decision to keep it lasts, not that the disk was full.
    limit_.reset();
    EXPECT_EQ(Notice(), SelectionMenuManager::kSaveKeptMessage);
    // A value no start-up gives: had the second start-up made a new profile, the credits would be
    // back at 350.
    hub->Money = 999;

    // The main menu's single-player entry makes the hub start up again: it keeps what it holds.
    menu->gameObject().SetActive(true);
    hub->gameObject().SetActive(false);
    menu->PlayGame();
    Run(0.5f);
    // The sink writes to the local vector by reference, so it must be replaced before the test
    // returns.
    SetLogSink(previous);
    EXPECT_EQ(hub->Money, 999);
    EXPECT_EQ(ShowroomCars().size(), 1u);
    int reads = 0;
    // rfind with position 0 matches only at the start of the line, and the comparison adds 1 or 0
    // to the count.
    for (const std::string& line : warnings)
        reads += line.rfind("profile: the player save cannot be read", 0) == 0;
    EXPECT_EQ(reads, 1) << "the unreadable save is met once, not once a frame";
    EXPECT_EQ(File::ReadAllBytes(PlayerPath()), original);
}

// ---- the notice ------------------------------------------------------------------------------------

TEST_F(SaveFaultTest, TheNoticeFadesAfterItsTimeOrGoesAtAPressAfterItAppeared) {
    BuildMenu();
    StartHub();
    // The press that made the notice appear (a purchase, a launch) is not its dismissal.
    input->SetControl("pad1:a", 1.0f);
    world.Step(kDt);
    MenuNotice* notice = MenuNotice::Show("something to say");
    ASSERT_NE(notice, nullptr);
    world.Step(kDt);
    EXPECT_EQ(Notice(), "something to say");
    input->SetControl("pad1:a", 0.0f);
    // Stops half a second before the notice's time is up, when it must still be there.
    Run(notice->showSeconds - 0.5f);
    EXPECT_EQ(Notice(), "something to say");
    // The half second left, the fade and 0.1 seconds to spare.
    Run(notice->fadeSeconds + 0.6f);
    EXPECT_EQ(Notice(), "") << "faded out";

    for (const char* control : {"pad1:a", "key:return", "mouse:left"}) {
        MenuNotice::Show("press to dismiss");
        // The notice needs a frame on screen before the press, since a press from before it
        // appeared does not count.
        world.Step(kDt);
        input->SetControl(control, 1.0f);
        world.Step(kDt);
        // Released for a frame, so that the next round begins with nothing held.
        input->SetControl(control, 0.0f);
        world.Step(kDt);
        EXPECT_EQ(Notice(), "") << control;
    }
}

}  // namespace
}  // namespace launchtest
