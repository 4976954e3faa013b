#pragma once
// The close-up that the add-on shop and the paint shop hold on the showroom car.
//
// - Each frame while a shop is open, the menu camera stands at (4, 2, 0) with the Euler angles
//   (20, -90, 1.5) degrees (applied Z, X, Y) and a field of view of 70 degrees, and the turntable
//   is set to (-90, 0, 45 x seconds of game time since start): it spins at 45 degrees per second
//   and stands still while the game is paused.
// - Leaving the add-on shop puts the camera back at its rest pose with a field of view of 50.
// - The camera and the turntable are scene values of the shops. The screen templates cannot
//   reach objects outside the canvas, so a shop left without them takes the turntable
//   "Piattaforma" and the main camera of the scene. A missing one is skipped: the shop works
//   without the view.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace shopview {

inline const platform::Vector3 kCloseUpPosition{4.0f, 2.0f, 0.0f};
inline const platform::Vector3 kCloseUpEuler{20.0f, -90.0f, 1.5f};
inline constexpr float kCloseUpFieldOfView = 70.0f;
inline constexpr float kRestFieldOfView = 50.0f;
inline constexpr float kTurntableDegreesPerSecond = 45.0f;

/// The scene's turntable "Piattaforma", or null.
platform::GameObject* FindTurntable();
/// The object of the scene's main camera, or null.
platform::GameObject* FindMenuCamera();
/// The turntable's rotation at this game time.
platform::Vector3 TurntableEuler(float seconds);
/// One frame of the close-up: the camera placed, the turntable turned.
void HoldCloseUp(platform::GameObject* camera, platform::GameObject* turntable);
/// The camera back at its rest pose.
void RestoreCamera(platform::GameObject* camera, const platform::Vector3& position,
                   const platform::Quaternion& rotation);

}  // namespace shopview
