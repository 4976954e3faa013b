/*
 * Keeps, per tag, an unordered member list and a cached list of its active objects in scene order.
 * Join, Leave and the Touch calls only mark an entry stale; the next Active call for that tag pays
 * for the rebuild. Each object stores its entry and slot, which lets it leave without a search.
 */
#include "platform/core/TagIndex.h"

#include <algorithm>

#include "platform/core/World.h"

namespace platform {

namespace {

/// Active itself and every parent active: what a walk from the roots reaches.
bool Reached(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (!o->activeInHierarchy()) return false;
    }
    return true;
}

template <class List>
std::size_t IndexIn(const List& list, const GameObject* object) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == object) return i;
    }
    // An object not in the list gets the list's size, which sorts it after its listed siblings.
    return list.size();
}

/// Sibling indices from the root down: comparing two of them compares scene order.
void OrderKey(const GameObject& object, std::vector<std::size_t>& key) {
    key.clear();
    const GameObject* o = &object;
    for (; o->parent() != nullptr; o = o->parent()) key.push_back(IndexIn(o->parent()->children(), o));
    key.push_back(o->world() != nullptr ? IndexIn(o->world()->roots(), o) : 0);
    // The walk collects indices from the leaf up, so they are reversed. A parent {2, 0} then sorts
    // before its child {2, 0, 1}, and both before {3}.
    std::reverse(key.begin(), key.end());
}

}  // namespace

void TagIndex::Join(GameObject& object) {
    if (object.tagEntry_ != nullptr) return;
    auto it = entries_.find(std::string_view(object.tag()));
    // The entry sits behind a unique_ptr, so the pointer kept in the object stays valid when other
    // tags are added.
    if (it == entries_.end()) it = entries_.emplace(object.tag(), std::make_unique<Entry>()).first;
    Entry& entry = *it->second;
    object.tagEntry_ = &entry;
    object.tagSlot_ = entry.members.size();
    entry.members.push_back(&object);
    entry.stale = true;
}

void TagIndex::Leave(GameObject& object) {
    Entry* entry = object.tagEntry_;
    if (entry == nullptr) return;
    // The last member fills the gap: when A leaves {A, B, C}, C takes slot 0 and the list is {C,
    // B}. If the object is itself last, it is written over itself and popped. The entry comes from
    // Join, not from the current tag.
    GameObject* last = entry->members.back();
    entry->members[object.tagSlot_] = last;
    last->tagSlot_ = object.tagSlot_;
    entry->members.pop_back();
    entry->stale = true;
    object.tagEntry_ = nullptr;
}

void TagIndex::Touch(GameObject& object) {
    if (object.tagEntry_ != nullptr) object.tagEntry_->stale = true;
}

void TagIndex::TouchTree(GameObject& object) {
    Touch(object);
    for (const auto& child : object.children()) TouchTree(*child);
}

// The reference is to the cached list itself, which a later call for the same tag may rebuild in
// place, so don't change tagged objects and query again while iterating over it.
const std::vector<GameObject*>& TagIndex::Active(std::string_view tag) {
    static const std::vector<GameObject*> none;
    auto it = entries_.find(tag);
    if (it == entries_.end()) return none;
    Entry& entry = *it->second;
    if (entry.stale) Rebuild(entry);
    return entry.active;
}

void TagIndex::Rebuild(Entry& entry) const {
    entry.active.clear();
    for (GameObject* o : entry.members) {
        if (Reached(*o)) entry.active.push_back(o);
    }
    if (entry.active.size() > 1) {
        // Keys are built once per object before sorting, as each one needs a walk to the root and
        // a search among siblings at every level.
        std::vector<std::pair<std::vector<std::size_t>, GameObject*>> keyed(entry.active.size());
        for (std::size_t i = 0; i < entry.active.size(); ++i) {
            OrderKey(*entry.active[i], keyed[i].first);
            keyed[i].second = entry.active[i];
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < keyed.size(); ++i) entry.active[i] = keyed[i].second;
    }
    entry.stale = false;
}

}  // namespace platform
