/*
 * Forwards the static query and settings calls to PhysicsSystem::Current() and keeps the table of
 * layer pairs that ignore each other. The table is one static object shared by the whole process,
 * not part of a world or a system. The functions that edit it also raise its version, so code
 * holding a copy of a mask can notice that it is out of date.
 */
#include "platform/physics/Physics.h"

#include <array>

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"

namespace platform {

namespace {
// Bit b of masks[a] is set while layers a and b collide. Each edit writes both rows, so the table
// stays symmetric.
struct LayerMatrix {
    std::array<std::uint32_t, 32> masks;
    std::uint64_t version = 1;
    LayerMatrix() { masks.fill(kAllLayers); }
};

LayerMatrix& Matrix() {
    // Built on first use, with all layers colliding.
    static LayerMatrix matrix;
    return matrix;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

int LayerFromValue(const Value& v) {
    if (v.IsNumber()) {
        const double n = v.AsNumber();
        // The range test precedes the cast because converting an oversized double to int is
        // undefined. The comparison then rejects fractions: 3 passes, 2.5 throws.
        if (n >= 0 && n < 32 && n == static_cast<int>(n)) return static_cast<int>(n);
        throw LoadError("layer collisions: layer number out of range");
    }
    if (v.IsString()) {
        const int layer = Layers::NameToLayer(v.AsString());
        if (!ValidLayer(layer)) throw LoadError("layer collisions: unknown layer \"" + v.AsString() + "\"");
        return layer;
    }
    throw LoadError("layer collisions: a layer is named by its name or number");
}
}  // namespace

namespace physics_detail {
std::uint32_t LayerCollisionMask(int layer) {
    // A layer outside 0 to 31 has no row and collides with everything.
    return ValidLayer(layer) ? Matrix().masks[layer] : kAllLayers;
}
bool LayersCollide(int a, int b) {
    // Reading the row of a alone is enough because the table is symmetric.
    return (LayerCollisionMask(a) & LayerBit(b)) != 0;
}
std::uint64_t LayerMatrixVersion() {
    return Matrix().version;
}
}  // namespace physics_detail

// ---- hits ---------------------------------------------------------------------------------------------

Rigidbody* RaycastHit::rigidbody() const {
    // Looked up at the time of the call, not of the cast: null once the collider is gone, and the
    // current body if it has changed since.
    Collider* c = collider.Get();
    return c != nullptr ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.Get();
    if (c == nullptr) return nullptr;
    // Prefers the body's transform, so a hit on a child collider of a compound leads to the object
    // that moves.
    if (Rigidbody* body = c->attachedRigidbody()) return &body->transform();
    return &c->transform();
}

// ---- queries ------------------------------------------------------------------------------------------

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask) {
    return PhysicsSystem::Current().Raycast(origin, direction, maxDistance, mask, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask) {
    return PhysicsSystem::Current().Raycast(origin, direction, maxDistance, mask, &hit);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, LayerMask mask) {
    const Vector3 d = end - start;
    // The reach is the distance between the two points: (0,0,0) to (3,0,4) casts over 5 units.
    return PhysicsSystem::Current().Raycast(start, d, math::Length(d), mask, nullptr);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask mask) {
    const Vector3 d = end - start;
    return PhysicsSystem::Current().Raycast(start, d, math::Length(d), mask, &hit);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask) {
    return PhysicsSystem::Current().OverlapSphere(center, radius, mask);
}

Vector3 Physics::gravity() {
    return PhysicsSystem::Current().gravity();
}
void Physics::SetGravity(const Vector3& gravity) {
    PhysicsSystem::Current().SetGravity(gravity);
}
void Physics::SyncTransforms() {
    PhysicsSystem::Current().SyncTransforms();
}

// ---- the layer collision matrix -------------------------------------------------------------------------

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    LayerMatrix& m = Matrix();
    if (ignore) {
        // Ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5. For a layer paired
        // with itself both lines touch the same bit.
        m.masks[layer1] &= ~(1u << layer2);
        m.masks[layer2] &= ~(1u << layer1);
    } else {
        m.masks[layer1] |= 1u << layer2;
        m.masks[layer2] |= 1u << layer1;
    }
    ++m.version;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // An invalid layer is never reported as ignored, in line with LayerCollisionMask.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (Matrix().masks[layer1] & (1u << layer2)) == 0;
}

void Physics::LoadIgnoredLayerPairs(const Value& pairs) {
    if (!pairs.IsArray()) throw LoadError("layer collisions: expected a list of [layer, layer] pairs");
    // All pairs are parsed before the table is touched, so a LoadError leaves the previous
    // settings in force.
    std::vector<std::pair<int, int>> parsed;
    for (const Value& pair : pairs.AsArray()) {
        if (!pair.IsArray() || pair.Size() != 2)
            throw LoadError("layer collisions: each entry is [layer, layer]");
        parsed.emplace_back(LayerFromValue(pair.AsArray()[0]), LayerFromValue(pair.AsArray()[1]));
    }
    LayerMatrix& m = Matrix();
    // The list replaces earlier settings instead of adding to them; a repeated pair changes
    // nothing more.
    m.masks.fill(kAllLayers);
    for (const auto& [a, b] : parsed) {
        m.masks[a] &= ~(1u << b);
        m.masks[b] &= ~(1u << a);
    }
    ++m.version;
}

void Physics::ResetLayerCollisions() {
    Matrix().masks.fill(kAllLayers);
    // The version keeps counting up on a reset, since going back to 1 could match a number someone
    // still holds.
    ++Matrix().version;
}

}  // namespace platform
