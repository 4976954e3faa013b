#pragma once
// A debris piece that dissolves: secondi seconds after it starts, its amount rises from -1 in
// twenty steps of 0.1, 0.05 s apart, on the dissolve material, and rests at the last one, 0.9. The
// piece itself stays; whoever made the debris removes it.
#include "platform/core/Component.h"
#include "platform/render/Material.h"

class DissolveDetriti : public platform::Component {
public:
    platform::MaterialRef dissolve;
    /// Seconds of game time before the piece dissolves.
    float secondi = 0.0f;

    void Start() override;
    platform::Routine Dissolvi();

    static void Reflect(platform::Fields<DissolveDetriti>& f) {
        f.field("dissolve", &DissolveDetriti::dissolve)
            .field("secondi", &DissolveDetriti::secondi)
            .method("Dissolvi", &DissolveDetriti::Dissolvi);
    }
};
