#pragma once
// The pose of an object and its place in the object tree.
//
// Design decisions:
// - Every object has exactly one Transform, held by value; the tree itself (who owns whom) lives
//   in GameObject, the Transform only reads and re-links it.
// - Local pose is stored; world pose is computed from the parents on demand. Rigid bodies read a
//   world pose that differs from the one they last wrote as a teleport.
// - A world pose once computed is kept (position, rotation, scale and the last point transformed)
//   until a transform on its chain of parents is written or re-parented: every write stamps its
//   transform with the count of writes, and a kept value is good while no stamp on the chain is
//   later than the count it was taken at. Kept values are the very numbers a fresh computation
//   gives, so nothing downstream can tell them apart.
#include <bit>
#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    void SetPositionAndRotation(const Vector3& world, const Quaternion& rotation);
    /// World rotation as Euler angles in degrees.
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& v) {
        localPosition_ = v;
        Written();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        Written();
    }
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        localRotation_ = math::Euler(degrees);
        Written();
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& v) {
        localScale_ = v;
        Written();
    }
    /// World scale, ignoring skew.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * math::kForward; }
    Vector3 right() const { return rotation() * math::kRight; }
    Vector3 up() const { return rotation() * math::kUp; }

    Transform* parent() const;
    /// Re-parents; keeps the world pose when worldPositionStays, else keeps the local pose.
    /// A null parent makes the object a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const;
    /// Child by index in child order; throws MissingReferenceError when out of range.
    Transform& GetChild(int index) const;
    /// Descendant by a path of names joined by "/" ("Mask/HealthFill"), inactive ones included;
    /// null when there is none.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformVector(const Vector3& world) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    /// Turns forward towards the point, with the given up hint.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = math::kUp);
    void LookAt(const Transform& target, const Vector3& worldUp = math::kUp) {
        LookAt(target.position(), worldUp);
    }

    /// Counts every pose written to any transform: a reader that saw the same count saw every
    /// pose as it still is (the UI's pointer test uses it).
    static std::uint64_t writes() { return writes_; }
    /// The count of writes() just after this transform's own last write (or re-parenting); 0 for
    /// one never written. The world pose of an object whose chain of parents all have stamps no
    /// later than a count read earlier has not changed since.
    std::uint64_t stamp() const { return stamp_; }

private:
    friend class GameObject;  // adopting a detached object re-parents it

    void Written() { stamp_ = ++writes_; }
    /// Whether a value kept at count `at` (0: none kept) is still this transform's: no stamp on
    /// the chain is later. A good one is moved up to the current count, so that the next test is
    /// a single comparison until something is written again.
    bool Kept(std::uint64_t& at) const {
        if (at == writes_) return at != 0;
        if (at == 0) return false;
        for (const Transform* t = this; t != nullptr; t = t->parent()) {
            if (t->stamp_ > at) return false;
        }
        at = writes_;
        return true;
    }
    static bool SameBits(const Vector3& a, const Vector3& b) {
        for (int k = 0; k < 3; ++k) {
            if (std::bit_cast<std::uint32_t>(a[k]) != std::bit_cast<std::uint32_t>(b[k])) return false;
        }
        return true;
    }

    static inline std::uint64_t writes_ = 1;
    std::uint64_t stamp_ = 0;
    GameObject* gameObject_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    // The kept world pose, each with the count it was taken at (0: none).
    mutable std::uint64_t positionAt_ = 0;
    mutable std::uint64_t rotationAt_ = 0;
    mutable std::uint64_t scaleAt_ = 0;
    mutable std::uint64_t pointAt_ = 0;
    mutable Vector3 position_{0.0f};
    mutable Quaternion rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 scale_{1.0f};
    mutable Vector3 pointIn_{0.0f};
    mutable Vector3 pointOut_{0.0f};
};

}  // namespace platform
