#pragma once
// A set of debris pieces that shrink (or grow) toward Scale: the first nDetriti children of its
// object, which 1.5 s after it starts move each frame by scalingRate x frame time of the remaining
// way (at most all of it), for as long as the object lives.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class DetritiScaleOut : public platform::Component {
public:
    int nDetriti = 0;
    platform::Vector3 Scale{0.0f};
    /// Share of the remaining way covered per second.
    float scalingRate = 0.0f;
    bool comiciaAScalare = false;

    void Start() override;
    void Update() override;
    /// The wait before the pieces begin to scale.
    platform::Routine Attendi();

    static constexpr float kWait = 1.5f;

    static void Reflect(platform::Fields<DetritiScaleOut>& f) {
        using C = DetritiScaleOut;
        f.property("parent", [](const C& c) { return c.parent; })
            .property("detriti", [](const C& c) { return c.detriti; })
            .field("nDetriti", &C::nDetriti)
            .field("Scale", &C::Scale)
            .field("scalingRate", &C::scalingRate)
            .field("comiciaAScalare", &C::comiciaAScalare)
            .method("Attendi", &C::Attendi);
    }

private:
    platform::Ref<platform::GameObject> parent;
    std::vector<platform::Ref<platform::Transform>> detriti;
};
