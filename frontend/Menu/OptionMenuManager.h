#pragma once
// The settings screen "Canvas"/"OptionMenu": four entries (controls, graphics, audio, rank
// reset). The controls page chooses one of the five control schemes (1 virtual joystick, 2 tilt,
// 3 touch slider, 4 game pad, 5 on-screen buttons) and shows its picture; on a console only the game
// pad can be chosen. The graphics and audio pages are scene data: here they only set the title.
//
// - The top level runs at start and at every enabling: the hub's scheme read into `selected`, the
//   scheme buttons and pictures hidden, the four entries shown with the focus on `controls`. The
//   check marks stay as they were.
// - A scheme choice goes into the car shop (showroom cars built from now on), the showroom car's
//   controller, the profile, and the save.
// - The rank reset puts the profile's rating back to 1000 with 10 placement games at once, with no
//   confirmation, and saves. A player save that cannot be read does not stop it: the record read is
//   not used.
// - Both save through the hub's guard: before the hub's start-up has completed once nothing is
//   written, so a save that was never read is not replaced by an empty profile.
// - No back latch: in every frame B is held `controls` becomes the first selected control and the
//   screen's "FluentBack" is pressed (its scene action leaves the screen).
#include "frontend/Menu/MenuScreen.h"
#include "platform/core/GameObject.h"

namespace platform {
class Button;
class EventSystem;
}  // namespace platform
class SelectionMenuManager;

class OptionMenuManager : public MenuScreen {
public:
    int selected = 0;
    platform::Ref<platform::EventSystem> eventSystem;
    platform::Ref<platform::GameObject> c1;
    platform::Ref<platform::GameObject> c2;
    platform::Ref<platform::GameObject> c3;
    platform::Ref<platform::GameObject> c4;
    platform::Ref<platform::GameObject> c5;
    platform::Ref<platform::GameObject> controls;
    platform::Ref<platform::Button> controlsButton;
    platform::Ref<platform::GameObject> graphics;
    platform::Ref<platform::GameObject> audioSettings;
    platform::Ref<platform::GameObject> ranks;
    platform::Ref<platform::GameObject> XBOXinputsImage;
    platform::Ref<platform::GameObject> InputTilt;
    platform::Ref<platform::GameObject> InputVJoystick;
    platform::Ref<platform::GameObject> InputSlider;
    platform::Ref<platform::GameObject> InputButtons;
    platform::Ref<platform::GameObject> settingsText;
    platform::Ref<SelectionMenuManager> SM;
    platform::Ref<platform::GameObject> Input1;
    platform::Ref<platform::GameObject> Input2;
    platform::Ref<platform::GameObject> Input3;
    platform::Ref<platform::GameObject> Input4;
    platform::Ref<platform::GameObject> Input5;

    static constexpr int kSchemes = 5;
    static constexpr int kGamePad = 4;
    static constexpr float kResetRating = 1000.0f;
    static constexpr int kResetPlacementGames = 10;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void Controls();
    void Graphics();
    void Audio();
    void Ranks();
    /// Chooses scheme k (1 to 5); click1() ... click5() call it.
    void ChooseScheme(int k);

    static void Reflect(platform::Fields<OptionMenuManager>& f);

private:
    void TopLevel();
    void ShowEntries(bool shown);
    void ShowSchemeButtons(bool shown);
    void ShowMarks(int scheme);
    void ShowPictures(int scheme);
    void SetTitle(const char* title);
    SelectionMenuManager* Hub();
};
