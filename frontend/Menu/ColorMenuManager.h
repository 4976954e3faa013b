#pragma once
// The paint shop on "Canvas"/"Color Menu". It holds the paint palette of the menu scene, which
// the hub's start-up, the match launch and the two-player setup read directly from it:
// - `nMat` entries in `colors` (the code expects at least 4, and `nMat` equal to the length);
// - entry 0 is owned by every car from the start and given to cars a profile migration adds;
// - entry 3 is the deathmatch colour that a deathmatch launch paints the player cars with.
// Painting a car with entry c sets the colour "_MainColor" of each of its body material slots
// to colors[c].
//
// The palette fields come first, in this order; the shop's own fields follow them.
#include <vector>

#include "frontend/Menu/BrowsingScreen.h"
#include "platform/core/Math.h"

class ColorMenuManager : public BrowsingScreen {
public:
    static constexpr int kOwnedByEveryCar = 0;
    static constexpr int kDeathMatchColor = 3;

    int nMat = 0;
    std::vector<platform::Color> colors;

    /// The palette entry, or null when the palette has none at that index.
    const platform::Color* PaletteColor(int index) const;

    static void Reflect(platform::Fields<ColorMenuManager>& f) {
        f.field("nMat", &ColorMenuManager::nMat).field("colors", &ColorMenuManager::colors);
        ReflectBrowsing(f);
    }
};
