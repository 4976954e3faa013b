// The on-screen keyboard and the fade widget on a small canvas: the keyboard's three layers with
// a few keys each, one text field, and an image with the fade widget. Keys are pressed through
// the UI with pad A, as a player would, or by their handler where only the sequence matters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Menu/FadeAlphaGraphicUI.h"
#include "frontend/Menu/VirtualKeyboard.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace platform;

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetHeadless(true);
        // A fixed size, because Click gives its positions in pixels.
        Application::SetScreenSize(1280, 720);
        input = &world.GetOrAddSystem<InputSystem>();
        world.GetOrAddSystem<UiSystem>();
        canvas = &Rect("Canvas", nullptr);
        canvas->AddComponent<Canvas>();
        GameObject& events = GameObject::Create("EventSystem", &canvas->transform());
        events.AddComponent<EventSystem>();
        events.AddComponent<StandaloneInputModule>();

        field = &MakeField("TestField");
        GameObject& kb = Rect("VirtualKeyboard", canvas);
        // The keyboard stays closed while its layers and keys are put together; Open shows it
        // later.
        kb.SetActive(false);
        keyboard = &kb.AddComponent<VirtualKeyboard>();
        // Layer hangs its object below the keyboard and AddKey stores the keyboard pointer, so
        // keyboard must be set by now.
        GameObject& letters = Layer("layer1", {"q", "a", "b", "c"});
        GameObject& capitals = Layer("layer1 MAIUSC", {"Q", "A"});
        GameObject& symbols = Layer("layer2", {"^", "1"});
        // Just the small letters are shown at the start; the other two layers wait until a command
        // key asks for them.
        capitals.SetActive(false);
        symbols.SetActive(false);
        // The key that takes the focus when its layer appears: q for letters, Q for capitals, ^
        // for symbols.
        keyboard->q = Key(letters, "q");
        keyboard->Q = Key(capitals, "Q");
        keyboard->circumflex = Key(symbols, "^");

        GameObject& picture = Rect("FadeImage", canvas);
        image = &picture.AddComponent<Image>();
        fade = &picture.AddComponent<FadeAlphaGraphicUI>();
        fade->m_Image = image;
        Frame();
    }
    void TearDown() override { world.Clear(); }

    GameObject& Rect(const std::string& name, GameObject* parent) {
        // A null parent makes a root object, used for the canvas only.
        GameObject& o = GameObject::Create(name, parent != nullptr ? &parent->transform() : nullptr);
        o.AddComponent<RectTransform>();
        return o;
    }
    InputField& MakeField(const std::string& name) {
        GameObject& o = Rect(name, canvas);
        o.AddComponent<Image>();
        InputField& f = o.AddComponent<InputField>();
        f.textComponent = &Rect("Text", &o).AddComponent<Text>();
        return f;
    }
    /// A layer below the keyboard with its keys and every command key.
    GameObject& Layer(const std::string& name, const std::vector<std::string>& keys) {
        GameObject& layer = Rect(name, &keyboard->gameObject());
        for (const std::string& k : keys) AddKey(layer, k);
        // Each layer has its own set of command keys, so "exit" and the layer keys can be pressed
        // whichever layer is shown.
        for (const char* k : {"cancel", "maiusc", "sym", "letters", "exit", "left", "right"})
            AddKey(layer, k);
        return layer;
    }
    void AddKey(GameObject& layer, const std::string& k) {
        GameObject& key = Rect(k, &layer);
        key.AddComponent<Image>();
        Button& button = key.AddComponent<Button>();
        VirtualKeyboard* kb = keyboard;
        // Both captures are copies. The command names reach AddKey as temporary strings, so a
        // captured reference would dangle by the time the key is pressed.
        button.onClick.AddListener([kb, k] { kb->pressKey(k); });
    }
    Button* Key(GameObject& layer, const std::string& k) {
        // The key must exist on that layer, as the result of Find is used unchecked.
        return layer.transform().Find(k)->gameObject().GetComponent<Button>();
    }
    /// Opens the keyboard the way a form does.
    void Open() {
        keyboard->current = field;
        // Typing goes on from what the field holds, so a reopened keyboard keeps the earlier text.
        keyboard->currentWord = field->text();
        // Field, word and focus are set before the keyboard is switched on, so its first frame
        // already finds them.
        MenuScreen::Focus(&keyboard->q->gameObject());
        keyboard->gameObject().SetActive(true);
        Frame();
    }
    // One frame is 0.02 s, so 50 frames make one second.
    void Frame() { world.Step(0.02f); }
    void PadA(bool held) {
        input->SetControl("pad1:a", held ? 1.0f : 0.0f);
        Frame();
    }
    /// Presses the key of the shown layer with pad A, then lets go.
    void PressWithA(const std::string& k) {
        // The focus goes straight to the key on the shown layer. The press and the release then
        // take a frame each, so the UI sees both edges.
        MenuScreen::Focus(&Key(ShownLayer(), k)->gameObject());
        PadA(true);
        PadA(false);
    }
    GameObject& ShownLayer() {
        for (const char* name : {"layer1", "layer1 MAIUSC", "layer2"}) {
            GameObject* layer = keyboard->Layer(name);
            if (layer->activeSelf()) return *layer;
        }
        // There is no object to return a reference to, so the exception ends the test with a clear
        // reason.
        throw std::logic_error("no layer shown");
    }
    // Lists all shown layers, so that comparing it with a single name also proves the other two
    // are hidden.
    std::vector<std::string> ShownLayers() {
        std::vector<std::string> shown;
        for (const char* name : {"layer1", "layer1 MAIUSC", "layer2"}) {
            if (keyboard->Layer(name)->activeSelf()) shown.push_back(name);
        }
        return shown;
    }
    std::string Focused() const {
        GameObject* selected = EventSystem::current()->currentSelectedGameObject();
        return selected != nullptr ? selected->name() : std::string();
    }
    void Click(float x, float y) {
        input->SetControl("mouse:x", x);
        input->SetControl("mouse:y", y);
        // The pointer arrives a frame before the button goes down, and down and up each get their
        // own frame, as in a real click.
        Frame();
        input->SetControl("mouse:left", 1.0f);
        Frame();
        input->SetControl("mouse:left", 0.0f);
        Frame();
    }

    World world;
    InputSystem* input = nullptr;
    GameObject* canvas = nullptr;
    InputField* field = nullptr;
    VirtualKeyboard* keyboard = nullptr;
    Image* image = nullptr;
    FadeAlphaGraphicUI* fade = nullptr;
};

TEST_F(KeyboardTest, KeySequencesSetTheWordTheFieldTheLayerAndTheFocus) {
    struct Case {
        std::vector<std::string> keys;
        std::string word;
        std::string layer;
        std::string focused;  // empty: not checked
    };
    // In the first row "left" moves the caret between a and b, yet c goes to the end of the word:
    // "abc", not "acb". Cancel removes the last letter and does nothing to an empty word.
    const Case cases[] = {
        {{"a", "b", "left", "c"}, "abc", "layer1", ""}, {{"cancel"}, "", "layer1", ""},
        {{"a", "b", "cancel"}, "a", "layer1", ""},      {{"maiusc"}, "", "layer1 MAIUSC", "Q"},
        {{"maiusc", "maiusc"}, "", "layer1", "q"},      {{"sym"}, "", "layer2", "^"},
        {{"sym", "1", "letters"}, "1", "layer1", "q"},  {{"maiusc", "sym", "letters"}, "", "layer1", "q"},
    };
    for (const Case& c : cases) {
        // The cases share one keyboard, so the field and the layer are reset first; Open then
        // copies the empty text into the word.
        field->SetText("");
        keyboard->ShowLayer(VirtualKeyboard::kLetters);
        Open();
        // The handler is called directly, because here only the order of the keys matters.
        for (const std::string& k : c.keys) keyboard->pressKey(k);
        Frame();
        std::string sequence;
        for (const std::string& k : c.keys) sequence += k + " ";
        EXPECT_EQ(keyboard->currentWord, c.word) << sequence;
        EXPECT_EQ(field->text(), c.word) << sequence;
        EXPECT_EQ(ShownLayers(), std::vector<std::string>{c.layer}) << sequence;
        if (!c.focused.empty()) {
            EXPECT_EQ(Focused(), c.focused) << sequence;
        }
        EXPECT_TRUE(field->readOnly) << sequence;
    }
}

TEST_F(KeyboardTest, MaiuscOnTheSymbolLayerLeavesItShown) {
    Open();
    keyboard->pressKey("sym");
    keyboard->pressKey("maiusc");
    EXPECT_TRUE(keyboard->Layer("layer2")->activeSelf());
    EXPECT_TRUE(keyboard->Layer("layer1")->activeSelf());
}

TEST_F(KeyboardTest, CaretKeysMoveOnlyTheCaretAndTheFieldKeepsItsOwnRules) {
    field->characterLimit = 3;
    Open();
    // After a and b the caret is at 2, and two steps left bring it to 0.
    for (const char* k : {"a", "b", "left", "left"}) keyboard->pressKey(k);
    EXPECT_EQ(field->caretPosition(), 0);
    keyboard->pressKey("right");
    EXPECT_EQ(field->caretPosition(), 1);
    keyboard->pressKey("c");
    keyboard->pressKey("c");
    // The word grows without regard to the limit of 3 or the caret at 1, while the field is given
    // the whole word and cuts it to "abc".
    EXPECT_EQ(keyboard->currentWord, "abcc");
    EXPECT_EQ(field->text(), "abc") << "the field's limit decides what it keeps";
}

TEST_F(KeyboardTest, WithoutAFieldTheKeysStillChangeTheWordAndLayers) {
    // Shown without Open, so no field is attached; a key must not depend on one.
    keyboard->gameObject().SetActive(true);
    Frame();
    keyboard->pressKey("a");
    keyboard->pressKey("sym");
    EXPECT_EQ(keyboard->currentWord, "a");
    EXPECT_EQ(ShownLayers(), std::vector<std::string>{"layer2"});
}

TEST_F(KeyboardTest, ExitClosesInTheFrameAIsReleased) {
    Open();
    PressWithA("a");
    MenuScreen::Focus(&Key(ShownLayer(), "exit")->gameObject());
    // Pressing exit only notes that A is down. If the keyboard closed at once, the A still held
    // could act on the field that gets the focus next.
    PadA(true);
    EXPECT_TRUE(keyboard->alreadyA);
    for (int frame = 0; frame < 10; ++frame) {
        PadA(true);
        ASSERT_TRUE(keyboard->gameObject().activeSelf()) << "still open while A is held, frame " << frame;
    }
    PadA(false);
    EXPECT_FALSE(keyboard->gameObject().activeSelf());
    EXPECT_FALSE(keyboard->alreadyA);
    EXPECT_EQ(Focused(), "TestField");
    EXPECT_TRUE(field->readOnly) << "a field the keyboard typed into stays read-only";
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(ShownLayers(), std::vector<std::string>{"layer1"});
    // An extra frame, in case the release of A reaches the newly focused field late.
    Frame();
    EXPECT_EQ(field->text(), "a") << "the release pressed nothing more";
}

TEST_F(KeyboardTest, ClosedFromCapitalsItReopensOnTheLetterLayer) {
    Open();
    PressWithA("maiusc");
    ASSERT_EQ(ShownLayers(), std::vector<std::string>{"layer1 MAIUSC"});
    PressWithA("Q");
    // Works from the capitals because that layer has its own exit key.
    PressWithA("exit");
    ASSERT_FALSE(keyboard->gameObject().activeSelf());
    Open();
    EXPECT_EQ(ShownLayers(), std::vector<std::string>{"layer1"});
    // The letter typed before closing comes back from the field, through Open.
    EXPECT_EQ(keyboard->currentWord, "Q");
}

TEST_F(KeyboardTest, TheToggleFlipsTheFadeWhichEasesAndHoldsWhenPaused) {
    GuiToggle* toggle = fade->toggle();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->label, "Fade In/Out");
    // 150 frames are 3 s, enough for the image to be well below its full alpha.
    for (int frame = 0; frame < 150; ++frame) Frame();
    const float faded = image->drawColor().a;
    EXPECT_LT(faded, 0.3f) << "without the toggle the image fades out";

    // Inside the toggle's rectangle; the click at x 300 further down lies outside it.
    Click(50, 15);
    EXPECT_TRUE(fade->m_Fading);
    for (int frame = 0; frame < 100; ++frame) Frame();  // 2 s
    const float risen = image->drawColor().a;
    EXPECT_GT(risen, faded + 0.3f);
    EXPECT_LT(risen, 1.0f) << "a fade restarted every frame eases: it is not there after 2 s";

    Click(50, 15);
    EXPECT_FALSE(fade->m_Fading);
    // Half a second only, so the fade is still moving when time stops; at its end, holding still
    // would prove nothing.
    for (int frame = 0; frame < 25; ++frame) Frame();
    const float falling = image->drawColor().a;
    EXPECT_LT(falling, risen);
    // Frames go on running but game time does not, so the alpha must stay exactly as it was.
    world.SetTimeScale(0.0f);
    for (int frame = 0; frame < 25; ++frame) Frame();
    EXPECT_FLOAT_EQ(image->drawColor().a, falling) << "a paused game holds the fade";

    // Time runs again before the last click, so a toggle that stays put is due to the position and
    // not to the pause.
    world.SetTimeScale(1.0f);
    Click(300, 15);
    EXPECT_FALSE(fade->m_Fading) << "a click outside the rectangle does not flip it";
}

TEST_F(KeyboardTest, CurrentWordIsMaskedInDumpsWhileTheFieldIsMasked) {
    // The keyboard holds a second copy of the text, so masking the field alone would leave a
    // password readable in the dump.
    field->SetContentType(ContentType::Password);
    Open();
    for (const char* k : {"q", "a"}) keyboard->pressKey(k);
    const std::string dumped = [&] {
        const Value dump = world.DumpState();
        // The dump is a list of objects, each with its path and components. The search takes the
        // keyboard by path and then its component by type.
        for (const Value& object : dump.AsArray()) {
            if (object.Find("path")->AsString() != "/Canvas/VirtualKeyboard") continue;
            for (const Value& c : object.Find("components")->AsArray()) {
                if (c.Find("type")->AsString() == "VirtualKeyboard")
                    return c.Find("fields")->Find("currentWord")->AsString();
            }
        }
        // Differs from the mask, so a keyboard that is absent from the dump fails the test instead
        // of passing.
        return std::string("<none>");
    }();
    EXPECT_EQ(dumped, kSecretMask);
}

}  // namespace
