/*
 * Prepares player one's car and, on each physics step, turns the chosen control scheme into drive
 * values. Start locates four HUD panels, then ShowControlPanel switches them to suit Control and
 * fetches the joystick or slider component that FixedUpdate reads later. FixedUpdate fills
 * forward, turn, fire and handbrake before it hands over to DriveStep. The widget lookup runs only
 * from Start, so a scheme that reads a widget relies on Control already holding its number by
 * then.
 */
#include "cars/Driving/TevosCarController.h"

#include "common/Names.h"

using namespace platform;

namespace {

// These are the values Control can hold. ControlScheme() hands the same numbers to other code, so
// they have to agree with the list in ControlScheme.h.
constexpr int kVirtualJoystick = 1;
constexpr int kTilt = 2;
constexpr int kTouchSlider = 3;
constexpr int kGamePad = 4;
constexpr int kOnScreenButtons = 5;

// Throws when the named child is missing, so the panel pointers taken from its result in Start are
// never null.
GameObject& ControlPanel(Transform& controllers, const char* name) {
    Transform* panel = controllers.Find(name);
    if (panel == nullptr)
        throw MissingReferenceError(std::string("no \"_UI\"/\"Controllers\"/\"") + name + "\"");
    return panel->gameObject();
}

}  // namespace

void TevosCarController::Start() {
    StartPlayerCar();
    GameObject* hud = GameObject::Find(names::kUI);
    // A missing "_UI" object and a missing "Controllers" child both leave controllers null, so the
    // one check below covers both.
    Transform* controllers = hud != nullptr ? hud->transform().Find("Controllers") : nullptr;
    if (controllers == nullptr) throw MissingReferenceError(Describe() + ": no \"_UI\"/\"Controllers\"");
    tilt = &ControlPanel(*controllers, "Tilt");
    singleJoystick = &ControlPanel(*controllers, "SingleJoystick");
    slider = &ControlPanel(*controllers, "Slider");
    button = &ControlPanel(*controllers, "Buttons");
    TakeCentreOfMassAndWheels();
    // Has to follow the four lookups, because it uses the panels they store.
    ShowControlPanel();
}

void TevosCarController::ShowControlPanel() {
    // The panels a scheme does not name keep the state the HUD was built with.
    switch (Control) {
        case kVirtualJoystick: {
            singleJoystick->SetActive(true);
            tilt->SetActive(false);
            slider->SetActive(false);
            Transform* base = singleJoystick->transform().Find("Virtual Joystick/BackJoy");
            joy = base != nullptr ? base->gameObject().GetComponent<VirtualJoy>() : nullptr;
            if (!joy)
                throw MissingReferenceError(Describe() + ": no joystick on the \"SingleJoystick\" panel");
            break;
        }
        case kTilt:
            singleJoystick->SetActive(false);
            tilt->SetActive(true);
            slider->SetActive(false);
            break;
        case kTouchSlider: {
            singleJoystick->SetActive(false);
            tilt->SetActive(false);
            slider->SetActive(true);
            Transform* strip = slider->transform().Find("Slider/SliderBack");
            slid = strip != nullptr ? strip->gameObject().GetComponent<Slider>() : nullptr;
            if (!slid) throw MissingReferenceError(Describe() + ": no slider on the \"Slider\" panel");
            break;
        }
        // The one scheme that hides all four panels, since a pad needs no on-screen widget.
        case kGamePad:
            singleJoystick->SetActive(false);
            tilt->SetActive(false);
            slider->SetActive(false);
            button->SetActive(false);
            break;
        case kOnScreenButtons:
            singleJoystick->SetActive(false);
            tilt->SetActive(false);
            slider->SetActive(false);
            button->SetActive(true);
            break;
        default:
            break;
    }
}

void TevosCarController::FixedUpdate() {
    switch (Control) {
        case kVirtualJoystick:
            forward = joy->getVerticalAx();
            turn = joy->getHorizontalAx();
            break;
        // Only steering comes from the slider; forward is still read from the vertical axis.
        case kTouchSlider:
            forward = input->GetAxis(names::kVertical);
            turn = slid->getHorizontalAx();
            break;
        case kTilt:
        case kOnScreenButtons:
            forward = input->GetAxis(names::kVertical);
            turn = input->GetAxis(names::kHorizontal);
            break;
        case kGamePad:
            if (input->GetAxis(names::kPause) > 0.0f) CallGamePause();
            if (input->GetAxis(names::kEscape) > 0.0f) CallGamePause();
            forward = input->GetAxis(names::kVertical);
            turn = input->GetAxis(names::kHorizontal);
            break;
        default:
            // Any other scheme leaves the drive and steer values as they were.
            break;
    }
    // Read from the input table under every scheme, even one the switch does not know.
    fire = input->GetAxis(names::kFire1);
    handbrake = input->GetAxis(names::kJump);
    // Comes last so that the values written above are already those of this step.
    DriveStep();
}

CARCOMBAT_COMPONENT(TevosCarController);
