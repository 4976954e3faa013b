/*
 * Turns key strings into edits of a word, changes of layer or a request to close. pressKey edits
 * `currentWord` and copies it into the target field, while Update carries out the close that
 * "exit" asked for. The two share only the `alreadyA` flag, so closing waits for a later check.
 */
#include "frontend/Menu/VirtualKeyboard.h"

#include "platform/input/Input.h"

using namespace platform;

CARCOMBAT_COMPONENT(VirtualKeyboard);

namespace {

GameObject* ObjectOf(const Ref<Button>& button) {
    Button* b = button.Get();
    return b != nullptr ? &b->gameObject() : nullptr;
}

}  // namespace

GameObject* VirtualKeyboard::Layer(const char* name) const {
    Transform* layer = transform().Find(name);
    return layer != nullptr ? &layer->gameObject() : nullptr;
}

void VirtualKeyboard::ShowLayer(const char* name) const {
    // Compared as strings, since comparing the pointers would compare addresses. A name that
    // matches no layer hides all three.
    for (const char* layer : {kLetters, kCapitals, kSymbols}) Show(Layer(layer), std::string(layer) == name);
}

void VirtualKeyboard::pressKey(std::string k) {
    InputField* field = current.Get();
    if (field != nullptr) field->readOnly = true;
    if (k == "cancel") {
        if (!currentWord.empty()) {
            // One character, not one byte: the keys may type letters beyond ASCII.
            const std::vector<std::string> characters = SplitCharacters(currentWord);
            // Cuts as many bytes as the last character takes: if that is two, a five-byte word
            // shrinks to three. An empty word never gets here, so back() has an element.
            currentWord.resize(currentWord.size() - characters.back().size());
        }
    } else if (k == "maiusc") {
        GameObject* letters = Layer(kLetters);
        if (letters != nullptr && letters->activeSelf()) {
            Show(Layer(kCapitals), true);
            Show(letters, false);
            Focus(ObjectOf(Q));
        } else {
            Show(Layer(kCapitals), false);
            Show(letters, true);
            Focus(ObjectOf(q));
        }
    } else if (k == "sym") {
        ShowLayer(kSymbols);
        Focus(ObjectOf(circumflex));
    } else if (k == "letters") {
        ShowLayer(kLetters);
        Focus(ObjectOf(q));
    } else if (k == "exit") {
        alreadyA = true;
    } else if (k == "left" || k == "right") {
        // A caret at 4 is asked to go to 3 or 5; `currentWord` is not touched.
        if (field != nullptr) field->SetCaretPosition(field->caretPosition() + (k == "left" ? -1 : 1));
    } else {
        currentWord += k;
    }
    if (field != nullptr) field->SetText(currentWord);
}

void VirtualKeyboard::Update() {
    if (!alreadyA || Input::GetKey(kPadA)) return;
    // Left set, the flag would close the keyboard again at the first Update after it is reopened
    // with A up.
    alreadyA = false;
    if (InputField* field = current.Get()) Focus(&field->gameObject());
    ShowLayer(kLetters);
    gameObject().SetActive(false);
}
