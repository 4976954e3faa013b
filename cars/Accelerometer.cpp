/*
 * Only the component macro stands here, as there is no behaviour.
 */
#include "cars/Accelerometer.h"

CARCOMBAT_COMPONENT(Accelerometer);
