#pragma once
// The canvas UI's world service: the registries of canvases, controls and event systems, the
// shared focus, pointer routing, fades and drawing.
//
// Design decisions:
// - Components register themselves while enabled (never in constructors: template prototypes
//   are built and never attached). Lists keep the order of enabling, which is the order of
//   navigation ties and of "the first enabled" event system.
// - Layout and hit tests are computed from the object tree on demand; nothing is cached, so
//   there is nothing to keep in step when objects move, switch or die.
// - Drawing (Render) goes through Painter2D::Current() and does nothing when none is installed
//   (headless): world-space canvases first (through each camera CanvasCameras reports), then
//   overlays by sorting order, then the immediate-mode toggles.
// - Input comes from the world's own UiInputSource, else the default set for every world, else
//   the engine's input module (EngineUiInput), so the game needs no wiring and tests feed their
//   own.
#include <map>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UiInput.h"

namespace platform {

class Canvas;
class EventSystem;
class Graphic;
class GuiToggle;
class Selectable;
class StandaloneInputModule;

struct UiHit {
    Graphic* graphic = nullptr;
    const Camera* camera = nullptr;  // null for overlay canvases
};

class UiSystem final : public WorldSystem {
public:
    /// The system of the component's world (made on first use).
    static UiSystem& For(const Component& component);
    /// The system of the component's world, or null when there is none yet.
    static UiSystem* Find(const Component& component);
    /// The system of the running world, or null.
    static UiSystem* Current();

    // ---- input ----
    /// The source every new world's UI reads (the executable installs the engine's input).
    static void SetDefaultInputSource(std::shared_ptr<UiInputSource> source);
    static std::shared_ptr<UiInputSource> defaultInputSource();
    /// This world's source; overrides the default.
    void SetInputSource(std::shared_ptr<UiInputSource> source) { input_ = std::move(source); }
    /// The source in use.
    UiInputSource* input() const;

    // ---- focus ----
    GameObject* selected() const { return selected_.Get(); }
    void SetSelected(GameObject* object, BaseEventData* eventData = nullptr);
    bool alreadySelecting() const { return selecting_; }
    /// The first enabled event system (in enable order), or null.
    EventSystem* currentEventSystem() const;
    /// The selected object when it is active and its control can take the focus, else null.
    Selectable* UsableSelection() const;

    // ---- queries ----
    /// Every raycast-target graphic under a screen point, topmost first.
    std::vector<UiHit> RaycastAll(const Vector2& screenPoint) const;
    const std::vector<Selectable*>& selectables() const { return selectables_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    /// True when that pointer is over a graphic that catches it.
    bool IsPointerOverGameObject(int pointerId) const;

    // ---- frame work, called by the current event system's module ----
    void ProcessPointers(const EventSystem& eventSystem, const UiInputSource& input);

    // ---- registries ----
    void Register(Canvas& c) { Add(canvases_, &c); }
    void Unregister(Canvas& c) { Remove(canvases_, &c); }
    void Register(Selectable& s) { Add(selectables_, &s); }
    void Unregister(Selectable& s) { Remove(selectables_, &s); }
    void Register(EventSystem& e) { Add(eventSystems_, &e); }
    void Unregister(EventSystem& e) { Remove(eventSystems_, &e); }
    void Register(StandaloneInputModule& m) { Add(modules_, &m); }
    void Unregister(StandaloneInputModule& m) { Remove(modules_, &m); }
    void Register(GuiToggle& t) { Add(toggles_, &t); }
    void Unregister(GuiToggle& t) { Remove(toggles_, &t); }
    const std::vector<StandaloneInputModule*>& modules() const { return modules_; }
    const std::vector<GuiToggle*>& guiToggles() const { return toggles_; }
    void AddFading(Graphic& graphic);

    void LateFrame() override;
    void Render() override;

private:
    struct PointerTrack {
        bool present = false;
        bool pressed = false;
        bool guiPress = false;  // the press went to an immediate-mode toggle
        Vector2 position{0.0f};
        Vector2 pressPosition{0.0f};
        const Camera* pressCamera = nullptr;
        const Camera* enterCamera = nullptr;
        Ref<GameObject> press;
        Ref<GameObject> rawPress;
        Ref<GameObject> drag;
        Ref<GameObject> enter;
        bool dragging = false;
        bool eligibleForClick = false;
    };

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        for (T* existing : list) {
            if (existing == item) return;
        }
        list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }

    PointerEventData MakeEventData(const EventSystem& es, int id, const PointerTrack& track,
                                   const Vector2& delta) const;
    void Press(const EventSystem& es, int id, PointerTrack& track, const UiHit& hit);
    void Release(const EventSystem& es, int id, PointerTrack& track, const UiHit& hit);
    void Drag(const EventSystem& es, int id, PointerTrack& track, const Vector2& delta);
    void EnterExit(const EventSystem& es, int id, PointerTrack& track, GameObject* over,
                   const Camera* camera);
    bool PressGuiToggle(const Vector2& screenPoint);

    std::shared_ptr<UiInputSource> input_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    std::vector<Canvas*> canvases_;
    std::vector<Selectable*> selectables_;
    std::vector<EventSystem*> eventSystems_;
    std::vector<StandaloneInputModule*> modules_;
    std::vector<GuiToggle*> toggles_;
    std::vector<Ref<Graphic>> fading_;
    std::map<int, PointerTrack> pointers_;
};

}  // namespace platform
