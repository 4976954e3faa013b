#pragma once
// The level selection on "Canvas"/"Level Menu". It holds the level list of the menu scene, which
// the hub's start-up, the match launch, the resume and the ranking screens read directly from it:
// `nArenas` levels (L), each with a picture in `Images`, its match scene name in `Scenes` (its
// team-deathmatch scene is that name followed by "_DeathMatch") and its display name in `names`.
// The code expects the three lists, and the hub's `LevelCost`, to hold L entries each.
//
// Fields are declared in the order `nArenas`, `Images`, `Scenes`, then the screen's own fields,
// with `names` after `cost`.
//
// The screen shows one level at a time (`current`) with its picture and name; the player buys it
// for its price or confirms it as the level of the next single-player match (`selIndex`).
// - `owned` and `cost` are handles on the hub's own `OwnedLevels` and `LevelCost`, so a purchase
//   is in the profile at once.
// - The hub's Level() switches the screen on and then writes `current`: the enable behaviour runs
//   with the index the screen had, and the start, which runs later and only once, shows the
//   picture of the index written. The name label follows `current` every frame.
// - The screen has no back latch of its own: in any frame in which pad B is held it sets the
//   hub's latch and goes back, so one press leaves this screen and not the hub too.
// - Buying needs the credits: with fewer credits than the price nothing happens, whoever calls.
//   Buying does not confirm the level; leaving sets the hub's `startScene` to the confirmed one.
// - An index outside the lists is an out_of_range error that ends the action that met it.
#include <string>
#include <vector>

#include "frontend/Data/ProfileArray.h"
#include "frontend/Menu/BrowsingScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Painter2D.h"
#include "platform/ui/Image.h"

class SelectionMenuManager;

class LevelMenuManager : public BrowsingScreen {
public:
    int nArenas = 0;
    std::vector<platform::SpriteRef> Images;
    std::vector<std::string> Scenes;
    platform::Ref<platform::Image> Box;
    platform::Ref<platform::Image> checkMark;
    int current = 0;
    int selIndex = 0;
    platform::Ref<SelectionMenuManager> SM;
    ProfileArray<std::vector<bool>> owned;
    ProfileArray<std::vector<int>> cost;
    std::vector<std::string> names;
    platform::Ref<platform::GameObject> lockIm;
    platform::Ref<platform::GameObject> buy;
    platform::Ref<platform::GameObject> select;
    platform::Ref<platform::GameObject> mapName;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// The name label reads the name of `current` ("DESERT" ... "ARTIC"); for an index beyond
    /// the table it keeps its text.
    void MapName();
    /// The name label's text for a level index, or null when the table has none.
    static const char* MapLabel(int index);

    void Left() override;
    void Right() override;
    /// Buys the level on display when the credits pay for it, and saves.
    void Buy();
    /// Makes the level on display the current level, saves and goes back.
    void Confirm();
    /// Returns to the hub, whose next launch plays the confirmed level.
    void Back();

    /// The match scene of level index, or "" when the list has no such entry.
    std::string SceneOf(int index) const;
    /// The team-deathmatch scene of level index ("Desert_DeathMatch"), or "".
    std::string DeathMatchSceneOf(int index) const;
    /// The display name of level index, or "".
    std::string NameOf(int index) const;

    static void Reflect(platform::Fields<LevelMenuManager>& f);

private:
    SelectionMenuManager& Hub();
    /// `owned` and `cost` on the hub's arrays.
    void BindProfile();
    void ShowPicture();
    void ShowCheckMark(bool shown);
    /// Lock, price and buttons for the level on display, with the focus on its button.
    void ShowLevelState();
    void Browse(int step);
};
