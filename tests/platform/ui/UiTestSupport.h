#pragma once
// A headless UI world for the tests: a 1280 x 720 screen, an overlay canvas authored for that
// size, input fed by hand, a painter that records what it is asked to draw, and helpers that
// build rectangles, images and buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Painter2D.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"

namespace platform::test {

/// Records every drawing call.
class RecordingPainter final : public Painter2D {
public:
    struct Call {
        std::string kind;  // "rect", "image", "text"
        Rect2D rect;
        Color color;
        std::string text;
        float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
        float pixelSize = 0.0f;
        int spriteWidth = 0;  // the picture handed over, for images
        int spriteHeight = 0;
    };
    std::vector<Call> calls;

    void FillRect(const Rect2D& rect, const Color& color) override {
        calls.push_back({"rect", rect, color, {}});
    }
    void Image(const Rect2D& rect, const Sprite& sprite, const Color& tint, float u0, float v0, float u1,
               float v1) override {
        Call c{"image", rect, tint, {}, u0, v0, u1, v1};
        c.spriteWidth = sprite.width;
        c.spriteHeight = sprite.height;
        calls.push_back(c);
    }
    void Text(const Rect2D& rect, const std::string& text, float pixelSize, const Color& color,
              TextAlign) override {
        Call c{"text", rect, color, text};
        c.pixelSize = pixelSize;
        calls.push_back(c);
    }
    /// Every character is half the pixel size wide.
    float MeasureText(const std::string& text, float pixelSize) override {
        return static_cast<float>(text.size()) * pixelSize * 0.5f;
    }
};

/// Records the pointer and selection events that reach its object.
class EventProbe : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IDragHandler,
                   public IPointerClickHandler,
                   public ISelectHandler {
public:
    // In order of arrival, so a test can compare a whole gesture with one list.
    std::vector<std::string> events;
    Vector2 lastPosition{0.0f};
    Vector2 lastDelta{0.0f};
    const Camera* lastCamera = reinterpret_cast<const Camera*>(this);  // anything but null
    // Raised by Count alone; pointer and selection events do not touch it.
    int calls = 0;

    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnSelect(BaseEventData*) override { events.push_back("select"); }
    void Count() { ++calls; }

    static void Reflect(Fields<EventProbe>& f) {
        // Makes Count reachable by its name, which stored button calls need.
        f.field("calls", &EventProbe::calls).method("Count", &EventProbe::Count);
    }

private:
    // Overwrites the last values each time, so they describe the latest pointer event. A select
    // event carries no position and bypasses this.
    void Note(const char* what, PointerEventData& e) {
        events.push_back(what);
        lastPosition = e.position;
        lastDelta = e.delta;
        lastCamera = e.pressEventCamera;
    }
};

class UiTest : public ::testing::Test {
protected:
    // The world is a member, so it exists before this body runs. The input source goes in before
    // the first frame, and the shared pointer lets the test keep changing the same object the UI
    // system reads.
    UiTest() {
        Application::SetScreenSize(1280, 720);
        input = std::make_shared<ManualUiInput>();
        world.GetOrAddSystem<UiSystem>().SetInputSource(input);
        canvasObject = &GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    ~UiTest() override {
        // Takes out any painter a test installed, since that may be a local object already gone.
        Painter2D::Install(nullptr);
        Application::SetScreenSize(1280, 720);
    }

    UiSystem& ui() { return world.GetOrAddSystem<UiSystem>(); }

    /// One frame, then this frame's presses and typed text are forgotten.
    void Frame(float dt = 0.02f) {
        // The step must come first: EndFrame clears the presses, and the UI would otherwise miss
        // them.
        world.Step(dt);
        input->EndFrame();
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    static RectTransform& Rect(GameObject& o, Vector2 anchoredPosition, Vector2 size,
                               Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
        // Reuses a rectangle the object already has, so it can also lay out an existing control
        // again.
        auto* rt = o.GetComponent<RectTransform>();
        if (rt == nullptr) rt = &o.AddComponent<RectTransform>();
        // Both anchors are the same point, so the size given is the full size and does not grow
        // with the parent.
        rt->anchorMin = anchor;
        rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->anchoredPosition = anchoredPosition;
        rt->sizeDelta = size;
        return *rt;
    }
    GameObject& MakeRect(const std::string& name, Vector2 position, Vector2 size,
                         GameObject* parent = nullptr) {
        // With no parent given, the object goes directly under the fixture's canvas.
        GameObject& o = GameObject::Create(name, &(parent != nullptr ? *parent : *canvasObject).transform());
        Rect(o, position, size);
        return o;
    }
    Image& MakeImage(const std::string& name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
        return MakeRect(name, position, size, parent).AddComponent<Image>();
    }
    Button& MakeButton(const std::string& name, Vector2 position, Vector2 size = {200.0f, 60.0f},
                       GameObject* parent = nullptr) {
        GameObject& o = MakeRect(name, position, size, parent);
        // The image gives the button an area that a pointer can hit.
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
    EventSystem& MakeEventSystem(const std::string& name = "EventSystem", GameObject* first = nullptr) {
        GameObject& o = GameObject::Create(name);
        // Kept off while it is put together. Enabling the event system selects its first control,
        // so the field and the input module have to be in place before SetActive(true).
        o.SetActive(false);
        auto& es = o.AddComponent<EventSystem>();
        es.firstSelectedGameObject = first;
        o.AddComponent<StandaloneInputModule>();
        o.SetActive(true);
        return es;
    }
    /// The window point (top-left origin) of a canvas point (y up) on the 1280 x 720 canvas.
    static Vector2 Screen(float canvasX, float canvasY) { return {canvasX, 720.0f - canvasY}; }
    /// Window point of the centre of a control laid out at anchoredPosition from the canvas centre.
    static Vector2 At(Vector2 anchoredPosition) {
        // For example {10, 10} becomes canvas point (650, 370), and y is then flipped to give
        // window point (650, 350).
        return Screen(640.0f + anchoredPosition.x, 360.0f + anchoredPosition.y);
    }

    // Declared first, so it is destroyed last, after the fixture has let go of its input. It owns
    // the canvas that the raw pointers below refer to.
    World world;
    std::shared_ptr<ManualUiInput> input;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace platform::test
