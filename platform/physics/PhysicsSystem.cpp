/*
 * Ties the physics stages to a world: components enter and leave its records through Register and
 * Unregister, PhysicsStep and SyncTransforms hand over to Step and Sync, and the ray and sphere
 * queries read the outcome. All of it shares the WorldData in data_. Components are held by raw
 * pointer with a token beside it, which tells whether the component still exists before the
 * destructor and the queries use it. Queries place homeless colliders but do not sync transforms,
 * so a transform written since the last step counts only after SyncTransforms or the next step.
 */
#include "platform/physics/PhysicsSystem.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsStages.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace platform {

using namespace physics_detail;

// ---- PhysicsSystem -----------------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() : data_(std::make_unique<WorldData>()) {
    // These two are globals of Bullet, not settings of one world, so each PhysicsSystem installs
    // the same function.
    gCompoundChildShapePairCallback = &ChildShapesMayMeet;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayMeet;
    data_->placeholderShape.setUserPointer(&data_->placeholderTag);
    data_->world.getPairCache()->setOverlapFilterCallback(&data_->filter);
    // Bounds of inactive objects are no longer refreshed in each step, so code that moves one has
    // to call updateSingleAabb itself.
    data_->world.setForceUpdateAllAabbs(false);
    data_->world.setGravity(ToBt(data_->gravity));
    // Noted now so that the first Sync does not refilter everything without a change of the layer
    // matrix.
    data_->matrixVersion = LayerMatrixVersion();
}

PhysicsSystem::~PhysicsSystem() {
    WorldData& w = *data_;
    for (auto& cd : w.colliders) {
        if (cd->object && cd->placed) w.world.removeCollisionObject(cd->object.get());
        // A component may outlive the system; with its link cleared, no pointer to a freed record
        // stays behind.
        if (!cd->ownerToken.Gone()) Access::Data(*cd->owner) = nullptr;
    }
    for (auto& b : w.bodies) {
        if (b->inWorld) w.world.removeRigidBody(b->body.get());
        if (!b->ownerToken.Gone()) Access::Data(*b->owner) = nullptr;
    }
    for (std::size_t i = 0; i < w.wheels.size(); ++i) {
        if (!w.wheelTokens[i].Gone()) Access::State(*w.wheels[i]).registered = false;
    }
    w.pairs.clear();
}

PhysicsSystem& PhysicsSystem::Of(const Component& component) {
    World* world = component.gameObject().world();
    if (world == nullptr) throw MissingReferenceError(component.Describe() + " is not in a scene");
    return world->GetOrAddSystem<PhysicsSystem>();
}

PhysicsSystem& PhysicsSystem::Current() {
    return World::Current().GetOrAddSystem<PhysicsSystem>();
}

void PhysicsSystem::PhysicsStep(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(dt > 0.0f)) return;
    Step(*data_, dt);
}

void PhysicsSystem::SceneLoaded(const Value& sceneValues) {
    // The default is set again for each loaded scene, so the gravity of an earlier scene does not
    // carry over to one that names none.
    Vector3 g{0.0f, -9.81f, 0.0f};
    const Value* value = sceneValues.IsObject() ? sceneValues.Find("gravity") : nullptr;
    if (value != nullptr) {
        bool ok = value->IsArray() && value->Size() == 3;
        for (std::size_t i = 0; ok && i < 3; ++i) ok = value->AsArray()[i].IsNumber();
        if (ok) {
            g = Vector3(value->AsArray()[0].AsFloat(), value->AsArray()[1].AsFloat(),
                        value->AsArray()[2].AsFloat());
        } else {
            LogOnce(LogLevel::Warning, "scene-gravity",
                    "scene \"gravity\" is not [x, y, z]; using (0, -9.81, 0)");
        }
    }
    SetGravity(g);
}

Vector3 PhysicsSystem::gravity() const {
    return data_->gravity;
}

void PhysicsSystem::SetGravity(const Vector3& g) {
    if (!Finite(g)) return;
    data_->gravity = g;
    data_->world.setGravity(ToBt(g));
    for (auto& b : data_->bodies) {
        // Each Bullet body keeps its own copy of gravity, and setting the world's does not reach
        // sleeping ones. Dynamic bodies are then woken, or a resting one would ignore the change.
        if (b->gravityOn) b->body->setGravity(ToBt(g));
        if (!b->kinematic) b->body->activate(true);
    }
}

void PhysicsSystem::SyncTransforms() {
    Sync(*data_, false);
}

std::int64_t PhysicsSystem::stepCount() const {
    return data_->steps;
}
int PhysicsSystem::objectCount() const {
    return data_->world.getNumCollisionObjects();
}

void PhysicsSystem::Register(Rigidbody& body) {
    if (Access::Data(body) != nullptr) return;
    RegisterBody(*data_, body);
}

void PhysicsSystem::Unregister(Rigidbody& body) {
    UnregisterBody(*data_, body);
}

void PhysicsSystem::Register(Collider& collider) {
    if (Access::Data(collider) != nullptr) return;
    auto owned = std::make_unique<ColliderData>();
    ColliderData& cd = *owned;
    cd.owner = &collider;
    cd.ownerToken = collider.Token();
    // Serials grow in order of registration, which gives OverlapSphere a stable order for its
    // results.
    cd.serial = data_->nextSerial++;
    Access::Data(collider) = &cd;
    data_->colliders.push_back(std::move(owned));
    Place(*data_, cd);
}

void PhysicsSystem::Unregister(Collider& collider) {
    ColliderData* cd = Access::Data(collider);
    if (cd == nullptr) return;
    Unplace(*data_, *cd);
    // The link is cleared before EndPairsOf sends the exits, so a callback that unregisters the
    // same collider again returns at once. The record itself must live until the exits are out,
    // and its place is looked up only afterwards, as callbacks may change the list.
    Access::Data(collider) = nullptr;
    EndPairsOf(*data_, *cd);
    auto& list = data_->colliders;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == cd; }));
}

void PhysicsSystem::Refresh(Collider& collider) {
    if (ColliderData* cd = Access::Data(collider)) Replace(*data_, *cd);
}

void PhysicsSystem::Register(ConstantForce& force) {
    auto& list = data_->forces;
    if (std::find(list.begin(), list.end(), &force) != list.end()) return;
    list.push_back(&force);
    data_->forceTokens.push_back(force.Token());
}

void PhysicsSystem::Unregister(ConstantForce& force) {
    auto& list = data_->forces;
    auto it = std::find(list.begin(), list.end(), &force);
    if (it == list.end()) return;
    // The token is erased first, because the index comes from the iterator, which erasing from the
    // list invalidates.
    data_->forceTokens.erase(data_->forceTokens.begin() + (it - list.begin()));
    list.erase(it);
}

void PhysicsSystem::Register(WheelCollider& wheel) {
    if (Access::State(wheel).registered) return;
    Access::State(wheel).registered = true;
    data_->wheels.push_back(&wheel);
    data_->wheelTokens.push_back(wheel.Token());
    data_->wheelsDirty = true;
}

void PhysicsSystem::Unregister(WheelCollider& wheel) {
    if (!Access::State(wheel).registered) return;
    Access::State(wheel).registered = false;
    Access::State(wheel).grounded = false;
    auto& list = data_->wheels;
    auto it = std::find(list.begin(), list.end(), &wheel);
    if (it != list.end()) {
        data_->wheelTokens.erase(data_->wheelTokens.begin() + (it - list.begin()));
        list.erase(it);
    }
    // The body's wheel list may still hold this pointer; the flag has it rebuilt before the wheels
    // run again.
    data_->wheelsDirty = true;
}

// ---- queries -----------------------------------------------------------------------------------------

namespace {

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    LayerMask mask = 0;
    std::vector<ColliderData*> found;

    // Replaces Bullet's group and mask test. Layers are checked per collider in addSingleResult
    // instead, since the colliders of one compound can lie on different layers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != nullptr && object->getUserPointer() != nullptr;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are near but still apart, with a positive distance; only
        // touching or overlapping ones count. A collider is added once per such point, so found
        // may hold duplicates.
        if (cp.getDistance() > 0.0f) return 0;
        const btCollisionObjectWrapper* other = w0->m_collisionObject == query ? w1 : w0;
        ColliderData* cd = ResolveCollider(other);
        if (cd != nullptr && (mask & LayerBit(cd->layer)) != 0) found.push_back(cd);
        return 0;
    }
};

}  // namespace

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                            LayerMask mask, RaycastHit* hit) {
    if (!Finite(origin) || !Finite(direction)) return false;
    const float length = math::Length(direction);
    if (length < 1e-6f || std::isnan(maxDistance)) return false;
    // An infinite maxDistance is accepted and cut to kMaxRayLength. The direction is normalised
    // below, so distances are in world units whatever its length.
    const float reach = std::min(maxDistance, Physics::kMaxRayLength);
    if (!(reach > 0.0f)) return false;
    PlaceHomeless(*data_);
    const Vector3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    RayResult result;
    const bool found = CastRay(
        *data_, from, ToBt(origin + dir * reach), static_cast<std::uint32_t>(mask),
        [&](const ColliderData& cd) { return (mask & LayerBit(cd.layer)) != 0 && !cd.ownerToken.Gone(); },
        result);
    if (!found) return false;
    if (hit != nullptr) {
        // The fraction refers to the shortened ray: 0.2 of a reach of 50 is a distance of 10.
        hit->distance = result.fraction * reach;
        hit->point = origin + dir * hit->distance;
        hit->normal = math::Normalized(FromBt(result.normal));
        hit->collider = result.collider->owner;
    }
    return true;
}

std::vector<Ref<Collider>> PhysicsSystem::OverlapSphere(const Vector3& center, float radius, LayerMask mask) {
    std::vector<Ref<Collider>> out;
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) return out;
    PlaceHomeless(*data_);
    // A radius of zero is allowed and tests a tiny sphere, in effect a point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb;
    cb.query = &query;
    cb.mask = mask;
    data_->world.contactTest(&query, cb);
    // Sorting by serial makes the result independent of Bullet's contact order and brings
    // duplicates together, which std::unique needs to remove them.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderData* a, const ColliderData* b) { return a->serial < b->serial; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    out.reserve(cb.found.size());
    for (ColliderData* cd : cb.found) {
        if (!cd->ownerToken.Gone()) out.emplace_back(cd->owner);
    }
    return out;
}

}  // namespace platform
