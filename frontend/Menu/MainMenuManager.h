#pragma once
// The main menu "Canvas"/"MainMenu": the entries to the one- and two-player hubs, the settings,
// the account screens and quitting, with the showroom car standing on the turntable behind them.
//
// - When enabled it places the showroom car: the object tagged "Player" (the car root; the first
//   by tag is a parent before its children) goes onto "Piattaforma" at (0, 0.5, 0), facing the
//   object `look` after `look` was moved to `startLook`. Its body is kinematic while it moves, so
//   the physics does not throw it about. Without a car the placement is skipped, and the rest of
//   the enable still runs (focus, entries, input modules).
// - On a handheld the two-player and console-account entries are not interactable; the screen's
//   separate "Account" entry leads to the same log-in screens.
// - Both UI input modules (`simMainMenu` on this screen, `simGeneral` on the canvas) are forced
//   active, so the game pad navigates at once.
// - PlayGame() destroys every player car, so that the hub rebuilds its profile and showroom car
//   from the save in the next frame (a destroyed car still reads as present until the end of this
//   one). Play2PlayerGame() keeps the showroom car.
// - The main menu and its entries read the player save and use nothing of it; a save that cannot
//   be read is only logged there.
// - `car`, `gar` and `currentCar` are kept with the scene and not used.
#include "frontend/Menu/MenuScreen.h"
#include "platform/core/GameObject.h"

namespace platform {
class Button;
class StandaloneInputModule;
}  // namespace platform
class GarageMenuManager;

class MainMenuManager : public MenuScreen {
public:
    static constexpr float kShowroomHeight = 0.5f;

    platform::Ref<platform::Button> localMultiplayer;
    platform::Ref<platform::Button> onlineMultiplayer;
    platform::Ref<platform::Button> XBOXLive;
    platform::Ref<platform::GameObject> singleplayerButton;
    platform::Ref<platform::GameObject> car;
    platform::Ref<GarageMenuManager> gar;
    int currentCar = 0;
    platform::Ref<platform::StandaloneInputModule> simMainMenu;
    platform::Ref<platform::StandaloneInputModule> simGeneral;
    platform::Ref<platform::GameObject> look;
    platform::Ref<platform::GameObject> startLook;

    /// Focus, handheld entries, the showroom car on the turntable, the input modules.
    void OnEnable() override;

    /// Opens the one-player hub, which rebuilds its profile and car from the save.
    void PlayGame();
    /// Opens the two-player hub; the showroom car stays.
    void Play2PlayerGame();
    /// Opens the settings.
    void OptionMenu();
    /// Quits the application.
    void QuitGame();

    // ---- shared with the older main menu ----
    /// "Canvas"/"Selection Menu" on, `from` off, every object tagged "Player" destroyed, the
    /// player save read.
    static void OpenSinglePlayerHub(platform::GameObject* from);
    /// "Canvas"/"Selection Menu Multiplayer" on, `from` off, the player save read.
    static void OpenTwoPlayerHub(platform::GameObject* from);
    /// Reads the player save and drops the result; an unreadable one is only logged.
    static void ReadPlayerSave();

    static void Reflect(platform::Fields<MainMenuManager>& f);

private:
    void PlaceShowroomCar();
};
