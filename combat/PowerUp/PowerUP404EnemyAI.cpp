/*
 * Holds only PowerUP404EnemyAI's component macro; the behaviour comes from StealthAIItem.
 */
#include "combat/PowerUp/PowerUP404EnemyAI.h"

CARCOMBAT_COMPONENT(PowerUP404EnemyAI);
