#pragma once
// A screen's handle on one car's entry of a per-car list of the profile (the hub's `actives`,
// `OwnedAddons`, `AddCost` or `OwnedColors` at a car index).
//
// The shops work on the profile's own arrays, not on copies, so what they switch or buy is in the
// profile at once and the next save writes it. The handle keeps the list and the index rather
// than a pointer to the entry: the hub replaces its lists at a restore, and a pointer into the
// old list would dangle where this one finds the current entry, or reads as unset when the hub
// is gone or the list holds no entry at that index.
#include <cstddef>
#include <string>
#include <vector>

#include "frontend/Data/ProfileArray.h"
#include "platform/core/Errors.h"

template <class T>
class ProfileEntry {
public:
    using List = std::vector<std::vector<T>>;

    ProfileEntry() = default;
    /// Entry `index` of `list`, a member of owner.
    ProfileEntry(platform::Component& owner, List& list, int index) : list_(owner, list), index_(index) {}

    /// The entry, or null when unset, when its owner is gone or when the list has no such entry.
    std::vector<T>* Get() const {
        List* list = list_.Get();
        if (list == nullptr || index_ < 0 || static_cast<std::size_t>(index_) >= list->size()) return nullptr;
        return &(*list)[static_cast<std::size_t>(index_)];
    }
    bool IsSet() const { return Get() != nullptr; }
    explicit operator bool() const { return IsSet(); }
    /// The entry; throws MissingReferenceError when there is none.
    std::vector<T>& operator*() const {
        std::vector<T>* entry = Get();
        if (entry == nullptr)
            throw platform::MissingReferenceError("the profile has no entry for car " +
                                                  std::to_string(index_));
        return *entry;
    }
    std::vector<T>* operator->() const { return &**this; }
    /// A copy of the entry for dumps; empty when there is none.
    std::vector<T> Snapshot() const {
        const std::vector<T>* entry = Get();
        return entry != nullptr ? *entry : std::vector<T>{};
    }

private:
    ProfileArray<List> list_;
    int index_ = -1;
};
