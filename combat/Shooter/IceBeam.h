#pragma once
// What the four ice rays share: the beam and the ray.
// - The beam template "IceBeam" is switched on for 1 s by each ray (rayLine, a routine of the
//   item): it is the template's own active flag, shared by every ice ray that uses that template,
//   and each copy keeps the flag it was made with. A ray switches it on before it makes its copy,
//   so the copy starts active. An item removed while its routine waits leaves the template on.
// - A ray makes a copy of the beam at the aim point, looking along the aim point's forward
//   direction, removed 1 s later; the item moves that copy to the aim point's position in every
//   frame while it exists (its rotation stays as made).
// - The ray is cast from the aim point along its forward direction, up to the range, with the
//   physics' default layers (every layer but "Ignore Raycast" and "Waypoint": pick-ups, stains and
//   the player cars' root triggers are not met). The first collider met decides: one with a tag
//   hostile to this ray gets the freeze effect - a copy of "IceBlock" made a child of that
//   collider's object, at its position, removed after the duration. Nothing else of the car
//   changes, and a second hit adds a second block. A ray that meets nothing, a wall or a friendly
//   car still spent its charge and showed its beam.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace icerays {

/// Seconds of game time the beam template is switched on by a ray, and a beam copy lives.
inline constexpr float kBeamLife = 1.0f;

/// The body of rayLine: the template on, 1 s of game time, the template off.
platform::Routine SwitchBeam(platform::TemplateRef line);

/// The beam copy and the ray from the aim point; who names the item in a log line when there is
/// no aim point.
void Cast(const platform::Transform* aim, const platform::TemplateRef& line, const platform::TemplateRef& ice,
          float range, float duration, const std::vector<const char*>& hostile,
          platform::Ref<platform::GameObject>& inGame, const std::string& who);

/// Moves the beam copy, while it exists, to the aim point's position.
void Follow(platform::Ref<platform::GameObject>& inGame, const platform::Transform* aim);

}  // namespace icerays
