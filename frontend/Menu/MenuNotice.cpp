/*
 * Puts one short message at the top of the menu canvas and takes it away again, by time or by a
 * press. Show finds or builds the object, switches it on and passes the text to Restart, which
 * resets the clock, the frame mark and the opacity. Update works from those marks each frame until
 * Dismiss switches the object off. Dismissal does not destroy the object, so a later Show finds it
 * by name and uses it again.
 */
#include "frontend/Menu/MenuNotice.h"

#include <algorithm>

#include "frontend/Menu/MenuScreen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;

CARCOMBAT_COMPONENT(MenuNotice);

namespace {

constexpr float kBackingAlpha = 0.85f;
constexpr float kTextAlpha = 1.0f;

// The strip along the top edge, above the screens' titles and name labels and left of the
// credits label: no screen draws there. Made as the canvas's last child, so it is drawn over
// every screen.
GameObject& MakeNotice(GameObject& canvas) {
    GameObject& notice = GameObject::Create(MenuNotice::kObjectName, &canvas.transform());
    auto& rect = notice.AddComponent<RectTransform>();
    rect.anchorMin = {0.5f, 1.0f};
    rect.anchorMax = {0.5f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    // Anchor and pivot are both the top centre, so the strip runs from 2 to 24 units below the
    // canvas's top edge.
    rect.anchoredPosition = {0.0f, -2.0f};
    rect.sizeDelta = {740.0f, 22.0f};
    auto& backing = notice.AddComponent<Image>();
    backing.color = {0.05f, 0.06f, 0.09f, kBackingAlpha};
    backing.raycastTarget = false;

    GameObject& label = GameObject::Create("Text", &notice.transform());
    auto& labelRect = label.AddComponent<RectTransform>();
    labelRect.anchorMin = {0.0f, 0.0f};
    labelRect.anchorMax = {1.0f, 1.0f};
    // With the anchors stretched over the strip, the size is relative to it: 740 - 24 leaves a
    // label 716 wide.
    labelRect.sizeDelta = {-24.0f, 0.0f};
    auto& text = label.AddComponent<Text>();
    text.fontSize = 16;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = {1.0f, 0.85f, 0.1f, kTextAlpha};
    text.raycastTarget = false;
    notice.AddComponent<MenuNotice>();
    return notice;
}

// Scales each part from its own full opacity, so the two fade in step: at 0.5 the backing has
// 0.425 and the text 0.5.
void SetAlpha(GameObject& notice, float fraction) {
    if (Image* backing = notice.GetComponent<Image>()) backing->color.a = kBackingAlpha * fraction;
    if (Text* text = notice.GetComponentInChildren<Text>(true)) text->color.a = kTextAlpha * fraction;
}

}  // namespace

void MenuNotice::Reflect(Fields<MenuNotice>& f) {
    f.field("showSeconds", &MenuNotice::showSeconds)
        .field("fadeSeconds", &MenuNotice::fadeSeconds)
        .property("text", [](const MenuNotice& n) { return n.text_; });
}

MenuNotice* MenuNotice::Show(const std::string& text) {
    GameObject* notice = MenuScreen::FindScreen(kObjectName);
    if (notice == nullptr) {
        GameObject* canvas = MenuScreen::Canvas();
        if (canvas == nullptr) return nullptr;
        notice = &MakeNotice(*canvas);
    }
    MenuNotice* component = notice->GetComponent<MenuNotice>();
    if (component == nullptr) component = &notice->AddComponent<MenuNotice>();
    notice->SetActive(true);
    component->Restart(text);
    return component;
}

MenuNotice* MenuNotice::Shown() {
    GameObject* notice = MenuScreen::FindScreen(kObjectName);
    // A dismissed notice still exists, so being found is not enough; it must also be switched on.
    if (notice == nullptr || !notice->activeInHierarchy()) return nullptr;
    return notice->GetComponent<MenuNotice>();
}

// Show may come in the middle of a fade, so the opacity goes back to full together with the clock.
void MenuNotice::Restart(const std::string& text) {
    text_ = text;
    MenuScreen::SetFirstText(&gameObject(), text);
    shownFor_ = 0.0f;
    shownFrame_ = Time::frameCount();
    SetAlpha(gameObject(), 1.0f);
}

void MenuNotice::Dismiss() {
    gameObject().SetActive(false);
}

void MenuNotice::Update() {
    // The press that led to the notice (a purchase, a launch) is not taken as its dismissal.
    const bool later = Time::frameCount() > shownFrame_;
    if (later && (Input::GetKeyDown(MenuScreen::kPadA) || Input::GetKeyDown(KeyCode::kReturn) ||
                  Input::GetMouseButtonDown(0))) {
        Dismiss();
        return;
    }
    // Unscaled: the menu's own time, whatever the time scale.
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ >= showSeconds + fadeSeconds) {
        Dismiss();
        return;
    }
    const float fading = shownFor_ - showSeconds;
    // Negative while the text is still held. With 6 and 1 seconds, 6.25 s gives 0.25 and an
    // opacity share of 0.75. The test of fadeSeconds comes before the division, so a zero fade
    // never divides.
    SetAlpha(gameObject(),
             fading <= 0.0f || fadeSeconds <= 0.0f ? 1.0f : std::max(0.0f, 1.0f - fading / fadeSeconds));
}
