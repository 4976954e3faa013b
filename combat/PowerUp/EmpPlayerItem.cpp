/*
 * Ties a player's EMP to the sky and to the stalling of enemy cars. EffectStep and Restore hand
 * opponents_ the same tag, driver kind and `enemies` list, so the end searches on the same terms
 * as the steps that switched the cars off.
 */
#include "combat/PowerUp/EmpPlayerItem.h"

#include "common/Names.h"

template <class Side>
const char* EmpPlayerItem<Side>::PickUpTag() const {
    return names::kPowerUpEMP;
}

template <class Side>
const char* EmpPlayerItem<Side>::OpponentTag() const {
    return names::kEnemy;
}

template <class Side>
void EmpPlayerItem<Side>::EffectStep() {
    sky::Show(this->skyboxEMP);
    opponents_.Stall(names::kEnemy, emp::Driver::Enemy, enemies);
}

template <class Side>
void EmpPlayerItem<Side>::Restore() {
    opponents_.Free(names::kEnemy, emp::Driver::Enemy, enemies);
    sky::Show(this->skyboxOriginale);
}

// No red car is left to switch back on.
template <class Side>
void EmpPlayerItem<Side>::EarlyRestore() {
    sky::Show(this->skyboxOriginale);
}

// The template bodies live in this source and the header declares both sides extern, so a further
// side would need its own line here.
template class EmpPlayerItem<PlayerOneItemSide>;
template class EmpPlayerItem<PlayerTwoItemSide>;
