#pragma once
// The tutorial "Canvas"/"TutorialImage": 29 pages of pictures and buttons. The pages' own buttons
// (scene data) hide their page, show the next one and call the focus operation of that page.
//
// - Its start runs once per menu scene: the focus on page 1's button, every direct child off,
//   page 1 on, and the back control only while the hub's `tutorial` flag is set. Later openings
//   show whatever page the buttons left on.
// - The focus operations t2() ... t29(), playButtonf() and loginBack() move the focus to their
//   button without raising its select event again; t2() ... t29() are one body.
#include <array>

#include "frontend/Menu/MenuScreen.h"
#include "platform/core/GameObject.h"

class SelectionMenuManager;

class TutMen : public MenuScreen {
public:
    static constexpr int kPages = 29;

    platform::Ref<SelectionMenuManager> SM;
    platform::Ref<platform::GameObject> backIm;
    platform::Ref<platform::GameObject> t1;
    /// t1b ... t29b: the button of each page that takes the focus.
    std::array<platform::Ref<platform::GameObject>, kPages> pageButtons;
    platform::Ref<platform::GameObject> loginBackButton;
    platform::Ref<platform::GameObject> playButton;

    void Start() override;

    /// The focus on page n's button (2 to 29).
    void FocusPage(int page);
    void playButtonf();
    void loginBack();

    static void Reflect(platform::Fields<TutMen>& f);
};
