#pragma once
// The add-on shop on "Canvas"/"Customization Menu". It fits the car that the car shop has on the
// turntable: the player browses that car's add-ons (the direct children of its
// "Carrozzeria"/"Addons", in child order; an add-on's name is its object's name), buys one for
// its price and switches owned ones on or off. The paint shop is reached from here.
//
// - `active`, `owned` and `cost` are the profile's own entries of this car (`actives`,
//   `OwnedAddons`, `AddCost`), not copies: Add() and Remove() change the profile at once and save
//   nothing; Buy() and Back() save.
// - The add-on on display is shown on the car as a preview whatever its state; browsing on puts it
//   back to its saved state, and leaving shows each add-on exactly when it is switched on.
// - The set-up runs at every enabling, at the first start and from selectButton(), so each visit
//   starts at add-on 0.
// - A car without add-ons shows neither "ADD", "REMOVE", the arrows and the name, nor "BUY" and
//   the lock: browsing, buying and switching then do nothing, so no button can act on another
//   car's add-ons, and the focus goes to "Paint".
// - Buying needs the credits: with fewer credits than the price nothing happens, whoever calls.
// - While the shop is open the menu camera holds a close-up of the turntable, which spins at 45
//   degrees per second of game time; leaving puts the camera back at its rest pose.
// - Back latch: B held leaves for the car shop once, setting the car shop's latch so the same
//   press does not leave that screen too.
#include <vector>

#include "frontend/Menu/BrowsingScreen.h"
#include "frontend/Menu/ProfileEntry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace platform {
class Button;
class Text;
}  // namespace platform
class GarageMenuManager;
class SelectionMenuManager;

class CustomizationMenuManager : public BrowsingScreen {
public:
    static constexpr const char* kSelectButtonRoutine = "SelectButton";

    int carIndex = 0;
    platform::Ref<platform::Text> addonName;
    platform::Ref<platform::GameObject> car;
    int nAddOn = 0;
    std::vector<platform::Ref<platform::GameObject>> addOns;
    int currentIndex = 0;
    ProfileEntry<bool> active;
    platform::Ref<platform::Button> addB;
    platform::Ref<platform::Button> remB;
    platform::Ref<GarageMenuManager> gar;
    bool alreadyBack = false;
    platform::Ref<SelectionMenuManager> SM;
    platform::Ref<platform::GameObject> lockIm;
    platform::Ref<platform::GameObject> buy;
    ProfileEntry<bool> owned;
    ProfileEntry<int> cost;
    platform::Ref<platform::GameObject> piattaforma;
    platform::Ref<platform::GameObject> mainCamera;
    platform::Vector3 oldPosition{0.0f, 0.0f, 0.0f};
    platform::Quaternion oldRotation = platform::math::kIdentity;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void Left() override;
    void Right() override;
    /// Buys the add-on on display (when the credits pay for it), saves, and switches it on.
    void Buy();
    /// Switches the add-on on display on; saves nothing.
    void Add();
    /// Switches the add-on on display off; saves nothing.
    void Remove();
    /// Opens the paint shop on this car.
    void Color();
    /// Shows the add-ons switched on, saves and returns to the car shop.
    void Back();
    /// The set-up again, then the focus on "FluentBack" one frame later (the paint shop's return).
    void selectButton();
    /// Waits one frame, then gives the focus to the child button "FluentBack".
    platform::Routine SelectButton();

    static void Reflect(platform::Fields<CustomizationMenuManager>& f);

private:
    SelectionMenuManager& Hub();
    GarageMenuManager& Shop();
    void SetUp();
    /// Buttons and lock for the add-on on display, with the focus on its button.
    void ShowAddonState();
    void Browse(int step);
    /// The add-on on display is shown on the car, as a preview, and named.
    void Preview();
    platform::GameObject* Child(const char* name) const;
    platform::GameObject* AddonObject(int index) const;
};
