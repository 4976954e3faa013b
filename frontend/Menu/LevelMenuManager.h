#pragma once
// The level selection on "Canvas"/"Level Menu". It holds the level list of the menu scene, which
// the hub's start-up, the match launch, the resume and the ranking screens read directly from it:
// `nArenas` levels (L), each with a picture in `Images`, its match scene name in `Scenes` (its
// team-deathmatch scene is that name followed by "_DeathMatch") and its display name in `names`.
// The code expects the three lists to hold L entries each.
//
// Fields are declared in the order `nArenas`, `Images`, `Scenes`, then the screen's own fields,
// with `names` after `cost`.
#include <string>
#include <vector>

#include "frontend/Menu/BrowsingScreen.h"
#include "platform/core/Painter2D.h"

class LevelMenuManager : public BrowsingScreen {
public:
    int nArenas = 0;
    std::vector<platform::SpriteRef> Images;
    std::vector<std::string> Scenes;
    // The screen's own fields come here; `names` follows `cost`.
    std::vector<std::string> names;

    /// The match scene of level index, or "" when the list has no such entry.
    std::string SceneOf(int index) const;
    /// The team-deathmatch scene of level index ("Desert_DeathMatch"), or "".
    std::string DeathMatchSceneOf(int index) const;
    /// The display name of level index, or "".
    std::string NameOf(int index) const;

    static void Reflect(platform::Fields<LevelMenuManager>& f) {
        f.field("nArenas", &LevelMenuManager::nArenas)
            .field("Images", &LevelMenuManager::Images)
            .field("Scenes", &LevelMenuManager::Scenes)
            .field("names", &LevelMenuManager::names);
        ReflectBrowsing(f);
    }
};
