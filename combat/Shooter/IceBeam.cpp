/*
 * Casts freezing rays for callers that pass in the aim, templates and hostile tags; the one thing
 * kept between calls is the caller's inGame reference. Cast stores the new beam there and Follow
 * moves it with the aim, while SwitchBeam shows a beam by toggling the prototype object itself,
 * without a copy.
 */
#include "combat/Shooter/IceBeam.h"

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace icerays {

Routine SwitchBeam(TemplateRef line) {
    if (line && line->prototype) line->prototype->SetActive(true);
    co_await Seconds(kBeamLife);
    if (line && line->prototype) line->prototype->SetActive(false);
}

void Cast(const Transform* aim, const TemplateRef& line, const TemplateRef& ice, float range, float duration,
          const std::vector<const char*>& hostile, Ref<GameObject>& inGame, const std::string& who) {
    if (aim == nullptr) {
        LogOnce(LogLevel::Warning, "iceray-" + who, who + ": a ray without an aim point is not cast");
        return;
    }
    const Vector3 origin = aim->position();
    const Vector3 forward = aim->forward();
    // The beam comes before the raycast, so it is shown even when the ray meets nothing.
    if (line && line->prototype) {
        GameObject& beam = Instantiate(line, origin, math::LookRotation(forward));
        inGame = &beam;
        Destroy(beam, kBeamLife);
    }
    RaycastHit hit;
    // One hit is examined, so a non-hostile collider met first shields a car behind it.
    if (!Physics::Raycast(origin, forward, hit, range)) return;
    Collider* met = hit.collider.Get();
    if (met == nullptr) return;
    GameObject& object = met->gameObject();
    bool hostileHit = false;
    for (const char* tag : hostile) hostileHit = hostileHit || object.tag() == tag;
    if (!hostileHit || !ice || !ice->prototype) return;
    // The ice sits at the struck object's position, not at the hit point, and is parented to it so
    // that it moves along.
    GameObject& block = Instantiate(ice, object.transform().position(),
                                    ice->prototype->transform().rotation(), &object.transform());
    Destroy(block, duration);
}

void Follow(Ref<GameObject>& inGame, const Transform* aim) {
    GameObject* beam = inGame.Get();
    // Once the beam is destroyed, Get gives null and this does nothing. Only the position follows;
    // the rotation stays as cast.
    if (beam != nullptr && aim != nullptr) beam->transform().SetPosition(aim->position());
}

}  // namespace icerays
