#pragma once
// A piece of track that comes and goes: after a random wait it shows the water below it, blinks
// red four times, dissolves away over twenty steps (its renderer and collider then off), stays
// gone for a random time, comes back over twenty steps, hides the water and blinks green three
// times; then a new cycle begins with new random times. The blinks light the material slot
// ID_Materiale of the piece's own renderer; the amount goes to whatever material slot 0 holds at
// that moment. Every wait is in game time, so a pause holds the cycle.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

class Dissolve : public platform::Component {
public:
    /// The dissolve material; its amount float is dissolving::kAmount.
    platform::MaterialRef dissolve;
    platform::MaterialRef materialeOriginale;
    /// The water surface shown while the piece warns and is gone.
    platform::Ref<platform::GameObject> meshAcqua;
    /// The material slot that blinks.
    int ID_Materiale = 0;
    /// Seconds before the next warning, drawn at each cycle's start (30 ... 179).
    float secondiRandom = 0.0f;
    /// Seconds the piece stays gone, drawn at each cycle's start (5 ... 19).
    float secondiRipristinoRandom = 0.0f;
    /// Gone, and due to come back.
    bool attivato = false;
    /// The cycle is over and due to begin again.
    bool terminato = false;

    void Start() override;
    void Update() override;

    /// The wait, the warning and the dissolve out.
    platform::Routine Dissolvi();
    /// The dissolve in and the all-clear.
    platform::Routine Riapplica();

    static constexpr int kMinWait = 30;
    static constexpr int kMaxWait = 179;
    static constexpr int kMinGone = 5;
    static constexpr int kMaxGone = 19;

    static void Reflect(platform::Fields<Dissolve>& f) {
        using C = Dissolve;
        f.field("dissolve", &C::dissolve)
            .field("materialeOriginale", &C::materialeOriginale)
            .field("meshAcqua", &C::meshAcqua)
            .field("ID_Materiale", &C::ID_Materiale)
            .field("secondiRandom", &C::secondiRandom)
            .field("secondiRipristinoRandom", &C::secondiRipristinoRandom)
            .field("attivato", &C::attivato)
            .field("terminato", &C::terminato)
            .method("Dissolvi", &C::Dissolvi)
            .method("Riapplica", &C::Riapplica);
    }

private:
    void BeginCycle();
    platform::MeshRenderer& Piece();
    platform::Renderer& Water();
    /// The piece's look and its collider, on or off.
    void Show(bool on);
    void SetAmount(float amount);
    void Light(const platform::Color& colour);
    void Unlight();
};
