/*
 * Runs the timed bumper check that steps a browsing screen, and ends it when the screen is left.
 */
#include "frontend/Menu/BrowsingScreen.h"

#include "common/Names.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {
constexpr const char* kLeftBumper = "LB";
constexpr const char* kRightBumper = "RB";

bool Held(const char* bumper, bool playerTwoToo) {
    // Either pad is enough, and both holding the same bumper still give one step per check.
    if (Input::GetButton(bumper)) return true;
    return playerTwoToo && Input::GetButton(std::string(bumper) + names::kPlayerTwoSuffix);
}
}  // namespace

void BrowsingScreen::CheckJoyBumpers() {
    const bool playerTwoToo = AcceptsPlayerTwoBumpers();
    if (Held(kLeftBumper, playerTwoToo)) Left();
    if (Held(kRightBumper, playerTwoToo)) Right();
}

void BrowsingScreen::StartBumperRepeat() {
    // The repeat finds its method by name, so a screen that does not list it gets a logged error
    // and no repeat.
    if (typeInfo().FindMethod(kBumperRepeat) == nullptr) {
        LogOnce(LogLevel::Error, "menu-no-bumpers|" + TypeName(),
                TypeName() + " does not list CheckJoyBumpers among its methods; the bumpers do nothing");
        return;
    }
    CancelInvoke(kBumperRepeat);
    InvokeRepeating(kBumperRepeat, 0.0f, kBumperPeriod);
}

void BrowsingScreen::StopBumperRepeat() {
    CancelInvoke(kBumperRepeat);
}

bool BrowsingScreen::LeaveTo(GameObject* target) {
    // A missing target is handled before the repeat is cancelled, because the screen stays open
    // and still needs its bumpers.
    if (target == nullptr) return SwitchTo(target);  // logs and switches nothing
    StopBumperRepeat();
    return SwitchTo(target);
}

bool BrowsingScreen::LeaveTo(const std::string& screenName) {
    return LeaveTo(FindScreen(screenName));
}
