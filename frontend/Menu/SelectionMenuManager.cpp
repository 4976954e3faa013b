#include "frontend/Menu/SelectionMenuManager.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "cars/Driving/TevosCarController.h"
#include "common/Names.h"
#include "frontend/Data/DataSave.h"
#include "frontend/Data/GameSaveSystem.h"
#include "frontend/Data/SaveFile.h"
#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/CarRotation.h"
#include "frontend/Menu/ColorMenuManager.h"
#include "frontend/Menu/CustomizationMenuManager.h"
#include "frontend/Menu/GarageMenuManager.h"
#include "frontend/Menu/LevelMenuManager.h"
#include "frontend/Menu/LoadMen.h"
#include "frontend/Menu/MenuNotice.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/io/File.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;

CARCOMBAT_COMPONENT(SelectionMenuManager);

namespace {

constexpr int kGamePadScheme = 4;
constexpr int kOnScreenButtonsScheme = 5;
constexpr float kRestoredRating = 1000.0f;

/// The platform's default number text: the shortest form that reads back ("1000", "1012.5").
std::string NumberText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    char buffer[32] = {};
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

/// A scene that does not hold what the hub needs: the start-up ends there, having saved nothing.
[[noreturn]] void MissingScene(const std::string& what) {
    throw MissingReferenceError("the hub's start-up needs " + what);
}

template <class V>
void Fit(std::vector<V>& values, std::size_t size, const V& padding) {
    values.resize(size, padding);
}

}  // namespace

struct SelectionMenuManager::Catalogue {
    int cars = 0;                  // N, in catalogue order
    std::vector<int> addonCounts;  // per car
    std::vector<Color> palette;
    int levels = 0;  // L
};

void SelectionMenuManager::Reflect(Fields<SelectionMenuManager>& f) {
    f.field("startScene", &SelectionMenuManager::startScene)
        .field("car", &SelectionMenuManager::car)
        .field("actives", &SelectionMenuManager::actives)
        .field("activeColors", &SelectionMenuManager::activeColors)
        .field("gar", &SelectionMenuManager::gar)
        .field("GM", &SelectionMenuManager::GM)
        .field("cmm", &SelectionMenuManager::cmm)
        .field("SM", &SelectionMenuManager::SM)
        .field("CM", &SelectionMenuManager::CM)
        .field("AddonCost", &SelectionMenuManager::AddonCost)
        .field("Money", &SelectionMenuManager::Money)
        .field("ELO", &SelectionMenuManager::ELO)
        .field("GameToRank", &SelectionMenuManager::GameToRank)
        .field("OwnedCars", &SelectionMenuManager::OwnedCars)
        .field("OwnedAddons", &SelectionMenuManager::OwnedAddons)
        .field("CarCost", &SelectionMenuManager::CarCost)
        .field("LevelCost", &SelectionMenuManager::LevelCost)
        .field("OwnedLevels", &SelectionMenuManager::OwnedLevels)
        .field("AddCost", &SelectionMenuManager::AddCost)
        .field("OwnedColors", &SelectionMenuManager::OwnedColors)
        .field("Control", &SelectionMenuManager::Control)
        .field("HighScoreRounds", &SelectionMenuManager::HighScoreRounds)
        .field("HighScoreSeconds", &SelectionMenuManager::HighScoreSeconds)
        .field("currentCar", &SelectionMenuManager::currentCar)
        .field("currentLevel", &SelectionMenuManager::currentLevel)
        .field("currentGameMode", &SelectionMenuManager::currentGameMode)
        .field("username", &SelectionMenuManager::username)
        .field("logged", &SelectionMenuManager::logged)
        .field("tutorial", &SelectionMenuManager::tutorial)
        .field("wikiCompleted", &SelectionMenuManager::wikiCompleted)
        .field("initilMoney", &SelectionMenuManager::initilMoney)
        .field("initELO", &SelectionMenuManager::initELO)
        .field("gameToRank", &SelectionMenuManager::gameToRank)
        .field("resumeButton", &SelectionMenuManager::resumeButton)
        .field("resumeText", &SelectionMenuManager::resumeText)
        .field("resumeCost", &SelectionMenuManager::resumeCost)
        .field("alreadyBack", &SelectionMenuManager::alreadyBack)
        .field("start", &SelectionMenuManager::start)
        .field("garage", &SelectionMenuManager::garage)
        .field("arena", &SelectionMenuManager::arena)
        .field("gamemode", &SelectionMenuManager::gamemode)
        .field("ranks", &SelectionMenuManager::ranks)
        .field("ranksDM", &SelectionMenuManager::ranksDM)
        .field("back", &SelectionMenuManager::back)
        .field("loadingScreen", &SelectionMenuManager::loadingScreen)
        .property("profileReady", [](const SelectionMenuManager& m) { return m.profileReady(); })
        .method("StartUp", &SelectionMenuManager::StartUp)
        .method("saveGame", &SelectionMenuManager::saveGame)
        .property("launching", [](const SelectionMenuManager& m) { return m.launching(); })
        .method("Garage", &SelectionMenuManager::Garage)
        .method("Level", &SelectionMenuManager::Level)
        .method("Back", &SelectionMenuManager::Back)
        .method("GamePlay", &SelectionMenuManager::GamePlay)
        .method("Ranks", &SelectionMenuManager::Ranks)
        .method("StartButton", &SelectionMenuManager::StartButton)
        .method("startButton", &SelectionMenuManager::startButton)
        .method("ResumeButton", &SelectionMenuManager::ResumeButton);
}

void SelectionMenuManager::OnEnable() {
    if (!profileReady_) {
        StartUp();
        return;
    }
    Focus(start.Get());
}

SelectionMenuManager::Catalogue SelectionMenuManager::ReadCatalogue() const {
    Catalogue catalogue;
    const GarageMenuManager* shop = gar.Get();
    if (shop == nullptr) MissingScene("the car shop \"Canvas\"/\"Garage Menu\"");
    catalogue.cars = shop->nPrefabs;
    for (int i = 0; i < catalogue.cars; ++i) catalogue.addonCounts.push_back(shop->AddonCount(i));

    const ColorMenuManager* paint = FindScreenComponent<ColorMenuManager>("Color Menu");
    if (paint == nullptr) MissingScene("the palette on \"Canvas\"/\"Color Menu\"");
    catalogue.palette = paint->colors;
    if (catalogue.palette.empty()) MissingScene("a palette with at least one colour");

    const LevelMenuManager* levels = FindScreenComponent<LevelMenuManager>("Level Menu");
    if (levels == nullptr) MissingScene("the level list on \"Canvas\"/\"Level Menu\"");
    catalogue.levels = levels->nArenas;
    return catalogue;
}

void SelectionMenuManager::StartUp() {
    // Focus, the screens the hub works with, and the catalogue the profile must fit.
    Focus(start.Get());
    loadingScreen = FindScreen("LoadingMenu");
    gar = FindScreenComponent<GarageMenuManager>("Garage Menu");
    const Catalogue catalogue = ReadCatalogue();

    // The resume offer.
    OfferResume();

    // The player save: restored, or a new profile. A save that can be neither read nor copied
    // aside stays as it is for the rest of the run; that is decided once, and later start-ups
    // keep the profile this hub holds instead of reading the file again.
    std::optional<DataSave> record;
    bool keepProfile = false;
    if (SaveSystem::Kept()) {
        keepProfile = profileReady_;
        if (!keepProfile) MenuNotice::Show(kSaveKeptMessage);
    } else {
        try {
            record = SaveSystem::LoadPlayer();
            // A player save that holds some other record cannot be restored either: keep it too.
            if (!record && File::Exists(SaveSystem::PlayerPath()))
                PutUnreadableSaveAside("it holds a record of another kind");
        } catch (const std::exception& e) {
            LogWarning(std::string("profile: the player save cannot be read: ") + e.what());
            PutUnreadableSaveAside(e.what());
        }
    }
    if (record) {
        Restore(*record, catalogue);
    } else if (keepProfile) {
        FitToCatalogue(catalogue);
    } else {
        NewProfile(catalogue);
    }

    // The add-on price table.
    BuildAddonPrices(catalogue);

    // Hand-over to the car shop and the showroom car.
    GameObject* turntable = GameObject::Find("Piattaforma");
    Transform* lookPoint = turntable != nullptr ? turntable->transform().Find("Look") : nullptr;
    gar->look = lookPoint != nullptr ? &lookPoint->gameObject() : nullptr;
    gar->startLook = GameObject::Find("StartLook");
    gar->actives = ProfileArray(*this, actives);
    if (GameObject* old = car.Get()) Destroy(old);
    car = &gar->CreatePlayer(currentCar);

    // The credits label, shown whenever a profile is loaded: also on a first run and after a
    // damaged save, whose splash branch does not switch it on.
    ShowMoney(Money);
    Show(FindScreen("Money"), true);

    // The profile is complete: from now on it may be saved, and it is, at once.
    profileReady_ = true;
    SaveSystem::SavePlayer(*this);

    // The rating on the deathmatch rank screen.
    if (GameObject* label = FindScreen("DMRankings/CurrentRankELO")) {
        if (Text* text = label->GetComponent<Text>()) text->text = NumberText(ELO);
    }

    // The online ranking screen on and at once off again.
    if (GameObject* rankings = FindScreen("Rankings")) {
        rankings->SetActive(true);
        rankings->SetActive(false);
    }
}

void SelectionMenuManager::OfferResume() {
    std::optional<GameDataSave> saved;
    try {
        saved = GameSaveSystem::LoadGame();
    } catch (const SaveLoadError& e) {
        LogWarning(std::string("profile: the resume save cannot be read and is not offered: ") + e.what());
    }
    // A saved match of a level the list does not hold can never be resumed: it is not offered,
    // and it goes, as a launch would discard it.
    if (saved) {
        const auto* levels = FindScreenComponent<LevelMenuManager>("Level Menu");
        if (levels == nullptr) {
            LogWarning("profile: no level list on \"Canvas\"/\"Level Menu\"; the saved match is not offered");
            saved.reset();
        } else if (levels->SceneOf(saved->currentArena).empty()) {
            LogWarning("profile: the saved match names level " + std::to_string(saved->currentArena) +
                       ", which the level list does not hold; it is deleted and not offered");
            GameSaveSystem::deleteSave();
            saved.reset();
        }
    }
    resumeOffered_ = saved.has_value();
    Show(resumeButton, resumeOffered_);
    Show(resumeText, resumeOffered_);
    if (resumeOffered_) SetFirstText(resumeText.Get(), Credits(resumeCost));
}

void SelectionMenuManager::Restore(const DataSave& record, const Catalogue& catalogue) {
    Money = record.Money;
    OwnedCars = record.OwnedCars;
    // A rating of 0 or below reads as a fresh rating; one that is not a number stays.
    ELO = record.ELO <= 0.0f ? kRestoredRating : record.ELO;
    GameToRank = record.GameToRank;
    HighScoreRounds = record.HighScoreRounds;
    HighScoreSeconds = record.HighScoreSeconds;
    OwnedAddons = record.OwnedAdd;
    OwnedColors = record.OwnedColors;
    actives = record.actives;
    Control = record.Control;
    currentCar = record.currentCar;
    currentGameMode = record.currentGameMode;
    currentLevel = record.currentArena;
    username = record.username;
    OwnedLevels = record.OwnedLevels;
    logged = record.logged;

    // Each car keeps its saved colour; a car the save does not paint (one the catalogue gained)
    // gets palette entry 0.
    activeColors.assign(static_cast<std::size_t>(catalogue.cars), catalogue.palette.front());
    const std::size_t saved = std::min(activeColors.size(), record.activeColors.size());
    for (std::size_t i = 0; i < saved; ++i) {
        const std::vector<float>& c = record.activeColors[i];
        if (c.size() == 4) activeColors[i] = Color{c[0], c[1], c[2], c[3]};
    }
    FitToCatalogue(catalogue);

    if (resumeOffered_) {
        if (GameObject* button = resumeButton.Get()) {
            // Strictly more credits than the price: 15 credits do not pay for a price of 15.
            if (Button* b = button->GetComponent<Button>()) b->SetInteractable(resumeCost < Money);
        }
    }
}

void SelectionMenuManager::FitToCatalogue(const Catalogue& catalogue) {
    const auto cars = static_cast<std::size_t>(catalogue.cars);
    const std::size_t colours = catalogue.palette.size();
    Fit(OwnedCars, cars, false);
    Fit(OwnedAddons, cars, {});
    Fit(actives, cars, {});
    Fit(OwnedColors, cars, {});
    for (std::size_t i = 0; i < cars; ++i) {
        const auto addons = static_cast<std::size_t>(catalogue.addonCounts[i]);
        Fit(OwnedAddons[i], addons, false);
        Fit(actives[i], addons, false);
        Fit(OwnedColors[i], colours, false);
        OwnedColors[i][0] = true;
    }
    Fit(OwnedLevels, static_cast<std::size_t>(catalogue.levels), false);
    if (currentCar < 0 || currentCar >= catalogue.cars) currentCar = 0;
    if (currentLevel < 0 || currentLevel >= catalogue.levels) currentLevel = 0;
}

void SelectionMenuManager::NewProfile(const Catalogue& catalogue) {
    const DeviceType device = Application::deviceType();
    Control = device == DeviceType::Console || device == DeviceType::Desktop ? kGamePadScheme
                                                                             : kOnScreenButtonsScheme;
    Money = initilMoney;
    ELO = initELO;
    GameToRank = gameToRank;
    HighScoreRounds = 0;
    HighScoreSeconds = 0;
    const auto cars = static_cast<std::size_t>(catalogue.cars);
    OwnedCars.assign(cars, false);
    OwnedLevels.assign(static_cast<std::size_t>(catalogue.levels), false);
    OwnedAddons.clear();
    OwnedColors.clear();
    actives.clear();
    activeColors.assign(cars, Color{});
    currentGameMode = names::kSurvival;
    currentCar = 0;
    currentLevel = 0;
    LogInfo("N cars: " + std::to_string(catalogue.cars));

    std::vector<bool> paletteOwned(catalogue.palette.size(), false);
    paletteOwned[0] = true;
    for (std::size_t i = 0; i < cars; ++i) {
        // Each car starts in its own body colour.
        activeColors[i] = gar->BodyColor(static_cast<int>(i));
        const std::vector<bool> none(static_cast<std::size_t>(catalogue.addonCounts[i]), false);
        OwnedAddons.push_back(none);
        actives.push_back(none);
        OwnedColors.push_back(paletteOwned);
    }
    // No car is owned yet: the first-run gift of car 0 follows from the splash.
    if (!OwnedLevels.empty()) OwnedLevels[0] = true;
}

void SelectionMenuManager::BuildAddonPrices(const Catalogue& catalogue) {
    AddCost.clear();
    for (int count : catalogue.addonCounts) AddCost.emplace_back(static_cast<std::size_t>(count), AddonCost);
}

std::string SelectionMenuManager::FreeCopyName(const std::string& path) {
    // "player.vx.bad", then "player.vx.bad.1", "player.vx.bad.2", ...: a copy kept at an earlier
    // start-up is never written over.
    for (int n = 0; n < kMaxBadCopies; ++n) {
        std::string name = path + kBadSaveSuffix + (n == 0 ? std::string() : "." + std::to_string(n));
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(name, error);
        if (!std::filesystem::exists(status)) return name;
    }
    throw std::runtime_error("every name for a copy of " + path + " is taken");
}

void SelectionMenuManager::PutUnreadableSaveAside(const std::string& why) {
    std::string copy;
    try {
        const std::string path = SaveSystem::PlayerPath();
        copy = FreeCopyName(path);
        File::WriteAllBytes(copy, File::ReadAllBytes(path));
    } catch (const std::exception& e) {
        // Nothing may replace a save that was not kept anywhere else.
        SaveSystem::KeepUnreadable(why + "; it cannot be copied aside: " + e.what());
        MenuNotice::Show(kSaveKeptMessage);
        return;
    }
    LogWarning("profile: the unreadable player save was copied to " + copy);
    MenuNotice::Show(std::string(kSaveMessage) + " as " + std::filesystem::path(copy).filename().string() +
                     ".");
}

void SelectionMenuManager::SaveFailed(const std::string&) {
    // The reason is in the log; the player is told what it means for the profile.
    MenuNotice::Show(SaveSystem::Kept() ? kSaveKeptMessage : kSaveFailedMessage);
}

void SelectionMenuManager::saveGame() {
    SaveSystem::SavePlayer(*this);
}

SelectionMenuManager::Purchase SelectionMenuManager::Spend(int price, bool owned,
                                                           const std::function<void()>& grant) {
    Purchase outcome = Purchase::AlreadyOwned;
    if (!owned) {
        if (Money < price) return Purchase::TooDear;
        Money -= price;
        if (grant) grant();
        outcome = Purchase::Bought;
    }
    ShowMoney(Money);
    saveGame();
    return outcome;
}

void SelectionMenuManager::Garage() {
    GarageMenuManager* shop = gar.Get();
    if (!profileReady_ || shop == nullptr) {
        // The shop reads the profile as soon as it is switched on.
        LogOnce(LogLevel::Warning, "hub-garage-early",
                "hub: the car shop opens only once the profile is ready");
        return;
    }
    shop->prev = car;
    SwitchTo(&shop->gameObject());
}

void SelectionMenuManager::Level() {
    GameObject* screen = FindScreen("Level Menu");
    LevelMenuManager* levels = screen != nullptr ? screen->GetComponent<LevelMenuManager>() : nullptr;
    if (levels == nullptr) {
        LogOnce(LogLevel::Error, "hub-no-level-menu", "hub: no level selection on \"Canvas\"/\"Level Menu\"");
        return;
    }
    // The screen's enable runs inside the switch, with the index it had; its start, which runs
    // later and once, shows the level written here.
    screen->SetActive(true);
    levels->current = currentLevel;
    gameObject().SetActive(false);
}

// ---- navigation ------------------------------------------------------------------------------------

bool SelectionMenuManager::launching() const {
    return launch_.IsRunning() || (resumeLoad_ && !resumeLoad_->isDone());
}

void SelectionMenuManager::Update() {
    // The rebuild rule. A car destroyed this frame still reads as present; the rebuild comes
    // in the next frame.
    GameObject* playerCar = GameObject::FindWithTag(names::kPlayer);
    if (playerCar == nullptr) {
        StartUp();
    } else if (!playerCar->activeSelf()) {
        Destroy(playerCar);
        StartUp();
    }
    // The back latch; a launch under way is not left.
    if (BackLatch(alreadyBack) && !launching()) Back();
    // The rank entry by mode.
    ShowRankButtons();
}

void SelectionMenuManager::ShowRankButtons() {
    if (currentGameMode == names::kSurvival) {
        Show(ranks, true);
        Show(ranksDM, false);
    } else if (currentGameMode == names::kDeathMatch) {
        Show(ranks, false);
        Show(ranksDM, true);
    }
}

void SelectionMenuManager::Back() {
    if (launching()) return;
    SwitchTo("MainMenu");
}

void SelectionMenuManager::GamePlay() {
    if (launching()) return;
    GameObject* screen = FindScreen("Gameplay Menu");
    if (screen == nullptr) {
        SwitchTo("Gameplay Menu");  // logs the missing screen; the hub stays
        return;
    }
    screen->SetActive(true);
    if (!WriteScreenField(*screen, "currentGameMode", Value(currentGameMode))) {
        LogOnce(LogLevel::Warning, "hub-mode-screen",
                "hub: the game-mode screen has no currentGameMode to set");
    }
    gameObject().SetActive(false);
}

void SelectionMenuManager::Ranks() {
    if (launching()) return;
    SwitchTo("Rankings");
}

// ---- launch and resume -----------------------------------------------------------------------------

std::string SelectionMenuManager::LaunchScene() const {
    const bool deathMatch = currentGameMode == names::kDeathMatch;
    if (!deathMatch && currentGameMode != names::kSurvival) return startScene;
    const auto* levels = FindScreenComponent<LevelMenuManager>("Level Menu");
    if (levels == nullptr) return {};
    return deathMatch ? levels->DeathMatchSceneOf(currentLevel) : levels->SceneOf(currentLevel);
}

void SelectionMenuManager::ShowLaunchButtons(bool shown) {
    Show(arena, shown);
    Show(garage, shown);
    Show(back, shown);
}

GameObject* SelectionMenuManager::PrepareRaceCar() {
    GameObject* raceCar = car.Get();
    if (raceCar == nullptr) return nullptr;
    raceCar->SetActive(true);
    // Off the turntable: only a root survives the scene change.
    raceCar->transform().SetParent(nullptr);
    if (CarRotation* drag = raceCar->GetComponent<CarRotation>()) Destroy(drag);
    // Written now, read when the match manager first enables the controller; the controller and
    // the health component stay off until then.
    if (TevosCarController* controller = raceCar->GetComponent<TevosCarController>())
        controller->Control = Control;
    raceCar->DontDestroyOnLoad();
    return raceCar;
}

void SelectionMenuManager::StartButton() {
    if (launching()) {
        LogInfo("hub: a launch is under way; the press is ignored");
        return;
    }
    if (!profileReady_ || !car) {
        LogOnce(LogLevel::Warning, "hub-launch-early",
                "hub: no profile or showroom car yet; nothing to launch");
        return;
    }
    launch_ = StartCoroutine(startButton(), "startButton");
}

Routine SelectionMenuManager::startButton() {
    // The scene, and the deathmatch paint.
    const std::string scene = LaunchScene();
    if (scene.empty()) {
        LogError("hub: the level list has no scene for level " + std::to_string(currentLevel) +
                 "; nothing is launched");
        co_return;
    }
    if (currentGameMode == names::kDeathMatch) {
        if (ColorMenuManager* paint = cmm.Get()) {
            paint->gameObject().SetActive(true);
            paint->ChangeColorForDeathMatch(dynamic_cast<CustomizationMenuManager*>(CM.Get()), SM.Get(),
                                            GM.Get());
            paint->gameObject().SetActive(false);
        } else {
            LogOnce(LogLevel::Warning, "hub-no-paint", "hub: no paint shop (cmm) for the deathmatch colour");
        }
    }
    startScene = scene;

    // A new match discards a saved one; a damaged resume file goes as well.
    GameSaveSystem::deleteSave();
    // The loading panel.
    if (GameObject* panel = loadingScreen.Get()) panel->SetActive(true);
    // The profile, with the mode and level chosen.
    saveGame();
    // The showroom car becomes the race car.
    PrepareRaceCar();
    // The launch buttons go while the car settles for a second.
    ShowLaunchButtons(false);
    co_await Seconds(1.0f);

    // The load continues on the panel, which stays on while the hub goes off.
    if (LoadMen* loader = loadingScreen ? loadingScreen->GetComponent<LoadMen>() : nullptr) {
        loader->LoadLevel(startScene);
    } else {
        LogError("hub: no loading panel \"Canvas\"/\"LoadingMenu\"; loading \"" + startScene + "\" directly");
        SceneManager::LoadSceneAsync(startScene);
    }
    ShowLaunchButtons(true);
    gameObject().SetActive(false);
}

void SelectionMenuManager::ResumeButton() {
    if (launching()) {
        LogInfo("hub: a launch is under way; the press is ignored");
        return;
    }
    // The saved match is read and checked before anything is charged.
    std::optional<GameDataSave> saved;
    try {
        saved = GameSaveSystem::LoadGame();
    } catch (const SaveLoadError& e) {
        LogWarning(std::string("hub: the resume save cannot be read; nothing is resumed: ") + e.what());
        return;
    }
    if (!saved) {
        LogWarning("hub: no saved match to resume");
        return;
    }
    const auto* levels = FindScreenComponent<LevelMenuManager>("Level Menu");
    const std::string scene = levels != nullptr ? levels->SceneOf(saved->currentArena) : std::string();
    if (scene.empty()) {
        LogWarning("hub: the saved match names level " + std::to_string(saved->currentArena) +
                   ", which the level list does not hold; nothing is resumed");
        return;
    }
    if (!profileReady_ || !car || resumeCost >= Money) {
        // The button is offered only when the credits pay for it; whoever calls, no debt is made.
        LogWarning("hub: the resume needs a profile, a car and more credits than its price");
        return;
    }
    Spend(resumeCost, false, nullptr);

    // The saved level, with the loading panel in place of the hub.
    startScene = scene;
    GameObject* panel = loadingScreen.Get();
    gameObject().SetActive(false);
    if (panel != nullptr) panel->SetActive(true);
    // The car as for a launch; no deathmatch paint.
    PrepareRaceCar();
    // At once, without the panel's routine: its bar stays as it was. The resume save stays for
    // the level's survival manager.
    resumeLoad_ = SceneManager::LoadSceneAsync(startScene);
    if (LoadMen* loader = panel != nullptr ? panel->GetComponent<LoadMen>() : nullptr)
        loader->op = resumeLoad_;
}
