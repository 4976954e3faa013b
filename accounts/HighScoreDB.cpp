#include "accounts/HighScoreDB.h"

#include "frontend/Menu/MenuScreen.h"

void HighScoreDB::Awake() {
    DownloadHighscores();
    dpManager_NEW = MenuScreen::FindScreenComponent<DisplayHighScoreManager>("Rankings");
}

CARCOMBAT_COMPONENT(HighScoreDB);
