#pragma once
// The two-player team deathmatch on a split screen: both players drive for the blue team, with
// blueTeamPlayers - 2 computer allies (frag 1.5 per 1000 rating) against redTeamPlayers red cars,
// on the team logic of TeamDeathMatch. Player two (tag "Player2") starts at playerSpawnP2 with its
// rotation kept, has its own knock-out and upside-down checks on the shared respawn cursor, and
// its kills and deaths on "_UI_P2". Player two's deaths score for red, but only player one's
// kills, deaths and time alive enter the credits and the rating, which go to the player save.
// The deathmatch panel, the clock, the scores and the result are on "_UI" only. Without a car
// tagged "Player2" the match runs for player one alone.
#include "match/TeamDeathMatch.h"

class MP_RaceManager_DeathMatch : public TeamDeathMatch {
public:
    MP_RaceManager_DeathMatch() : TeamDeathMatch(Rules{2, 1.5f}) {}

    platform::Ref<platform::GameObject> player2;
    platform::Ref<platform::GameObject> playerSpawnP2;
    bool isPlayer2Alive = false;
    platform::Ref<platform::Text> killCounterP2;
    platform::Ref<platform::Text> deadCounterP2;

    static void Reflect(platform::Fields<MP_RaceManager_DeathMatch>& f) {
        using C = MP_RaceManager_DeathMatch;
        ReflectTeamFields(f);
        f.field("player2", &C::player2)
            .field("playerSpawnP2", &C::playerSpawnP2)
            .field("isPlayer2Alive", &C::isPlayer2Alive)
            .field("killCounterP2", &C::killCounterP2)
            .field("deadCounterP2", &C::deadCounterP2);
        ReflectTeamMethods(f);
    }

protected:
    void ReadySecondPlayer() override;
    void BindSecondHud() override;
    void SecondPlayerStep() override;
    void CheckSecondPlayer() override;
    void SecondPlayerUpsideDown() override;
    void RemoveSecondPlayer() override;
    bool IsSecondPlayerCar(const platform::GameObject* car) const override { return car == player2.Get(); }

private:
    bool player2Out_ = false;
};
