/*
 * Applies the component macro to CameraManagerP2 and defines no behaviour here.
 */
#include "cars/CameraManagerP2.h"

CARCOMBAT_COMPONENT(CameraManagerP2);
