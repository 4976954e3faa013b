#pragma once
// A menu screen that browses a list left and right: the car shop, the add-on shop, the paint
// shop, the level selection and their two-player twins.
//
// - The bumper repeat: the repeated call "CheckJoyBumpers", first at once and then every 0.15 s
//   of game time (it stands still while the game is paused). Each call steps Left() while "LB" is
//   held and then Right() while "RB" is held; a screen that also takes player two's pad answers
//   true from AcceptsPlayerTwoBumpers() and steps on "LB j2" and "RB j2" as well.
// - The screen starts the repeat when it is enabled (StartBumperRepeat, at the point of its
//   enable behaviour that it chooses) and every action that leaves the screen cancels it by name
//   (StopBumperRepeat, or LeaveTo that also switches). Starting cancels a repeat still pending,
//   so a screen that was left without cancelling never steps twice per period.
// - The repeat calls the method by name, so each concrete screen lists it in its Reflect:
//   ReflectBrowsing(f) adds "CheckJoyBumpers", "Left" and "Right".
#include "frontend/Menu/MenuScreen.h"

class BrowsingScreen : public MenuScreen {
public:
    static constexpr const char* kBumperRepeat = "CheckJoyBumpers";
    static constexpr float kBumperPeriod = 0.15f;

    /// The entry `step` places on from `index` in a list of `count`, wrapping round at both ends.
    /// Only for a list that has entries (count above 0).
    static int Wrap(int index, int step, int count) { return ((index + step) % count + count) % count; }

    /// Shows the previous entry; the screens override it.
    virtual void Left() {}
    /// Shows the next entry.
    virtual void Right() {}
    /// One bumper check: Left while "LB" is held, then Right while "RB" is held.
    void CheckJoyBumpers();

    /// Starts the repeat: the first check at once (this frame's repeated calls, or the next
    /// frame's when called between frames), then one every kBumperPeriod of game time.
    void StartBumperRepeat();
    /// Cancels the repeat by name.
    void StopBumperRepeat();
    bool BumperRepeatRunning() const { return IsInvoking(kBumperRepeat); }

protected:
    /// Player two's bumpers ("LB j2", "RB j2") step too (the two-player screens).
    virtual bool AcceptsPlayerTwoBumpers() const { return false; }
    /// Leaves the screen for target: cancels the repeat, then switches. False when target is
    /// missing: the screen then stays, and keeps its repeat.
    bool LeaveTo(platform::GameObject* target);
    bool LeaveTo(const std::string& screenName);

    template <class T>
    static void ReflectBrowsing(platform::Fields<T>& f) {
        f.method(kBumperRepeat, &BrowsingScreen::CheckJoyBumpers)
            .method("Left", &BrowsingScreen::Left)
            .method("Right", &BrowsingScreen::Right);
    }
};
