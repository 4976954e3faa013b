// Both ranking screens, written once in RankingScreen.
#include "accounts/DisplayHighScoreManager.h"

#include <algorithm>
#include <cctype>

#include "accounts/HighScoreDB.h"
#include "accounts/MP_DisplayHighScore.h"
#include "accounts/MP_HighScoreDB.h"
#include "common/Names.h"
#include "frontend/Menu/LevelMenuManager.h"
#include "frontend/Menu/LevelMultiplayerMenu.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "frontend/Menu/SelectionMultiplayerManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

using namespace platform;

CARCOMBAT_COMPONENT(DisplayHighScoreManager);
CARCOMBAT_COMPONENT(MP_DisplayHighScore);

void DisplayHighScoreManager::Reflect(Fields<DisplayHighScoreManager>& f) {
    ReflectScreen(f);
}

void MP_DisplayHighScore::Reflect(Fields<MP_DisplayHighScore>& f) {
    ReflectScreen(f);
}

namespace {

constexpr const char* kGeneralPage = "General";
constexpr int kTopRows = 5;

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string Place(int index) {
    return std::to_string(index + 1) + ". ";
}

bool Held(const char* bumper, bool playerTwoToo) {
    if (Input::GetButton(bumper)) return true;
    return playerTwoToo && Input::GetButton(std::string(bumper) + names::kPlayerTwoSuffix);
}

}  // namespace

#define RANKING_SCREEN template <class Downloader, class Levels, class Hub, bool kOnePlayer>
#define RANKING_SCREEN_T RankingScreen<Downloader, Levels, Hub, kOnePlayer>

RANKING_SCREEN
const char* RANKING_SCREEN_T::HubScreen() {
    return kOnePlayer ? "Selection Menu" : "Selection Menu Multiplayer";
}

RANKING_SCREEN
const char* RANKING_SCREEN_T::LevelScreen() {
    return kOnePlayer ? "Level Menu" : "Level Menu Multiplayer";
}

RANKING_SCREEN
std::string RANKING_SCREEN_T::RowText(const Record& record, int index) {
    return Place(index) + record.username + " | " + std::to_string(record.score) + " Rounds | " +
           std::to_string(record.seconds / 60) + "' & " + std::to_string(record.seconds % 60) + "'' | " +
           record.arena;
}

RANKING_SCREEN
void RANKING_SCREEN_T::SetRow(int row, const std::string& line, const Color& colour) {
    // Only the rows the screen has: a short screen shows what it has.
    if (row < 0 || static_cast<std::size_t>(row) >= text.size()) return;
    Text* label = text[static_cast<std::size_t>(row)].Get();
    if (label == nullptr) return;
    label->text = line;
    label->color = colour;
}

RANKING_SCREEN
void RANKING_SCREEN_T::ShowTitle() {
    std::string title = kGeneralPage;
    if (current > 0) {
        const Levels* levels = lm.Get();
        const auto k = static_cast<std::size_t>(current - 1);
        title = levels != nullptr && k < levels->names.size() ? levels->names[k] : std::string();
    }
    SetFirstText(nameText.Get(), title);
}

RANKING_SCREEN
Hub* RANKING_SCREEN_T::FindHub() {
    if (!SM) SM = FindScreenComponent<Hub>(HubScreen());
    return SM.Get();
}

RANKING_SCREEN
void RANKING_SCREEN_T::OnEnable() {
    CancelInvoke(kBumperPoll);
    InvokeRepeating(kBumperPoll, 0.0f, kBumperPeriod);
    current = 0;
    lm = FindScreenComponent<Levels>(LevelScreen());
    ShowTitle();
    for (int row = 0; row < static_cast<int>(text.size()); ++row)
        SetRow(row, Place(row) + "Download...", newColorRed);
    hsManager = GetComponent<Downloader>();
    if (gameObject().activeInHierarchy()) StartCoroutine(std::string("RefreshHighScores"));
}

RANKING_SCREEN
void RANKING_SCREEN_T::Display() {
    ++displayCount_;
    if (Downloader* downloader = hsManager ? hsManager.Get() : GetComponent<Downloader>()) {
        records = downloader->highscores;
    }
    UserPosition = -1;
    const auto* profile = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    User = profile != nullptr ? profile->username : std::string();
    for (int row = 0; row < static_cast<int>(text.size()); ++row) {
        if (Text* label = text[static_cast<std::size_t>(row)].Get()) label->color = newColorRed;
    }
    const int count = static_cast<int>(records.size());
    if (profile != nullptr && profile->logged) {
        for (int i = 0; i < count; ++i) {
            if (SameName(records[static_cast<std::size_t>(i)].username, User)) {
                UserPosition = i;
                break;
            }
        }
    }
    const auto row = [this](int index) { return RowText(records[static_cast<std::size_t>(index)], index); };
    if (UserPosition >= kWindowRows - 1) {
        // The top five, a gap, then the player between the places around them.
        for (int i = 0; i < kTopRows; ++i) SetRow(i, row(i), newColorRed);
        SetRow(5, "", newColorRed);
        SetRow(6, row(UserPosition - 2), newColorRed);
        SetRow(7, row(UserPosition - 1), newColorRed);
        SetRow(8, row(UserPosition), newColorYellow);
        SetRow(9, UserPosition + 1 < count ? row(UserPosition + 1) : Place(UserPosition + 1), newColorRed);
        return;
    }
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        if (i >= count) {
            SetRow(i, Place(i), newColorRed);
            continue;
        }
        const bool mine = SameName(records[static_cast<std::size_t>(i)].username, User);
        SetRow(i, row(i), mine ? newColorYellow : newColorRed);
    }
}

RANKING_SCREEN
void RANKING_SCREEN_T::DisplayArena(int c) {
    if (!gameObject().activeInHierarchy()) return;
    if (c == 0) {
        StartCoroutine(std::string("RefreshHighScores"));
        return;
    }
    const Levels* levels = lm.Get();
    const auto k = static_cast<std::size_t>(current - 1);
    if (levels == nullptr || current < 1 || k >= levels->names.size()) {
        LogOnce(LogLevel::Warning, std::string("rankings-no-arena|") + LevelScreen(),
                std::string("rankings: no arena name for page ") + std::to_string(current));
        return;
    }
    const Value arena(levels->names[k]);
    StartCoroutine(std::string("RefreshHighScoresArena"), &arena);
}

RANKING_SCREEN
void RANKING_SCREEN_T::Page(int step) {
    const int pages = (lm ? lm->nArenas : 0) + 1;
    current = ((current + step) % pages + pages) % pages;
    ShowTitle();
    DisplayArena(current);
}

RANKING_SCREEN
void RANKING_SCREEN_T::Left() {
    Page(-1);
}

RANKING_SCREEN
void RANKING_SCREEN_T::Right() {
    Page(1);
}

RANKING_SCREEN
void RANKING_SCREEN_T::CheckJoyBumpers() {
    if constexpr (kOnePlayer) {
        if (Held("LB", false)) {
            Left();
        } else if (Held("RB", false)) {
            Right();
        }
    } else {
        if (Held("LB", true)) Left();
        if (Held("RB", true)) Right();
    }
}

RANKING_SCREEN
Routine RANKING_SCREEN_T::RefreshHighScores() {
    if (Downloader* downloader = hsManager.Get()) downloader->DownloadHighscores();
    co_return;
}

RANKING_SCREEN
Routine RANKING_SCREEN_T::RefreshHighScoresArena(std::string name) {
    if (Downloader* downloader = hsManager.Get()) downloader->DownloadHighscoresArena(std::move(name));
    co_return;
}

RANKING_SCREEN
void RANKING_SCREEN_T::Back() {
    CancelInvoke(kBumperPoll);
    // A missing hub keeps the screen up (and says so), with its poll going on.
    if (!Switch(FindScreen(HubScreen()), &gameObject()))
        InvokeRepeating(kBumperPoll, kBumperPeriod, kBumperPeriod);
}

RANKING_SCREEN
void RANKING_SCREEN_T::Update() {
    if constexpr (kOnePlayer) {
        // The hub is kept once found; a hub rebuilt under the same name is found again.
        FindHub();
        if (!BackLatch(alreadyBack)) return;
    } else {
        if (!BackHeld()) return;
        SM = FindScreenComponent<Hub>(HubScreen());
    }
    if (Hub* hub = SM.Get()) hub->alreadyBack = true;
    Back();
}

template class RankingScreen<HighScoreDB, LevelMenuManager, SelectionMenuManager, true>;
template class RankingScreen<MP_HighScoreDB, LevelMultiplayerMenu, SelectionMultiplayerManager, false>;
