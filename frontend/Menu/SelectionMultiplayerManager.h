#pragma once
// The two-player hub "Canvas"/"Selection Menu Multiplayer", from which two players set up a
// split-screen match: player one's car in the car shop, player two's car on "Garage Menu
// Multiplayer", the level on "Level Menu Multiplayer" and the mode on "Gameplay Menu Multiplayer".
//
// - The two-player choices (car, level, mode) live here for as long as the menu scene does: they
//   are reset to car 0, level 0 and "Survival" when the hub first starts, and never saved.
// - Player two's car stands on the turntable beside player one's, hidden except while player
//   two's car screen is open; player one's car is hidden while that screen is open. Cars are
//   hidden by their active flag, so a hidden car is absent to look-ups by tag.
// - Once per frame: the back latch (the hub sets its own latch before it goes back to the main
//   menu), and the ranking entry by mode ("Survival" shows `ranks`, "DeathMatch" `ranksDM`).
// - The launch (MultiStartButton) runs in one frame: player two's car rebuilt from the choice, the
//   deathmatch paint on both cars in mode "DeathMatch", the loading panel, player two's car
//   carried off the turntable 100 m away from player one's (the match's manager places both),
//   player one's car prepared as the one-player launch does it, and the level's scene loaded. It
//   neither saves the profile nor touches the resume save, and has no wait.
// - A screen of a module above this one (the mode screen, the rank screen) gets its value written
//   into its field by name.
#include <string>

#include "frontend/Menu/TwoPlayerHub.h"

class ColorMenuManager;
class CustomizationMenuManager;
class GarageMenuManager;
class SelectionMenuManager;

class SelectionMultiplayerManager : public TwoPlayerHub {
public:
    platform::Ref<GarageMultiplayerMenu> GMM;
    std::string currentGameMode;
    platform::Ref<GarageMenuManager> GM;
    platform::Ref<ColorMenuManager> cmm;
    platform::Ref<SelectionMenuManager> SM;
    platform::Ref<CustomizationMenuManager> CM;
    int currentLevel = 0;
    bool multiplayerStandby = false;
    platform::Ref<platform::GameObject> loadingScreen;
    platform::Ref<platform::GameObject> ranks;
    platform::Ref<platform::GameObject> ranksDM;

    /// The look-ups and the choices reset.
    void Start() override;
    /// The back latch and the ranking entry by mode.
    void Update() override;

    /// To the main menu, with player one's car shown.
    void Back();
    /// Player one's car in the car shop, which then returns here.
    void SingleGarage();
    /// Player two's car screen.
    void MultiGarage();
    /// The two-player level screen, on the confirmed level.
    void MultiArena();
    /// The two-player mode screen, on this hub's mode.
    void MultiGameplay();
    /// The deathmatch rank screen, which then returns here.
    void MultiDMRanks();
    /// The two-player launch (see above).
    void MultiStartButton();

    /// The scene the launch loads for the mode and level ("" when the level list has no such
    /// level; `startScene` in a mode other than the two known ones).
    std::string LaunchScene() const;

    static void Reflect(platform::Fields<SelectionMultiplayerManager>& f);

private:
    void ShowRankButtons();
    platform::GameObject* PlayerOneCar() const;
};
