#pragma once
// The team deathmatch that the one- and two-player managers share. The blue team is the players
// and computer allies (tag "Ally"), the red team computer enemies (tag "Enemy"). Both teams are
// made at the start from the scene's template lists at the tagged start points, facing
// "CentralPoint". A knocked-out car (switched off, not destroyed, by its health) scores for the
// other team and is put back at the next respawn point ("Spawn"). The match ends when the clock
// runs out or a team reaches winPoints; the result pays credits and changes the rating and the
// placement games of the player save, which is player one's. A pause-menu exit is a desertion.
//
// - Six checks run as repeated calls by name, each first at once, then at its period in scaled
//   time, so a pause stops them with the clock: the team scan (0.5 s), the blue, red and player
//   knock-out checks (0.25 s, sharing the respawn cursor), the upside-down check (20 s) and the
//   end test (1 s). The end cancels all six.
// - The players' death tests run after every component's Update of the frame (LateUpdate), so an
//   item that undoes a lethal hit in its own Update is seen first.
// - The player cars are found once at the start and kept while they are switched off. A knocked-out
//   player is put back only while its controller is enabled; its nitro re-binds on activation.
// - Short scene lists: picks are drawn from the first min(13, count) templates and none from an
//   empty list; a pick without a start point at its index makes no car. A respawn point switched
//   off under the cursor hands the car on to the next active one; with none active, a knocked-out
//   car stays out, counted once, until a point is active again.
// - No readable player save: the rating is taken as 1000 at the start, and at the end nothing is
//   paid or written; the result still shows and the menu loads.
// - Kept as the game has it: the clock counts on, hidden, after the end (reading "-01:-01" for up
//   to a second before the end test); the placement games may go below 0; a respawned boss comes
//   back at 100; credits, rating and placement game come from player one alone.
// - Without a car tagged "Player" or a HUD "_UI" the manager logs it and stays idle: it then only
//   marks the mode of the scene.
#include <string>
#include <vector>

#include "match/MatchSetup.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class TeamDeathMatch : public platform::Component {
public:
    float timer = 0.0f;
    float timerFinePartita = 600.0f;
    int blueTeamPoints = 0;
    int redTeamPoints = 0;
    int winPoints = 50;
    int blueTeamPlayers = 6;
    int redTeamPlayers = 6;
    bool isDisertore = false;
    platform::Ref<platform::GameObject> deathMatchPanel;
    platform::Ref<platform::GameObject> deathMatchStatsPanel;
    platform::Ref<platform::Text> blueTeamPointsText;
    platform::Ref<platform::Text> redTeamPointsText;
    platform::Ref<platform::Text> deadCounter;
    platform::Ref<platform::Text> killCounter;
    platform::Ref<platform::Text> timerText;
    float minuti = 0.0f;
    float secondi = 0.0f;
    platform::Ref<platform::GameObject> player;
    std::vector<platform::TemplateRef> randomBlueComponents;
    std::vector<platform::TemplateRef> randomRedComponents;
    std::vector<platform::Ref<platform::GameObject>> blueTeamComponents;
    std::vector<platform::Ref<platform::GameObject>> redTeamComponents;
    bool isPlayerAlive = false;
    std::vector<platform::Ref<platform::GameObject>> startSpawnPointsBlue;
    std::vector<platform::Ref<platform::GameObject>> startSpawnPointsRed;
    std::vector<platform::Ref<platform::GameObject>> spawnPoints;
    platform::Ref<platform::GameObject> lookAtCenter;
    platform::Ref<platform::GameObject> playerSpawn;
    int randomSpawn = 0;
    bool gameOverStarted = false;
    platform::Ref<platform::Text> gameOverT;
    platform::Ref<platform::GameObject> defeatText;
    platform::Ref<platform::GameObject> victoryText;
    platform::Ref<platform::GameObject> drawText;
    platform::Ref<platform::GameObject> gameOverI;
    platform::Ref<platform::GameObject> loadingScreen;
    int currentMoney = 0;
    float currentELO = 0.0f;
    float playerELO = 0.0f;
    float enemyFrag = 0.0f;
    std::string ArenaName;
    std::string addHighScoreURL;

    /// The match set-up; it starts the six checks.
    void Start() override;
    /// The clock.
    void Update() override;
    /// The players' step: counters, time alive and the death test.
    void LateUpdate() override;

    void FindRedOrBlueComponents();
    void CheckIfBlueAreAlive();
    void CheckIfRedAreAlive();
    void CheckIfPlayerIsAlive();
    void CheckPlayerUpsideDown();
    void CheckFinePartita();

    /// The pause menu's exit: the player deserts, and the match ends once.
    void exitToGarage();

    /// The end of the match: the result, the credits and rating into the player save, the menu.
    platform::Routine gameOver();
    /// Waits 3 s.
    platform::Routine Attesa();
    /// The one-player score post; nothing starts it in this mode.
    platform::Routine AddHighScore(std::string username, int rounds, int seconds);

    /// Whether the set-up found its car and HUD, so that a match runs.
    bool matchRunning() const { return running_; }

    /// The clock text for a clock value: whole minutes and seconds rounded down, each at least two
    /// digits after its sign ("09:59", "-01:-01").
    static std::string ClockText(float clock);
    /// The rating figure shown for a rating change: truncated, NaN as 0, out-of-range values at the
    /// int bounds.
    static int RatingFigure(float change);

    /// How the match ended for the player.
    enum class Outcome { Deserter, Lost, Won, Draw };
    /// The rating change, the credits added to the starting ones and the result text of an end.
    struct Result {
        float ratingChange = 0.0f;
        int credits = 0;
        std::string text;
    };
    /// The result for an outcome, with the red cars' frag, the player's kills and deaths, the
    /// whole seconds alive and the credits already earned.
    static Result ResultOf(Outcome outcome, float enemyFrag, int kills, int deaths, int wholeSeconds,
                           int startCredits);

    /// The six checks' names, for cancelling.
    static constexpr const char* kChecks[] = {"FindRedOrBlueComponents", "CheckIfBlueAreAlive",
                                              "CheckIfRedAreAlive",      "CheckIfPlayerIsAlive",
                                              "CheckPlayerUpsideDown",   "CheckFinePartita"};

protected:
    /// What the two managers differ in beyond the second player.
    struct Rules {
        /// Blue places taken by players: allies made = blueTeamPlayers - this.
        int players;
        /// The allies' frag per 1000 rating.
        float allyFrag;
    };
    explicit TeamDeathMatch(Rules rules);

    // The second player's share of each step; nothing in the one-player match.
    virtual void ReadySecondPlayer() {}
    virtual void BindSecondHud() {}
    virtual void SecondPlayerStep() {}
    virtual void CheckSecondPlayer() {}
    virtual void SecondPlayerUpsideDown() {}
    virtual void RemoveSecondPlayer() {}
    virtual bool IsSecondPlayerCar(const platform::GameObject*) const { return false; }

    /// A player's counters, time alive and death test; adds the time alive to timer when asked.
    template <class Side>
    void PlayerStep(const platform::Ref<platform::GameObject>& car, bool& alive,
                    const platform::Ref<platform::Text>& kills, const platform::Ref<platform::Text>& deaths,
                    bool countsTime);
    /// A player's knock-out check; out is set while a counted knock-out waits for a point.
    template <class Side>
    void CheckPlayer(const platform::Ref<platform::GameObject>& car, bool& out);
    /// Switches a car off when its up direction points down.
    static void SwitchOffIfUpsideDown(const platform::Ref<platform::GameObject>& car);

    template <class T>
    static void ReflectTeamFields(platform::Fields<T>& f) {
        using C = TeamDeathMatch;
        f.field("timer", &C::timer)
            .field("timerFinePartita", &C::timerFinePartita)
            .field("blueTeamPoints", &C::blueTeamPoints)
            .field("redTeamPoints", &C::redTeamPoints)
            .field("winPoints", &C::winPoints)
            .field("blueTeamPlayers", &C::blueTeamPlayers)
            .field("redTeamPlayers", &C::redTeamPlayers)
            .field("isDisertore", &C::isDisertore)
            .field("deathMatchPanel", &C::deathMatchPanel)
            .field("deathMatchStatsPanel", &C::deathMatchStatsPanel)
            .field("blueTeamPointsText", &C::blueTeamPointsText)
            .field("redTeamPointsText", &C::redTeamPointsText)
            .field("deadCounter", &C::deadCounter)
            .field("killCounter", &C::killCounter)
            .field("timerText", &C::timerText)
            .field("minuti", &C::minuti)
            .field("secondi", &C::secondi)
            .field("player", &C::player)
            .field("randomBlueComponents", &C::randomBlueComponents)
            .field("randomRedComponents", &C::randomRedComponents)
            .field("blueTeamComponents", &C::blueTeamComponents)
            .field("redTeamComponents", &C::redTeamComponents)
            .field("isPlayerAlive", &C::isPlayerAlive)
            .field("startSpawnPointsBlue", &C::startSpawnPointsBlue)
            .field("startSpawnPointsRed", &C::startSpawnPointsRed)
            .field("spawnPoints", &C::spawnPoints)
            .field("lookAtCenter", &C::lookAtCenter)
            .field("playerSpawn", &C::playerSpawn)
            .field("randomSpawn", &C::randomSpawn)
            .field("gameOverStarted", &C::gameOverStarted)
            .field("gameOverT", &C::gameOverT)
            .field("defeatText", &C::defeatText)
            .field("victoryText", &C::victoryText)
            .field("drawText", &C::drawText)
            .field("gameOverI", &C::gameOverI)
            .field("loadingScreen", &C::loadingScreen)
            .field("currentMoney", &C::currentMoney)
            .field("currentELO", &C::currentELO)
            .field("playerELO", &C::playerELO)
            .field("enemyFrag", &C::enemyFrag)
            .field("ArenaName", &C::ArenaName)
            .field("addHighScoreURL", &C::addHighScoreURL);
    }
    template <class T>
    static void ReflectTeamMethods(platform::Fields<T>& f) {
        using C = TeamDeathMatch;
        f.method("FindRedOrBlueComponents", &C::FindRedOrBlueComponents)
            .method("CheckIfBlueAreAlive", &C::CheckIfBlueAreAlive)
            .method("CheckIfRedAreAlive", &C::CheckIfRedAreAlive)
            .method("CheckIfPlayerIsAlive", &C::CheckIfPlayerIsAlive)
            .method("CheckPlayerUpsideDown", &C::CheckPlayerUpsideDown)
            .method("CheckFinePartita", &C::CheckFinePartita)
            .method("exitToGarage", &C::exitToGarage)
            .method("gameOver", &C::gameOver)
            .method("Attesa", &C::Attesa);
    }

private:
    /// Moves the respawn cursor on and returns the active point under it, or null.
    platform::GameObject* NextRespawnPoint();
    /// Turns a point to face "CentralPoint" (when there is one) and puts the car at it.
    void PlaceAt(platform::GameObject& car, platform::GameObject& point) const;
    /// The knock-out check of one computer team.
    template <class Driver, class CarHealth>
    void CheckTeam(std::vector<platform::Ref<platform::GameObject>>& team, std::vector<char>& out,
                   int& points, const platform::Ref<platform::Text>& pointsText);
    /// Adds the active cars with this tag that are not listed yet, with their frag.
    template <class CarHealth>
    void ListTeam(const char* tag, std::vector<platform::Ref<platform::GameObject>>& team, float frag);
    void BindHud(platform::GameObject& hud);
    void MakeTeams();
    /// Writes the match's credits, rating change and placement game into the player save.
    void KeepResult();

    Rules rules_;
    bool running_ = false;
    /// The knock-outs counted that wait for an active respawn point, per entry of the team lists.
    std::vector<char> redOut_;
    std::vector<char> blueOut_;
    bool playerOut_ = false;
};
