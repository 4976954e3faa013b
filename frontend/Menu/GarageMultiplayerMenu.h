#pragma once
// Player two's car screen "Canvas"/"Garage Menu Multiplayer": any car of player two's catalogue,
// with nothing to buy.
//
// - Player two's cars stand on the turntable at (0.5, 0.5, 0), facing the showroom's look target,
//   unpainted and without add-ons, their player-two controller and health switched off.
// - Enabling the screen rebuilds the confirmed car as the hub's `P2car`; browsing replaces the
//   shown car; Back() rebuilds the confirmed car, hands it to the hub hidden and shows player
//   one's car again.
// - The bumper repeat takes both pads ("LB"/"RB" and "LB j2"/"RB j2"); the UI submits with the
//   first pad only, so player two browses and player one confirms.
// - No back latch of its own: in any frame in which B is held the hub's latch is set and the
//   screen goes back.
// - The older twin GarMulMen differs only where the virtuals say: its confirm button is named
//   "Confirm" and it has no bumper repeat; its hub is SelMulMen.
#include <vector>

#include "frontend/Menu/BrowsingScreen.h"
#include "platform/core/GameObject.h"

class TwoPlayerHub;

class GarageMultiplayerMenu : public BrowsingScreen {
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
    platform::Ref<TwoPlayerHub> SM;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    /// Player two's car of catalogue index select, on the turntable.
    platform::GameObject& CreatePlayer(int select);
    void Left() override;
    void Right() override;
    /// Confirms the car on display (no purchase) and goes back.
    void Confirm();
    /// Back to the hub with the confirmed car rebuilt.
    void Back();

    static void Reflect(platform::Fields<GarageMultiplayerMenu>& f);

protected:
    bool AcceptsPlayerTwoBumpers() const override { return true; }
    virtual const char* ConfirmButtonName() const { return "CONFIRM"; }
    virtual bool RepeatsBumpers() const { return true; }

    template <class T>
    static void ReflectCarScreen(platform::Fields<T>& f) {
        f.field("nPrefabs", &GarageMultiplayerMenu::nPrefabs)
            .field("Prefabs", &GarageMultiplayerMenu::Prefabs)
            .field("CarControl", &GarageMultiplayerMenu::CarControl)
            .field("current", &GarageMultiplayerMenu::current)
            .field("selectedIndex", &GarageMultiplayerMenu::selectedIndex)
            .field("prev", &GarageMultiplayerMenu::prev)
            .field("startLook", &GarageMultiplayerMenu::startLook)
            .field("look", &GarageMultiplayerMenu::look)
            .field("checkMark", &GarageMultiplayerMenu::checkMark)
            .field("SM", &GarageMultiplayerMenu::SM)
            .method("Confirm", &GarageMultiplayerMenu::Confirm)
            .method("Back", &GarageMultiplayerMenu::Back);
        ReflectBrowsing(f);
    }

private:
    TwoPlayerHub& Hub();
    void Browse(int step);
    void ShowConfirm();
};

/// The older twin of player two's car screen.
class GarMulMen : public GarageMultiplayerMenu {
public:
    static void Reflect(platform::Fields<GarMulMen>& f) { ReflectCarScreen(f); }

protected:
    const char* ConfirmButtonName() const override { return "Confirm"; }
    bool RepeatsBumpers() const override { return false; }
};
