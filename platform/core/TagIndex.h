#pragma once
// The objects of one scene by tag: what FindWithTag and FindGameObjectsWithTag answer from.
//
// Design decisions:
// - Every object of the scene is listed under its tag from the moment it is attached until it is
//   deleted, active or not. Whatever can change an answer (an object activated or deactivated,
//   attached, deleted, re-parented or re-tagged) marks that tag's answer stale; the next look-up
//   rebuilds it. A tag whose objects did not change since its last look-up costs a hash look-up.
// - The answer is the tagged objects that are active with every parent active, in scene order:
//   earlier roots first, a parent before its children, children in child order. That is exactly
//   what a walk of the tree from the roots gives, also in the middle of an activation, when a
//   parent has switched and its children have not yet.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class GameObject;

class TagIndex {
public:
    struct Entry {
        std::vector<GameObject*> members;  // every attached object with the tag, in no order
        std::vector<GameObject*> active;   // the answer, when not stale
        bool stale = true;
    };

    TagIndex() = default;
    TagIndex(const TagIndex&) = delete;
    TagIndex& operator=(const TagIndex&) = delete;

    /// The object joined the scene (it and each object below it are joined one by one).
    void Join(GameObject& object);
    /// The object is being deleted, or re-tagged.
    static void Leave(GameObject& object);
    /// The object's activity or its place in the tree changed.
    static void Touch(GameObject& object);
    /// Touch for the object and everything below it.
    static void TouchTree(GameObject& object);

    /// The active objects with that tag in scene order; valid until the scene next changes.
    const std::vector<GameObject*>& Active(std::string_view tag);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void Rebuild(Entry& entry) const;

    std::unordered_map<std::string, std::unique_ptr<Entry>, Hash, std::equal_to<>> entries_;
};

}  // namespace platform
