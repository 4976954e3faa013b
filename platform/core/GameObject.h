#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform, children and components.
//
// Design decisions:
// - A parent owns its children and an object its components; the world's scene owns the roots.
//   An object outside any scene ("detached": a template's prototype, or a scene being built) runs
//   no callbacks until it is attached.
// - Look-ups by name and by tag see only active objects, in scene order (roots in order, a parent
//   before its children). Look-ups by path below a parent, and component searches in children
//   when asked, include inactive objects.
// - Destroy takes effect at the end of the frame (or after a delay in scaled seconds); until then
//   the object reads as present.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/TagIndex.h"
#include "platform/core/Transform.h"

namespace platform {

class World;
class Template;
using TemplateRef = std::shared_ptr<Template>;

class GameObject final : public Object {
public:
    /// A detached object; attach it with World::AddRoot or Transform::SetParent under an attached one.
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    /// Creates an active object in the current world's scene, under parent when given.
    static GameObject& Create(const std::string& name, Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself, every parent active, and in a scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject& root();
    /// Takes a detached object as the last child; keeps its world pose when worldPositionStays,
    /// else its local pose. Attaching to an object in a scene activates the child.
    GameObject& AdoptChild(std::unique_ptr<GameObject> child, bool worldPositionStays = false);
    /// "/Root/Child" from the scene root.
    std::string Path() const;
    World* world() const { return world_; }
    bool IsInScene() const { return world_ != nullptr; }
    std::string Describe() const override;

    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(TypeOf<T>()));
    }
    Component& AddComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// First component of type T (or derived) on this object.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        }
        return nullptr;
    }
    /// First component whose type is exactly T (a derived type does not count).
    template <class T>
    T* GetComponentExact() const {
        for (const auto& c : components_) {
            if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
        }
        return out;
    }
    /// On this object or below it, depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && IsInScene()) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// On this object or one of its parents, nearest first.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_) {
            if (auto* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// First active object of that name in the current scene, or null.
    static GameObject* Find(const std::string& name);
    /// First active object with that tag in scene order, or null.
    static GameObject* FindWithTag(const std::string& tag);
    /// Every active object with that tag, children included, in scene order.
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    /// The same list without a copy, for per-frame reads: valid until the scene next changes (an
    /// object activated, deactivated, created, destroyed, re-parented or re-tagged), so take
    /// what you need from it before calling anything that may change the scene.
    static const std::vector<GameObject*>& ActiveWithTag(std::string_view tag);

    /// Marks this root to survive scene changes.
    void DontDestroyOnLoad();
    bool survivesSceneChange() const { return survives_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class TagIndex;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
        }
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            child->CollectInChildren<T>(out, includeInactive);
        }
    }
    void RefreshActive(bool notify);
    void SetWorldRecursive(World* world);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool survives_ = false;
    bool destroyPending_ = false;
    World* world_ = nullptr;
    TagIndex::Entry* tagEntry_ = nullptr;  // listed under its tag while in a scene
    std::size_t tagSlot_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

/// A reference to a transform is a reference to its object: it reads as null once the object is gone.
template <>
class Ref<Transform> {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(Transform* target) : object_(target != nullptr ? &target->gameObject() : nullptr) {}
    Ref(Transform& target) : Ref(&target) {}
    Transform* Get() const {
        GameObject* o = object_.Get();
        return o != nullptr ? &o->transform() : nullptr;
    }
    bool IsSet() const { return object_.IsSet(); }
    explicit operator bool() const { return IsSet(); }
    Transform* operator->() const { return &Checked(); }
    Transform& operator*() const { return Checked(); }
    Transform& Checked() const { return object_.Checked().transform(); }
    void Reset() { object_.Reset(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    Ref<GameObject> object_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject().GetComponentInParent<T>();
}

/// An object template (prefab): a detached prototype that Instantiate copies.
class Template : public Asset {
public:
    static constexpr const char* kKind = "template";
    std::unique_ptr<GameObject> prototype;
    void Release() override { prototype.reset(); }
};

/// Copies a template's prototype into the current scene at its own pose (under parent when given).
GameObject& Instantiate(const TemplateRef& original, Transform* parent = nullptr);
GameObject& Instantiate(const TemplateRef& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Copies a live object (or a prototype) with its children and components.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// A detached deep copy; references inside the copied tree point into the copy.
std::unique_ptr<GameObject> CloneDetached(const GameObject& original);

/// Destroys an object (with its children) or a component at the end of the frame, or after delay
/// seconds of scaled time. Destroying what is gone or already pending does nothing more.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
inline void Destroy(GameObject& object, float delay = 0.0f) {
    Destroy(&object, delay);
}

// ---- reference codecs ------------------------------------------------------------------------------

template <>
struct FieldCodec<Ref<GameObject>> {
    static void Load(Ref<GameObject>& v, const Value& value, LoadContext& ctx);
    static Value Dump(const Ref<GameObject>& v, const DumpContext& dc);
};
template <>
struct FieldCodec<Ref<Transform>> {
    static void Load(Ref<Transform>& v, const Value& value, LoadContext& ctx);
    static Value Dump(const Ref<Transform>& v, const DumpContext& dc);
};

namespace detail {
void LoadComponentRef(const Value& value, LoadContext& ctx, std::function<Component*(GameObject&)> pick,
                      std::function<void(Component*)> assign, const char* wanted);
Value DumpComponentRef(const Component* target, const DumpContext& dc);
Component* FindComponentByTypeName(GameObject& object, const std::string& typeName);
}  // namespace detail

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static void Load(Ref<T>& v, const Value& value, LoadContext& ctx) {
        v.Reset();
        Ref<T>* slot = &v;
        const Value* typeName = value.IsObject() ? value.Find("component") : nullptr;
        std::string wanted = typeName != nullptr ? typeName->AsString() : std::string();
        detail::LoadComponentRef(
            value, ctx,
            [wanted](GameObject& o) -> Component* {
                if (!wanted.empty()) return dynamic_cast<T*>(detail::FindComponentByTypeName(o, wanted));
                return o.GetComponent<T>();
            },
            [slot](Component* c) { *slot = Ref<T>(dynamic_cast<T*>(c)); }, typeid(T).name());
    }
    static Value Dump(const Ref<T>& v, const DumpContext& dc) {
        return detail::DumpComponentRef(v.Get(), dc);
    }
};

}  // namespace platform
