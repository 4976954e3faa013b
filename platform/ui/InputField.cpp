/*
 * Holds and edits a text field whose caret and length count UTF-8 characters, not bytes. Text from
 * code goes through Filtered and typed text through InsertAtCaret; both ask Accepts about each
 * character. Changed then clamps the caret, refreshes the label and hint, and may tell the
 * listeners. Selection, click and submit start editing; deselect, cancel, disabling and the end
 * keys in ProcessInput stop it, which raises onEndEdit. ProcessInput and CaretRect do their work
 * only while the field is focused.
 */
#include "platform/ui/InputField.h"

#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiInput.h"

namespace platform {

CARCOMBAT_COMPONENT(InputField);

const EnumTable<ContentType>& EnumNames(ContentType) {
    static const EnumTable<ContentType> table{{"Standard", ContentType::Standard},
                                              {"Autocorrected", ContentType::Autocorrected},
                                              {"IntegerNumber", ContentType::IntegerNumber},
                                              {"DecimalNumber", ContentType::DecimalNumber},
                                              {"Alphanumeric", ContentType::Alphanumeric},
                                              {"Name", ContentType::Name},
                                              {"EmailAddress", ContentType::EmailAddress},
                                              {"Password", ContentType::Password},
                                              {"Pin", ContentType::Pin},
                                              {"Custom", ContentType::Custom}};
    return table;
}
const EnumTable<InputType>& EnumNames(InputType) {
    static const EnumTable<InputType> table{{"Standard", InputType::Standard},
                                            {"AutoCorrect", InputType::AutoCorrect},
                                            {"Password", InputType::Password}};
    return table;
}
const EnumTable<CharacterValidation>& EnumNames(CharacterValidation) {
    static const EnumTable<CharacterValidation> table{
        {"None", CharacterValidation::None},       {"Integer", CharacterValidation::Integer},
        {"Decimal", CharacterValidation::Decimal}, {"Alphanumeric", CharacterValidation::Alphanumeric},
        {"Name", CharacterValidation::Name},       {"EmailAddress", CharacterValidation::EmailAddress}};
    return table;
}

// Splits UTF-8 into characters by the lead byte: E2 82 AC comes out as one three-byte entry. No
// byte is dropped, so joining the entries gives the input back, broken sequences included.
std::vector<std::string> SplitCharacters(const std::string& text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = 1;
        if (lead >= 0xF0 && lead < 0xF8) {
            n = 4;
        } else if (lead >= 0xE0) {
            n = lead < 0xF0 ? 3 : 1;
        } else if (lead >= 0xC0) {
            n = 2;
        }
        // A sequence cut off by the end of the text falls apart into single bytes: E2 82 alone
        // gives two entries. The check also keeps the loop below inside the string.
        if (i + n > text.size()) n = 1;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                n = 1;  // a broken sequence: the lead byte stands alone
                break;
            }
        }
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

namespace {
std::string Join(const std::vector<std::string>& characters, std::size_t from = 0,
                 std::size_t to = std::string::npos) {
    std::string out;
    // The default npos means up to the last character; the clamp also allows an end past the list.
    to = std::min(to, characters.size());
    for (std::size_t i = from; i < to; ++i) out += characters[i];
    return out;
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

int InputField::length() const {
    return static_cast<int>(SplitCharacters(text_).size());
}

std::string InputField::displayText() const {
    if (inputType != InputType::Password) return text_;
    // The fallback guarantees an entry for front(). Only the first character of asteriskChar is
    // used, once per character of the text, so caret positions fit the masked text too.
    const std::vector<std::string> mask =
        SplitCharacters(asteriskChar.empty() ? std::string("*") : asteriskChar);
    std::string out;
    const int n = length();
    for (int i = 0; i < n; ++i) out += mask.front();
    return out;
}

// position is where the character would go, and before is the text it joins: the part kept so far
// in Filtered, the whole text in InsertAtCaret.
bool InputField::Accepts(const std::string& character, int position, const std::string& before) const {
    if (character.empty()) return false;
    const auto first = static_cast<unsigned char>(character[0]);
    if (character.size() == 1 && (first < 0x20 || first == 0x7F)) return false;  // control characters
    const bool ascii = character.size() == 1;
    const char c = character[0];
    switch (characterValidation) {
        case CharacterValidation::None:
            return true;
        case CharacterValidation::Integer:
            return ascii &&
                   (IsAsciiDigit(c) || (c == '-' && position == 0 && before.find('-') == std::string::npos));
        case CharacterValidation::Decimal:
            return ascii &&
                   (IsAsciiDigit(c) || (c == '-' && position == 0 && before.find('-') == std::string::npos) ||
                    (c == '.' && before.find('.') == std::string::npos));
        case CharacterValidation::Alphanumeric:
            return ascii && (IsAsciiDigit(c) || IsAsciiLetter(c));
        case CharacterValidation::Name:
            return !ascii || IsAsciiLetter(c) || c == ' ' || c == '\'' || c == '-';
        case CharacterValidation::EmailAddress:
            // strchr also matches the terminating zero, but a zero byte was already refused as a
            // control character.
            return ascii && (IsAsciiDigit(c) || IsAsciiLetter(c) ||
                             std::strchr("!#$%&'*+-/=?^_`{|}~.@", c) != nullptr);
    }
    return true;
}

std::string InputField::Filtered(const std::string& text) const {
    std::string kept;
    int count = 0;
    // Refused characters take no position and do not count towards the limit. With Integer,
    // "x-5-2" loses the x, keeps the minus at position 0, refuses the second one and gives "-52".
    // A limit of 0 or less means no limit.
    for (const std::string& ch : SplitCharacters(text)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        if (!Accepts(ch, count, kept)) continue;
        kept += ch;
        ++count;
    }
    return kept;
}

void InputField::SetText(const std::string& text) {
    const std::string kept = Filtered(text);
    // Text that filters to what is already there raises no event, so a listener that sets the same
    // text again does not loop.
    if (kept == text_) return;
    text_ = kept;
    Changed(true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = Filtered(text);
    Changed(false);
}

void InputField::Changed(bool notify) {
    // The caret is clamped because the new text may be shorter. The label is refreshed before the
    // listeners run, so they see it up to date.
    caretPosition_ = std::min(caretPosition_, length());
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) label->text = displayText();
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

void InputField::SetCaretPosition(int position) {
    caretPosition_ = math::Clamp(position, 0, length());
}
void InputField::MoveTextEnd(bool) {
    caretPosition_ = length();
}
void InputField::MoveTextStart(bool) {
    caretPosition_ = 0;
}

// Sets the input type and validation that go with the content type; Custom leaves both as they
// are, so they can be set separately. Text already held is not filtered here, but the label is
// refreshed since masking may change.
void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    switch (type) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
            inputType = type == ContentType::Standard ? InputType::Standard : InputType::AutoCorrect;
            characterValidation = CharacterValidation::None;
            break;
        case ContentType::IntegerNumber:
            inputType = InputType::Standard;
            characterValidation = CharacterValidation::Integer;
            break;
        case ContentType::DecimalNumber:
            inputType = InputType::Standard;
            characterValidation = CharacterValidation::Decimal;
            break;
        case ContentType::Alphanumeric:
            inputType = InputType::Standard;
            characterValidation = CharacterValidation::Alphanumeric;
            break;
        case ContentType::Name:
            inputType = InputType::Standard;
            characterValidation = CharacterValidation::Name;
            break;
        case ContentType::EmailAddress:
            inputType = InputType::Standard;
            characterValidation = CharacterValidation::EmailAddress;
            break;
        case ContentType::Password:
            inputType = InputType::Password;
            characterValidation = CharacterValidation::None;
            break;
        case ContentType::Pin:
            inputType = InputType::Password;
            characterValidation = CharacterValidation::Integer;
            break;
        case ContentType::Custom:
            break;
    }
    UpdateLabel();
}

void InputField::ActivateInputField() {
    // While editing, a further click or submit neither moves the caret nor restarts the blink.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    caretPosition_ = length();
    if (World* world = gameObject().world()) focusTime_ = world->unscaledTime();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends editing again does nothing and onEndEdit
    // is not raised twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

// Inserts at the caret, which must lie between 0 and the character count. Each accepted character
// moves the caret: "-5" typed at 0 into "12" tries the minus at 0 and the 5 at 1, giving "-512".
// Label and listeners are left to ProcessInput, which updates them once for the whole frame.
bool InputField::InsertAtCaret(const std::string& typed) {
    std::vector<std::string> characters = SplitCharacters(text_);
    bool changed = false;
    for (const std::string& ch : SplitCharacters(typed)) {
        if (characterLimit > 0 && static_cast<int>(characters.size()) >= characterLimit) break;
        if (!Accepts(ch, caretPosition_, Join(characters))) continue;
        characters.insert(characters.begin() + caretPosition_, ch);
        ++caretPosition_;
        changed = true;
    }
    if (changed) text_ = Join(characters);
    return changed;
}

bool InputField::ProcessInput(const UiInputSource& input) {
    if (!focused_ || readOnly) return false;
    // End keys win over anything typed in the same frame, which is dropped. Escape keeps the
    // edited text; nothing is restored.
    if (input.GetKeyDown(KeyCode::kReturn) || input.GetKeyDown(KeyCode::kKeypadEnter) ||
        input.GetKeyDown(KeyCode::kEscape)) {
        DeactivateInputField();
        return true;
    }
    bool changed = InsertAtCaret(input.TypedText());
    // Split after the insertion, so that the deletions below see the characters just typed.
    std::vector<std::string> characters = SplitCharacters(text_);
    if (input.GetKeyDown(KeyCode::kBackspace) && caretPosition_ > 0) {
        characters.erase(characters.begin() + (caretPosition_ - 1));
        --caretPosition_;
        changed = true;
    }
    if (input.GetKeyDown(KeyCode::kDelete) && caretPosition_ < static_cast<int>(characters.size())) {
        characters.erase(characters.begin() + caretPosition_);
        changed = true;
    }
    // Written back before Changed, which measures, shows and reports text_.
    if (changed) text_ = Join(characters);
    const int n = static_cast<int>(characters.size());
    if (input.GetKeyDown(KeyCode::kLeftArrow)) caretPosition_ = std::max(0, caretPosition_ - 1);
    if (input.GetKeyDown(KeyCode::kRightArrow)) caretPosition_ = std::min(n, caretPosition_ + 1);
    if (input.GetKeyDown(KeyCode::kHome)) caretPosition_ = 0;
    if (input.GetKeyDown(KeyCode::kEnd)) caretPosition_ = n;
    if (changed) Changed(true);
    return true;
}

bool InputField::CaretRect(Painter2D& painter, const PaintRect& labelRect, double time, Rect2D& out) const {
    const Text* label = textComponent.Get();
    if (!focused_ || readOnly || label == nullptr || !label->isActiveAndEnabled()) return false;
    if (caretBlinkRate > 0.0f) {
        // On for the first half of each blink period, counted from the moment editing began.
        const double period = 1.0 / caretBlinkRate;
        // At a blink rate of 2 the period is 0.5 seconds and the caret shows for the first 0.25.
        // time has to be on the world's unscaled clock, as focusTime_ is.
        if (std::fmod(time - focusTime_, period) > period * 0.5) return false;
    }
    TextAlign align = TextAlign::Left;
    const Rect2D block = label->TextBlock(labelRect, align);
    const float pixelSize = static_cast<float>(label->fontSize) * labelRect.pixelsPerUnit;
    const std::vector<std::string> shown = SplitCharacters(displayText());
    const float full = painter.MeasureText(Join(shown), pixelSize);
    const float before =
        painter.MeasureText(Join(shown, 0, static_cast<std::size_t>(caretPosition_)), pixelSize);
    // before is the width of the text left of the caret, full that of the whole text. In a block
    // at x 10, 100 wide, with full 40 and before 15, the caret lands at 25 for left, 55 for centre
    // and 85 for right alignment.
    float x = block.x + before;
    if (align == TextAlign::Center) x += (block.width - full) * 0.5f;
    if (align == TextAlign::Right) x += block.width - full;
    out = {x, block.y, static_cast<float>(std::max(1, caretWidth)) * labelRect.pixelsPerUnit, block.height};
    return true;
}

void InputField::Awake() {
    Selectable::Awake();
    // The content type sets the validation first, because the filter on the next line depends on
    // it. No listener is told of text dropped here.
    if (contentType_ != ContentType::Custom) SetContentType(contentType_);
    text_ = Filtered(text_);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Editing ends first, so onEndEdit is raised before the base class handles the disabling.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnSelect(BaseEventData* eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData* eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(PointerEventData&) {
    // A field can stay selected after an end key stopped the editing; a click then starts it
    // again.
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData*) {
    ActivateInputField();
}

void InputField::OnCancel(BaseEventData*) {
    DeactivateInputField();
}

}  // namespace platform
