/*
 * Passes PathGizmos to the component macro; its class lives in the header.
 */
#include "cars/Race/PathGizmos.h"

CARCOMBAT_COMPONENT(PathGizmos);
