#pragma once
// Sparks where the car body touches something solid: one copy of `sparks` per contact point of a
// collision that begins, turned to the car's heading plus a half turn so they fly back along the
// car. The ground, props that roll and the waypoints make none. The other templates are kept for
// the car templates that name them.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Effects : public platform::Component {
public:
    platform::TemplateRef exhaustFlame;
    platform::TemplateRef carFlame;
    platform::TemplateRef explosion;
    platform::TemplateRef smoke;
    platform::TemplateRef sparks;

    void OnCollisionEnter(const platform::Collision& collision) override;

    static void Reflect(platform::Fields<Effects>& f) {
        f.field("exhaustFlame", &Effects::exhaustFlame)
            .field("carFlame", &Effects::carFlame)
            .field("explosion", &Effects::explosion)
            .field("smoke", &Effects::smoke)
            .field("sparks", &Effects::sparks);
    }
};
