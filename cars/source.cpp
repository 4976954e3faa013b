/*
 * Applies the component macro to a class with no code to define.
 */
#include "cars/source.h"

CARCOMBAT_COMPONENT(source);
