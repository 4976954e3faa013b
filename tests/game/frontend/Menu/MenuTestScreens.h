#pragma once
// Small screens built on the shared screen conventions, standing in for the real menu screens:
// a canvas of a few of them shows every convention without the whole menu.
#include <string>
#include <utility>
#include <vector>

#include "frontend/Menu/BrowsingScreen.h"
#include "frontend/Menu/MenuScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace menu_test {

/// Sets the back latch of the screen it returns to, as every back action that returns does.
inline void LatchTarget(platform::GameObject* target);

/// A screen with a back latch of its own (the hub, the car shop).
class LatchedScreen : public MenuScreen {
public:
    bool alreadyBack = false;
    platform::Ref<platform::GameObject> backTo;
    int backs = 0;

    void Update() override {
        if (BackLatch(alreadyBack)) Back();
    }
    void Back() {
        ++backs;
        LatchTarget(backTo.Get());
        SwitchTo(backTo.Get());
    }
    /// Opens a screen by name (a button of the screen).
    void Open(std::string screenName) { SwitchTo(screenName); }

    static void Reflect(platform::Fields<LatchedScreen>& f) {
        f.field("alreadyBack", &LatchedScreen::alreadyBack)
            .field("backTo", &LatchedScreen::backTo)
            .method("Back", &LatchedScreen::Back)
            .method("Open", &LatchedScreen::Open);
    }
};

/// A screen without a latch (level selection, paint shop): B held leaves it in any frame.
class UnlatchedScreen : public MenuScreen {
public:
    platform::Ref<platform::GameObject> backTo;
    int backs = 0;

    void Update() override {
        if (!BackHeld()) return;
        ++backs;
        LatchTarget(backTo.Get());
        SwitchTo(backTo.Get());
    }

    static void Reflect(platform::Fields<UnlatchedScreen>& f) { f.field("backTo", &UnlatchedScreen::backTo); }
};

inline void LatchTarget(platform::GameObject* target) {
    if (target == nullptr) return;
    if (auto* latched = target->GetComponent<LatchedScreen>()) latched->alreadyBack = true;
}

/// A browsing screen that records its steps with the game time they happened at.
class BrowsingFixture : public BrowsingScreen {
public:
    platform::Ref<platform::GameObject> backTo;
    bool playerTwo = false;
    std::vector<std::pair<char, float>> steps;

    void OnEnable() override { StartBumperRepeat(); }
    void Left() override { steps.emplace_back('L', platform::Time::time()); }
    void Right() override { steps.emplace_back('R', platform::Time::time()); }
    void Leave() { LeaveTo(backTo.Get()); }
    bool Repeating() const { return BumperRepeatRunning(); }

    static void Reflect(platform::Fields<BrowsingFixture>& f) {
        f.field("backTo", &BrowsingFixture::backTo).method("Leave", &BrowsingFixture::Leave);
        ReflectBrowsing(f);
    }

protected:
    bool AcceptsPlayerTwoBumpers() const override { return playerTwo; }
};

}  // namespace menu_test
