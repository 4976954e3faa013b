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
        if (target != nullptr) {
            const std::shared_ptr<LifeToken>& token = static_cast<const Object*>(target)->Token();
            token_ = token;
            life_ = token.get();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or null when it was never set or is gone.
    T* Get() const {
        // Objects live and die on the game's thread: while the weak share is not expired the token
        // it points at still exists, so reading it needs no lock (no atomic count up and down).
        if (ptr_ == nullptr || token_.expired()) return nullptr;
        return life_->alive ? ptr_ : nullptr;
    }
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
        token_.reset();
        life_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static const char* TypeLabel() { return typeid(T).name(); }

    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> token_;
    const LifeToken* life_ = nullptr;  // what token_ shares, read only while it is not expired
};

}  // namespace platform
