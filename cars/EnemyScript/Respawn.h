#pragma once
// The fall-out check of cars and movable props: once a second (first after a second) a thing at
// or below -10 m is taken out of the match. In single-player survival computer cars and props are
// destroyed and a player car is switched off (the manager sees the player gone); in every other
// mode a red car's last rammer gets the kill, a computer car's health takes its fall (switched off,
// no explosion) and the thing is switched off for the mode manager to bring back.
//
// The check is a repeated call by name, so it does not run while its object is inactive.
#include "platform/core/Component.h"

class Respawn : public platform::Component {
public:
    void Start() override;
    void CheckAltitude();

    /// Heights at or below this count as fallen off the arena.
    static constexpr float kFallHeight = -10.0f;

    static void Reflect(platform::Fields<Respawn>& f) { f.method("CheckAltitude", &Respawn::CheckAltitude); }
};
