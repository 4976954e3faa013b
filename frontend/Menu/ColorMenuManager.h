#pragma once
// The paint shop on "Canvas"/"Color Menu". It holds the paint palette of the menu scene, which
// the hub's start-up, the match launch and the two-player setup read directly from it:
// - `nMat` entries in `colors` (the code expects at least 4, and `nMat` equal to the length);
// - entry 0 is owned by every car from the start and given to cars a profile migration adds;
// - entry 3 is the deathmatch colour that a deathmatch launch paints the player cars with.
// Painting a car with entry c sets the colour "_MainColor" of each of its body material slots
// (the car shop's `matIndex` entry of the car) to colors[c], on the renderer's own material
// instances: the template and the other cars keep theirs.
//
// The palette fields come first, in this order; the shop's own fields follow them.
//
// The shop paints the car that the add-on shop is fitting. The player browses the palette with
// each colour previewed on the car, buys a colour for this car, or confirms an owned one as the
// car's colour (the profile's `activeColors`).
// - `Owned` is the profile's own `OwnedColors` entry of the car, not a copy.
// - `selected` is one index for the whole shop, set by Confirm() and read by Back(). Leaving
//   applies it only when the player confirmed a colour in this visit (Confirm or Buy) and this car
//   owns it; otherwise every car keeps its stored colour, so looking at the palette and leaving
//   with B never repaints a car, nor gives it a colour it does not own.
// - Buying needs the credits: with fewer credits than the price nothing happens, whoever calls.
// - No back latch of its own: in any frame in which pad B is held the shop sets the add-on
//   shop's latch and goes back, and its set-up and enable test B as well.
// - The add-on shop's Color() switches the shop on before it writes `current` = 0 and calls
//   enter(), so the enable runs first, with the old `current`.
// - The deathmatch paint gives the showroom car (or player two's car) palette entry 3 on its
//   materials only; the profile's colour of the car does not change.
#include <vector>

#include "frontend/Menu/BrowsingScreen.h"
#include "frontend/Menu/ProfileEntry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class CustomizationMenuManager;
class GarageMenuManager;
class SelectionMenuManager;

class ColorMenuManager : public BrowsingScreen {
public:
    static constexpr int kOwnedByEveryCar = 0;
    static constexpr int kDeathMatchColor = 3;

    int nMat = 0;
    std::vector<platform::Color> colors;
    int carIndex = 0;
    std::vector<int> matIndex;
    platform::Ref<platform::GameObject> car;
    int current = 0;
    int selected = 0;
    platform::Ref<platform::GameObject> checkMark;
    ProfileEntry<bool> Owned;
    int Cost = 10;
    platform::Ref<platform::GameObject> locked;
    platform::Ref<platform::GameObject> buy;
    platform::Ref<platform::GameObject> select;
    platform::Ref<SelectionMenuManager> SM;
    platform::Ref<CustomizationMenuManager> CM;
    platform::Ref<platform::GameObject> piattaforma;
    platform::Ref<platform::GameObject> mainCamera;

    /// The palette entry, or null when the palette has none at that index.
    const platform::Color* PaletteColor(int index) const;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// Called by the add-on shop after switching the shop on: the focus on "Back", then the set-up.
    void enter();
    void Left() override;
    void Right() override;
    /// Buys the colour on display for this car (when the credits pay for it), saves, confirms.
    void Buy();
    /// Selects the colour on display and leaves.
    void Confirm();
    /// Applies the selected colour (when this car owns it), saves and returns to the add-on shop.
    void Back();

    /// The deathmatch paint of the showroom car: palette entry 3, the profile unchanged.
    void ChangeColorForDeathMatch(CustomizationMenuManager* CM, SelectionMenuManager* SM,
                                  GarageMenuManager* GM);
    /// The same for player two's car `car2`, catalogue index `car2Current`.
    void ChangeColorForDeathMatchPlayer2(CustomizationMenuManager* CM, SelectionMenuManager* SM,
                                         GarageMenuManager* GM, int car2Current, platform::GameObject* car2);

    /// Sets "_MainColor" of the given body material slots of the car to colour.
    static void PaintCar(platform::GameObject* car, const std::vector<int>& slots,
                         const platform::Color& colour);

    static void Reflect(platform::Fields<ColorMenuManager>& f);

private:
    SelectionMenuManager& Hub();
    CustomizationMenuManager* AddonShop();
    GarageMenuManager* Shop();
    void SetUp();
    /// `matIndex` = the car shop's paint slots of `carIndex` (empty when it names none).
    void ReadPaintSlots(GarageMenuManager* shop);
    /// The car painted with palette entry index as a preview.
    void Paint(int index);
    /// "BUY" and the lock hidden, "Select" shown and focused.
    void ShowSelectable();
    void Browse(int step);
    /// The add-on shop's latch set and Back(), when pad B is held.
    bool BackOnB();
    void PaintForDeathMatch(SelectionMenuManager* hub, GarageMenuManager* shop, int index,
                            platform::GameObject* target);
    platform::GameObject* Child(const char* name) const;

    bool confirmedThisVisit_ = false;
};
