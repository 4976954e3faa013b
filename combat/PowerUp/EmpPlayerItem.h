#pragma once
// A player's EMP, one body for PowerUPEMP (player one) and PowerUPEMPP2 (player two): for 10 s
// the red computer cars ("Enemy" with an EnemyAI) have their drivers and vehicle models switched
// off, again in every frame, and the sky is the EMP's. The use is refused while no object
// carries "Enemy"; the effect ends early once at most one does, with the normal sky back and no
// driver touched. At the full end every red driver and vehicle model is switched back on. The
// effect object "FX_EMP" goes at either end. The icon is "EMP".
#include <vector>

#include "combat/PowerUp/EmpStall.h"
#include "combat/PowerUp/SkyPowerUp.h"

template <class Side>
class EmpPlayerItem : public SkyPlayerItem<Side> {
public:
    /// The opposing objects found in the last search.
    std::vector<platform::Ref<platform::GameObject>> enemies;

protected:
    const char* IconName() const override { return "EMP"; }
    const char* PickUpTag() const override;
    const char* OpponentTag() const override;
    void EffectStep() override;
    void Restore() override;
    void EarlyRestore() override;

private:
    emp::OpposingCars opponents_;
};

extern template class EmpPlayerItem<PlayerOneItemSide>;
extern template class EmpPlayerItem<PlayerTwoItemSide>;
