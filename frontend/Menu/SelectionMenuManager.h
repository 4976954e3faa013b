#pragma once
// The hub screen "Canvas"/"Selection Menu", which holds the player profile in memory.
//
// - The profile (credits, rating, owned cars, add-ons, colours and levels, the choices, the
//   control scheme, the account name and log-in flag) lives in these fields for as long as the
//   menu scene does. Every screen that changes it saves it whole at once
//   (SaveSystem::SavePlayer(hub)); nothing is saved on quit.
// - The start-up runs when the hub is first enabled: the resume offer, the profile restored from
//   the player save or made new, fitted to the scene's car catalogue, palette and level list,
//   the add-on price table, the showroom car on the turntable, and the save written back. Until
//   it has completed once no profile is saved, so a save file that could not be read is never
//   replaced by a profile that was never loaded.
// - A player save that cannot be read is copied aside as "player.vx.bad" (".bad.1", ".bad.2", ...
//   when earlier copies are there: none is ever written over) and the notice under "Canvas" tells
//   the player which file holds it; only then does the start-up make a new profile. A save that
//   cannot even be copied is kept as it is for the rest of the run (SaveSystem::KeepUnreadable):
//   the player is told, plays on with a new profile in memory, and nothing is written over the
//   file. An unreadable resume file reads as no saved match.
// - A save that cannot be written (full disk, read-only folder, a record over the format's limits)
//   leaves the profile in memory, the file as it was and the screen working; the notice says so.
// - Restored data is fitted to the catalogue: every per-car array gets one entry per catalogue
//   car, every add-on array one entry per add-on of its car's template and every colour array one
//   entry per palette entry (padded with false, extras dropped, palette entry 0 always owned); an
//   index outside its list becomes 0. The file format does not change.
// - The screens that change the profile hold handles on its own arrays (ProfileArray), never
//   copies.
// - Once per frame while shown: the rebuild rule (no car tagged "Player", or one switched off
//   itself: the start-up runs again, which is how the hub refreshes after the main menu destroys
//   the car and after a match), the back latch on B, and the rank entry by mode ("Survival" shows
//   `ranks`, "DeathMatch" shows `ranksDM`).
// - The launch (StartButton, routine `startButton`) and the resume (ResumeButton) turn the
//   showroom car into the race car: on, with no parent, without its turntable drag, its
//   controller's `Control` = the profile's scheme, and kept across the scene change. Its
//   controller and health stay off; the match manager switches them on.
// - A launch deletes the resume save and saves the profile (mode and level with it), shows the
//   loading panel and loads after one second: `Scenes[currentLevel]` of "Canvas"/"Level Menu",
//   with "_DeathMatch" and the car in the deathmatch colour in mode "DeathMatch", or the scene
//   value of `startScene` in any other mode.
// - The resume checks the saved match before it charges: with no readable record, a level index
//   outside `Scenes`, or no more credits than the price, nothing is charged or loaded. Otherwise
//   it charges `resumeCost`, saves, and loads `Scenes[currentArena]` at once, handing the load to
//   the loading panel's `op`; the level's survival manager reads the resume save and deletes it.
// - One launch at a time: a press of Start or Resume (or B) while a launch is under way is
//   ignored.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/MenuScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace platform {
class AsyncOperation;
}
class ColorMenuManager;
class GarageMenuManager;
class LevelMenuManager;

class SelectionMenuManager : public MenuScreen, public PlayerProfileSource {
public:
    std::string startScene;
    platform::Ref<platform::GameObject> car;
    std::vector<std::vector<bool>> actives;
    std::vector<platform::Color> activeColors;
    platform::Ref<GarageMenuManager> gar;
    platform::Ref<GarageMenuManager> GM;
    platform::Ref<ColorMenuManager> cmm;
    platform::Ref<SelectionMenuManager> SM;
    platform::Ref<platform::Component> CM;  // the add-on shop's component
    int AddonCost = 15;
    int Money = 0;
    float ELO = 0.0f;
    int GameToRank = 0;
    std::vector<bool> OwnedCars;
    std::vector<std::vector<bool>> OwnedAddons;
    std::vector<int> CarCost;
    std::vector<int> LevelCost;
    std::vector<bool> OwnedLevels;
    std::vector<std::vector<int>> AddCost;
    std::vector<std::vector<bool>> OwnedColors;
    int Control = 0;
    int HighScoreRounds = 0;
    int HighScoreSeconds = 0;
    int currentCar = 0;
    int currentLevel = 0;
    std::string currentGameMode;
    std::string username;
    bool logged = false;
    bool tutorial = false;
    bool wikiCompleted = false;
    int initilMoney = 350;
    float initELO = 1000.0f;
    int gameToRank = 10;
    platform::Ref<platform::GameObject> resumeButton;
    platform::Ref<platform::GameObject> resumeText;
    int resumeCost = 15;
    bool alreadyBack = false;
    platform::Ref<platform::GameObject> start;
    platform::Ref<platform::GameObject> garage;
    platform::Ref<platform::GameObject> arena;
    platform::Ref<platform::GameObject> gamemode;
    platform::Ref<platform::GameObject> ranks;
    platform::Ref<platform::GameObject> ranksDM;
    platform::Ref<platform::GameObject> back;
    platform::Ref<platform::GameObject> loadingScreen;

    /// The copy of an unreadable player save, beside it: "player.vx.bad", or with ".1", ".2", ...
    /// after it when copies of earlier start-ups are there.
    static constexpr const char* kBadSaveSuffix = ".bad";
    static constexpr int kMaxBadCopies = 1000;
    /// The notice under "Canvas" that tells the player what became of the save (MenuNotice).
    static constexpr const char* kSaveMessageLabel = "SaveMessage";
    /// Followed by " as <the copy's file name>."
    static constexpr const char* kSaveMessage = "Your save could not be read; a copy was kept";
    static constexpr const char* kSaveKeptMessage =
        "Your save could not be read and is left as it is; nothing is saved.";
    static constexpr const char* kSaveFailedMessage =
        "Your progress could not be saved; your last save is kept.";

    /// The first enabling runs the start-up; later ones give the focus to `start`.
    void OnEnable() override;
    /// Restores or makes the profile, builds the showroom car and saves (see above).
    void StartUp();
    /// Saves the profile (SaveSystem::SavePlayer(this)).
    void saveGame();

    /// What a spend of credits came to.
    enum class Purchase { AlreadyOwned, Bought, TooDear };
    /// The one way every shop spends credits. An item already owned is not paid for again; one
    /// whose price the credits do not cover changes nothing. Otherwise the price is charged and
    /// `grant` (when given) hands over the item. Unless the item was too dear, the profile is then
    /// saved and "Canvas"/"Money" shows the credits left.
    Purchase Spend(int price, bool owned, const std::function<void()>& grant);
    /// Opens the car shop with the showroom car on the turntable.
    void Garage();
    /// Opens the level selection on the profile's current level.
    void Level();
    /// The rebuild rule, the back latch and the rank entry by mode.
    void Update() override;
    /// Back to the main menu.
    void Back();
    /// Opens the game-mode choice on the profile's mode.
    void GamePlay();
    /// Opens the online ranking lists.
    void Ranks();
    /// Starts the match launch, `startButton`, on the hub.
    void StartButton();
    /// The single-player match launch (see above).
    platform::Routine startButton();
    /// Resumes the saved match (see above).
    void ResumeButton();

    /// The showroom car made the race car (on, off the turntable, without its drag, the profile's
    /// scheme, kept across the scene change); null when there is none. The two-player launch
    /// prepares player one's car with it too.
    platform::GameObject* PrepareRaceCar();

    /// A launch or a resume is under way.
    bool launching() const;
    /// The scene a launch in the profile's mode and level loads ("" when the level list has no
    /// such level; the scene value of `startScene` for a mode other than the two known ones).
    std::string LaunchScene() const;

    /// The start-up has built or restored a profile, so the profile may be saved.
    bool profileReady() const override { return profileReady_; }
    /// The snapshot of the profile into the player save record. Negative credits or rating are
    /// stored as 0 and set to 0 in the profile too, so they never reach the file; a rating that is
    /// not a number passes unchanged.
    DataSave ProfileRecord() override;
    /// A save was not written: the player is told on the notice, once for this failure.
    void SaveFailed(const std::string& why) override;

    static void Reflect(platform::Fields<SelectionMenuManager>& f);

private:
    /// What the scene's screens say the profile must fit.
    struct Catalogue;
    Catalogue ReadCatalogue() const;
    void OfferResume();
    void Restore(const DataSave& record, const Catalogue& catalogue);
    void NewProfile(const Catalogue& catalogue);
    void FitToCatalogue(const Catalogue& catalogue);
    void BuildAddonPrices(const Catalogue& catalogue);
    void PutUnreadableSaveAside(const std::string& why);
    /// The first name for a copy of the save at path that nothing holds yet.
    static std::string FreeCopyName(const std::string& path);
    void ShowLaunchButtons(bool shown);
    void ShowRankButtons();

    bool profileReady_ = false;
    bool resumeOffered_ = false;
    platform::RoutineHandle launch_;
    std::shared_ptr<platform::AsyncOperation> resumeLoad_;
};
