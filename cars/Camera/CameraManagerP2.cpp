/*
 * Holds only the component macro; player two's setup is in the constructor.
 */
#include "cars/Camera/CameraManagerP2.h"

CARCOMBAT_COMPONENT(CameraManagerP2);
