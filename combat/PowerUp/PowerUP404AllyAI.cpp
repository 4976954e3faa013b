/*
 * Holds only PowerUP404AllyAI's component macro; the behaviour comes from StealthAIItem.
 */
#include "combat/PowerUp/PowerUP404AllyAI.h"

CARCOMBAT_COMPONENT(PowerUP404AllyAI);
