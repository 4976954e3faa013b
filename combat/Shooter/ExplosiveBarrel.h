#pragma once
// What the two explosive barrels share (Explosion, the plain barrel, and ExplosionOilBarrel): one
// design whose two differences are the rows of their table below.
//
// A car bumping the barrel (its body collider: "Enemy", "PlayerIgnore", "PlayerIgnore2", "Ally")
// arms it, once: four flashes of the lit part, 0.28 s on - the emission (0.9, 0.2, 0.2, 1) and a
// copy of the arming sound's object - and 0.28 s off, then 0.1 s, then the armed blast, 2.34 s of
// game time after the contact (a pause holds it). A contact with a projectile ("Proiettile":
// bullets and rockets) sets off the immediate blast one frame later, however the barrel stands.
// Any other contact does nothing.
//
// The blast: the small flash at the barrel for 1 s; then every collider within `radius` - all
// layers, through walls - by its own tag: a player's body loses 20 from the health in it or above
// it (in the armed blast not while the body carries the player's star item, and a hit shakes that
// player's camera), a computer car's body takes ModifyHealth(-20, false) and credits no kill, and,
// in the oil barrel's armed blast, a destructible prop takes ModifyHealth(-100). A collider whose
// object and parents lack that health is skipped, and a car with two such colliders is hit twice.
// Last the barrel goes and the big explosion stays 3 s. A barrel blasts once: a later blast due
// before it is gone does nothing.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"

/// One row of the barrels' table.
struct BarrelRules {
    /// The material slot of the lit part's renderer that flashes.
    int flashSlot;
    /// Whether the armed blast also breaks destructible props.
    bool armedBlastBreaksProps;
};

class ExplosiveBarrel : public platform::Component {
public:
    /// The small flash at the blast, removed after 1 s.
    platform::TemplateRef tinyExplosion;
    /// The big explosion, removed after 3 s.
    platform::TemplateRef prefab;
    /// The barrel's lit part, whose material flashes.
    platform::Ref<platform::GameObject> meshBarileIlluminata;
    /// The arming sound; its object is copied at each flash.
    platform::Ref<platform::AudioSource> suonoAttivazione;
    float radius = 5.0f;
    /// A car has armed the barrel.
    bool giaAttivato = false;

    void OnCollisionEnter(const platform::Collision& collision) override;

    /// The arming blink and the armed blast.
    platform::Routine Explode();
    /// The immediate blast, one frame later.
    platform::Routine Explode2();

    static constexpr int kFlashes = 4;
    static constexpr float kFlashHalf = 0.28f;
    static constexpr float kLastWait = 0.1f;
    static constexpr int kDamage = 20;
    static constexpr int kPropDamage = 100;
    static constexpr float kFlashLife = 1.0f;
    static constexpr float kExplosionLife = 3.0f;

protected:
    virtual const BarrelRules& Rules() const = 0;

    template <class T>
    static void ReflectBarrel(platform::Fields<T>& f) {
        f.field("tinyExplosion", &T::tinyExplosion)
            .field("prefab", &T::prefab)
            .field("meshBarileIlluminata", &T::meshBarileIlluminata)
            .field("suonoAttivazione", &T::suonoAttivazione)
            .field("radius", &T::radius)
            .field("giaAttivato", &T::giaAttivato)
            .method("Explode", &T::Explode)
            .method("Explode2", &T::Explode2);
    }

private:
    enum class Blast { Armed, Immediate };
    void Blow(Blast kind);
    platform::Material& FlashingMaterial();
    bool blown_ = false;
};
