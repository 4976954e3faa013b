#pragma once
// What the EMP and the lunar gravity share: the arena's sky is swapped for the effect's own
// (skyboxEMP) in every frame of the effect and put back (skyboxOriginale) at its end. The values
// put back are fixed: nothing is saved from before the effect, so two effects at once share the
// sky, the first to end writes the normal one, and one still running sets its own again in its
// next frame.
//
// The pick-up holds both skies beside the timed pick-up's effect and sounds and copies them into
// the item with the rest at the grant; only what the grant left empty is read from the first
// pick-up found by the item's tag. An item left without both skies gives up as one without its
// effect does: the slot is free again and "NO-Powerup" stays on.
#include <string>

#include "combat/PowerUp/TimedPowerUp.h"
#include "platform/render/Material.h"

namespace sky {
/// Shows this sky material over the arena.
void Show(const platform::MaterialRef& material);
/// Fills the skies left empty from the first sky pick-up carrying tag; whether both are there.
bool CompleteSkies(const char* tag, platform::MaterialRef& original, platform::MaterialRef& effect,
                   const std::string& who);
}  // namespace sky

/// The EMP's and the lunar gravity's pick-up: a timed pick-up with both skies and the non-survival
/// rule.
class SkyPickUp : public TimedPickUp {
public:
    /// The arena's own sky, put back at the effect end.
    platform::MaterialRef skyboxOriginale;
    /// The sky shown while the effect lasts.
    platform::MaterialRef skyboxEMP;
    /// Set by the non-survival rule: computer cars may take it.
    bool isDeathMatch = false;

    /// The sky pick-up on the first object carrying this tag, or null.
    static SkyPickUp* FirstWithTag(const char* tag);

    template <class T>
    static void ReflectSkyPickUp(platform::Fields<T>& f) {
        f.field("funcA", &T::funcA)
            .field("effetto", &T::effetto)
            .field("skyboxOriginale", &T::skyboxOriginale)
            .field("skyboxEMP", &T::skyboxEMP)
            .field("audio1", &T::audio1)
            .field("audio2", &T::audio2)
            .field("isDeathMatch", &T::isDeathMatch);
    }

protected:
    bool& DeathMatchFlag() override { return isDeathMatch; }

    template <class Item>
    Item& HandSkyToPlayer(platform::GameObject& body) {
        Item& item = HandToPlayer<Item>(body);
        item.skyboxOriginale = skyboxOriginale;
        item.skyboxEMP = skyboxEMP;
        return item;
    }
    template <class Item>
    Item& HandSkyToComputer(platform::GameObject& carCollider) {
        Item& item = HandToComputer<Item>(carCollider);
        item.skyboxOriginale = skyboxOriginale;
        item.skyboxEMP = skyboxEMP;
        return item;
    }
};

template <class Side>
class SkyPlayerItem : public TimedPlayerItem<Side> {
public:
    /// The arena's sky and the effect's, from the grant.
    platform::MaterialRef skyboxOriginale;
    platform::MaterialRef skyboxEMP;

protected:
    bool FetchAssets() override;
};

class SkyAIItem : public TimedAIItem {
public:
    /// The arena's sky and the effect's, from the grant.
    platform::MaterialRef skyboxOriginale;
    platform::MaterialRef skyboxEMP;

protected:
    bool FetchAssets() override;
};

extern template class SkyPlayerItem<PlayerOneItemSide>;
extern template class SkyPlayerItem<PlayerTwoItemSide>;
