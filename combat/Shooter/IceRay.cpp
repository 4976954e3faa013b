/*
 * Holds only the component line for IceRay; its behaviour is inherited from
 * PlayerIceRay<PlayerOneItemSide>.
 */
#include "combat/Shooter/IceRay.h"

CARCOMBAT_COMPONENT(IceRay);
