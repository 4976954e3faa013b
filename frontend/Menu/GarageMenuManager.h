#pragma once
// The car shop "Canvas"/"Garage Menu". It owns the car catalogue (the car templates, their count
// and the body material slots that take the paint colour) and builds the showroom car: an
// instance of a catalogue car on the turntable "Piattaforma", painted with the profile's colour
// for that car, with its saved add-ons shown and its controller and health switched off, so that
// it stands still and takes no damage. The player browses the catalogue, buys a car for its price
// in credits, confirms it as the current car or goes on to the add-on shop.
//
// - The shop works on the hub's profile: its `actives` and `color` are handles on the hub's own
//   arrays (ProfileArray), so what the shop shows is what the profile holds.
// - There is one showroom car at a time; each browse step and each back action replaces it, and
//   the hub's `car` is the one left on the turntable when the shop closes.
// - A car template has the body "Carrozzeria" with a child "Carrozzeria" carrying the body's
//   renderer and a child "Addons" whose direct children are the car's add-ons, in the order that
//   indexes the profile's add-on arrays.
// - Buying needs the credits: with fewer credits than the price nothing happens, whoever calls.
#include <vector>

#include "frontend/Data/ProfileArray.h"
#include "frontend/Menu/BrowsingScreen.h"
#include "frontend/Menu/MultiDimensionalInteri.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace platform {
class EventSystem;
}
class SelectionMenuManager;

class GarageMenuManager : public BrowsingScreen {
public:
    int nPrefabs = 0;
    std::vector<platform::TemplateRef> Prefabs;
    int CarControl = 1;
    int current = 0;
    int selectedIndex = 0;
    platform::Ref<platform::GameObject> prev;
    platform::Ref<platform::GameObject> startLook;
    platform::Ref<platform::GameObject> look;
    platform::Ref<platform::GameObject> checkMark;
    ProfileArray<std::vector<std::vector<bool>>> actives;
    ProfileArray<std::vector<platform::Color>> color;
    std::vector<MultiDimensionalInteri> matIndex;
    platform::Ref<SelectionMenuManager> SM;
    platform::Ref<platform::GameObject> lockIm;
    platform::Ref<platform::GameObject> buy;
    bool alreadyBack = false;
    bool comingFromMP = false;
    platform::Ref<platform::EventSystem> eventSystem;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// A new showroom car of catalogue index select, on the turntable; the caller destroys the
    /// car it replaces.
    platform::GameObject& CreatePlayer(int select);
    void Left() override;
    void Right() override;
    /// Buys the shown car (when the credits suffice), saves, and goes on as Customize().
    void Buy();
    /// Makes the shown car the current car and saves.
    void Confirm();
    /// Makes the shown car the current car, saves and opens the add-on shop.
    void Customize();
    /// Rebuilds the confirmed car on the turntable and returns to the hub it was opened from: the
    /// two-player hub while that hub waits for player one's car, else the one-player hub.
    void Back();

    // ---- the catalogue, read from the templates themselves ----
    /// The template of catalogue index i; throws when the catalogue has none.
    const platform::GameObject& PrototypeOf(int i) const;
    /// The number of add-ons of car i's template.
    int AddonCount(int i) const;
    /// The colour car i's template body has in its first paint slot: a new profile's colour.
    platform::Color BodyColor(int i) const;

    /// A car from the template on the turntable "Piattaforma" at that world position, with its drag
    /// component, facing `look` once `look` was moved to `startLook` (the showroom cars of both
    /// players).
    static platform::GameObject& PlaceOnTurntable(const platform::TemplateRef& carTemplate,
                                                  const platform::Vector3& position,
                                                  platform::GameObject* look,
                                                  platform::GameObject* startLook);
    /// The body object with the renderer ("Carrozzeria"/"Carrozzeria"), or null.
    static platform::GameObject* BodyOf(const platform::GameObject& car);
    /// The object "Carrozzeria"/"Addons" whose children are the add-ons, or null.
    static platform::GameObject* AddonsOf(const platform::GameObject& car);

    static void Reflect(platform::Fields<GarageMenuManager>& f);

private:
    SelectionMenuManager& Hub();
    void Browse(int step);
    /// Shows lock, price and buttons for the shown car; moves the focus when asked.
    void ShowCarState(bool moveFocus);
    void ShowCheckMark();
    platform::GameObject* Child(const char* name) const;
};
