#pragma once
// A player's lunar gravity, one body for PowerUPLunarGravity (player one) and
// PowerUPLunarGravityP2 (player two): for 10 s, while more than one object carries "Enemy", every
// frame sets the moon's sky, the moon's gravity (0, -1.62, 0) and a push of (0, -3000, 0) in world
// axes on the holder's car (forzaG, its constant force, switched on). The controller's nitro
// shares that constant force and switches it off in every physics step without nitro, so the
// push acts only while the nitro is held. The use is refused while no object carries "Enemy". At
// the end, or once at most one object carries "Enemy": the arena's sky, the normal gravity, and
// forzaG off with no force. The effect object "FX_Lunar" goes at the end. The icon is
// "LunarGravity".
#include "combat/PowerUp/LunarGravity.h"
#include "combat/PowerUp/SkyPowerUp.h"
#include "platform/physics/ConstantForce.h"

template <class Side>
class LunarPlayerItem : public SkyPlayerItem<Side> {
public:
    /// The constant force of the holder's car root, fetched at set-up.
    platform::Ref<platform::ConstantForce> forzaG;

    void OnDestroy() override;

protected:
    const char* IconName() const override { return "LunarGravity"; }
    const char* PickUpTag() const override;
    const char* OpponentTag() const override;
    void SetUpOwn() override;
    void Capture() override;
    void EffectStep() override;
    void Restore() override;

private:
    void PutBack();

    std::string sceneAtUse_;
};

extern template class LunarPlayerItem<PlayerOneItemSide>;
extern template class LunarPlayerItem<PlayerTwoItemSide>;
