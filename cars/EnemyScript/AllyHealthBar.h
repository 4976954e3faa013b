#pragma once
// The bar above a blue computer car, showing its AllyHealth.
#include "cars/EnemyScript/ComputerCarHealthBar.h"

class AllyHealthBar : public ComputerCarHealthBar {
public:
    static void Reflect(platform::Fields<AllyHealthBar>& f) {
        f.field("foregroundImage", &AllyHealthBar::foregroundImage)
            .field("updateSpeedSeconds", &AllyHealthBar::updateSpeedSeconds)
            .method("ChangeToPct", &AllyHealthBar::ChangeToPct);
    }

protected:
    ComputerCarHealth* FindHealth() const override;
};
