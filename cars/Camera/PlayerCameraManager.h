#pragma once
// What both players' camera managers share: switching between the follow, rear and front views
// from the game pad's shoulder axes and orbiting the view with the right stick. Each player finds
// its own cameras by tag and reads its own axes; the twins differ only in those names and in how
// the front view takes its half of a split screen.
//
// The tests of the shoulder axes are exact (-0.99 is not pressed). The orbit is applied per frame,
// not scaled by frame time, and stops the rig's own turning until the stick is released.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class PlayerCameraManager : public platform::Component {
public:
    platform::Ref<platform::GameObject> cameraRear;
    platform::Ref<platform::GameObject> cameraFront;
    platform::Ref<platform::GameObject> mainCamera;
    platform::Ref<platform::GameObject> pivotCamera;
    float speed = 0.0f;
    /// The last orbit step, degrees.
    float xRot = 0.0f;
    float yRot = 0.0f;
    /// The front view is latched.
    bool busy = false;

    void Start() override;
    void Update() override;

protected:
    struct Names {
        const char* rearTag;
        const char* frontTag;
        const char* mainTag;
        const char* pivotTag;
        const char* axisSuffix;  // "" for player one, " j2" for player two
        bool playerTwo;
    };
    explicit PlayerCameraManager(const Names& names) : names_(names) {}

    template <class M>
    static void ReflectManager(platform::Fields<M>& f) {
        f.field("cameraRear", &M::cameraRear)
            .field("cameraFront", &M::cameraFront)
            .field("mainCamera", &M::mainCamera)
            .field("pivotCamera", &M::pivotCamera)
            .field("speed", &M::speed)
            .field("xRot", &M::xRot)
            .field("yRot", &M::yRot)
            .field("busy", &M::busy);
    }

private:
    float Axis(const char* name) const;
    void FrontView();
    Names names_;
};
