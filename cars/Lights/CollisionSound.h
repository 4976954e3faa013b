#pragma once
// Impact sounds by what the car body hits: wood for trees and fences, concrete for walls and the
// default scenery, a crash for another car. Each sound is a copy of its template made a child of
// the object that was hit, so it stays where the impact was and the template's timer removes it.
// Player one's own body ("PlayerIgnore") makes no crash: only the other cars do.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class CollisionSound : public platform::Component {
public:
    platform::TemplateRef wood1;
    platform::TemplateRef concrete1;
    platform::TemplateRef vehicleCrash1;

    void OnCollisionEnter(const platform::Collision& collision) override;

    static void Reflect(platform::Fields<CollisionSound>& f) {
        f.field("wood1", &CollisionSound::wood1)
            .field("concrete1", &CollisionSound::concrete1)
            .field("vehicleCrash1", &CollisionSound::vehicleCrash1);
    }
};
