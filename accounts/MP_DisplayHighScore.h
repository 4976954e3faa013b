#pragma once
// The two-player ranking screen "Canvas"/"Rankings Multiplayer", opened from the two-player hub,
// beside its downloader MP_HighScoreDB. Its pages are the two-player level list's arenas (see
// RankingScreen.h).
#include "accounts/RankingScreen.h"

class MP_HighScoreDB;
class LevelMultiplayerMenu;
class SelectionMultiplayerManager;

class MP_DisplayHighScore
    : public RankingScreen<MP_HighScoreDB, LevelMultiplayerMenu, SelectionMultiplayerManager, false> {
public:
    static void Reflect(platform::Fields<MP_DisplayHighScore>& f);
};
