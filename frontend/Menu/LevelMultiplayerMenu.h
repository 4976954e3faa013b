#pragma once
// The two-player level screen "Canvas"/"Level Menu Multiplayer": every level, with nothing to buy.
// Its level list is its own: `Scenes` are the two-player match scenes (a level's two-player team
// deathmatch scene is that name followed by "_DeathMatch") and `names` the display names, which
// equal those scenes' `ArenaName` and page the two-player rankings.
//
// - The hub's MultiArena() switches the screen on and then writes `current`; Back() writes the
//   hub's `startScene` from the confirmed level and resets `current` to the hub's confirmed level,
//   which the launch reads.
// - The name label follows `current` every frame, with the one-player screen's labels.
// - The bumper repeat takes both pads; no back latch of its own: with B held the hub's latch is
//   set and the screen goes back.
// - The older twin LevMulMen sets itself up only when first started, has no name label, no
//   bumper repeat, and leaves `current` as it is on the way back.
#include <string>
#include <vector>

#include "frontend/Menu/BrowsingScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Painter2D.h"
#include "platform/ui/Image.h"

class TwoPlayerHub;

class LevelMultiplayerMenu : public BrowsingScreen {
public:
    int nArenas = 0;
    std::vector<platform::SpriteRef> Images;
    std::vector<std::string> Scenes;
    platform::Ref<platform::Image> Box;
    platform::Ref<platform::Image> checkMark;
    int current = 0;
    int selIndex = 0;
    platform::Ref<TwoPlayerHub> SM;
    std::vector<std::string> names;
    platform::Ref<platform::GameObject> mapName;
    platform::Ref<platform::GameObject> select;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// The name label from `current`.
    void MapName();
    void Left() override;
    void Right() override;
    /// Confirms the level on display and goes back.
    void Confirm();
    /// Back to the hub.
    void Back();

    /// The two-player scene of level index, or "" when the list has none.
    std::string SceneOf(int index) const;
    /// The display name of level index, or "".
    std::string NameOf(int index) const;

    static void Reflect(platform::Fields<LevelMultiplayerMenu>& f);

protected:
    bool AcceptsPlayerTwoBumpers() const override { return true; }
    /// The current twin sets up at every enabling; the older one once, when first started.
    virtual bool SetsUpAtEveryEnabling() const { return true; }
    virtual bool HasNameLabel() const { return true; }
    virtual bool ResetsCurrentOnBack() const { return true; }

    template <class T>
    static void ReflectLevels(platform::Fields<T>& f) {
        f.field("nArenas", &LevelMultiplayerMenu::nArenas)
            .field("Images", &LevelMultiplayerMenu::Images)
            .field("Scenes", &LevelMultiplayerMenu::Scenes)
            .field("Box", &LevelMultiplayerMenu::Box)
            .field("checkMark", &LevelMultiplayerMenu::checkMark)
            .field("current", &LevelMultiplayerMenu::current)
            .field("selIndex", &LevelMultiplayerMenu::selIndex)
            .field("SM", &LevelMultiplayerMenu::SM)
            .field("names", &LevelMultiplayerMenu::names);
    }
    template <class T>
    static void ReflectLevelActions(platform::Fields<T>& f) {
        f.method("Confirm", &LevelMultiplayerMenu::Confirm).method("Back", &LevelMultiplayerMenu::Back);
        ReflectBrowsing(f);
    }

private:
    TwoPlayerHub& Hub();
    void SetUp();
    void ShowPicture();
    void Browse(int step);
};

/// The older twin of the two-player level screen.
class LevMulMen : public LevelMultiplayerMenu {
public:
    static void Reflect(platform::Fields<LevMulMen>& f) {
        ReflectLevels(f);
        f.field("select", &LevelMultiplayerMenu::select);
        ReflectLevelActions(f);
    }

protected:
    bool SetsUpAtEveryEnabling() const override { return false; }
    bool HasNameLabel() const override { return false; }
    bool ResetsCurrentOnBack() const override { return false; }
};
