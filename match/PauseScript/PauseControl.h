#pragma once
// The pause panel's game-pad navigation, on "PausePanel" itself, so it is enabled and disabled
// with the panel and starts again from the resume button each time the panel is shown. It acts
// only for the game-pad scheme (Control 4) of player one's car, read once at its start.
//
// - The raw "Vertical" at exactly -1 moves the selection down (resume, exit, save, resume), at
//   exactly +1 up; it moves one step per push and re-arms only at exactly 0. Other values change
//   nothing.
// - Pad A (330) or Return held runs the selected button's click action in every frame it is held,
//   whether or not the button is interactable; pad B (331) held runs the resume button's.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class PauseControl : public platform::Component {
public:
    int comand = 0;
    platform::Ref<platform::GameObject> resume;
    platform::Ref<platform::GameObject> save;
    platform::Ref<platform::GameObject> exit;
    platform::Ref<platform::GameObject> player;
    int selected = 0;
    bool alreadyPressed = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    /// The game-pad scheme, the only one that navigates the panel.
    static constexpr int kGamePad = 4;

    static void Reflect(platform::Fields<PauseControl>& f) {
        using C = PauseControl;
        f.field("comand", &C::comand)
            .field("resume", &C::resume)
            .field("save", &C::save)
            .field("exit", &C::exit)
            .field("player", &C::player)
            .field("selected", &C::selected)
            .field("alreadyPressed", &C::alreadyPressed);
    }

private:
    /// The button of a selection: 0 resume, 1 exit, 2 save.
    const platform::Ref<platform::GameObject>& ButtonOf(int selection) const;
    /// Moves the focus to the button and shows it as selected.
    static void Highlight(const platform::Ref<platform::GameObject>& button);
    /// Runs the button's click action.
    static void Click(const platform::Ref<platform::GameObject>& button);
};
