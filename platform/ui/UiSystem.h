#pragma once
// The canvas UI's world service: the registries of canvases, controls and event systems, the
// shared focus, pointer routing, fades and drawing.
//
// Design decisions:
// - Components register themselves while enabled (never in constructors: template prototypes
//   are built and never attached). Lists keep the order of enabling, which is the order of
//   navigation ties and of "the first enabled" event system.
// - Layout is computed from the object tree on demand. Hit tests walk a list of each root
//   canvas's drawn objects, graphics and rectangles that is kept while the scene's make-up stays
//   (World::sceneVersion) and placed from the top down at each test; the fields are read live.
// - A pointer is tested when it moved, its button changed, or what lies under it may have
//   changed: the scene's make-up, any transform's pose, the screen size. Otherwise the last
//   answer holds. A field written straight into a RectTransform while everything else stands
//   still is seen at the next of those. No pointer (a headless run whose script never moves the
//   mouse), no test.
// - Drawing (Render) goes through Painter2D::Current() and does nothing when none is installed
//   (headless): world-space canvases first (through each camera CanvasCameras reports), then
//   overlays by sorting order, then the immediate-mode toggles.
// - Input comes from the world's own UiInputSource, else the default set for every world, else
//   the engine's input module (EngineUiInput), so the game needs no wiring and tests feed their
//   own.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"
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
    /// The first of RaycastAll, without the list.
    UiHit RaycastTop(const Vector2& screenPoint) const;
    const std::vector<Selectable*>& selectables() const { return selectables_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    /// True when that pointer is over a graphic that catches it.
    bool IsPointerOverGameObject(int pointerId) const;
    /// Hit tests made for pointers so far (tests and benchmarks read it).
    std::uint64_t pointerTests() const { return pointerTests_; }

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
    /// What a pointer's last hit test saw; the same values again mean the same answer.
    struct HitSignature {
        const World* world = nullptr;
        std::uint64_t scene = 0;
        std::uint64_t transforms = 0;
        int screenWidth = 0;
        int screenHeight = 0;
        bool operator==(const HitSignature&) const = default;
    };
    struct PointerTrack {
        bool present = false;
        HitSignature tested;  // when the hit below was found
        Ref<Graphic> hit;
        const Camera* hitCamera = nullptr;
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

    /// A root canvas's drawn objects in walk order (a parent before its children).
    struct HitNode {
        const RectTransform* rect = nullptr;  // null: the parent's rectangle passes through
        int parent = -1;                      // index in the same list; -1 for the canvas object
        std::uint32_t firstGraphic = 0;
        std::uint32_t graphicCount = 0;
    };
    struct HitTree {
        Canvas* root = nullptr;
        std::vector<HitNode> nodes;
        std::vector<Graphic*> graphics;
    };
    static HitSignature CurrentSignature();
    void RefreshHitTrees() const;
    void AddHitNodes(GameObject& object, int parent, HitTree& tree) const;
    /// Calls onHit(graphic, camera) for every raycast-target graphic under the point, in drawing
    /// order (the last one is on top).
    template <class OnHit>
    void ForEachHit(const Vector2& screenPoint, OnHit&& onHit) const;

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
    std::vector<int> seenPointers_;  // scratch of ProcessPointers
    std::uint64_t pointerTests_ = 0;

    mutable std::vector<HitTree> hitTrees_;
    mutable std::size_t hitTreeCount_ = 0;  // trees in use; the rest keep their storage
    mutable const World* hitTreesWorld_ = nullptr;
    mutable std::uint64_t hitTreesVersion_ = 0;
    mutable std::vector<const HitTree*> hitOrder_;   // scratch: roots in drawing order
    mutable std::vector<RectPlacement> placements_;  // scratch: one per node of a tree
};

}  // namespace platform
