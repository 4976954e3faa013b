/*
 * Applies the component macro to CameraManager and defines no behaviour here.
 */
#include "cars/CameraManager.h"

CARCOMBAT_COMPONENT(CameraManager);
