#pragma once
// Engine objects and the references game code keeps to them.
//
// Design decisions:
// - Every object (a GameObject or a Component) owns a life token. A Ref<T> holds the pointer and
//   a weak share of that token, so a Ref reads as null once its target is destroyed: in fields,
//   lists and statics alike, also across scene changes.
// - Destroyed objects stay readable until the end of the frame; the token dies when the object is
//   actually deleted.
// - Dereferencing a null Ref throws MissingReferenceError, which ends the callback or routine that
//   met it; it never crashes.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Errors.h"

namespace platform {

struct LifeToken {
    bool alive = true;
};

/// A hold on an object's life that may outlast the object. Objects live and die on the game's
/// thread: while the weak share is not expired the token it points at still exists, so a test
/// reads it in place, with no share taken (no atomic count up and down per test).
class LifeLink {
public:
    LifeLink() = default;
    LifeLink(const std::shared_ptr<LifeToken>& token) : share_(token), life_(token.get()) {}
    /// Whether the object is deleted or destroyed, or the link was never set.
    bool Gone() const { return share_.expired() || !life_->alive; }
    void Reset() {
        share_.reset();
        life_ = nullptr;
    }

private:
    std::weak_ptr<LifeToken> share_;
    const LifeToken* life_ = nullptr;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    /// A short description for error messages ("object 'RaceManager'", "component Spawn on ...").
    virtual std::string Describe() const = 0;

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target != nullptr) life_ = static_cast<const Object*>(target)->Token();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or null when it was never set or is gone.
    T* Get() const { return ptr_ != nullptr && !life_.Gone() ? ptr_ : nullptr; }
    bool IsSet() const { return Get() != nullptr; }
    explicit operator bool() const { return IsSet(); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    /// The target; throws MissingReferenceError when it is missing.
    T& Checked() const {
        T* target = Get();
        if (target == nullptr)
            throw MissingReferenceError(std::string("missing reference to ") + TypeLabel());
        return *target;
    }
    void Reset() {
        ptr_ = nullptr;
        life_.Reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static const char* TypeLabel() { return typeid(T).name(); }

    T* ptr_ = nullptr;
    LifeLink life_;
};

}  // namespace platform
