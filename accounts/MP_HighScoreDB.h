#pragma once
// The two-player ranking downloader, beside its screen on "Canvas"/"Rankings Multiplayer": the
// "General" list is a plain GET, one arena's list a post of its display name. It starts the
// "General" download when its object is first activated and shows what it reads on the screen
// component of its own object.
#include "accounts/MP_DisplayHighScore.h"
#include "accounts/RankingList.h"

struct TwoPlayerLists {
    static const WebEndpoint& General() { return WebService::HighScores_mp; }
    static const WebEndpoint& Arena() { return WebService::HighScoresArena_mp; }
};

class MP_HighScoreDB : public RankingDownloader<TwoPlayerLists> {
public:
    platform::Ref<MP_DisplayHighScore> dpManager;

    void Awake() override;

    static void Reflect(platform::Fields<MP_HighScoreDB>& f) {
        f.field("highscores", &MP_HighScoreDB::highscores)
            .field("dpManager", &MP_HighScoreDB::dpManager)
            .method("DownloadHighscores", &MP_HighScoreDB::DownloadHighscores)
            .method("DownloadHighscoresArena", &MP_HighScoreDB::DownloadHighscoresArena)
            .method("DownloadHighScores", &MP_HighScoreDB::DownloadHighScores)
            .method("DownloadHighScoresArena", &MP_HighScoreDB::DownloadHighScoresArena);
    }

protected:
    void ShowList() override { dpManager->Display(); }
};
