#pragma once
// The ranking list text that the four list endpoints answer with, and the download both ranking
// downloaders share.
//
// The text is records separated (or ended) by ";", empty ones skipped; each record is
// "username|score|seconds|arena", further fields ignored, an empty field an empty value; the
// order is the ranking. One record that does not read (fewer than four fields, a number that is
// not a decimal integer in int range) fails the whole reply, so a list on screen is never half
// replaced.
#include <optional>
#include <string_view>
#include <vector>

#include "accounts/Login/WebService.h"
#include "accounts/Record.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

/// The records of a ranking list text in their order, or nullopt when any record does not read.
std::optional<std::vector<Record>> ParseRankingList(std::string_view text);

/// The downloader both ranking screens use: `highscores` holds the last list read; each
/// download's reply that reads replaces it and redraws the screen. Downloads may overlap, and the
/// last reply to arrive is what shows. A download is a routine on this object, so switching the
/// screen off drops its reply unread. `Side` names the two endpoints and finds the screen.
template <class Side>
class RankingDownloader : public platform::Component {
public:
    std::vector<Record> highscores;

    /// Starts the "General" download by name.
    void DownloadHighscores() { StartCoroutine("DownloadHighScores"); }
    /// Starts the download of one arena's list, by its display name.
    void DownloadHighscoresArena(std::string name) {
        const platform::Value arena(std::move(name));
        StartCoroutine("DownloadHighScoresArena", &arena);
    }

    platform::Routine DownloadHighScores() { return Download(Side::General(), {}); }
    platform::Routine DownloadHighScoresArena(std::string name) {
        return Download(Side::Arena(), std::move(name));
    }

    /// Reads ranking list text into `highscores` and shows it; a reply that does not read
    /// changes nothing.
    void FormatHighscores(std::string_view textStream);

protected:
    /// The screen that shows the list; found when the downloader is first activated.
    virtual void ShowList() = 0;

private:
    platform::Routine Download(const WebEndpoint& endpoint, std::optional<std::string> arena);
};

/// Log line of a failed list call, followed by the transport error.
inline constexpr const char* kRankingDownloadError = "Error download new highscore: ";

template <class Side>
void RankingDownloader<Side>::FormatHighscores(std::string_view textStream) {
    std::optional<std::vector<Record>> list = ParseRankingList(textStream);
    if (!list) return;
    highscores = std::move(*list);
    ShowList();
}

template <class Side>
platform::Routine RankingDownloader<Side>::Download(const WebEndpoint& endpoint,
                                                    std::optional<std::string> arena) {
    platform::WebRequest www =
        arena ? SendWebFormCall(endpoint, {WebFieldValue(*arena)}) : SendWebFormCall(endpoint, {});
    co_await www;
    if (www.HasTransportError()) {
        platform::LogInfo(kRankingDownloadError + www.Error());
        co_return;
    }
    FormatHighscores(www.Text());
}
