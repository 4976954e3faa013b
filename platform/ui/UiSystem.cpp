/*
 * Keeps the UI focus, turns pointer states into events, advances fades and draws the canvases.
 * ProcessPointers keeps a track for each pointer id, finds the topmost graphic under the pointer
 * with RaycastAll, and passes the track through EnterExit, Press, Drag and Release, which send the
 * events. RaycastAll and Render walk the canvases in the same order, and the hits are then
 * reversed, so what is painted last is hit first. Handlers can change or destroy objects, so a
 * track holds Refs between events and not bare pointers.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <functional>
#include <set>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Painter2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EngineUiInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDispatch.h"

namespace platform {

using detail::Execute;
using detail::ExecuteHierarchy;
using detail::GetEventHandler;

namespace {
// The function-local static is built on first use and is shared by every UiSystem that has no
// source of its own.
std::shared_ptr<UiInputSource>& DefaultSource() {
    static std::shared_ptr<UiInputSource> source;
    return source;
}

World& WorldOf(const Component& component) {
    if (World* world = component.gameObject().world()) return *world;
    return World::Current();
}

/// Visits the drawn objects below a root canvas in drawing order; `after` runs once an
/// object's children are done. A nested canvas switched off hides its subtree.
void Walk(GameObject& object, const std::function<void(GameObject&)>& before,
          const std::function<void(GameObject&)>& after) {
    if (!object.activeInHierarchy()) return;
    // The root canvas passes this test too; RootsInDrawingOrder has already dropped disabled
    // roots.
    if (const auto* nested = object.GetComponent<Canvas>(); nested != nullptr && !nested->enabled()) return;
    before(object);
    // A parent comes before its children and siblings go in order, so later siblings and deeper
    // objects end up on top.
    for (const auto& child : object.children()) Walk(*child, before, after);
    if (after) after(object);
}

/// Root canvases to draw, in drawing order: world space first, then overlays by sorting order.
std::vector<Canvas*> RootsInDrawingOrder(const std::vector<Canvas*>& canvases) {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    }
    // Sorting order counts only within a group: a world-space canvas with order 5 still comes
    // before an overlay with order 0. The stable sort leaves equal canvases in the order of the
    // given list.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->isWorldSpace() != b->isWorldSpace()) return a->isWorldSpace();
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

/// A world-space rectangle as seen through a camera: the window box of its corners; false when a
/// corner is behind the camera.
bool ProjectRect(const CanvasCameras& cameras, const Camera* camera, const Canvas& canvas, const UiRect& r,
                 Rect2D& out) {
    // All four corners are needed because a turned canvas or a perspective view can put the
    // extremes at any of them.
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    Vector2 lo{0.0f};
    Vector2 hi{0.0f};
    for (int i = 0; i < 4; ++i) {
        Vector2 screen{0.0f};
        if (!cameras.WorldToScreenPoint(camera, canvas.transform().TransformPoint(Vector3(corners[i], 0.0f)),
                                        screen)) {
            return false;
        }
        // The first corner seeds both bounds. Starting from the zero vectors would stretch the box
        // to the window's origin.
        lo = i == 0 ? screen : glm::min(lo, screen);
        hi = i == 0 ? screen : glm::max(hi, screen);
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}
}  // namespace

// ---- access ----------------------------------------------------------------------------------------

UiSystem& UiSystem::For(const Component& component) {
    // Creates the system when the world has none yet. Find and Current only look it up and return
    // null instead.
    return WorldOf(component).GetOrAddSystem<UiSystem>();
}

UiSystem* UiSystem::Find(const Component& component) {
    World* world = component.gameObject().world();
    if (world == nullptr) world = World::CurrentOrNull();
    return world != nullptr ? world->GetSystem<UiSystem>() : nullptr;
}

UiSystem* UiSystem::Current() {
    World* world = World::CurrentOrNull();
    return world != nullptr ? world->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::SetDefaultInputSource(std::shared_ptr<UiInputSource> source) {
    DefaultSource() = std::move(source);
}
std::shared_ptr<UiInputSource> UiSystem::defaultInputSource() {
    return DefaultSource();
}
UiInputSource* UiSystem::input() const {
    // The system's own source wins, then the shared default, then the engine's devices.
    if (input_) return input_.get();
    if (const auto& fallback = DefaultSource()) return fallback.get();
    static EngineUiInput engine;  // the running game's devices and input scripts
    return &engine;
}

// ---- focus -----------------------------------------------------------------------------------------

void UiSystem::SetSelected(GameObject* object, BaseEventData* eventData) {
    // Handlers run below while selecting_ is set. One that selects something else would change
    // selected_ halfway through, so that nested call is dropped.
    if (selecting_) {
        LogOnce(LogLevel::Warning, "ui-select-reentry",
                "UI: a control was selected while another selection was raising its events; ignored");
        return;
    }
    GameObject* old = selected_.Get();
    // Selecting the current object again raises no events; null to null also ends here.
    if (old == object) return;
    selecting_ = true;
    BaseEventData local(currentEventSystem());
    BaseEventData* data = eventData != nullptr ? eventData : &local;
    // The old object hears OnDeselect while selected_ still points to it, and the new one hears
    // OnSelect once selected_ points to it. Execute does nothing for null, so clearing the focus
    // or starting without one needs no special case.
    Execute<IDeselectHandler>(old, "OnDeselect", [&](IDeselectHandler& h) { h.OnDeselect(data); });
    selected_ = Ref<GameObject>(object);
    Execute<ISelectHandler>(object, "OnSelect", [&](ISelectHandler& h) { h.OnSelect(data); });
    // Left set, this flag would make every later selection be ignored.
    selecting_ = false;
}

EventSystem* UiSystem::currentEventSystem() const {
    return eventSystems_.empty() ? nullptr : eventSystems_.front();
}

Selectable* UiSystem::UsableSelection() const {
    GameObject* object = selected_.Get();
    if (object == nullptr || !object->activeInHierarchy()) return nullptr;
    // An object can carry several selectables; the first one that is interactable is returned.
    for (Selectable* s : object->GetComponents<Selectable>()) {
        if (s->IsInteractable()) return s;
    }
    return nullptr;
}

// ---- hits ------------------------------------------------------------------------------------------

std::vector<UiHit> UiSystem::RaycastAll(const Vector2& screenPoint) const {
    std::vector<UiHit> hits;
    CanvasCameras* cameras = CanvasCameras::Current();
    for (Canvas* root : RootsInDrawingOrder(canvases_)) {
        std::vector<const Camera*> views;
        if (root->isWorldSpace()) {
            // Without cameras a world-space canvas cannot be projected, so it takes no hits;
            // Render skips it in the same case.
            if (cameras == nullptr) continue;
            for (const Camera* cam : cameras->Cameras()) {
                // Viewports can overlap, so one canvas may be tested through several cameras. Each
                // hit records the camera it was found through.
                if (Contains(cameras->ViewportPixels(cam), screenPoint)) views.push_back(cam);
            }
        } else {
            // An overlay has no camera. The single null entry makes the loop below run once for
            // it.
            views.push_back(nullptr);
        }
        for (const Camera* view : views) {
            Walk(root->gameObject(),
                 [&](GameObject& o) {
                     for (Graphic* g : o.GetComponents<Graphic>()) {
                         // Walk checks only that the object is active, so the component's own
                         // switch is tested here.
                         if (!g->enabled() || !g->raycastTarget) continue;
                         const auto* rt = o.GetComponent<RectTransform>();
                         bool inside = false;
                         if (rt != nullptr) {
                             inside =
                                 RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, view);
                         } else if (!root->isWorldSpace()) {
                             // An object without a RectTransform is tested by its placement in
                             // canvas units, so the screen point is converted first. On a
                             // world-space canvas such an object takes no hits.
                             inside = PlacementOf(o).CanvasRect().Contains(
                                 ScreenToCanvasPoint(*root, screenPoint));
                         }
                         if (inside) hits.push_back({g, view});
                     }
                 },
                 {});
        }
    }
    // Collected in drawing order, the hits now start with the topmost one, which ProcessPointers
    // takes as the front element.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool UiSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // A known pointer over no graphic has a null enter and counts as not over the UI.
    return it != pointers_.end() && it->second.enter.Get() != nullptr;
}

// ---- pointers --------------------------------------------------------------------------------------

PointerEventData UiSystem::MakeEventData(const EventSystem& es, int id, const PointerTrack& track,
                                         const Vector2& delta) const {
    // The event data takes a mutable EventSystem, while the callers hold a const one.
    PointerEventData data(const_cast<EventSystem*>(&es));
    data.pointerId = id;
    data.position = track.position;
    data.delta = delta;
    data.pressPosition = track.pressPosition;
    data.pressEventCamera = track.pressCamera;
    data.enterEventCamera = track.enterCamera;
    data.pointerPress = track.press.Get();
    data.rawPointerPress = track.rawPress.Get();
    data.pointerDrag = track.drag.Get();
    data.pointerEnter = track.enter.Get();
    data.dragging = track.dragging;
    data.eligibleForClick = track.eligibleForClick;
    data.clickCount = 1;
    return data;
}

// Starts a press on the graphic under the pointer, or on nothing when the hit is empty. It fixes
// the objects that Drag and Release work with until the pointer goes up.
void UiSystem::Press(const EventSystem& es, int id, PointerTrack& track, const UiHit& hit) {
    GameObject* over = hit.graphic != nullptr ? &hit.graphic->gameObject() : nullptr;
    track.pressPosition = track.position;
    track.pressCamera = hit.camera;
    track.eligibleForClick = true;
    track.dragging = false;
    track.rawPress = Ref<GameObject>(over);
    // Cleared before the event data is made, so OnPointerDown does not see the objects of an
    // earlier press.
    track.press.Reset();
    track.drag.Reset();
    // Pressing anywhere but the selected control takes the focus from it.
    if (GetEventHandler<ISelectHandler>(over) != selected()) SetSelected(nullptr);
    PointerEventData data = MakeEventData(es, id, track, Vector2(0.0f));
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        over, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // When nothing handles the down event, the click handler becomes the pressed object. Otherwise
    // a control that handles only clicks could not match in Release.
    if (pressed == nullptr) pressed = GetEventHandler<IPointerClickHandler>(over);
    track.press = Ref<GameObject>(pressed);
    // Looked up separately from the press: for a button inside a draggable list, press is the
    // button and drag is the list.
    track.drag = Ref<GameObject>(GetEventHandler<IDragHandler>(over));
}

// Ends a press in a fixed order: pointer up, then the click, then the end of a drag. The track is
// cleared last, because the earlier steps still read it.
void UiSystem::Release(const EventSystem& es, int id, PointerTrack& track, const UiHit& hit) {
    PointerEventData data = MakeEventData(es, id, track, Vector2(0.0f));
    GameObject* press = track.press.Get();
    Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* over = hit.graphic != nullptr ? &hit.graphic->gameObject() : nullptr;
    // Looked up from what is under the pointer now. Pressing one button and releasing over another
    // gives two different objects and no click.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    // A click is a release over the same control that took the press.
    if (press != nullptr && press == clickHandler && track.eligibleForClick) {
        Execute<IPointerClickHandler>(press, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (track.dragging) {
        // Sent only if OnBeginDrag was reached, so the two stay paired; a press that stayed below
        // the threshold gets neither.
        Execute<IEndDragHandler>(track.drag.Get(), "OnEndDrag",
                                 [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    track.eligibleForClick = false;
    track.dragging = false;
    track.press.Reset();
    track.rawPress.Reset();
    track.drag.Reset();
}

void UiSystem::Drag(const EventSystem& es, int id, PointerTrack& track, const Vector2& delta) {
    GameObject* drag = track.drag.Get();
    if (drag == nullptr) return;
    if (!track.dragging) {
        // Measured from the press position, not from the last frame. With a threshold of 10, two
        // steps of 6 in one direction reach 12 and start the drag, though neither step would
        // alone.
        const float moved = glm::length(track.position - track.pressPosition);
        if (moved < static_cast<float>(es.pixelDragThreshold)) return;
        track.dragging = true;
        // Made after dragging is set, so the handler already sees dragging as true.
        PointerEventData begin = MakeEventData(es, id, track, delta);
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    }
    // A pointer that rests during a drag sends no OnDrag, but the drag stays open.
    if (delta == Vector2(0.0f)) return;
    // When one object takes both press and drag, the press stands and a release over it can still
    // click.
    if (GameObject* press = track.press.Get(); press != drag) {
        // Dragging something else than what took the press cancels the press.
        PointerEventData up = MakeEventData(es, id, track, delta);
        Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
        track.eligibleForClick = false;
        track.press.Reset();
        track.rawPress.Reset();
    }
    // Built anew because the press may just have been cancelled; its pointerPress is then null.
    PointerEventData data = MakeEventData(es, id, track, delta);
    Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

// Moves the pointer's hover from the old object to the new one, parents included. Going from
// Menu/Play to Menu/Quit sends an exit to Play and an enter to Quit; Menu is in both chains and
// hears nothing. A null over exits the whole old chain.
void UiSystem::EnterExit(const EventSystem& es, int id, PointerTrack& track, GameObject* over,
                         const Camera* camera) {
    GameObject* old = track.enter.Get();
    // Also covers a pointer that stays over nothing, so a steady hover raises no events.
    if (old == over) return;
    std::vector<GameObject*> oldChain;
    for (GameObject* o = old; o != nullptr; o = o->parent()) oldChain.push_back(o);
    std::set<GameObject*> newChain;
    for (GameObject* o = over; o != nullptr; o = o->parent()) newChain.insert(o);
    PointerEventData data = MakeEventData(es, id, track, Vector2(0.0f));
    // Exits run from the innermost object outwards. Once one object is shared, all of its parents
    // are shared too, so the loop can stop there.
    for (GameObject* o : oldChain) {
        if (newChain.count(o) != 0) break;  // the common parent stays entered
        Execute<IPointerExitHandler>(o, "OnPointerExit",
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    track.enter = Ref<GameObject>(over);
    track.enterCamera = camera;
    // The exit handlers saw the old object and camera in the data; the enter handlers get the new
    // ones.
    data.pointerEnter = over;
    data.enterEventCamera = camera;
    const std::set<GameObject*> oldSet(oldChain.begin(), oldChain.end());
    for (GameObject* o = over; o != nullptr; o = o->parent()) {
        if (oldSet.count(o) != 0) break;
        Execute<IPointerEnterHandler>(o, "OnPointerEnter",
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

bool UiSystem::PressGuiToggle(const Vector2& screenPoint) {
    const float x = screenPoint.x;
    const float y = screenPoint.y;
    const std::vector<GuiToggle*> toggles = toggles_;
    // Backwards, so where toggles overlap the last in the list takes the press, and only that one
    // flips.
    for (auto it = toggles.rbegin(); it != toggles.rend(); ++it) {
        GuiToggle* toggle = *it;
        if (toggle->drawnByImGui() || !toggle->isActiveAndEnabled() || !toggle->rect.Contains(x, y)) continue;
        toggle->gameObject().world()->Guard(*toggle, "GuiToggle", [&] { toggle->Flip(); });
        return true;
    }
    return false;
}

// Compares each pointer's button with its track: a change runs Press or Release, no change runs
// Drag while held. Pointers missing from the input are released and dropped at the end.
void UiSystem::ProcessPointers(const EventSystem& es, const UiInputSource& input) {
    std::set<int> seen;
    for (const UiPointer& p : input.Pointers()) {
        seen.insert(p.id);
        PointerTrack& track = pointers_[p.id];
        // A pointer seen for the first time has no earlier position, so its first delta is zero
        // and not a jump from the origin.
        const Vector2 delta = track.present ? p.position - track.position : Vector2(0.0f);
        track.present = true;
        track.position = p.position;
        const std::vector<UiHit> hits = RaycastAll(p.position);
        const UiHit top = hits.empty() ? UiHit{} : hits.front();
        GameObject* over = top.graphic != nullptr ? &top.graphic->gameObject() : nullptr;
        const bool isMouse = p.id == kMousePointerId;
        if (p.pressed && !track.pressed) {
            // Enter comes before the press, so a touch, which is not tracked as hovering, has
            // entered its object before OnPointerDown.
            EnterExit(es, p.id, track, over, top.camera);
            track.pressed = true;
            // A press taken by a GUI toggle never reaches the canvas. The flag stays set until the
            // pointer goes up, which keeps Drag and Release away from a press they did not see
            // begin.
            track.guiPress = PressGuiToggle(p.position);
            if (!track.guiPress) Press(es, p.id, track, top);
        } else if (!p.pressed && track.pressed) {
            track.pressed = false;
            if (!track.guiPress) Release(es, p.id, track, top);
            track.guiPress = false;
            // The up and click events go out before any exit. A mouse goes on hovering after the
            // release, while a finger leaves everything.
            EnterExit(es, p.id, track, isMouse ? over : nullptr, top.camera);
        } else {
            // Dragging comes before the hover update, so drag handlers still see the object
            // entered earlier.
            if (track.pressed && !track.guiPress) Drag(es, p.id, track, delta);
            if (isMouse || track.pressed) EnterExit(es, p.id, track, over, top.camera);
        }
    }
    // Pointers that went away (a lifted finger, a mouse unplugged) release where they were last.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (seen.count(it->first) != 0) {
            ++it;
            continue;
        }
        PointerTrack& track = it->second;
        // An unpressed pointer or a GUI press has nothing to release, but it still needs the exits
        // below.
        if (track.pressed && !track.guiPress) {
            const std::vector<UiHit> hits = RaycastAll(track.position);
            Release(es, it->first, track, hits.empty() ? UiHit{} : hits.front());
        }
        EnterExit(es, it->first, track, nullptr, nullptr);
        // The track is a reference into this entry, so the erase comes last; it returns the next
        // entry to visit.
        it = pointers_.erase(it);
    }
}

// ---- fades -----------------------------------------------------------------------------------------

void UiSystem::AddFading(Graphic& graphic) {
    for (const auto& f : fading_) {
        // A graphic listed twice would be advanced twice per frame and fade at double speed.
        if (f.Get() == &graphic) return;
    }
    fading_.emplace_back(&graphic);
}

void UiSystem::LateFrame() {
    if (fading_.empty()) return;
    const World& world = World::Current();
    const float scaled = world.deltaTime();
    const float unscaled = world.unscaledDeltaTime();
    // The loop runs over a copy, so it stays valid if a fade step adds to fading_.
    const std::vector<Ref<Graphic>> fading = fading_;
    for (const auto& ref : fading) {
        if (Graphic* g = ref.Get()) g->AdvanceFade(scaled, unscaled);
    }
    // Drops graphics that are gone or have finished. A fade that is still running stays for the
    // next frame.
    std::erase_if(fading_, [](const Ref<Graphic>& ref) {
        const Graphic* g = ref.Get();
        return g == nullptr || !g->fading();
    });
}

// ---- drawing ---------------------------------------------------------------------------------------

void UiSystem::Render() {
    Painter2D* painter = Painter2D::Current();
    if (painter == nullptr) {
        // With no painter the canvases are skipped altogether.
        DrawGuiToggles(toggles_);  // without ImGui this only records that nothing was drawn
        return;
    }
    CanvasCameras* cameras = CanvasCameras::Current();
    const double now = World::Current().unscaledTime();

    for (Canvas* root : RootsInDrawingOrder(canvases_)) {
        if (root->isWorldSpace()) {
            if (cameras == nullptr) continue;
            // The canvas is painted once for each camera, at the place where that camera sees it.
            for (const Camera* cam : cameras->Cameras()) {
                const Rect2D viewport = cameras->ViewportPixels(cam);
                Walk(root->gameObject(),
                     [&](GameObject& o) {
                         for (Graphic* g : o.GetComponents<Graphic>()) {
                             if (!g->enabled()) continue;
                             const UiRect canvasRect = PlacementOf(o).CanvasRect();
                             Rect2D screen;
                             // A graphic with even one corner behind the camera is left out whole.
                             if (!ProjectRect(*cameras, cam, *root, canvasRect, screen)) continue;
                             const Vector2 centre{screen.x + screen.width * 0.5f,
                                                  screen.y + screen.height * 0.5f};
                             // The centre decides for the whole graphic. In a viewport from 0 to
                             // 800, one starting at 700 is painted when 180 wide (centre 790) and
                             // skipped when 220 wide (centre 810).
                             if (!Contains(viewport, centre)) continue;
                             // The scale is projected height over canvas height: 50 units seen as
                             // 100 pixels give 2 pixels per unit. A height of zero uses 1 to avoid
                             // dividing by zero.
                             PaintRect where{
                                 screen, canvasRect.height > 0.0f ? screen.height / canvasRect.height : 1.0f};
                             g->Paint(*painter, where);
                         }
                     },
                     {});
            }
            continue;
        }
        // An overlay is not projected, so all its graphics share the canvas's scale factor.
        auto paintRectOf = [&](const GameObject& o) {
            return PaintRect{CanvasToScreenRect(*root, PlacementOf(o).CanvasRect()), root->scaleFactor()};
        };
        Walk(
            root->gameObject(),
            [&](GameObject& o) {
                for (Graphic* g : o.GetComponents<Graphic>()) {
                    if (g->enabled()) g->Paint(*painter, paintRectOf(o));
                }
            },
            [&](GameObject& o) {
                // The caret goes above the field's own label, which is one of its children.
                for (InputField* field : o.GetComponents<InputField>()) {
                    const Text* label = field->textComponent.Get();
                    if (label == nullptr || !field->isActiveAndEnabled()) continue;
                    Rect2D caret;
                    // The label's rectangle is passed, not the field's, because the caret has to
                    // line up with the text. No caret is painted when this returns false.
                    if (field->CaretRect(*painter, paintRectOf(label->gameObject()), now, caret)) {
                        painter->FillRect(caret, label->drawColor());
                    }
                }
            });
    }
    // Drawn after the canvases and so above them, which matches ProcessPointers offering a press
    // to these toggles first.
    DrawGuiToggles(toggles_);
}

}  // namespace platform
