/*
 * Points the inherited bar at the EnemyHealth found from its parents.
 */
#include "cars/EnemyScript/EnemyHealthBar.h"

#include "cars/EnemyScript/EnemyHealth.h"

ComputerCarHealth* EnemyHealthBar::FindHealth() const {
    return GetComponentInParent<EnemyHealth>();
}

CARCOMBAT_COMPONENT(EnemyHealthBar);
