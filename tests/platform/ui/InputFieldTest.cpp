/*
 * Drives a text field with simulated keys and typed text, and checks the stored text, the caret,
 * the label and the state dump. The fixture wires the field to its label and placeholder while the
 * object is off, then switches it on and adds an event system. Input takes effect when a frame
 * runs, so the typing and key helpers each run one. Selecting the field starts an edit, which the
 * typing tests do first.
 */
#include "UiTestSupport.h"

#include "platform/ui/InputField.h"

namespace platform::test {
namespace {

class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        GameObject& o = MakeRect("LoginUsername", {0, 0}, {300, 40});
        o.SetActive(false);
        o.AddComponent<Image>();
        field = &o.AddComponent<InputField>();
        label = &MakeRect("Text", {0, 0}, {300, 40}, &o).AddComponent<Text>();
        hint = &MakeRect("Placeholder", {0, 0}, {300, 40}, &o).AddComponent<Text>();
        field->textComponent = label;
        field->placeholder = hint;
        o.SetActive(true);
        MakeEventSystem();
    }
    void Type(const std::string& text) {
        input->Type(text);
        Frame();
    }
    // The key goes up after the frame that handled it, so pressing the same key again, as with
    // Return twice in a row, counts as a new press.
    void Key(int code) {
        input->PressKey(code);
        Frame();
        input->ReleaseKey(code);
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
};

TEST_F(InputFieldTest, TypingGoesInAtTheCaretWhichTheKeysAndCodeMove) {
    field->Select();
    ASSERT_TRUE(field->isFocused()) << "taking the focus starts the edit";
    Type("abc");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(field->caretPosition(), 3);
    // The caret steps back to 2, X goes in there and moves it to 3, and Backspace then removes the
    // character before the caret, the X again. Delete takes the character after the caret instead:
    // at position 0 that is the a.
    Key(KeyCode::kLeftArrow);
    Type("X");
    EXPECT_EQ(field->text(), "abXc");
    Key(KeyCode::kBackspace);
    EXPECT_EQ(field->text(), "abc");
    Key(KeyCode::kHome);
    Key(KeyCode::kDelete);
    EXPECT_EQ(field->text(), "bc");
    EXPECT_EQ(field->caretPosition(), 0);
    // Positions are clamped to 0..length: with two characters, 99 becomes 2 and -4 becomes 0.
    field->SetCaretPosition(99);
    EXPECT_EQ(field->caretPosition(), 2);
    field->SetCaretPosition(-4);
    EXPECT_EQ(field->caretPosition(), 0);
    field->MoveTextEnd(false);
    EXPECT_EQ(field->caretPosition(), 2);
    EXPECT_EQ(label->text, "bc");
    EXPECT_FALSE(hint->enabled()) << "the placeholder shows only while the text is empty";

    // The last letter takes two bytes in UTF-8, so counting bytes would give 7, and a Backspace by
    // bytes would leave half a character behind.
    field->SetText("perché");  // characters, not bytes
    EXPECT_EQ(field->length(), 6);
    field->MoveTextEnd(false);
    Key(KeyCode::kBackspace);
    EXPECT_EQ(field->text(), "perch");
}

TEST_F(InputFieldTest, CharacterLimitAndContentTypeApplyToTypingAndToSetText) {
    field->characterLimit = 4;
    field->Select();
    Type("abcdef");
    EXPECT_EQ(field->text(), "abcd");
    field->SetText("123456");
    EXPECT_EQ(field->text(), "1234");

    struct Case {
        ContentType type;
        const char* typed;
        const char* kept;
    };
    // Zero lifts the limit: the e-mail case keeps seven characters. In the number cases a minus
    // counts only at the front and a second decimal point is dropped, while valid characters after
    // a rejected one still go in.
    field->characterLimit = 0;
    for (const Case& c :
         {Case{ContentType::IntegerNumber, "-12-a3", "-123"},
          Case{ContentType::DecimalNumber, "1.5.2", "1.52"}, Case{ContentType::Pin, "4a2", "42"},
          Case{ContentType::Alphanumeric, "ab_c 9", "abc9"},
          Case{ContentType::EmailAddress, "me @x.it", "me@x.it"}}) {
        field->SetContentType(c.type);
        field->SetText("");
        Type(c.typed);
        EXPECT_EQ(field->text(), c.kept) << EnumName(c.type);
    }
}

TEST_F(InputFieldTest, PasswordsAreMaskedInTheLabelOnly) {
    field->SetContentType(ContentType::Password);
    field->Select();
    Type("s3crèt");
    EXPECT_EQ(field->text(), "s3crèt");
    // The mask goes by characters, so the accented letter gives one asterisk and the label shows
    // six.
    EXPECT_EQ(label->text, "******");
    field->asteriskChar = "•";
    field->SetText("ab");
    EXPECT_EQ(label->text, "••");
}

TEST_F(InputFieldTest, StateDumpMasksTheTextOfMaskedFieldsOnly) {
    // Finds the field by the end of its path. The marker returned when nothing matches makes a
    // dump without the field fail the comparison.
    auto dumpedText = [&]() -> std::string {
        const Value dump = world.DumpState();
        for (const Value& object : dump.AsArray()) {
            const std::string& path = object.Find("path")->AsString();
            if (!path.ends_with("/LoginUsername")) continue;
            for (const Value& c : object.Find("components")->AsArray()) {
                if (c.Find("type")->AsString() == "InputField")
                    return c.Find("fields")->Find("text")->AsString();
            }
        }
        return "<none>";
    };
    field->SetText("racer1");
    EXPECT_EQ(dumpedText(), "racer1");
    field->SetContentType(ContentType::Password);
    field->SetText("s3cr3t-pass");
    EXPECT_EQ(dumpedText(), kSecretMask);
    EXPECT_EQ(field->text(), "s3cr3t-pass");
}

TEST_F(InputFieldTest, AMaskedFieldThatWasNeverSwitchedOnIsDumpedMasked) {
    // A password field on a panel that is still off: stored masked, its input type not yet applied.
    GameObject& panel = MakeRect("ChangePassword", {0, 0}, {300, 200});
    panel.SetActive(false);
    InputField& hidden = MakeRect("OldPass", {0, 0}, {300, 40}, &panel).AddComponent<InputField>();
    struct NoReferences final : LoadContext {
        void ResolveObject(const Value&, std::function<void(GameObject*)>) override {}
    } context;
    LoadFields(&hidden, hidden.typeInfo().fields,
               Value::MakeObject({{"contentType", Value("Password")}, {"text", Value("old-s3cret")}}),
               context, "InputField");
    // Loading has set contentType, but nothing has derived inputType from it yet. This check keeps
    // the case meaningful: a dump that went by inputType alone would show the stored text in
    // plain.
    ASSERT_EQ(hidden.inputType, InputType::Standard);
    std::string dumped = "<none>";
    const Value dump = world.DumpState();
    for (const Value& object : dump.AsArray()) {
        if (!object.Find("path")->AsString().ends_with("/OldPass")) continue;
        for (const Value& c : object.Find("components")->AsArray()) {
            const Value* fields = c.Find("fields");
            const Value* text = fields != nullptr ? fields->Find("text") : nullptr;
            if (c.Find("type")->AsString() == "InputField" && text != nullptr) dumped = text->AsString();
        }
    }
    EXPECT_EQ(dumped, kSecretMask);
}

TEST_F(InputFieldTest, ReturnEndsTheEditAndReadOnlyFieldsTakeNoKeysButStillNavigate) {
    std::string ended;
    field->onEndEdit.AddListener([&](std::string text) { ended = text; });
    field->Select();
    Type("ok");
    Key(KeyCode::kReturn);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "ok");
    EXPECT_EQ(ui().selected(), &field->gameObject()) << "ending the edit keeps the focus";
    Key(KeyCode::kReturn);  // a submit on the focused field edits it again
    EXPECT_TRUE(field->isFocused());

    Button& below = MakeButton("LoginButton", {0, -100});
    input->SetAxis("Vertical", -1.0f);
    Frame();
    EXPECT_EQ(ui().selected(), &field->gameObject()) << "keys typed into a field do not navigate";
    // Back to 0, so that the next frame sees no push and the later -1 is a fresh one.
    input->SetAxis("Vertical", 0.0f);

    field->readOnly = true;
    // Read-only drops the typed text but leaves the edit open. Unlike before, the push that
    // follows is allowed to navigate.
    Type("zz");
    EXPECT_EQ(field->text(), "ok");
    EXPECT_TRUE(field->isFocused());
    input->SetAxis("Vertical", -1.0f);
    Frame();
    EXPECT_EQ(ui().selected(), &below.gameObject());
    EXPECT_FALSE(field->isFocused()) << "losing the focus ends the edit";
}

TEST_F(InputFieldTest, CaretIsDrawnAfterTheTextWhileEditing) {
    RecordingPainter painter;
    Painter2D::Install(&painter);
    label->fontSize = 20;
    // Without blinking, the caret cannot be in a hidden phase during the one frame that is
    // examined.
    field->caretBlinkRate = 0.0f;
    field->Select();
    Type("abcd");
    Key(KeyCode::kLeftArrow);
    painter.calls.clear();
    Frame();
    ASSERT_FALSE(painter.calls.empty());
    // The caret is drawn after everything else, so it is the last call. The left arrow moved it
    // from 4 to 3, and the label's left edge is 640 - 150 = 490.
    const auto& caret = painter.calls.back();
    EXPECT_EQ(caret.kind, "rect");
    // The label starts at canvas x 490; three characters of 10 pixels each come before the caret.
    EXPECT_FLOAT_EQ(caret.rect.x, 490.0f + 30.0f);
    EXPECT_FLOAT_EQ(caret.rect.height, 20.0f);
}

}  // namespace
}  // namespace platform::test
