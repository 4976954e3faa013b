/*
 * Applies the component macro to DestroyTimerSkid, whose timing is inherited from
 * DestroyAfterDelay.
 */
#include "cars/Driving/DestroyTimerSkid.h"

CARCOMBAT_COMPONENT(DestroyTimerSkid);
