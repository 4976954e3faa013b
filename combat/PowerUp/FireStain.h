#pragma once
// What both fire stains share (MacchiaFuoco, dropped by the players and the allies, and
// MacchiaFuocoEnemy, dropped by the enemies): each collider of a target tag that enters the stain
// costs the health on the root of its hierarchy 40, once per entry; staying in the stain costs
// nothing more. A root without that health takes nothing. No kill is credited. The stain has no
// state; whoever dropped it removes it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

class FireStain : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider& other) override;

    /// Health a burn takes.
    static constexpr int kBurn = 40;

protected:
    /// Which healths this stain burns.
    struct Targets {
        bool enemies;
        bool allies;
        bool players;
    };
    virtual Targets Burns() const = 0;
};
