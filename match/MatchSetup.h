#pragma once
// What every mode manager does the same way at the start and at the end of a match:
// - readying the car the menu carried in: switched on, its add-ons refreshed, moved to the start
//   point (rotation unchanged), its controller, health and both rear-wheel nitro components
//   enabled, controller first (the nitro switches itself off unless its controller is on), and
//   its own sound turned down;
// - binding HUD objects by their path below a HUD root, each missing one named once in the log;
// - reading and updating the player save at the end, where a save that is missing or cannot be
//   read is left as it is (nothing paid, nothing written) and the caller still returns to the menu;
// - asking the loading panel for the menu scene.
// Player one's and player two's cars differ only in their twin components, named by a side.
#include <climits>
#include <functional>
#include <optional>
#include <string>

#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/Nitro/NitroSystem.h"
#include "cars/Nitro/NitroSystemP2.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "common/Names.h"
#include "frontend/Data/DataSave.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace match {

/// A player car counts as alive while its health is at least this.
inline constexpr float kAliveHealth = 0.99f;
/// The volume of a placed car's own audio source.
inline constexpr float kCarVolume = 0.2f;
/// Time a match's result is shown before the menu loads.
inline constexpr float kResultSeconds = 5.0f;

/// Player one's car: its tag and twin components.
struct PlayerOne {
    using Controller = TevosCarController;
    using HealthType = Health;
    using Nitro = NitroSystem;
    static constexpr const char* kTag = names::kPlayer;
};
/// Player two's car.
struct PlayerTwo {
    using Controller = P2_TevosCarController;
    using HealthType = P2_Health;
    using Nitro = NitroSystemP2;
    static constexpr const char* kTag = names::kPlayer2;
};

/// The parts of a car that a placement switches on; any may be missing.
struct CarParts {
    platform::Component* controller = nullptr;
    platform::Component* health = nullptr;
    platform::Component* nitroLeft = nullptr;
    platform::Component* nitroRight = nullptr;
};

/// Switches the car on, refreshes its add-ons, moves it to spawn's position (when there is one;
/// the owner logs that there is none), enables the parts (controller first) and turns its sound
/// down.
void ReadyCar(platform::GameObject& car, const platform::GameObject* spawn, const CarParts& parts,
              const platform::Component& owner);

/// ReadyCar with the side's own controller, health and rear-wheel nitro components.
template <class Side>
void ReadyPlayerCar(platform::GameObject& car, const platform::GameObject* spawn,
                    const platform::Component& owner) {
    CarParts parts;
    parts.controller = car.GetComponent<typename Side::Controller>();
    parts.health = car.GetComponent<typename Side::HealthType>();
    if (platform::Transform* w = car.transform().Find("Wheel Collider/RL"))
        parts.nitroLeft = w->gameObject().GetComponent<typename Side::Nitro>();
    if (platform::Transform* w = car.transform().Find("Wheel Collider/RR"))
        parts.nitroRight = w->gameObject().GetComponent<typename Side::Nitro>();
    ReadyCar(car, spawn, parts, owner);
}

/// Looks HUD objects up by path below one HUD root for a manager, and names each missing one in
/// the log (it is then simply not shown).
class HudBinder {
public:
    HudBinder(platform::GameObject& hud, const platform::Component& owner) : hud_(hud), owner_(owner) {}
    /// The object at path below the root, or null.
    platform::GameObject* Object(const char* path) const;
    /// The text on the object at path, or null.
    platform::Text* Label(const char* path) const;

private:
    platform::GameObject& hud_;
    const platform::Component& owner_;
};

/// The player record, or none when there is no save or it cannot be read (the owner logs why).
std::optional<DataSave> ReadPlayerRecord(const platform::Component& owner);
/// Reads the player record, applies change and writes it back. A missing or unreadable save is
/// left untouched and change is not called; a write that fails is logged. Returns whether the
/// record was written.
bool UpdatePlayerRecord(const platform::Component& owner, const std::function<void(DataSave&)>& change);

/// Asks the owner's loading panel for the menu scene; without a panel the owner loads it itself.
void LoadMenu(platform::Component& owner, platform::GameObject* loadingScreen);
/// Loads the menu scene, waiting frame by frame until it is done.
platform::Routine LoadMainMenuScene();

// Small pieces every manager writes its HUD and sums with.
inline void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.Get()) t->text = text;
}
inline void Show(const platform::Ref<platform::GameObject>& object, bool on) {
    if (platform::GameObject* o = object.Get()) o->SetActive(on);
}
/// a + b kept within the int range: credits come from files and long matches.
int AddClamped(int a, long long b);
/// The whole seconds of a timer, truncated, within 0..INT_MAX (0 for NaN or below 0).
int WholeSeconds(float timer);

}  // namespace match
