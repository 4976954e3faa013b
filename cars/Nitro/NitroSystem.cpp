/*
 * Gives player one's wheels the one trail holder they share, empty until OnEnable fills it.
 */
#include "cars/Nitro/NitroSystem.h"

platform::Ref<platform::Transform> NitroSystem::nitroTrailsDetachedParent;

CARCOMBAT_COMPONENT(NitroSystem);
