#pragma once
// A one-line text field.
//
// Design decisions:
// - The field keeps its text; the label in textComponent shows it (masked with asteriskChar for
//   passwords) and the placeholder graphic is shown only while the text is empty.
// - Positions count characters (UTF-8 code points), not bytes: the caret runs from 0 (before
//   the first character) to length(). characterLimit 0 means no limit; the limit and the content
//   type's character rule apply to typing and to SetText alike.
// - The field is being edited (isFocused) from ActivateInputField until DeactivateInputField.
//   Taking the focus (selection, a click, a submit) activates it and losing the focus
//   deactivates it, invoking onEndEdit. While it is edited and not read-only it takes the typed
//   text, Backspace, Delete, the arrow keys, Home and End, and Return ends the edit; the event
//   system sends it no navigation or submit meanwhile (the letters typed would move the focus).
//   A read-only field being edited takes no keys: the on-screen keyboard writes its text and the
//   pad keeps navigating.
// - The content type sets the input type and the character rule (Password masks, Pin masks and
//   takes digits, IntegerNumber digits and a leading minus, ...); Custom leaves both as stored.
// - The text of a masked field is a secret: state dumps write it masked.
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class UiInputSource;

enum class ContentType {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
    Custom = 9
};
enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
enum class CharacterValidation {
    None = 0,
    Integer = 1,
    Decimal = 2,
    Alphanumeric = 3,
    Name = 4,
    EmailAddress = 5
};
const EnumTable<ContentType>& EnumNames(ContentType);
const EnumTable<InputType>& EnumNames(InputType);
const EnumTable<CharacterValidation>& EnumNames(CharacterValidation);

}  // namespace platform

CARCOMBAT_NAMED_ENUM(platform::ContentType);
CARCOMBAT_NAMED_ENUM(platform::InputType);
CARCOMBAT_NAMED_ENUM(platform::CharacterValidation);

namespace platform {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public ICancelHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    InputType inputType = InputType::Standard;
    CharacterValidation characterValidation = CharacterValidation::None;
    std::string asteriskChar = "*";
    bool readOnly = false;
    float caretBlinkRate = 0.85f;
    int caretWidth = 1;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    /// Sets the text (limited and checked as typing would be), invoking onValueChanged on a change.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    /// Characters in the text.
    int length() const;
    /// What the label shows: the text, or one asteriskChar per character for passwords.
    std::string displayText() const;

    int caretPosition() const { return caretPosition_; }
    /// Clamped to 0..length().
    void SetCaretPosition(int position);
    void MoveTextEnd(bool shift);
    void MoveTextStart(bool shift);

    ContentType contentType() const { return contentType_; }
    /// The text is shown masked: by its input type, or by a masking content type not yet applied
    /// (a field that has never been switched on keeps the input type it was stored with).
    bool masked() const {
        return inputType == InputType::Password || contentType_ == ContentType::Password ||
               contentType_ == ContentType::Pin;
    }
    void SetContentType(ContentType type);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    /// Takes this frame's keys while the field is edited; true when it used them, so the event
    /// system sends no navigation or submit this frame.
    bool ProcessInput(const UiInputSource& input);
    /// The caret's rectangle inside the label's block (painter coordinates), when one is shown.
    bool CaretRect(Painter2D& painter, const PaintRect& labelRect, double time, Rect2D& out) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSelect(BaseEventData* eventData) override;
    void OnDeselect(BaseEventData* eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData* eventData) override;
    void OnCancel(BaseEventData* eventData) override;

    static void Reflect(Fields<InputField>& f) {
        ReflectSelectable(f);
        f.field("textComponent", &InputField::textComponent)
            .field("placeholder", &InputField::placeholder)
            .field("text", &InputField::text_)
            .secretWhile([](const InputField& i) { return i.masked(); })
            .field("characterLimit", &InputField::characterLimit)
            .field("contentType", &InputField::contentType_)
            .field("inputType", &InputField::inputType)
            .field("characterValidation", &InputField::characterValidation)
            .field("asteriskChar", &InputField::asteriskChar)
            .field("readOnly", &InputField::readOnly)
            .field("caretBlinkRate", &InputField::caretBlinkRate)
            .field("caretWidth", &InputField::caretWidth)
            .field("onValueChanged", &InputField::onValueChanged)
            .field("onEndEdit", &InputField::onEndEdit)
            .property("isFocused", [](const InputField& i) { return i.isFocused(); })
            .property("caretPosition", [](const InputField& i) { return i.caretPosition(); })
            .method("ActivateInputField", &InputField::ActivateInputField)
            .method("DeactivateInputField", &InputField::DeactivateInputField)
            .method("SetText", &InputField::SetText);
    }

private:
    /// The text kept by the limit and the character rule.
    std::string Filtered(const std::string& text) const;
    bool Accepts(const std::string& character, int position, const std::string& before) const;
    /// Inserts typed characters at the caret; true when the text changed.
    bool InsertAtCaret(const std::string& typed);
    void Changed(bool notify);
    void UpdateLabel();

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    int caretPosition_ = 0;
    bool focused_ = false;
    double focusTime_ = 0.0;
};

/// UTF-8 text as its characters; a stray byte counts as one character.
std::vector<std::string> SplitCharacters(const std::string& text);

}  // namespace platform
