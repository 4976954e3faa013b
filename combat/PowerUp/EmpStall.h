#pragma once
// What an EMP switches, and how it switches it back.
// - The opposing cars (OpposingCars): the active objects with the opponents' tag, searched afresh
//   in every effect step (kept in the item's `enemies`); each that carries the side's driver
//   (EnemyAI, or AllyAI) has that driver and the EnemyCarControl on the same object switched off.
//   So a car that enters play during the effect is stalled too. The search is remade only when
//   the scene's make-up has changed since the last one, so a steady effect looks nothing up. At
//   the end the opponents are searched again and every such driver and vehicle model is switched
//   on, whatever it was before.
// - The players' cars (PlayerStall, the enemy's EMP only): the car tagged "Player" ("Player2") is
//   remembered, its controller and engine sound switched off, and a new run of its brake light's
//   "Hazard" routine started by name, in every step. At the end the remembered car, if it still
//   exists (active or not), gets its controller and engine sound back, and every "Hazard" run is
//   stopped by name.
// A vehicle model switched off leaves its wheels with the torque last written, so a stalled car
// rolls on; the EMP stops its control, not its motion.
#include <cstdint>
#include <vector>

#include "cars/AI/CombatDriver.h"
#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/Lights/BrakeLight.h"
#include "cars/Lights/EngineSound.h"
#include "platform/core/GameObject.h"

namespace emp {

/// The driver an EMP looks for on the opposing cars.
enum class Driver { Enemy, Ally };

class OpposingCars {
public:
    /// Switches off the opponents' drivers and vehicle models; found lists the tagged objects.
    void Stall(const char* tag, Driver driver, std::vector<platform::Ref<platform::GameObject>>& found);
    /// Searches afresh and switches every driver and vehicle model found back on.
    void Free(const char* tag, Driver driver, std::vector<platform::Ref<platform::GameObject>>& found);

private:
    struct Car {
        platform::Ref<CombatDriver> driver;
        platform::Ref<EnemyCarControl> control;
    };
    void Search(const char* tag, Driver driver, std::vector<platform::Ref<platform::GameObject>>& found);

    std::vector<Car> cars_;
    std::uint64_t searchedAt_ = 0;
    bool searched_ = false;
};

/// A player's car as an enemy's EMP stalls it.
template <class Controller, class Engine, class Light>
class PlayerStall {
public:
    /// Stalls the car tagged carTag, if there is one, and remembers it in car.
    void Apply(const char* carTag, platform::Ref<platform::GameObject>& car);
    /// Gives the remembered car back its controller, its engine sound and its lights.
    void Release(const platform::Ref<platform::GameObject>& car);

private:
    void Bind(platform::GameObject& car);

    platform::Ref<platform::GameObject> bound_;
    platform::Ref<Controller> controller_;
    platform::Ref<Engine> engine_;
    platform::Ref<Light> light_;
};

using PlayerOneStall = PlayerStall<TevosCarController, EngineSound, BrakeLight>;
using PlayerTwoStall = PlayerStall<P2_TevosCarController, P2_EngineSound, P2_BrakeLight>;

extern template class PlayerStall<TevosCarController, EngineSound, BrakeLight>;
extern template class PlayerStall<P2_TevosCarController, P2_EngineSound, P2_BrakeLight>;

}  // namespace emp
