#pragma once
// The launch that every shot and throw ends with, player's or computer car's: the projectile
// template is created at the aim point's position, turned as the aim point (shots) or not turned at
// all (throws), its rigid body gets an impulse (an instant change of momentum) along the aim
// point's forward direction, and the projectile is removed after its life in game time if nothing
// has removed it before. A throw has no life: its own fuse removes it.
// A shot without a template or an aim point launches nothing; that is logged once per item type.
#include <string>

#include "platform/core/GameObject.h"

namespace shots {

/// Seconds of game time a bullet flies before it is removed.
inline constexpr float kBulletLife = 0.5f;
/// Seconds of game time a rocket flies before it is removed.
inline constexpr float kRocketLife = 5.0f;
/// A life that never runs out: the projectile removes itself.
inline constexpr float kNoLife = 0.0f;

/// How the projectile is turned when it is created.
enum class Facing { AsAim, Unturned };

/// Launches one projectile; returns it, or null when there was nothing to launch. who names the
/// item in the log line.
platform::GameObject* Launch(const platform::TemplateRef& projectile, const platform::Transform* aim,
                             float force, float life, const std::string& who, Facing facing = Facing::AsAim);

}  // namespace shots
