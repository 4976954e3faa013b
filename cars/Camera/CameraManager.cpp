/*
 * Holds only the component macro; the constructor's names configure the shared manager.
 */
#include "cars/Camera/CameraManager.h"

CARCOMBAT_COMPONENT(CameraManager);
