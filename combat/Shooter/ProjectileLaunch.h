#pragma once
// The launch that every shot ends with, player's or computer car's: the projectile template is
// created at the aim point's position and rotation, its rigid body gets an impulse (an instant
// change of momentum) along the aim point's forward direction, and the projectile is removed
// after its life in game time if nothing has removed it before.
// A shot without a template or an aim point launches nothing; that is logged once per item type.
#include <string>

#include "platform/core/GameObject.h"

namespace shots {

/// Seconds of game time a bullet flies before it is removed.
inline constexpr float kBulletLife = 0.5f;

/// Launches one projectile; returns it, or null when there was nothing to launch. who names the
/// item in the log line.
platform::GameObject* Launch(const platform::TemplateRef& projectile, const platform::Transform* aim,
                             float force, float life, const std::string& who);

}  // namespace shots
