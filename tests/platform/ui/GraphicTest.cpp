/*
 * Draws UI graphics into a recording painter and checks the draw calls together with the state the
 * controls hold. A test places objects, runs frames, then compares the recorded calls with
 * expected rectangles, texture coordinates and sprite sizes. The recorder keeps adding to its
 * list, so a test that looks at a later frame clears it first. Expected rectangles are in window
 * pixels with y growing downwards, while objects are placed from the canvas centre with y growing
 * upwards.
 */
#include "UiTestSupport.h"

#include <cmath>

#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Toggle.h"

namespace platform::test {
namespace {

class GraphicTest : public UiTest {
protected:
    // The member is constructed before this body runs, so the address handed over already belongs
    // to a live recorder.
    GraphicTest() { Painter2D::Install(&painter); }
    RecordingPainter painter;
};

TEST_F(GraphicTest, FillAmountClampsAndDrawsThatPartFromTheOrigin) {
    Image& bar = MakeImage("Bar", {0, 0}, {400, 40});
    bar.type = ImageType::Filled;
    bar.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
    bar.SetFillAmount(-2.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);

    auto sprite = std::make_shared<Sprite>();
    sprite->width = 4;
    sprite->height = 4;
    sprite->rgba.assign(64, 255);
    bar.sprite = sprite;
    // Origin 0 is the left or bottom edge, origin 1 the right or top one. A quarter of 400 is 100
    // pixels, so a fill from the right starts at 840 - 100 = 740 and samples u from 0.75. A
    // quarter of 40 is 10, so a fill from the bottom starts at 380 - 10 = 370 and samples v from
    // 0.75, because v runs downwards too.
    struct Case {
        FillMethod method;
        int origin;
        Rect2D rect;
        float u0, v0, u1, v1;
    };
    // The bar spans window x 440..840, y 340..380.
    for (const Case& c : {Case{FillMethod::Horizontal, 0, {440, 340, 100, 40}, 0, 0, 0.25f, 1},
                          Case{FillMethod::Horizontal, 1, {740, 340, 100, 40}, 0.75f, 0, 1, 1},
                          Case{FillMethod::Vertical, 0, {440, 370, 400, 10}, 0, 0.75f, 1, 1},
                          Case{FillMethod::Vertical, 1, {440, 340, 400, 10}, 0, 0, 1, 0.25f}}) {
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.SetFillAmount(0.25f);
        painter.calls.clear();
        Frame();
        ASSERT_EQ(painter.calls.size(), 1u);
        const auto& call = painter.calls[0];
        EXPECT_EQ(call.kind, "image");
        EXPECT_FLOAT_EQ(call.rect.x, c.rect.x);
        EXPECT_FLOAT_EQ(call.rect.y, c.rect.y);
        EXPECT_FLOAT_EQ(call.rect.width, c.rect.width);
        EXPECT_FLOAT_EQ(call.rect.height, c.rect.height);
        EXPECT_FLOAT_EQ(call.u0, c.u0);
        EXPECT_FLOAT_EQ(call.v0, c.v0);
        EXPECT_FLOAT_EQ(call.u1, c.u1);
        EXPECT_FLOAT_EQ(call.v1, c.v1);
    }
    bar.SetFillAmount(0.0f);
    painter.calls.clear();
    Frame();
    EXPECT_TRUE(painter.calls.empty()) << "an empty bar draws nothing";
}

TEST_F(GraphicTest, APictureMadeInCodeIsDrawnAtTheSizeItIsShownAndAFileAsItIs) {
    Image& icon = MakeImage("Icon", {0, 0}, {150, 90});
    StandInSprite look;
    look.letter = "R";
    icon.sprite = MakeStandInSprite(look, "icons/Rocket");
    Frame();
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].spriteWidth, 152) << "150 rounded up to its 4 px step";
    EXPECT_EQ(painter.calls[0].spriteHeight, 92);

    // A filled image is drawn from the picture at its whole size, whatever part shows.
    icon.type = ImageType::Filled;
    // Half of 150 leaves 75 pixels in the drawn rectangle, yet the sprite stays 152 wide, so a
    // moving fill does not ask for a new picture size at each step.
    icon.SetFillAmount(0.5f);
    painter.calls.clear();
    Frame();
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].spriteWidth, 152);
    EXPECT_FLOAT_EQ(painter.calls[0].rect.width, 75.0f);

    auto file = std::make_shared<Sprite>();  // as decoded from a PNG: nothing to draw it again with
    file->width = 4;
    file->height = 4;
    file->rgba.assign(64, 255);
    icon.sprite = file;
    painter.calls.clear();
    Frame();
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].spriteWidth, 4);
}

TEST_F(GraphicTest, FadesMoveTheTintOverTimeAndLeaveTheColourAlone) {
    Image& image = MakeImage("Fader", {0, 0}, {100, 100});
    image.color = {1.0f, 0.5f, 0.0f, 1.0f};
    image.CrossFadeAlpha(0.0f, 1.0f, false);
    // A frame lasts 0.02 s here, so 25 of them cover half of the one-second fade. The drawn alpha
    // is the colour's times the tint's, 1 * 0.5, and color itself is not written.
    Frames(25);  // 0.5 s
    EXPECT_NEAR(image.tint().a, 0.5f, 1e-4f);
    EXPECT_NEAR(image.drawColor().a, 0.5f, 1e-4f);
    EXPECT_EQ(image.color, (Color{1.0f, 0.5f, 0.0f, 1.0f}));

    world.SetTimeScale(0.0f);
    Frames(10);
    EXPECT_NEAR(image.tint().a, 0.5f, 1e-4f) << "a scaled fade waits while the game is paused";
    // This fade starts from the tint reached so far, (1, 1, 1, 0.5); its two flags make it ignore
    // the time scale and include alpha. Halfway through, red is 0.5 and alpha is 0.5 + 0.5 * 0.5 =
    // 0.75.
    image.CrossFadeColor({0.0f, 0.0f, 1.0f, 1.0f}, 0.2f, true, true);
    Frames(5);  // 0.1 s of real time
    EXPECT_NEAR(image.tint().b, 1.0f, 1e-4f);
    EXPECT_NEAR(image.tint().r, 0.5f, 1e-4f);
    EXPECT_NEAR(image.tint().a, 0.75f, 1e-4f);
    Frames(6);
    EXPECT_FALSE(image.fading());
    EXPECT_EQ(image.tint(), (Color{0.0f, 0.0f, 1.0f, 1.0f}));
    world.SetTimeScale(1.0f);

    // Restarted every frame, a fade eases towards its target (each frame covers dt / duration of what is
    // left).
    image.SetTint({1, 1, 1, 0});
    // A restart begins at the current alpha with the full 2 s ahead, so one frame covers 0.02 / 2
    // = 0.01 of the gap: alpha is 0.01 after the first frame and 0.0199 after the second. Ten
    // frames leave 0.99^10 of the gap.
    for (int i = 0; i < 10; ++i) {
        image.CrossFadeAlpha(1.0f, 2.0f, false);
        Frame();
    }
    EXPECT_NEAR(image.tint().a, 1.0f - std::pow(0.99f, 10.0f), 1e-4f);

    image.gameObject().SetActive(false);
    image.CrossFadeAlpha(0.25f, 3.0f, false);
    EXPECT_FLOAT_EQ(image.tint().a, 0.25f) << "an inactive graphic takes the target at once";
}

TEST_F(GraphicTest, SwitchingAPanelOffHidesAndDisablesItsWholeSubtree) {
    GameObject& panel = MakeRect("PausePanel", {0, 0}, {600, 400});
    panel.AddComponent<Image>();
    Button& resume = MakeButton("RESUME", {0, 50}, {200, 60}, &panel);
    MakeRect("Label", {0, 0}, {200, 60}, &resume.gameObject()).AddComponent<Text>().text = "Resume";
    Button& other = MakeButton("Elsewhere", {0, -300});
    int clicks = 0;
    resume.onClick.AddListener([&] { ++clicks; });
    MakeEventSystem("EventSystem", &resume.gameObject());

    Frame();
    EXPECT_EQ(painter.calls.size(), 4u);  // the panel, its button and label, the other button
    panel.SetActive(false);
    painter.calls.clear();
    Frame();
    EXPECT_EQ(painter.calls.size(), 1u) << "only the button outside the panel is drawn";
    EXPECT_TRUE(ui().RaycastAll(At({0, 50})).empty());
    EXPECT_FALSE(resume.IsInteractable());
    // Neither a direct press nor the submit button may reach the listener, even though the event
    // system was set up with this button.
    resume.Press();
    input->PressKey(KeyCode::kJoystickButton0);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(other.FindSelectableOnUp(), nullptr) << "hidden controls take no focus";

    panel.SetActive(true);
    EXPECT_TRUE(resume.IsInteractable());
    EXPECT_EQ(other.FindSelectableOnUp(), &resume);
}

TEST_F(GraphicTest, CopiesShareTheSpriteEvenOneMadeInCode) {
    Image& icon = MakeImage("Icon", {0, 0}, {64, 64});
    icon.sprite = MakeStandInSprite(StandInSprite{});  // no name to load it by
    GameObject& copy =
        Instantiate(icon.gameObject(), canvasObject != nullptr ? &canvasObject->transform() : nullptr);
    // With no name to find the picture by, the two can only be equal if the copy took over the
    // sprite reference itself.
    EXPECT_EQ(copy.GetComponent<Image>()->sprite, icon.sprite);
}

TEST_F(GraphicTest, DisabledTextKeepsItsTextAndIsNotDrawn) {
    Text& message = MakeRect("InGameMessagesText", {0, 0}, {400, 60}).AddComponent<Text>();
    message.text = "GAME OVER IN  5";
    message.fontSize = 30;
    message.alignment = TextAnchor::MiddleCenter;
    Frame();
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].text, "GAME OVER IN  5");
    EXPECT_FLOAT_EQ(painter.calls[0].rect.y, 345.0f);  // a 30-pixel line centred in 330..390
    EXPECT_FLOAT_EQ(painter.calls[0].pixelSize, 30.0f);
    message.SetEnabled(false);
    painter.calls.clear();
    Frame();
    EXPECT_TRUE(painter.calls.empty());
    EXPECT_EQ(message.text, "GAME OVER IN  5");
}

TEST_F(GraphicTest, ButtonColoursFollowItsState) {
    Button& b = MakeButton("Buy", {0, 0});
    // With a zero duration the tint reaches a state's colour at once, so the checks need no frames
    // in between.
    b.colors.fadeDuration = 0.0f;
    Graphic& g = *b.targetGraphic;
    EXPECT_EQ(g.tint(), b.colors.normalColor);
    b.Select();
    EXPECT_EQ(g.tint(), b.colors.selectedColor);
    b.SetInteractable(false);
    EXPECT_EQ(g.tint(), b.colors.disabledColor);
}

TEST_F(GraphicTest, ToggleFlipsOnClickAndShowsItsMark) {
    GameObject& o = MakeRect("Sound", {0, 0}, {40, 40});
    // Kept off while it is put together, so the toggle already has its mark when it is switched
    // on.
    o.SetActive(false);
    o.AddComponent<Image>();
    Toggle& toggle = o.AddComponent<Toggle>();
    Image& mark = MakeImage("Checkmark", {0, 0}, {30, 30}, &o);
    toggle.graphic = mark;
    o.SetActive(true);
    std::vector<bool> told;
    toggle.onValueChanged.AddListener([&](bool on) { told.push_back(on); });
    MakeEventSystem();
    input->SetMouse(At({0, 0}), true);
    Frame();
    input->SetMouse(At({0, 0}), false);
    Frame();
    // The toggle started on, so the click turns it off and reports false. SetIsOn then reports
    // true, and the last change goes unreported, which leaves two entries.
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FLOAT_EQ(mark.tint().a, 0.0f);
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace platform::test
