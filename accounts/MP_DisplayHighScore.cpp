/*
 * Supplies the component macro line for the two-player ranking screen.
 */
#include "accounts/MP_DisplayHighScore.h"

CARCOMBAT_COMPONENT(MP_DisplayHighScore);
