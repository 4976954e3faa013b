#pragma once
// The older main menu, kept in the older menu scene "Main Menù". It has no fields and no enable
// behaviour; its entries work on the screen "Canvas"/"MainMenu" whichever object carries it.
// - PlayGame(): as the main menu's, the one-player hub on and every player car destroyed.
// - PlayMultiplayerGame(): the two-player hub on, and, unlike the main menu's, every object
//   tagged "Player" destroyed as well.
// - QuitGame(): quits the application.
#include "frontend/Menu/MenuScreen.h"

class MainMenu : public MenuScreen {
public:
    void PlayGame();
    void PlayMultiplayerGame();
    void QuitGame();

    static void Reflect(platform::Fields<MainMenu>& f) {
        f.method("PlayGame", &MainMenu::PlayGame)
            .method("PlayMultiplayerGame", &MainMenu::PlayMultiplayerGame)
            .method("QuitGame", &MainMenu::QuitGame);
    }
};
