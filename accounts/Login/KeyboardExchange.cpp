#include "accounts/Login/KeyboardExchange.h"

#include "frontend/Menu/MenuScreen.h"
#include "frontend/Menu/VirtualKeyboard.h"
#include "platform/input/Input.h"

using namespace platform;

namespace accounts {

void KeyboardExchange::Collect(GameObject& screen, const Rules& rules) {
    rules_ = rules;
    fields_.clear();
    highlights_.clear();
    for (InputField* field : screen.GetComponentsInChildren<InputField>(false)) {
        fields_.emplace_back(field);
        GameObject* highlight = nullptr;
        for (const std::string& place : rules_.highlightPlaces) {
            highlight = MenuScreen::FindScreen(place + "/" + field->gameObject().name() + kHighlightSuffix);
            if (highlight != nullptr) break;
        }
        highlights_.emplace_back(highlight);
    }
}

bool KeyboardExchange::Shown(const VirtualKeyboard* keyboard) {
    return keyboard != nullptr && keyboard->gameObject().activeSelf();
}

void KeyboardExchange::Close(VirtualKeyboard& keyboard) {
    if (InputField* field = keyboard.current.Get()) {
        MenuScreen::Focus(&field->gameObject());
        field->readOnly = true;
    }
    MenuScreen::Show(keyboard.Layer(VirtualKeyboard::kSymbols), false);
    MenuScreen::Show(keyboard.Layer(VirtualKeyboard::kLetters), true);
    keyboard.gameObject().SetActive(false);
}

void KeyboardExchange::Open(VirtualKeyboard& keyboard, InputField& field) {
    field.MoveTextEnd(false);
    keyboard.current = &field;
    keyboard.currentWord = field.text();
    keyboard.gameObject().SetActive(true);
    Button* q = keyboard.q.Get();
    MenuScreen::Focus(q != nullptr ? &q->gameObject() : nullptr);
}

void KeyboardExchange::Update(VirtualKeyboard* keyboard, bool& alreadyBack, bool highlight,
                              const std::function<void()>& back) {
    if (!MenuScreen::BackHeld()) {
        alreadyBack = false;
    } else if (Shown(keyboard)) {
        Close(*keyboard);
        alreadyBack = true;
    } else if (!alreadyBack) {
        back();
    } else if (rules_.closeAgainWhileLatched && keyboard != nullptr) {
        Close(*keyboard);
    }

    if (highlight) {
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            InputField* field = fields_[i].Get();
            GameObject* object = highlights_[i].Get();
            if (field == nullptr || object == nullptr) continue;
            const bool edited = field->isFocused();
            if (edited) field->readOnly = true;
            MenuScreen::Show(object, edited);
        }
    }

    if (keyboard == nullptr || !Input::GetKey(MenuScreen::kPadA)) return;
    for (const Ref<InputField>& ref : fields_) {
        InputField* field = ref.Get();
        if (field != nullptr && field->isFocused()) Open(*keyboard, *field);
    }
}

}  // namespace accounts
