#pragma once
// What the two two-player hubs share: the choices the two-player screens write back, player two's
// car on the turntable and the back latch, in that order as the first fields of both.
//
// - `selectedP2car` indexes player two's catalogue, `selectedMPArena` the two-player level list.
// - `P2car` is player two's car on the turntable, hidden while the car screen is closed.
// - `MPgar` is kept with the scene and not used.
// - The launch carries both cars into the match scene (CarryPlayerTwoCar, and player one's car as
//   the one-player launch prepares it); the scene's two-player manager finds them by tag, places
//   them and switches their controllers and health on.
#include <string>

#include "frontend/Menu/MenuScreen.h"

class GarageMultiplayerMenu;
class SelectionMenuManager;

class TwoPlayerHub : public MenuScreen {
public:
    int selectedP2car = 0;
    int selectedMPArena = 0;
    platform::Ref<platform::GameObject> P2car;
    platform::Ref<GarageMultiplayerMenu> MPgar;
    std::string startScene;
    bool alreadyBack = false;

    /// The scene named by the two-player level list at index ("" when it has none), with the
    /// deathmatch suffix when asked.
    static std::string LevelScene(int index, bool deathMatch);
    /// Player two's car, shown, placed at player one's car + (100, 100, 100) with its rotation, off
    /// the turntable and without its drag, kept across the scene change. Its controller and
    /// health stay off.
    static void CarryPlayerTwoCar(platform::GameObject& car2, const platform::GameObject& car1);

protected:
    /// The one-player hub, which holds the profile and player one's car.
    static SelectionMenuManager* SinglePlayerHub();

    template <class T>
    static void ReflectHub(platform::Fields<T>& f) {
        f.field("selectedP2car", &TwoPlayerHub::selectedP2car)
            .field("selectedMPArena", &TwoPlayerHub::selectedMPArena)
            .field("P2car", &TwoPlayerHub::P2car)
            .field("MPgar", &TwoPlayerHub::MPgar)
            .field("startScene", &TwoPlayerHub::startScene)
            .field("alreadyBack", &TwoPlayerHub::alreadyBack);
    }
};
