#pragma once
// The bar above a red computer car, showing its EnemyHealth.
#include "cars/EnemyScript/ComputerCarHealthBar.h"

class EnemyHealthBar : public ComputerCarHealthBar {
public:
    static void Reflect(platform::Fields<EnemyHealthBar>& f) {
        f.field("foregroundImage", &EnemyHealthBar::foregroundImage)
            .field("updateSpeedSeconds", &EnemyHealthBar::updateSpeedSeconds)
            .method("ChangeToPct", &EnemyHealthBar::ChangeToPct);
    }

protected:
    ComputerCarHealth* FindHealth() const override;
};
