/*
 * Adds only the component macro; Start is inherited from DestroyAfterDelay.
 */
#include "cars/DestroyTimerSkid.h"

CARCOMBAT_COMPONENT(DestroyTimerSkid);
