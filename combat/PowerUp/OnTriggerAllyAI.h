#pragma once
// The ally-car pick-up: only the players take it ("PlayerIgnore" grants AllyAIPowerUp,
// "PlayerIgnore2" AllyAIPowerUpP2); it has no non-survival rule and computer cars never take it.
// Each grant draws the ally car anew from allyCarPrefabs (autoCasuale, allyCarPrefab) and hands
// that choice to the item with its one charge and both sounds. With an empty list nothing is
// drawn: the item gets no car and gives up at its set-up.
#include "combat/PowerUp/DroppedItem.h"

class OnTriggerAllyAI : public DroppedPickUp {
public:
    /// This pick-up has granted its item.
    bool funcS = false;
    /// The ally cars to choose from, each with a rigid body at its root.
    std::vector<platform::TemplateRef> allyCarPrefabs;
    /// The entry chosen at the latest grant, and its index.
    platform::TemplateRef allyCarPrefab;
    int autoCasuale = 0;

    /// Launches a granted item holds.
    static constexpr int kCharges = 1;

    static void Reflect(platform::Fields<OnTriggerAllyAI>& f) {
        using C = OnTriggerAllyAI;
        f.field("funcS", &C::funcS)
            .field("allyCarPrefabs", &C::allyCarPrefabs)
            .field("allyCarPrefab", &C::allyCarPrefab)
            .field("autoCasuale", &C::autoCasuale)
            .field("audio1", &C::audio1)
            .field("audio2", &C::audio2);
    }

protected:
    bool& UsedFlag() override { return funcS; }
    bool& DeathMatchFlag() override { return noComputerCars_; }
    bool GrantsComputerCars() const override { return false; }
    void GrantPlayerOne(platform::GameObject& body) override;
    void GrantPlayerTwo(platform::GameObject& body) override;
    void GrantAlly(platform::GameObject&) override {}
    void GrantEnemy(platform::GameObject&) override {}

private:
    /// Draws this grant's ally car.
    void Choose();

    /// Never set: the ally car has no non-survival rule.
    bool noComputerCars_ = false;
};
