/*
 * Binds the inherited bar to the AllyHealth found from its parents.
 */
#include "cars/EnemyScript/AllyHealthBar.h"

#include "cars/EnemyScript/AllyHealth.h"

ComputerCarHealth* AllyHealthBar::FindHealth() const {
    return GetComponentInParent<AllyHealth>();
}

CARCOMBAT_COMPONENT(AllyHealthBar);
