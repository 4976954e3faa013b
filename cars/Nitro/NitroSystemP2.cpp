/*
 * Player two's holder is separate storage, so the two players' trails never share a parent.
 */
#include "cars/Nitro/NitroSystemP2.h"

platform::Ref<platform::Transform> NitroSystemP2::nitroTrailsDetachedParent;

CARCOMBAT_COMPONENT(NitroSystemP2);
