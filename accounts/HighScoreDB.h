#pragma once
// The single-player ranking downloader, beside its screen on "Canvas"/"Rankings": the "General"
// list is a form post with an empty body, one arena's list a post of its display name. When its
// object is first activated it starts the "General" download and finds the screen; the hub's
// start-up switches "Rankings" on and at once off, so that download is dropped in its first frame.
#include "accounts/DisplayHighScoreManager.h"
#include "accounts/RankingList.h"

struct SinglePlayerLists {
    static const WebEndpoint& General() { return WebService::HighScores; }
    static const WebEndpoint& Arena() { return WebService::HighScoresArena; }
};

class HighScoreDB : public RankingDownloader<SinglePlayerLists> {
public:
    platform::Ref<DisplayHighScoreManager> dpManager_NEW;

    void Awake() override;

    static void Reflect(platform::Fields<HighScoreDB>& f) {
        f.field("highscores", &HighScoreDB::highscores)
            .field("dpManager_NEW", &HighScoreDB::dpManager_NEW)
            .method("DownloadHighscores", &HighScoreDB::DownloadHighscores)
            .method("DownloadHighscoresArena", &HighScoreDB::DownloadHighscoresArena)
            .method("DownloadHighScores", &HighScoreDB::DownloadHighScores)
            .method("DownloadHighScoresArena", &HighScoreDB::DownloadHighScoresArena);
    }

protected:
    void ShowList() override { dpManager_NEW->Display(); }
};
