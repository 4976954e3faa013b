#pragma once
// Pointer events on 3D colliders: the mouse (or a finger, through the mouse the input module
// reports) pressed on a collider that a camera sees sends OnMouseDown to the components of the
// object hit, OnMouseDrag every frame while the button stays held, and OnMouseUp on release.
//
// Design decisions:
// - The object hit is the collider's rigid body's object when the collider belongs to one (a car's
//   body collider reaches the car's root), else the collider's own object.
// - The press is cast from the cameras in reverse drawing order (the picture on top first) with
//   the default cast layers, so pure triggers on "Ignore Raycast" are never pressed.
// - Drag and up go to the object that took the press, wherever the pointer is; an object that is
//   destroyed meanwhile just stops receiving them. Only active and enabled components are called;
//   a component that throws ends just its own call.
// - It runs at the start of the frame, after the input system has sampled the devices.
#include "platform/core/World.h"

namespace platform {

class ColliderPointerSystem final : public platform::WorldSystem {
public:
    void FrameBegin() override;

private:
    platform::Ref<platform::GameObject> pressed_;
};

}  // namespace platform
