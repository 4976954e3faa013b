#pragma once
// A rear wheel's nitro gauge: the record held inside NitroSystem and NitroSystemP2 (empty at the
// start), shown on the HUD's nitro bar. The per-frame gains and drains write it through
// SetCurrentVal, which clamps.
#include "cars/Nitro/NitroScript.h"
#include "cars/PlayerScript/BarValue.h"
#include "platform/core/Reflection.h"

struct NitroStats : BarValue<NitroScript, 0> {
    static void Reflect(platform::Fields<NitroStats>& f) {
        f.field("bar", &NitroStats::bar)
            .field("maxVal", &NitroStats::maxVal)
            .field("currentVal", &NitroStats::currentVal);
    }
};
