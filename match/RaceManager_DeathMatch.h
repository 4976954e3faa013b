#pragma once
// The single-player team deathmatch: the player and blueTeamPlayers - 1 computer allies against
// redTeamPlayers computer enemies, with the team logic of TeamDeathMatch. The allies' frag is
// 2.0 per 1000 rating, the red cars' 2.5.
#include "match/TeamDeathMatch.h"

class RaceManager_DeathMatch : public TeamDeathMatch {
public:
    RaceManager_DeathMatch() : TeamDeathMatch(Rules{1, 2.0f}) {}

    static void Reflect(platform::Fields<RaceManager_DeathMatch>& f) {
        ReflectTeamFields(f);
        ReflectTeamMethods(f);
    }
};
