#pragma once
// The single-player ranking screen "Canvas"/"Rankings", opened from the hub, beside its downloader
// HighScoreDB. Its pages are the one-player level menu's arenas (see RankingScreen.h).
#include "accounts/RankingScreen.h"

class HighScoreDB;
class LevelMenuManager;
class SelectionMenuManager;

class DisplayHighScoreManager
    : public RankingScreen<HighScoreDB, LevelMenuManager, SelectionMenuManager, true> {
public:
    static void Reflect(platform::Fields<DisplayHighScoreManager>& f);
};
