#pragma once
// Player one's car. Its inputs come from player one's table or, for the joystick and slider
// schemes, straight from the on-screen widget; the scheme's HUD panel is shown once, when the
// controller first starts (so it follows the scheme written before the car was enabled), while
// the physics step reads Control every step. The game pad's pause input pauses the match.
#include "cars/Driving/PlayerCar.h"
#include "cars/Input/ControlScheme.h"
#include "cars/Input/InputManager.h"
#include "cars/Input/Slider.h"
#include "cars/Input/VirtualJoy.h"
#include "platform/ui/Button.h"

class TevosCarController : public PlayerCar<InputManager>, public ControlSchemeSource {
public:
    /// Control scheme: 1 virtual joystick, 2 tilt, 3 touch slider, 4 game pad, 5 on-screen buttons.
    int Control = 1;
    platform::Ref<platform::GameObject> singleJoystick;
    platform::Ref<platform::GameObject> tilt;
    platform::Ref<platform::GameObject> slider;
    platform::Ref<platform::GameObject> button;
    platform::Ref<VirtualJoy> joy;
    platform::Ref<platform::Button> acc;
    platform::Ref<platform::Button> brake;
    platform::Ref<Slider> slid;
    bool onlineMultiplayerController = false;

    void Start() override;
    void FixedUpdate() override;
    int ControlScheme() const override { return Control; }

    static void Reflect(platform::Fields<TevosCarController>& f) {
        using C = TevosCarController;
        ReflectCarVehicleWheels(f);
        f.field("input", &C::input);
        ReflectCarVehicleTuning(f);
        f.field("Control", &C::Control)
            .field("singleJoystick", &C::singleJoystick)
            .field("tilt", &C::tilt)
            .field("slider", &C::slider)
            .field("button", &C::button)
            .field("com", &C::com)
            .field("CenterOfMass", &C::CenterOfMass)
            .field("joy", &C::joy)
            .field("acc", &C::acc)
            .field("brake", &C::brake)
            .field("slid", &C::slid)
            .field("forward", &C::forward)
            .field("turn", &C::turn)
            .field("handbrake", &C::handbrake)
            .field("fire", &C::fire)
            .field("drift", &C::drift)
            .field("wheelSpeed", &C::wheelSpeed)
            .field("carspeed", &C::carspeed)
            .field("rb", &C::rb)
            .field("isNitroOn", &C::isNitroOn)
            .field("onlineMultiplayerController", &C::onlineMultiplayerController)
            .field("Rev", &C::Rev);
    }

private:
    void ShowControlPanel();
};
