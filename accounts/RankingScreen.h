#pragma once
// What the two ranking screens share: the online survival rankings shown page by page (page 0 the
// "General" list, page k the list of the level menu's arena k), the player's own place in a second
// colour, and a window around a player placed tenth or lower.
//
// - Opening (every enabling): the shoulder-button poll "CheckJoyBumpers" every 1 s, the first at
//   once; page 0 titled "General"; every row "n. Download..." in the ordinary colour; the level
//   menu and the downloader found; one "General" download asked for while the object is active.
// - The rows follow the downloader: Display() draws the list it read. Every page change asks for
//   one download and the rows keep their text until a reply comes; downloads overlap and the last
//   reply to arrive is what shows. The screens never refresh a page by themselves.
// - Display() takes the account name from the one-player hub (both screens do). When the hub is
//   logged in, the player's place is the first record with that name, ignoring letter case; from
//   place 10 on the rows show the top five, a gap, the two places before the player's, the
//   player's own in the player colour, and the place after. Otherwise every row shows its place and
//   record, and any row carrying the hub's name is in the player colour, logged in or not.
// - Only the rows the screen has are drawn: a screen with fewer than ten rows shows what it has.
// - Leaving (Back(), or B held) stops the poll, shows the hub and switches the screen off, which
//   ends any download under way. B sets the hub's latch first, so the hub does not take the same
//   press; the one-player screen has a latch of its own besides.
#include <string>
#include <vector>

#include "accounts/Record.h"
#include "frontend/Menu/MenuScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

template <class Downloader, class Levels, class Hub, bool kOnePlayer>
class RankingScreen : public MenuScreen {
public:
    static constexpr const char* kBumperPoll = "CheckJoyBumpers";
    static constexpr float kBumperPeriod = 1.0f;
    static constexpr int kWindowRows = 10;

    std::vector<platform::Ref<platform::Text>> text;
    platform::Ref<Downloader> hsManager;
    std::vector<Record> records;
    std::string User;
    int UserPosition = -1;
    platform::Ref<Levels> lm;
    int current = 0;
    platform::Ref<platform::GameObject> nameText;
    platform::Color newColorRed{0.6509804f, 0.2f, 0.2039216f, 0.0f};
    platform::Color newColorYellow{0.6509804f, 0.2f, 0.2039216f, 0.0f};
    bool alreadyBack = false;  // the one-player screen's own latch
    platform::Ref<Hub> SM;

    void OnEnable() override;
    void Update() override;

    /// Draws the rows from the downloader's list.
    void Display();
    /// Asks for page c: 0 the "General" list, else the arena of page `current`. Nothing while the
    /// screen is off.
    void DisplayArena(int c);
    void Left();
    void Right();
    void Back();
    /// The shoulder-button poll: one player "LB" left, otherwise "RB" right; two players both pads,
    /// left and then right independently.
    void CheckJoyBumpers();
    platform::Routine RefreshHighScores();
    platform::Routine RefreshHighScoresArena(std::string name);

    /// How often the rows were drawn from a list.
    int displayCount() const { return displayCount_; }

    /// "12. racer1 | 7 Rounds | 12' & 34'' | Desert" for the record at that index.
    static std::string RowText(const Record& record, int index);

protected:
    template <class T>
    static void ReflectScreen(platform::Fields<T>& f) {
        f.field("text", &RankingScreen::text)
            .field("hsManager", &RankingScreen::hsManager)
            .field("records", &RankingScreen::records)
            .field("User", &RankingScreen::User)
            .field("UserPosition", &RankingScreen::UserPosition)
            .field("lm", &RankingScreen::lm)
            .field("current", &RankingScreen::current)
            .field("nameText", &RankingScreen::nameText)
            .field("newColorRed", &RankingScreen::newColorRed)
            .field("newColorYellow", &RankingScreen::newColorYellow);
        if constexpr (kOnePlayer) f.field("alreadyBack", &RankingScreen::alreadyBack);
        f.field("SM", &RankingScreen::SM)
            .method("Display", &RankingScreen::Display)
            .method("DisplayArena", &RankingScreen::DisplayArena)
            .method("Left", &RankingScreen::Left)
            .method("Right", &RankingScreen::Right)
            .method("Back", &RankingScreen::Back)
            .method(kBumperPoll, &RankingScreen::CheckJoyBumpers)
            .method("RefreshHighScores", &RankingScreen::RefreshHighScores)
            .method("RefreshHighScoresArena", &RankingScreen::RefreshHighScoresArena);
    }

private:
    static const char* HubScreen();
    static const char* LevelScreen();
    void SetRow(int row, const std::string& line, const platform::Color& colour);
    void ShowTitle();
    void Page(int step);
    Hub* FindHub();

    int displayCount_ = 0;
};
