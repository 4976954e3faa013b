/*
 * Turns pointer input into handler calls on canvas controls, holds the focused control, steps
 * graphic fades and paints the canvases. ProcessPointers compares the pointers of an input source
 * with the track kept per pointer id, finds the graphic under each one, and passes the changes on
 * to Press, Release, Drag and EnterExit. Hit testing and Render sort the root canvases by the same
 * rule, so of several graphics under a point the one drawn last wins. Event data is a snapshot of
 * a track, so the order in which a track is updated and its data made decides what handlers see.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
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
// Shared by all UiSystem instances and built on first call, so it does not depend on the start-up
// order of other statics. An empty pointer means that no default was set.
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
struct NothingAfter {
    void operator()(GameObject&) const {}
};

// Depth first: a parent comes before its children and siblings keep their list order, so later
// siblings paint over earlier ones. The root canvas object passes the same two checks as
// everything below it.
template <class Before, class After = NothingAfter>
void Walk(GameObject& object, const Before& before, const After& after = {}) {
    if (!object.activeInHierarchy()) return;
    if (const auto* nested = object.GetComponent<Canvas>(); nested != nullptr && !nested->enabled()) return;
    before(object);
    for (const auto& child : object.children()) Walk(*child, before, after);
    after(object);
}

/// Root canvases to draw, in drawing order: world space first, then overlays by sorting order.
std::vector<Canvas*> RootsInDrawingOrder(const std::vector<Canvas*>& canvases) {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    }
    // The sort is stable, so canvases with equal keys keep their order in the input list. Overlays
    // with orders 5 and 0 and a world-space canvas with order 9 come out as 9, 0, 5, because the
    // world-space test outranks the sorting order.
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
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    Vector2 lo{0.0f};
    Vector2 hi{0.0f};
    for (int i = 0; i < 4; ++i) {
        Vector2 screen{0.0f};
        // The corners lie in the canvas's local plane at z = 0 and go through world space to the
        // window. One corner that cannot be projected rejects the whole rectangle; nothing is cut
        // at the camera.
        if (!cameras.WorldToScreenPoint(camera, canvas.transform().TransformPoint(Vector3(corners[i], 0.0f)),
                                        screen)) {
            return false;
        }
        // The first corner seeds the box. Starting from the zero vectors instead would stretch it
        // to the window origin: corners between x 300 and 400 would give a box from 0 to 400.
        lo = i == 0 ? screen : glm::min(lo, screen);
        hi = i == 0 ? screen : glm::max(hi, screen);
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}
}  // namespace

// ---- access ----------------------------------------------------------------------------------------

UiSystem& UiSystem::For(const Component& component) {
    // Creates the system in the world on first use, unlike Find and Current, which return null
    // when there is none.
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
// The instance's own source comes first, then the shared default, then the engine's devices. The
// caller gets a plain pointer and must not delete it or keep it past a change of source.
UiInputSource* UiSystem::input() const {
    if (input_) return input_.get();
    if (const auto& fallback = DefaultSource()) return fallback.get();
    static EngineUiInput engine;  // the running game's devices and input scripts
    return &engine;
}

// ---- focus -----------------------------------------------------------------------------------------

void UiSystem::SetSelected(GameObject* object, BaseEventData* eventData) {
    // OnDeselect and OnSelect handlers may try to select something themselves. Such a nested call
    // is dropped, so the outer change finishes with selected_ matching the events it raised.
    if (selecting_) {
        LogOnce(LogLevel::Warning, "ui-select-reentry",
                "UI: a control was selected while another selection was raising its events; ignored");
        return;
    }
    GameObject* old = selected_.Get();
    if (old == object) return;
    selecting_ = true;
    BaseEventData local(currentEventSystem());
    BaseEventData* data = eventData != nullptr ? eventData : &local;
    Execute<IDeselectHandler>(old, "OnDeselect", [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // Assigned between the two events: during OnDeselect the old object still reads as selected,
    // during OnSelect the new one does.
    selected_ = Ref<GameObject>(object);
    Execute<ISelectHandler>(object, "OnSelect", [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

EventSystem* UiSystem::currentEventSystem() const {
    return eventSystems_.empty() ? nullptr : eventSystems_.front();
}

Selectable* UiSystem::UsableSelection() const {
    GameObject* object = selected_.Get();
    if (object == nullptr || !object->activeInHierarchy()) return nullptr;
    // An object can carry several selectables; the first interactable one is used. A null result
    // leaves the selection itself as it is.
    for (Selectable* s : object->GetComponents<Selectable>()) {
        if (s->IsInteractable()) return s;
    }
    return nullptr;
}

// ---- hits ------------------------------------------------------------------------------------------

UiSystem::HitSignature UiSystem::CurrentSignature() {
    // ProcessPointers reuses an earlier hit while these values stay equal. The world is part of
    // them because scene versions of two different worlds could have the same number.
    HitSignature signature;
    signature.world = World::CurrentOrNull();
    signature.scene = signature.world != nullptr ? signature.world->sceneVersion() : 0;
    signature.transforms = Transform::writes();
    signature.screenWidth = Application::screenWidth();
    signature.screenHeight = Application::screenHeight();
    return signature;
}

void UiSystem::AddHitNodes(GameObject& object, int parent, HitTree& tree) const {
    // The same objects the drawing walk visits: an inactive object or a nested canvas switched
    // off hides its subtree.
    if (!object.activeInHierarchy()) return;
    if (const auto* nested = object.GetComponent<Canvas>(); nested != nullptr && !nested->enabled()) return;
    // The hierarchy is flattened parent first, so a parent's index is always lower than its
    // children's. ForEachHit relies on this to compute all placements in one forward pass.
    HitNode node;
    node.rect = object.GetComponent<RectTransform>();
    node.parent = parent;
    // An object's graphics form one run in the shared list, so the start must be read before they
    // are appended. With three graphics already stored and two on this object, the node gets start
    // 3 and count 2, covering entries 3 and 4.
    node.firstGraphic = static_cast<std::uint32_t>(tree.graphics.size());
    for (const auto& c : object.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get())) tree.graphics.push_back(g);
    }
    node.graphicCount = static_cast<std::uint32_t>(tree.graphics.size()) - node.firstGraphic;
    const int index = static_cast<int>(tree.nodes.size());
    tree.nodes.push_back(node);
    for (const auto& child : object.children()) AddHitNodes(*child, index, tree);
}

void UiSystem::RefreshHitTrees() const {
    const World* world = World::CurrentOrNull();
    // The trees are rebuilt only when the world or its scene version changes. Without a current
    // world they are rebuilt on every call.
    if (world != nullptr && world == hitTreesWorld_ && world->sceneVersion() == hitTreesVersion_) return;
    hitTreesWorld_ = world;
    hitTreesVersion_ = world != nullptr ? world->sceneVersion() : 0;
    // Only the count is reset, so the trees and their vectors keep their memory for reuse. Entries
    // at or past hitTreeCount_ may hold old pointers and must not be read.
    hitTreeCount_ = 0;
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        if (hitTreeCount_ == hitTrees_.size()) hitTrees_.emplace_back();
        // Taken after the possible emplace_back, which can move the trees in memory. ForEachHit
        // refills hitOrder_ after each refresh for the same reason.
        HitTree& tree = hitTrees_[hitTreeCount_++];
        tree.root = c;
        tree.nodes.clear();
        tree.graphics.clear();
        AddHitNodes(c->gameObject(), -1, tree);
    }
}

// Calls onHit from the bottom graphic to the top one, so the last call is the topmost hit. A
// graphic on a world-space canvas can be reported more than once, when several cameras see it
// under the point.
template <class OnHit>
void UiSystem::ForEachHit(const Vector2& screenPoint, OnHit&& onHit) const {
    RefreshHitTrees();
    hitOrder_.clear();
    for (std::size_t i = 0; i < hitTreeCount_; ++i) hitOrder_.push_back(&hitTrees_[i]);
    // Drawing order: world space first, then overlays by sorting order.
    std::stable_sort(hitOrder_.begin(), hitOrder_.end(), [](const HitTree* a, const HitTree* b) {
        if (a->root->isWorldSpace() != b->root->isWorldSpace()) return a->root->isWorldSpace();
        return a->root->sortingOrder < b->root->sortingOrder;
    });
    CanvasCameras* cameras = CanvasCameras::Current();
    std::vector<const Camera*> cameraList;
    bool camerasRead = false;
    for (const HitTree* tree : hitOrder_) {
        Canvas& root = *tree->root;
        const bool worldSpace = root.isWorldSpace();
        // Tests one canvas through one view. Overlays pass null; world-space canvases pass a
        // camera, and the loop below has by then skipped them if cameras is null, so it can be
        // used here.
        auto test = [&](const Camera* view) {
            // The point in the canvas plane, found once for the canvas as each rectangle's own
            // screen-point test would find it.
            Vector2 canvasPoint{0.0f};
            bool onPlane = true;
            if (worldSpace) {
                Vector3 origin{0.0f};
                Vector3 direction{0.0f};
                onPlane = view != nullptr && cameras->ScreenPointToRay(view, screenPoint, origin, direction);
                if (onPlane) {
                    const Transform& plane = root.transform();
                    const Vector3 normal = plane.forward();
                    const float along = math::Dot(direction, normal);
                    // A ray parallel to the canvas never meets it, and along would then be a
                    // divisor near zero.
                    onPlane = std::fabs(along) >= math::kEpsilon;
                    // Steps along the ray to the plane: from z = -10 towards a plane at z = 0 with
                    // normal and direction (0, 0, 1), t is 10 / 1 = 10. A negative t means the
                    // plane lies behind the ray's start.
                    const float t = onPlane ? math::Dot(plane.position() - origin, normal) / along : 0.0f;
                    onPlane = onPlane && t >= 0.0f;
                    if (onPlane) {
                        const Vector3 local = plane.InverseTransformPoint(origin + direction * t);
                        canvasPoint = {local.x, local.y};
                    }
                }
            } else {
                canvasPoint = ScreenToCanvasPoint(root, screenPoint);
            }
            // A scratch buffer shared between tests. Every entry is written again below, and the
            // parent's entry is ready before its child reads it.
            placements_.resize(tree->nodes.size());
            for (std::size_t i = 0; i < tree->nodes.size(); ++i) {
                const HitNode& node = tree->nodes[i];
                RectPlacement& placement = placements_[i];
                if (node.parent < 0) {
                    placement = RootPlacement(root, node.rect);
                } else if (node.rect != nullptr) {
                    placement =
                        ChildPlacement(placements_[static_cast<std::size_t>(node.parent)], *node.rect);
                } else {
                    // An object without a RectTransform passes its parent's placement on, so
                    // rectangles further down still have something to be placed in.
                    placement = placements_[static_cast<std::size_t>(node.parent)];
                }
                for (std::uint32_t k = 0; k < node.graphicCount; ++k) {
                    Graphic* g = tree->graphics[node.firstGraphic + k];
                    // Read at test time and not stored in the tree, so a raycast sees the current
                    // flags even when the tree is reused.
                    if (!g->enabled() || !g->raycastTarget) continue;
                    bool inside = false;
                    if (node.rect != nullptr) {
                        // Moves the point into the rectangle's own units: canvas x 150 with the
                        // pivot at 100 and a scale of 2 gives 25. A scale near zero counts as no
                        // hit, which also keeps the division valid.
                        inside = onPlane && std::fabs(placement.scale.x) >= math::kEpsilon &&
                                 std::fabs(placement.scale.y) >= math::kEpsilon &&
                                 placement.rect.Contains((canvasPoint - placement.pivotPosition) /
                                                         placement.scale);
                    } else if (!worldSpace) {
                        // Without a RectTransform an overlay graphic is tested against the box it
                        // got from its parent; on a world-space canvas it is never hit.
                        inside = placement.CanvasRect().Contains(canvasPoint);
                    }
                    if (inside) onHit(g, view);
                }
            }
        };
        if (!worldSpace) {
            test(nullptr);
            continue;
        }
        if (cameras == nullptr) continue;
        if (!camerasRead) {
            cameraList = cameras->Cameras();
            camerasRead = true;
        }
        for (const Camera* cam : cameraList) {
            if (Contains(cameras->ViewportPixels(cam), screenPoint)) test(cam);
        }
    }
}

std::vector<UiHit> UiSystem::RaycastAll(const Vector2& screenPoint) const {
    std::vector<UiHit> hits;
    ForEachHit(screenPoint, [&](Graphic* g, const Camera* view) { hits.push_back({g, view}); });
    // Hits arrive bottom to top; callers get the topmost first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

UiHit UiSystem::RaycastTop(const Vector2& screenPoint) const {
    UiHit top;
    // Each hit overwrites the one before, which leaves the topmost. With no hit the result keeps
    // its default value.
    ForEachHit(screenPoint, [&](Graphic* g, const Camera* view) { top = {g, view}; });
    return top;
}

bool UiSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.enter.Get() != nullptr;
}

// ---- pointers --------------------------------------------------------------------------------------

PointerEventData UiSystem::MakeEventData(const EventSystem& es, int id, const PointerTrack& track,
                                         const Vector2& delta) const {
    // The event data takes a non-const EventSystem, hence the cast. The rest is copied from the
    // track now, so later changes to the track do not reach this object.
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

void UiSystem::Press(const EventSystem& es, int id, PointerTrack& track, const UiHit& hit) {
    GameObject* over = hit.graphic != nullptr ? &hit.graphic->gameObject() : nullptr;
    track.pressPosition = track.position;
    track.pressCamera = hit.camera;
    track.eligibleForClick = true;
    track.dragging = false;
    track.rawPress = Ref<GameObject>(over);
    track.press.Reset();
    track.drag.Reset();
    // Pressing anywhere but the selected control takes the focus from it.
    if (GetEventHandler<ISelectHandler>(over) != selected()) SetSelected(nullptr);
    // Built after press and drag were cleared, so OnPointerDown handlers see rawPointerPress but
    // no pointerPress or pointerDrag yet. The focus has already moved by then.
    PointerEventData data = MakeEventData(es, id, track, Vector2(0.0f));
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        over, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // A control that handles clicks but not pointer down must still own the press, or Release
    // would find nothing to match and send no click.
    if (pressed == nullptr) pressed = GetEventHandler<IPointerClickHandler>(over);
    track.press = Ref<GameObject>(pressed);
    track.drag = Ref<GameObject>(GetEventHandler<IDragHandler>(over));
}

void UiSystem::Release(const EventSystem& es, int id, PointerTrack& track, const UiHit& hit) {
    // Taken before the track is cleared at the end, so the up, click and end-drag handlers all see
    // what was pressed and dragged. They run in that order.
    PointerEventData data = MakeEventData(es, id, track, Vector2(0.0f));
    GameObject* press = track.press.Get();
    Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* over = hit.graphic != nullptr ? &hit.graphic->gameObject() : nullptr;
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    // A click is a release over the same control that took the press.
    if (press != nullptr && press == clickHandler && track.eligibleForClick) {
        Execute<IPointerClickHandler>(press, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (track.dragging) {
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
        // Measured from the press position and not from the last frame, so slow movement adds up.
        // With a threshold of 10 and steps of 3 pixels in one direction, the drag begins at 12.
        const float moved = glm::length(track.position - track.pressPosition);
        if (moved < static_cast<float>(es.pixelDragThreshold)) return;
        // Set before the data is made, so OnBeginDrag handlers already see dragging as true.
        track.dragging = true;
        PointerEventData begin = MakeEventData(es, id, track, delta);
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    }
    // A pointer held still sends no OnDrag. With a threshold of 0, OnBeginDrag can still have been
    // sent just above without any movement.
    if (delta == Vector2(0.0f)) return;
    if (GameObject* press = track.press.Get(); press != drag) {
        // Dragging something else than what took the press cancels the press.
        PointerEventData up = MakeEventData(es, id, track, delta);
        Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
        track.eligibleForClick = false;
        track.press.Reset();
        track.rawPress.Reset();
    }
    // Made anew, since the press may have just been cancelled. If one object took both press and
    // drag, the press stays and a release over it can still click.
    PointerEventData data = MakeEventData(es, id, track, delta);
    Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void UiSystem::EnterExit(const EventSystem& es, int id, PointerTrack& track, GameObject* over,
                         const Camera* camera) {
    GameObject* old = track.enter.Get();
    if (old == over) return;
    // Both chains run from the object up to its root. Moving from Canvas/Panel/A to Canvas/Panel/B
    // sends an exit to A and an enter to B, while Panel and Canvas hear nothing. A null target
    // makes the whole old chain exit.
    std::vector<GameObject*> oldChain;
    for (GameObject* o = old; o != nullptr; o = o->parent()) oldChain.push_back(o);
    std::set<GameObject*> newChain;
    for (GameObject* o = over; o != nullptr; o = o->parent()) newChain.insert(o);
    PointerEventData data = MakeEventData(es, id, track, Vector2(0.0f));
    for (GameObject* o : oldChain) {
        if (newChain.count(o) != 0) break;  // the common parent stays entered
        Execute<IPointerExitHandler>(o, "OnPointerExit",
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Exit handlers get data with the old entered object. The track and the data switch over here,
    // before the enter handlers run.
    track.enter = Ref<GameObject>(over);
    track.enterCamera = camera;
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
    // A copy, because flipping a toggle may change the list. It is searched from the back, so the
    // last of several overlapping toggles takes the press, and only that one.
    const std::vector<GuiToggle*> toggles = toggles_;
    for (auto it = toggles.rbegin(); it != toggles.rend(); ++it) {
        GuiToggle* toggle = *it;
        if (toggle->drawnByImGui() || !toggle->isActiveAndEnabled() || !toggle->rect.Contains(x, y)) continue;
        toggle->gameObject().world()->Guard(*toggle, "GuiToggle", [&] { toggle->Flip(); });
        return true;
    }
    return false;
}

void UiSystem::ProcessPointers(const EventSystem& es, const UiInputSource& input) {
    const std::vector<UiPointer> pointers = input.Pointers();
    // With no pointers now but tracks left over, the loop at the end must still release and exit
    // them.
    if (pointers.empty() && pointers_.empty()) return;
    // Read before any handler runs. If a handler changes one of these values, the next call sees a
    // different signature and tests again.
    const HitSignature now = CurrentSignature();
    seenPointers_.clear();
    for (const UiPointer& p : pointers) {
        seenPointers_.push_back(p.id);
        PointerTrack& track = pointers_[p.id];
        // A pointer seen for the first time has no earlier position, so its delta is zero and not
        // a jump from the track's default.
        const Vector2 delta = track.present ? p.position - track.position : Vector2(0.0f);
        // The last answer holds while the pointer, its button and everything under it stand still.
        const bool retest = !track.present || p.position != track.position || p.pressed != track.pressed ||
                            !(track.tested == now);
        track.present = true;
        track.position = p.position;
        if (retest) {
            ++pointerTests_;
            const UiHit hit = RaycastTop(p.position);
            track.hit = Ref<Graphic>(hit.graphic);
            track.hitCamera = hit.camera;
            track.tested = now;
        }
        // The stored graphic may be gone by now; its camera is then dropped with it.
        const UiHit top{track.hit.Get(), track.hit.Get() != nullptr ? track.hitCamera : nullptr};
        GameObject* over = top.graphic != nullptr ? &top.graphic->gameObject() : nullptr;
        const bool isMouse = p.id == kMousePointerId;
        if (p.pressed && !track.pressed) {
            // A touch can appear already pressed, so the enter events go first and a control is
            // entered before it gets its pointer down.
            EnterExit(es, p.id, track, over, top.camera);
            track.pressed = true;
            // A toggle that takes the press keeps it until release: guiPress holds back Press,
            // Drag and Release for the canvas below.
            track.guiPress = PressGuiToggle(p.position);
            if (!track.guiPress) Press(es, p.id, track, top);
        } else if (!p.pressed && track.pressed) {
            track.pressed = false;
            if (!track.guiPress) Release(es, p.id, track, top);
            track.guiPress = false;
            // The mouse goes on hovering after its button is up; a touch leaves whatever it was
            // over.
            EnterExit(es, p.id, track, isMouse ? over : nullptr, top.camera);
        } else {
            if (track.pressed && !track.guiPress) Drag(es, p.id, track, delta);
            if (isMouse || track.pressed) EnterExit(es, p.id, track, over, top.camera);
        }
    }
    // Pointers that went away (a lifted finger, a mouse unplugged) release where they were last.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (std::find(seenPointers_.begin(), seenPointers_.end(), it->first) != seenPointers_.end()) {
            ++it;
            continue;
        }
        PointerTrack& track = it->second;
        // A touch that vanishes while still marked pressed gets its up and click here. The hit is
        // tested afresh at the last known position, and the exit events follow the release.
        if (track.pressed && !track.guiPress) Release(es, it->first, track, RaycastTop(track.position));
        EnterExit(es, it->first, track, nullptr, nullptr);
        it = pointers_.erase(it);
    }
}

// ---- fades -----------------------------------------------------------------------------------------

void UiSystem::AddFading(Graphic& graphic) {
    for (const auto& f : fading_) {
        // A second entry for the same graphic would advance its fade twice per frame.
        if (f.Get() == &graphic) return;
    }
    fading_.emplace_back(&graphic);
}

void UiSystem::LateFrame() {
    if (fading_.empty()) return;
    const World& world = World::Current();
    const float scaled = world.deltaTime();
    const float unscaled = world.unscaledDeltaTime();
    // Works on a copy, so a graphic added while another one advances cannot disturb the loop; its
    // first step comes with the next call.
    const std::vector<Ref<Graphic>> fading = fading_;
    for (const auto& ref : fading) {
        if (Graphic* g = ref.Get()) g->AdvanceFade(scaled, unscaled);
    }
    std::erase_if(fading_, [](const Ref<Graphic>& ref) {
        const Graphic* g = ref.Get();
        return g == nullptr || !g->fading();
    });
}

// ---- drawing ---------------------------------------------------------------------------------------

void UiSystem::Render() {
    Painter2D* painter = Painter2D::Current();
    if (painter == nullptr) {
        DrawGuiToggles(toggles_);  // without ImGui this only records that nothing was drawn
        return;
    }
    CanvasCameras* cameras = CanvasCameras::Current();
    const double now = World::Current().unscaledTime();

    for (Canvas* root : RootsInDrawingOrder(canvases_)) {
        if (root->isWorldSpace()) {
            if (cameras == nullptr) continue;
            // The canvas is painted once per camera, each time with that camera's own projection.
            for (const Camera* cam : cameras->Cameras()) {
                const Rect2D viewport = cameras->ViewportPixels(cam);
                Walk(root->gameObject(), [&](GameObject& o) {
                    for (Graphic* g : o.GetComponents<Graphic>()) {
                        if (!g->enabled()) continue;
                        const UiRect canvasRect = PlacementOf(o).CanvasRect();
                        Rect2D screen;
                        if (!ProjectRect(*cameras, cam, *root, canvasRect, screen)) continue;
                        const Vector2 centre{screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f};
                        // Decided by the centre alone: a rectangle with its centre outside the
                        // viewport is left out, even if part of it reaches in.
                        if (!Contains(viewport, centre)) continue;
                        // The scale is window pixels per canvas unit, taken from the height: 50
                        // units shown 100 pixels high give 2. A rectangle without height uses 1 to
                        // avoid dividing by zero.
                        PaintRect where{screen,
                                        canvasRect.height > 0.0f ? screen.height / canvasRect.height : 1.0f};
                        g->Paint(*painter, where);
                    }
                });
            }
            continue;
        }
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
                    if (field->CaretRect(*painter, paintRectOf(label->gameObject()), now, caret)) {
                        painter->FillRect(caret, label->drawColor());
                    }
                }
            });
    }
    // Drawn after all canvases, in line with ProcessPointers, which offers a press to the toggles
    // first.
    DrawGuiToggles(toggles_);
}

}  // namespace platform
