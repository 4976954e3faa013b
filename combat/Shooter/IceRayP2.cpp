/*
 * Holds only the component line for IceRayP2; its behaviour is inherited from
 * PlayerIceRay<PlayerTwoItemSide>.
 */
#include "combat/Shooter/IceRayP2.h"

CARCOMBAT_COMPONENT(IceRayP2);
