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
// - A player save that cannot be read is copied aside as "player.vx.bad" and the player is told
//   so on a label under "Canvas"; only then does the start-up make a new profile. An unreadable
//   resume file reads as no saved match.
// - Restored data is fitted to the catalogue: every per-car array gets one entry per catalogue
//   car, every add-on array one entry per add-on of its car's template and every colour array one
//   entry per palette entry (padded with false, extras dropped, palette entry 0 always owned); an
//   index outside its list becomes 0. The file format does not change.
// - The screens that change the profile hold handles on its own arrays (ProfileArray), never
//   copies.
#include <string>
#include <vector>

#include "frontend/Menu/MenuScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class ColorMenuManager;
class DataSave;
class GarageMenuManager;
class LevelMenuManager;

class SelectionMenuManager : public MenuScreen {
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

    /// The copy of an unreadable player save, beside it.
    static constexpr const char* kBadSaveSuffix = ".bad";
    /// The label under "Canvas" that tells the player an unreadable save was put aside.
    static constexpr const char* kSaveMessageLabel = "SaveMessage";
    static constexpr const char* kSaveMessage = "Your save could not be read; a copy was kept.";

    /// The first enabling runs the start-up; later ones give the focus to `start`.
    void OnEnable() override;
    /// Restores or makes the profile, builds the showroom car and saves (see above).
    void StartUp();
    /// Saves the profile (SaveSystem::SavePlayer(this)).
    void saveGame();
    /// Opens the car shop with the showroom car on the turntable.
    void Garage();
    /// Opens the level selection on the profile's current level.
    void Level();

    /// The start-up has built or restored a profile, so the profile may be saved.
    bool profileReady() const { return profileReady_; }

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
    void PutUnreadableSaveAside();

    bool profileReady_ = false;
    bool resumeOffered_ = false;
};
