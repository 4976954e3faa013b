/*
 * Grows and copies object trees and keeps each object's cached active flag in step with its
 * parents. A detached tree has no world and reads as inactive; adopting it under an attached
 * parent first hands it to the world, then RefreshActive carries activation down from parent to
 * child. A copy is built detached in two passes, structure first and fields second, and is placed
 * only once complete. Destroy only passes requests to the world. The codecs at the end turn
 * references into handles for copying and into paths otherwise.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/World.h"

namespace platform {

// The transform receives an object still under construction; transform_ is declared last, so the
// other members already exist by then.
GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    TagIndex::Leave(*this);
    // Children and components go first, while this object is still whole.
    children_.clear();
    // Left to implicit destruction, transform_ would go before the components, because members die
    // in reverse order of declaration.
    components_.clear();
}

// With a parent, the new object joins the parent's world, not necessarily the current one; under a
// detached parent it stays detached.
GameObject& GameObject::Create(const std::string& name, Transform* parent) {
    auto object = std::make_unique<GameObject>(name);
    if (parent == nullptr) return World::Current().AddRoot(std::move(object));
    return parent->gameObject().AdoptChild(std::move(object), false);
}

GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child, bool worldPositionStays) {
    if (!child) throw MissingReferenceError("AdoptChild: no object");
    // Only a free-standing object is accepted: one that already has a parent or a world has
    // another owner.
    if (child->parent_ != nullptr || child->world_ != nullptr) {
        throw std::logic_error("AdoptChild: " + child->Describe() + " is already placed");
    }
    GameObject& ref = *child;
    // The world pose depends on the parent chain, so it is read before parent_ changes.
    const Vector3 position = ref.transform_.position();
    const Quaternion rotation = ref.transform_.rotation();
    ref.parent_ = this;
    ref.transform_.Written();
    children_.push_back(std::move(child));
    if (worldPositionStays) ref.transform_.SetPositionAndRotation(position, rotation);
    // The world comes before the refresh, because RefreshActive treats an object without a world
    // as inactive. Callbacks of the child's components can therefore run before this method
    // returns.
    if (world_ != nullptr) {
        world_->AttachTree(ref);
        ref.RefreshActive(true);
    }
    return ref;
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return *o;
}

// Built from the object upwards: C under B under A gives "/C", "/B/C", then "/A/B/C". Names need
// not be unique, so two siblings can share a path.
std::string GameObject::Path() const {
    std::string path = "/" + name_;
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) path = "/" + o->name_ + path;
    return path;
}

std::string GameObject::Describe() const {
    return "object '" + Path() + "'";
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    // Noted before Leave takes the object off its list. An object that was not listed, such as a
    // detached one, just gets the new tag. A listing implies a scene, so world_ is set when Join
    // is reached.
    const bool listed = tagEntry_ != nullptr;
    TagIndex::Leave(*this);
    tag_ = std::move(tag);
    if (listed) world_->tags().Join(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(true);
}

// Derives the flag from the object's own switch and the parent's cached flag, so a parent must be
// refreshed before its children. An unchanged flag ends the walk: switching on B under an inactive
// A computes false, equals the stored false and returns; B follows when A is switched on.
void GameObject::RefreshActive(bool notify) {
    const bool parentActive = parent_ != nullptr ? parent_->activeInHierarchy_ : world_ != nullptr;
    const bool now = activeSelf_ && parentActive && world_ != nullptr && !destroyPending_;
    if (now == activeInHierarchy_) return;
    // Stored before any callback runs, so that callbacks read the new state and a nested SetActive
    // compares against it.
    activeInHierarchy_ = now;
    if (world_ != nullptr) world_->NoteChange();
    // Switching off hides the whole subtree from the tag look-ups at once, before the children's
    // own flags follow; switching on reaches each child when its own flag does.
    if (now) {
        TagIndex::Touch(*this);
    } else {
        TagIndex::TouchTree(*this);
    }
    if (!notify || world_ == nullptr) return;
    World& world = *world_;
    if (now) {
        // Indexing with a fresh size survives a callback that adds components and so reallocates
        // the vector. The loop stops once a callback has switched the object off again.
        for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            world.ActivateComponent(*components_[i]);
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            world.DeactivateComponent(*components_[i]);
            world.StopRoutines(*components_[i], nullptr);
        }
    }
    // A callback may have re-parented or removed children: walk a snapshot, checking each.
    std::vector<GameObject*> snapshot;
    for (auto& c : children_) snapshot.push_back(c.get());
    // The snapshot holds raw pointers that a callback may leave dangling. The token tells whether
    // the child still lives without touching it, so it must be tested before parent_ is read.
    std::vector<std::weak_ptr<LifeToken>> tokens;
    for (GameObject* c : snapshot) tokens.push_back(c->Token());
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        const auto token = tokens[i].lock();
        if (token && token->alive && snapshot[i]->parent_ == this) snapshot[i]->RefreshActive(true);
    }
}

void GameObject::SetWorldRecursive(World* world) {
    world_ = world;
    for (auto& c : children_) c->SetWorldRecursive(world);
}

// The component's constructor runs before gameObject_ and typeInfo_ are set, so it cannot use
// either. On an active object activation happens before the return, so values the caller sets
// afterwards come too late for Awake.
Component& GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) throw std::logic_error("component type " + type.name + " cannot be created");
    std::unique_ptr<Component> component = type.create();
    component->gameObject_ = this;
    component->typeInfo_ = &type;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (world_ != nullptr) {
        world_->RegisterComponent(ref);
        if (activeInHierarchy_) world_->ActivateComponent(ref);
    }
    return ref;
}

void GameObject::DontDestroyOnLoad() {
    // Survivors must be roots: a child goes with its parent.
    root().survives_ = true;
}

namespace {
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list,
                   const std::function<bool(const GameObject&)>& match) {
    // Depth first, parent before children. Skipping an inactive object prunes its subtree, which
    // cannot hold an active one.
    for (const auto& o : list) {
        if (!o->activeInHierarchy()) continue;
        if (match(*o)) return o.get();
        if (GameObject* found = FindIn(o->children(), match)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& name) {
    World* world = World::CurrentOrNull();
    if (world == nullptr) return nullptr;
    if (name.find('/') != std::string::npos) {
        // "A/B": the first active root-level path match, as a path look-up from the top.
        const std::size_t slash = name.find('/');
        // For "A/B/C" this takes the first active "A" in scene order and looks for "B/C" below it.
        // If that fails, no second "A" is tried.
        GameObject* first = Find(name.substr(0, slash));
        if (first == nullptr) return nullptr;
        Transform* t = first->transform().Find(name.substr(slash + 1));
        // The path look-up also returns inactive objects, so the result is checked here.
        return t != nullptr && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
    }
    return FindIn(world->roots(), [&](const GameObject& o) { return o.name() == name; });
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    const std::vector<GameObject*>& tagged = ActiveWithTag(tag);
    return tagged.empty() ? nullptr : tagged.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    return ActiveWithTag(tag);
}

const std::vector<GameObject*>& GameObject::ActiveWithTag(std::string_view tag) {
    // Gives the returned reference something lasting to point to when there is no world.
    static const std::vector<GameObject*> none;
    World* world = World::CurrentOrNull();
    return world != nullptr ? world->tags().Active(tag) : none;
}

// ---- copies ----------------------------------------------------------------------------------------

namespace {
// Maps originals to their copies while fields are carried over. References are assigned at once,
// as the map is already complete by then.
class CopyContext final : public LoadContext {
public:
    std::unordered_map<const Object*, Object*> map;
    void ResolveObject(const Value& spec, std::function<void(GameObject*)> assign) override {
        if (spec.IsNull()) {
            assign(nullptr);
            return;
        }
        if (spec.IsHandle()) {
            const Object* original = spec.AsHandle();
            assign(dynamic_cast<GameObject*>(Remap(original)));
            return;
        }
        throw LoadError(where + ": a copy cannot resolve a reference by path");
    }
    Object* Remap(const Object* original) override {
        if (original == nullptr) return nullptr;
        auto it = map.find(original);
        // A target outside the copied tree has no entry and stays shared: the copy refers to the
        // same object as the original.
        return it != map.end() ? it->second : const_cast<Object*>(original);
    }
};

// Copies structure and settings but no component fields, and records each original with its copy.
// The tree has no world yet, so adding components and children activates nothing. Survival and
// pending destruction are not carried over.
std::unique_ptr<GameObject> CopyTree(const GameObject& original, CopyContext& ctx,
                                     std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto copy = std::make_unique<GameObject>(original.name());
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    copy->SetActive(original.activeSelf());
    copy->transform().SetLocalPosition(original.transform().localPosition());
    copy->transform().SetLocalRotation(original.transform().localRotation());
    copy->transform().SetLocalScale(original.transform().localScale());
    ctx.map[&original] = copy.get();
    for (const auto& c : original.components()) {
        Component& made = copy->AddComponent(c->typeInfo());
        made.SetEnabled(c->enabled());
        ctx.map[c.get()] = &made;
        pairs.emplace_back(c.get(), &made);
    }
    for (const auto& child : original.children()) {
        copy->AdoptChild(CopyTree(*child, ctx, pairs), false);
    }
    return copy;
}
}  // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& original) {
    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::unique_ptr<GameObject> copy = CopyTree(original, ctx, pairs);
    DumpContext dc;
    // Makes references dump as handles, which CopyContext can remap; it rejects paths.
    dc.forCopy = true;
    // Runs after the whole tree exists, since a field may refer to an object that comes later in
    // it.
    for (auto& [from, to] : pairs) {
        ctx.where = "copy of " + original.Describe() + ": " + from->TypeName();
        for (const FieldInfo& field : from->typeInfo().fields) {
            // A field without a loader keeps the value the new component was created with.
            if (!field.load) continue;
            field.load(to, field.dump(from, dc), ctx);
        }
    }
    return copy;
}

namespace {
GameObject& Place(std::unique_ptr<GameObject> copy, Transform* parent) {
    if (parent == nullptr) return World::Current().AddRoot(std::move(copy));
    return parent->gameObject().AdoptChild(std::move(copy), false);
}
const GameObject& PrototypeOf(const TemplateRef& original) {
    // Covers both an empty reference and a template whose prototype has been released.
    if (!original || !original->prototype) throw MissingReferenceError("instantiate: missing template");
    return *original->prototype;
}
}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Place(CloneDetached(original), parent);
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    std::unique_ptr<GameObject> copy = CloneDetached(original);
    // For a root, local and world pose are the same, so the local setters are enough.
    if (parent == nullptr) {
        copy->transform().SetLocalPosition(position);
        copy->transform().SetLocalRotation(rotation);
        return World::Current().AddRoot(std::move(copy));
    }
    // The pose is in world terms, set before attaching so that OnEnable sees where the copy stands.
    copy->transform().SetLocalPosition(position);
    copy->transform().SetLocalRotation(rotation);
    // AdoptChild reads the pose while the copy is still detached and then re-expresses it under
    // the parent: position x = 10 under an unrotated, unscaled parent at x = 4 becomes local x =
    // 6.
    return parent->gameObject().AdoptChild(std::move(copy), true);
}

GameObject& Instantiate(const TemplateRef& original, Transform* parent) {
    return Instantiate(PrototypeOf(original), parent);
}

GameObject& Instantiate(const TemplateRef& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Instantiate(PrototypeOf(original), position, rotation, parent);
}

void Destroy(GameObject* object, float delay) {
    if (object == nullptr) return;
    if (object->world() == nullptr) {
        return;  // a detached object belongs to its owner (a template): nothing to do
    }
    object->world()->MarkDestroy(*object, delay);
}

void Destroy(Component* component, float delay) {
    if (component == nullptr) return;
    World* world = component->gameObject().world();
    if (world != nullptr) world->MarkDestroy(*component, delay);
}

// ---- reference codecs ------------------------------------------------------------------------------

void FieldCodec<Ref<GameObject>>::Load(Ref<GameObject>& v, const Value& value, LoadContext& ctx) {
    v.Reset();
    // The callback keeps the field's address, so the field must not move before the context has
    // called it.
    Ref<GameObject>* slot = &v;
    ctx.ResolveObject(value, [slot](GameObject* o) { *slot = Ref<GameObject>(o); });
}

Value FieldCodec<Ref<GameObject>>::Dump(const Ref<GameObject>& v, const DumpContext& dc) {
    GameObject* o = v.Get();
    if (o == nullptr) return Value();
    if (dc.forCopy) return Value::MakeHandle(o);
    return Value(o->Path());
}

void FieldCodec<Ref<Transform>>::Load(Ref<Transform>& v, const Value& value, LoadContext& ctx) {
    v.Reset();
    Ref<Transform>* slot = &v;
    ctx.ResolveObject(
        value, [slot](GameObject* o) { *slot = o != nullptr ? Ref<Transform>(o->transform()) : nullptr; });
}

Value FieldCodec<Ref<Transform>>::Dump(const Ref<Transform>& v, const DumpContext& dc) {
    Transform* t = v.Get();
    if (t == nullptr) return Value();
    // The handle names the object, not the transform, because CopyTree maps only objects and
    // components.
    if (dc.forCopy) return Value::MakeHandle(&t->gameObject());
    return Value(t->gameObject().Path());
}

namespace detail {

Component* FindComponentByTypeName(GameObject& object, const std::string& typeName) {
    for (const auto& c : object.components()) {
        if (c->TypeName() == typeName) return c.get();
    }
    return nullptr;
}

void LoadComponentRef(const Value& value, LoadContext& ctx, std::function<Component*(GameObject&)> pick,
                      std::function<void(Component*)> assign, const char* wanted) {
    if (value.IsNull()) {
        assign(nullptr);
        return;
    }
    if (value.IsHandle()) {
        // A handle leads straight to the component, so the right one is kept even when an object
        // has several of the same type; pick would take the first match.
        assign(dynamic_cast<Component*>(ctx.Remap(value.AsHandle())));
        return;
    }
    // Copied by value, because the context's own text may have moved on to another component when
    // the callback runs.
    const std::string where = ctx.where;
    ctx.ResolveObject(value, [pick, assign, where, wanted](GameObject* o) {
        if (o == nullptr) {
            assign(nullptr);
            return;
        }
        Component* c = pick(*o);
        if (c == nullptr) {
            throw LoadError(where + ": " + o->Describe() + " has no component of the referenced type " +
                            DemangledName(wanted));
        }
        assign(c);
    });
}

// Outside copying, a Door on B under A is written as "/A/B:Door".
Value DumpComponentRef(const Component* target, const DumpContext& dc) {
    if (target == nullptr) return Value();
    if (dc.forCopy) return Value::MakeHandle(target);
    return Value(target->gameObject().Path() + ":" + target->TypeName());
}

}  // namespace detail
}  // namespace platform
