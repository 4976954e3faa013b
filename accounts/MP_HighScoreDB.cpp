/*
 * Starts the "General" download on waking, then finds the screen that ShowList() draws on.
 */
#include "accounts/MP_HighScoreDB.h"

void MP_HighScoreDB::Awake() {
    DownloadHighscores();
    dpManager = GetComponent<MP_DisplayHighScore>();
}

CARCOMBAT_COMPONENT(MP_HighScoreDB);
