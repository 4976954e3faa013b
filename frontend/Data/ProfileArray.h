#pragma once
// A screen's handle on one of the profile's own arrays (the hub's `actives`, its colour array).
//
// The screens work on the profile's arrays themselves, not on copies: what a shop changes is in
// the profile at once, and the next save writes it. The handle points at the array member of the
// hub, so it stays valid when the hub replaces the array's contents (a restore, a migration), and
// it reads as unset once the hub is gone instead of dangling.
#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/core/Object.h"

template <class V>
class ProfileArray {
public:
    ProfileArray() = default;
    /// array is a member of owner.
    ProfileArray(platform::Component& owner, V& array) : owner_(&owner), array_(&array) {}

    /// The array, or null when unset or when its owner is gone.
    V* Get() const { return owner_.IsSet() ? array_ : nullptr; }
    bool IsSet() const { return Get() != nullptr; }
    explicit operator bool() const { return IsSet(); }
    /// The array; throws MissingReferenceError when it is unset or its owner is gone.
    V& operator*() const {
        V* array = Get();
        if (array == nullptr)
            throw platform::MissingReferenceError("missing reference to the profile's array");
        return *array;
    }
    V* operator->() const { return &**this; }

private:
    platform::Ref<platform::Component> owner_;
    V* array_ = nullptr;
};
