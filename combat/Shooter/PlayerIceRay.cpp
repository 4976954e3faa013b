/*
 * Runs a player's ice ray: set-up stores in notMenu whether firing is possible, UseStep checks it
 * each frame, and Fire casts through icerays.
 */
#include "combat/Shooter/PlayerIceRay.h"

#include "combat/Shooter/IceBeam.h"
#include "common/Names.h"
#include "platform/data/SceneManager.h"

using namespace platform;

namespace {
/// A player's ray freezes the red cars only.
const std::vector<const char*> kHostile{names::kEnemy};
}  // namespace

template <class Side>
bool PlayerIceRay<Side>::SetUpBindsMatch() {
    // Kept in a field because UseStep needs the answer again in later frames.
    notMenu = SceneManager::ActiveSceneName() != names::kOldMenuScene;
    return notMenu;
}

template <class Side>
void PlayerIceRay<Side>::UseStep() {
    if (notMenu) {
        this->ShowCount();
        if (this->PressedOnce()) Fire();
    }
    // Runs without a press too, because a beam copy outlives the frame that fired it.
    GameObject* aim = cam.Get();
    icerays::Follow(inGame, aim != nullptr ? &aim->transform() : nullptr);
}

template <class Side>
Routine PlayerIceRay<Side>::rayLine() {
    return icerays::SwitchBeam(Line);
}

template <class Side>
void PlayerIceRay<Side>::Fire() {
    if (!this->OpenShot(audioShot)) return;
    // Must stay before Cast, whose beam copy keeps the template's active flag.
    this->StartCoroutine(rayLine());
    GameObject* aim = cam.Get();
    icerays::Cast(aim != nullptr ? &aim->transform() : nullptr, Line, Ice, static_cast<float>(range),
                  duration, kHostile, inGame, this->TypeName());
}

// The header declares these two extern, so they must be instantiated here.
template class PlayerIceRay<PlayerOneItemSide>;
template class PlayerIceRay<PlayerTwoItemSide>;
