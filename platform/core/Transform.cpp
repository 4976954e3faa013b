/*
 * Computes world poses from the chain of parents, turns world poses back into local ones, and
 * moves objects within the tree. Below a root, the position, rotation, scale and last transformed
 * point are kept with the write count they were taken at, and recomputed once Kept() finds a later
 * stamp on the chain. A root reads its local pose directly. A change of pose therefore has to end
 * in Written(), or readers here and below would go on using outdated values. SetParent also moves
 * ownership between lists, then updates tag order, world membership and activity.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

Transform* Transform::parent() const {
    GameObject* p = gameObject_->parent();
    return p != nullptr ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    if (p == nullptr) return localPosition_;
    // Taken at count 7 and tested at count 9, the value stands if no stamp on the chain is above
    // 7, and positionAt_ moves up to 9; a parent stamped 8 forces a new computation.
    if (!Kept(positionAt_)) {
        // The parent keeps a single point, so siblings read in turn displace each other's there;
        // position_ holds this child's own result.
        position_ = p->TransformPoint(localPosition_);
        positionAt_ = writes_;
    }
    return position_;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    if (p == nullptr) return localRotation_;
    if (!Kept(rotationAt_)) {
        // Normalized so that rounding does not build up along a deep chain.
        rotation_ = glm::normalize(p->rotation() * localRotation_);
        rotationAt_ = writes_;
    }
    return rotation_;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (p == nullptr) return localScale_;
    if (!Kept(scaleAt_)) {
        scale_ = p->lossyScale() * localScale_;
        scaleAt_ = writes_;
    }
    return scale_;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = parent();
    // Under an unrotated parent at x 10 with scale 2, world x 16 is stored as 3.
    localPosition_ = p != nullptr ? p->InverseTransformPoint(world) : world;
    Written();
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = parent();
    // The inverse goes on the left because rotation() is the parent's rotation times the local
    // one.
    localRotation_ = glm::normalize(p != nullptr ? glm::inverse(p->rotation()) * world : world);
    Written();
}

void Transform::SetPositionAndRotation(const Vector3& world, const Quaternion& rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

Matrix4 Transform::localToWorldMatrix() const {
    // Read from right to left: scale, then rotate, then move, the same order as in TransformPoint.
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    const Transform* p = parent();
    return p != nullptr ? p->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Transform* p = parent();
    if (p == nullptr) return localPosition_ + localRotation_ * (localScale_ * local);
    // Callers mostly transform the same point again and again (a wheel's or a collider's centre).
    if (!SameBits(local, pointIn_) || !Kept(pointAt_)) {
        // The test compares bit patterns, so 0.0 and -0.0 count as different points and a NaN with
        // the same bits matches itself.
        pointIn_ = local;
        pointOut_ = p->TransformPoint(localPosition_ + localRotation_ * (localScale_ * local));
        pointAt_ = writes_;
    }
    return pointOut_;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Transform* p = parent();
    // The recursion undoes the root's pose first and this transform's own pose last.
    const Vector3 inParent = p != nullptr ? p->InverseTransformPoint(world) : world;
    const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to nearly zero cannot be undone; it gives 0 rather than an infinity.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

// Leaves position out. Where a rotated child has an unevenly scaled parent, the result can differ
// from the difference of two transformed points, because lossyScale() ignores skew.
Vector3 Transform::TransformVector(const Vector3& local) const {
    return rotation() * (lossyScale() * local);
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    const Vector3 s = lossyScale();
    const Vector3 v = glm::inverse(rotation()) * world;
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
    return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

void Transform::Translate(const Vector3& delta, Space space) {
    // In Self space the step follows the object's axes but not its scale: one unit forward is one
    // world unit.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion q = math::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left.
        localRotation_ = glm::normalize(localRotation_ * q);
        Written();
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * math::AngleAxis(degrees, axis));
        Written();
    } else {
        SetRotation(math::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    // A point this close gives no usable direction, so the rotation stays as it was.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
    return gameObject_->root().transform();
}

int Transform::childCount() const {
    return static_cast<int>(gameObject_->children().size());
}

Transform& Transform::GetChild(int index) const {
    const auto& children = gameObject_->children();
    if (index < 0 || index >= static_cast<int>(children.size())) {
        throw MissingReferenceError("child " + std::to_string(index) + " of " + gameObject_->Describe() +
                                    " does not exist");
    }
    return children[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    // For "Mask/HealthFill" the slash is at 4: the first pass looks up "Mask", the second starts
    // at 5 and takes the rest.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (const auto& child : current->gameObject_->children()) {
            // The first child of that name wins and there is no going back, so a later namesake
            // that has the rest of the path is not tried.
            if (child->name() == name) {
                next = &child->transform();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        // A transform counts as a child of itself, which is how SetParent also refuses an object
        // as its own parent.
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    const GameObject* p = gameObject_->parent();
    if (p == nullptr) return 0;
    const auto& siblings = p->children();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == gameObject_) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = *gameObject_;
    GameObject* target = newParent != nullptr ? &newParent->gameObject() : nullptr;
    // Setting the same parent again changes nothing, not even the order among siblings.
    if (target == self.parent_) return;
    if (target != nullptr && newParent->IsChildOf(*this)) {
        throw std::logic_error("cannot parent " + self.Describe() + " below itself");
    }
    World* world = self.world_;
    // Neither a parent nor a world owns such an object, so there would be no list to take it from
    // below.
    if (self.parent_ == nullptr && world == nullptr) {
        throw std::logic_error(self.Describe() + " is a detached root: give it to a parent with AdoptChild");
    }
    if (world != nullptr && target != nullptr && target->world_ != world) {
        throw std::logic_error("cannot move " + self.Describe() + " out of its scene");
    }
    // Read before the links change, since these getters follow the current parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    // Take the object out of its current owner.
    std::unique_ptr<GameObject> owned;
    auto& from = self.parent_ != nullptr ? self.parent_->children_ : world->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &self; });
    if (it == from.end()) throw std::logic_error("object tree is inconsistent for " + self.Describe());
    // Ownership is moved out before the erase, which would otherwise delete the object.
    owned = std::move(*it);
    from.erase(it);

    if (target != nullptr) {
        self.parent_ = target;
        target->children_.push_back(std::move(owned));
    } else {
        self.parent_ = nullptr;
        world->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPositionAndRotation(worldPos, worldRot);
        // A world scale of 4 under a parent scaled by 2 becomes a local 2; on an axis where the
        // parent's scale is nearly zero, the world value is stored undivided.
        const Vector3 parentScale = target != nullptr ? newParent->lossyScale() : Vector3(1.0f);
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // Needed even when the local pose is untouched: the chain is a different one, so world values
    // kept here and below no longer hold.
    Written();
    // Its place in scene order changed, and with it the order of the tag look-ups.
    TagIndex::TouchTree(self);
    if (self.world_ != nullptr) self.world_->NoteChange();
    // Tests the world from before the move, so just a detached tree joining a live one is
    // attached, and that happens before its activity is refreshed.
    const bool joinsWorld = world == nullptr && target != nullptr && target->world_ != nullptr;
    if (joinsWorld) target->world_->AttachTree(self);
    self.RefreshActive(true);
}

}  // namespace platform
