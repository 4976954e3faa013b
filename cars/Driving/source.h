#pragma once
// An empty marker component kept by some templates; it has no behaviour at any time.
#include "platform/core/Component.h"

class source : public platform::Component {
public:
    static void Reflect(platform::Fields<source>&) {}
};
