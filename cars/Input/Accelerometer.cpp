/*
 * Holds only the component macro for Accelerometer, which has no behaviour.
 */
#include "cars/Input/Accelerometer.h"

CARCOMBAT_COMPONENT(Accelerometer);
