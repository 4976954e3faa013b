#pragma once
// An empty marker component kept by the tilt panel; tilt steering is read by the input table, so
// this has no behaviour at any time.
#include "platform/core/Component.h"

class Accelerometer : public platform::Component {
public:
    static void Reflect(platform::Fields<Accelerometer>&) {}
};
