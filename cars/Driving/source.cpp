/*
 * Holds only the component macro for source, which has no behaviour.
 */
#include "cars/Driving/source.h"

CARCOMBAT_COMPONENT(source);
