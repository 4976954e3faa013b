/*
 * Polls input each frame and turns it into clicks on, or moves between, the pause panel's buttons.
 * The selection is a plain index, which ButtonOf maps to a button object for Highlight and Click.
 * Both skip a missing object or component.
 */
#include "match/PauseScript/PauseControl.h"

#include "cars/Driving/TevosCarController.h"
#include "common/Names.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

using namespace platform;

CARCOMBAT_COMPONENT(PauseControl);

namespace {
constexpr int kSelections = 3;
}  // namespace

void PauseControl::Start() {
    player = GameObject::FindWithTag(names::kPlayer);
    const auto* controller = player ? player->GetComponent<TevosCarController>() : nullptr;
    // Without a tagged player or its controller the scheme is 0, so Update returns at once.
    comand = controller != nullptr ? controller->Control : 0;
    Highlight(resume);
}

void PauseControl::OnEnable() {
    selected = 0;
    Highlight(resume);
}

const Ref<GameObject>& PauseControl::ButtonOf(int selection) const {
    return selection == 1 ? exit : selection == 2 ? save : resume;
}

void PauseControl::Highlight(const Ref<GameObject>& button) {
    auto* selectable = button ? button->GetComponent<Selectable>() : nullptr;
    if (selectable == nullptr) return;
    selectable->Select();
    selectable->OnSelect(nullptr);
}

void PauseControl::Click(const Ref<GameObject>& button) {
    if (auto* b = button ? button->GetComponent<Button>() : nullptr) b->onClick.Invoke();
}

void PauseControl::Update() {
    if (comand != kGamePad) return;
    if (Input::GetKey(names::kPadA) || Input::GetKey(KeyCode::kReturn)) {
        Click(ButtonOf(selected));
    } else {
        // Read only while no confirm key is held, so alreadyPressed keeps its value through a
        // confirm.
        const float stick = Input::GetAxisRaw(names::kVertical);
        if ((stick == -1.0f || stick == 1.0f) && !alreadyPressed) {
            alreadyPressed = true;
            // Down: resume, exit, save; up the other way round.
            selected = (selected + (stick == -1.0f ? 1 : kSelections - 1)) % kSelections;
            // Up from resume gives (0 + 2) % 3 = 2, save; adding 2 instead of subtracting 1 avoids
            // a negative remainder.
            Highlight(ButtonOf(selected));
        } else if (stick == 0.0f) {
            alreadyPressed = false;
        }
    }
    if (Input::GetKey(names::kPadB)) Click(resume);
}
