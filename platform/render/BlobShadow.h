#pragma once
// Blob shadows: a soft dark oval on the ground below an object, found by a ray straight down,
// that fades and spreads as the object rises; so a car in the air reads as in the air.
//
// Design decisions:
// - One ray per shadow per drawn frame, cast when the frame is drawn (never headless, never per
//   physics step), so it costs nothing to a simulation and stays cheap for twenty cars.
// - The ray starts at the object's origin and passes through triggers and the object's own
//   colliders (its own and those of the objects below it; so the shadow component belongs on a
//   car's root), then meets the first solid collider on `layers` below.
//   Nothing within `maxDistance` below: no shadow.
// - `height` is how high the origin stands above the ground at rest: there the shadow has its
//   full `strength` and `size` (width across, length along the object's forward); `fadeHeight`
//   metres higher it has gone. It lies on the hit surface, turned to its slope.
// - Drawn after opaque meshes and before transparent ones, blended, with no depth write.
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"

namespace platform {

class BlobShadow : public Component {
public:
    Vector2 size{2.0f, 4.0f};  // width, length in metres at rest
    float strength = 0.55f;    // darkness at rest, 0..1
    float height = 0.5f;       // the origin's height above the ground at rest
    float fadeHeight = 6.0f;   // metres above rest where the shadow is gone
    float maxDistance = 30.0f;
    LayerMask layers = kAllLayers;

    /// Where the shadow lies this frame; `visible` is false when there is none.
    struct Placement {
        bool visible = false;
        Vector3 centre{0.0f};
        Vector3 normal{0.0f, 1.0f, 0.0f};
        Vector3 along{0.0f, 0.0f, 1.0f};  // the length's direction, on the surface
        Vector2 halfSize{0.0f};
        float alpha = 0.0f;
    };
    /// Casts the ray and works out the shadow's place, size and darkness.
    Placement Project() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(Fields<BlobShadow>& f) {
        f.field("size", &BlobShadow::size)
            .field("strength", &BlobShadow::strength)
            .field("height", &BlobShadow::height)
            .field("fadeHeight", &BlobShadow::fadeHeight)
            .field("maxDistance", &BlobShadow::maxDistance)
            .field("layers", &BlobShadow::layers);
    }

private:
    bool registered_ = false;
};

}  // namespace platform
