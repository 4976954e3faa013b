/*
 * Sets the sky material and checks that a sky item has both skies. Each FetchAssets runs its timed
 * base first, then CompleteSkies, which fills gaps from a tagged pick-up and fails if a sky is
 * still empty.
 */
#include "combat/PowerUp/SkyPowerUp.h"

#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"

using namespace platform;

namespace sky {

void Show(const MaterialRef& material) {
    RenderSettings::SetSkybox(material);
}

bool CompleteSkies(const char* tag, MaterialRef& original, MaterialRef& effect, const std::string& who) {
    if (!original || !effect) {
        if (const SkyPickUp* pickUp = SkyPickUp::FirstWithTag(tag)) {
            // Each sky is tested on its own, so a granted one is kept: with original set and
            // effect empty, only effect is read here.
            if (!original) original = pickUp->skyboxOriginale;
            if (!effect) effect = pickUp->skyboxEMP;
        }
    }
    if (original && effect) return true;
    // The key carries the item's type name, so one type's warning does not silence another's.
    LogOnce(LogLevel::Warning, "skies-" + who,
            who + ": no skies from its grant or a \"" + tag + "\" pick-up; the item gives up");
    return false;
}

}  // namespace sky

SkyPickUp* SkyPickUp::FirstWithTag(const char* tag) {
    GameObject* found = GameObject::FindWithTag(tag);
    // Only the one object found is tried; without a SkyPickUp on it the result is null.
    return found != nullptr ? found->GetComponent<SkyPickUp>() : nullptr;
}

template <class Side>
bool SkyPlayerItem<Side>::FetchAssets() {
    if (!TimedPlayerItem<Side>::FetchAssets()) return false;
    return sky::CompleteSkies(this->PickUpTag(), skyboxOriginale, skyboxEMP, this->TypeName());
}

bool SkyAIItem::FetchAssets() {
    if (!TimedAIItem::FetchAssets()) return false;
    return sky::CompleteSkies(PickUpTag(), skyboxOriginale, skyboxEMP, TypeName());
}

// The header declares both instantiations extern, so they must be made here, where FetchAssets is
// defined.
template class SkyPlayerItem<PlayerOneItemSide>;
template class SkyPlayerItem<PlayerTwoItemSide>;
