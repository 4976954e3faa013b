#pragma once
// The picture guide "Canvas"/"Wiki": a welcome text, then the pictures one by one; shown at the
// very first start and left for the main menu. Leaving marks it completed in the profile.
//
// - Its start tints the picture space grey; each Next() shows the next picture at full brightness,
//   the welcome text gone. `i` lives as long as the menu scene: reopened, the guide goes on, and
//   once every picture has been shown the next Next() leaves.
// - Every frame Next is the first selected control of the guide's own event system and is
//   selected (with its select event), so the pad's A always presses Next; with B held the guide
//   leaves at once (no latch), marked completed.
// - Completed() saves through the hub's guard: before the hub's start-up has completed once
//   nothing is written, so a damaged save is never replaced by an empty profile.
#include <vector>

#include "frontend/Menu/MenuScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Painter2D.h"
#include "platform/ui/Image.h"

namespace platform {
class EventSystem;
}
class SelectionMenuManager;

class WikiManager : public MenuScreen {
public:
    bool wikiCompleted = false;
    platform::Ref<platform::GameObject> welcomeText;
    platform::Ref<SelectionMenuManager> SM;
    platform::Ref<platform::Image> imageSpace;
    std::vector<platform::SpriteRef> images;
    platform::Ref<platform::GameObject> nextButton;
    int i = 0;

    static constexpr platform::Color kDimmed{0.5188679f, 0.5188679f, 0.5188679f, 0.9019608f};
    static constexpr platform::Color kLit{1.0f, 1.0f, 1.0f, 0.9019608f};

    void Start() override;
    void Update() override;

    void Next();
    void Back();
    void Completed();

    static void Reflect(platform::Fields<WikiManager>& f);

private:
    platform::Ref<platform::EventSystem> events_;
};
