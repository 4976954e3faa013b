// Bodies: a rigid body's compound, mass, inertia, continuous detection and settings as Bullet has
// them, and a body joining and leaving the world.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsStages.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics_detail {

namespace {

/// The inertia of a body (diagonal, in its axes) from its colliders around its centre of mass.
btVector3 BodyInertia(const BodyData& b, float mass) {
    float volume = 0.0f;
    for (const ColliderData* c : b.solids) volume += ShapeVolume(*c->shape);
    // With no solids or no measurable volume the body turns like a solid cube of side 1, whose
    // inertia is mass / 6 about each axis: 6 kg gives (1, 1, 1). Returning here also keeps the
    // division by volume below away from zero.
    if (b.solids.empty() || volume <= 0.0f) return btVector3(1, 1, 1) * (mass / 6.0f);
    btMatrix3x3 total(0, 0, 0, 0, 0, 0, 0, 0, 0);
    const int n = b.compound->getNumChildShapes();
    for (int i = 0; i < n; ++i) {
        const btCollisionShape* shape = b.compound->getChildShape(i);
        const Tag* tag = TagOf(shape->getUserPointer());
        if (tag == nullptr || tag->kind != Kind::Collider) continue;
        // Mass is shared by volume, as if the solids had one density: volumes 1 and 3 in a body of
        // 8 kg weigh 2 and 6.
        const float m = mass * ShapeVolume(*shape) / volume;
        btVector3 local(0, 0, 0);
        shape->calculateLocalInertia(m, local);
        const btTransform& t = b.compound->getChildTransform(i);
        const btMatrix3x3& r = t.getBasis();
        const btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        const btMatrix3x3 rotated = r * diag * r.transpose();
        const btVector3 d = t.getOrigin();
        const float dd = d.dot(d);
        // Parallel axis theorem, per kilogram. Child origins are measured from the centre of mass,
        // so with d = (2, 0, 0) and m = 3 the child adds 0 about x and 12 about y and z.
        const btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                                dd - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                                dd - d.z() * d.z());
        for (int row = 0; row < 3; ++row) total[row] += rotated[row] + shift[row] * m;
    }
    // The products of inertia are dropped. The floor of a thousandth of the mass keeps an axis
    // from reaching zero, which Bullet would read as unable to turn.
    const float floor = mass * 1e-3f;
    return btVector3(std::max(floor, total[0][0]), std::max(floor, total[1][1]),
                     std::max(floor, total[2][2]));
}

// Bullet sweeps a sphere along a body's path once its motion in a step exceeds the threshold; a
// threshold of 0 turns that off. The compound's stored bounds are read here, so
// recalculateLocalAabb must have run first.
void UpdateCcd(BodyData& b) {
    const bool continuous = b.ccd != CollisionDetectionMode::Discrete;
    if (!continuous || b.solids.empty()) {
        b.body->setCcdMotionThreshold(0.0f);
        return;
    }
    btVector3 lo;
    btVector3 hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = (hi - lo) * 0.5f;
    // Half the thinnest side, at least 5 mm: a 2 x 1 x 0.4 box gives a threshold of 0.2 and a
    // swept radius of 0.16.
    const float smallest = std::max(0.005f, std::min({extent.x(), extent.y(), extent.z()}));
    b.body->setCcdMotionThreshold(smallest);
    b.body->setCcdSweptSphereRadius(smallest * 0.8f);
}

// Bullet takes the filter bits and reads the static flag when a body is added, so a change of
// either goes through removal and adding.
void ReAdd(WorldData& w, BodyData& b) {
    if (!b.inWorld) return;
    w.world.removeRigidBody(b.body.get());
    w.world.addRigidBody(b.body.get(), static_cast<int>(b.group), static_cast<int>(b.mask));
}
}  // namespace

void RefreshBodyShape(WorldData& w, BodyData& b) {
    // The filter is the union over the solids: layers 3 and 8 give group 8 | 256 = 264. That can
    // admit a pair which one child's layer forbids, so ChildShapesMayMeet compares the children's
    // own layers. With no solids both stay 0 and ShouldCollide refuses the body every pair.
    std::uint32_t group = 0;
    std::uint32_t mask = 0;
    for (const ColliderData* c : b.solids) {
        group |= LayerBit(c->layer);
        mask |= LayerCollisionMask(c->layer);
    }
    b.compound->recalculateLocalAabb();
    BodyReshaped(w, b);
    b.massDirty = true;
    UpdateMassProps(b);
    UpdateCcd(b);
    if (b.inWorld) {
        if (group != b.group || mask != b.mask) {
            b.group = group;
            b.mask = mask;
            ReAdd(w, b);
        } else {
            w.world.updateSingleAabb(b.body.get());
        }
        if (!b.kinematic) b.body->activate(true);
    } else {
        b.group = group;
        b.mask = mask;
    }
}

void UpdateMassProps(BodyData& b) {
    if (!b.massDirty) return;
    b.massDirty = false;
    const Rigidbody& rb = *b.owner;
    // The field is remembered as given, not as clamped: a mass of 0 stays 0 here while Bullet gets
    // 0.0001, since 0 would make the body immovable. Remembering the clamped value would look like
    // a change to ApplySettings on every call.
    b.mass = rb.mass;
    if (b.kinematic) {
        b.body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        const float m = std::isfinite(rb.mass) ? std::max(rb.mass, 1e-4f) : 1.0f;
        b.body->setMassProps(m, BodyInertia(b, m));
    }
    b.body->updateInertiaTensor();
}

// Settings are compared with the copies last applied and passed on when they differ. On the first
// call initial forces them through, because a copy's default may equal the field while Bullet has
// been told nothing; the centre of mass is the exception, as RegisterBody has set it already.
void ApplySettings(WorldData& w, BodyData& b, bool initial) {
    Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    if (initial || rb.isKinematic != b.kinematic) {
        b.kinematic = rb.isKinematic;
        int flags = body.getCollisionFlags();
        if (b.kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body.setCollisionFlags(flags);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
            body.setCollisionFlags(flags);
            // The state has to be forced: setActivationState does not leave DISABLE_DEACTIVATION.
            body.forceActivationState(ACTIVE_TAG);
            body.activate(true);
        }
        b.massDirty = true;
        // The mass goes in before ReAdd, because a zero mass sets the static flag that
        // addRigidBody looks at.
        UpdateMassProps(b);
        if (!initial) ReAdd(w, b);
    }
    if (initial || rb.mass != b.mass) b.massDirty = true;
    UpdateMassProps(b);
    if (initial || rb.useGravity != b.gravityOn) {
        b.gravityOn = rb.useGravity;
        if (b.gravityOn) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(w.gravity));
        } else {
            // Without this flag Bullet would give the body the world's gravity again whenever it
            // is added or the world's gravity is set.
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        if (!b.kinematic) body.activate(true);
    }
    if (initial || rb.constraints != b.constraints) {
        b.constraints = rb.constraints;
        const int c = b.constraints;
        body.setLinearFactor(btVector3((c & RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                       (c & RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                       (c & RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
        body.setAngularFactor(btVector3((c & RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                        (c & RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                        (c & RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    }
    if (initial || rb.collisionDetectionMode != b.ccd) {
        b.ccd = rb.collisionDetectionMode;
        UpdateCcd(b);
    }
    const Vector3 com = Finite(rb.centerOfMass) ? rb.centerOfMass : Vector3(0.0f);
    if (!initial && com != b.com) {
        // Move the centre-of-mass frame; the object stays where it is.
        const btTransform objectPose = ObjectPose(b);
        b.com = com;
        const int n = b.compound->getNumChildShapes();
        for (int i = 0; i < n; ++i) {
            const Tag* tag = TagOf(b.compound->getChildShape(i)->getUserPointer());
            if (tag == nullptr || tag->kind != Kind::Collider) continue;
            const auto* c = static_cast<const ColliderData*>(tag);
            b.compound->updateChildTransform(i, btTransform(ToBt(c->rot), ToBt(c->pos - b.com)), false);
        }
        b.compound->recalculateLocalAabb();
        BodyReshaped(w, b);
        const btVector3 v = body.getLinearVelocity();
        SetComPose(w, b, objectPose);
        body.setLinearVelocity(v);
        b.massDirty = true;
        UpdateMassProps(b);
        if (b.inWorld) w.world.updateSingleAabb(b.body.get());
    }
}

/// The object's pose from the body's (centre-of-mass) pose.
btTransform ObjectPose(const BodyData& b) {
    const btTransform& t = b.body->getWorldTransform();
    return btTransform(t.getBasis(), t.getOrigin() - t.getBasis() * ToBt(b.com));
}

void SetComPose(WorldData& w, BodyData& b, const btTransform& objectPose) {
    const btTransform com(objectPose.getBasis(),
                          objectPose.getOrigin() + objectPose.getBasis() * ToBt(b.com));
    b.body->setWorldTransform(com);
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so setting
    // both keeps a jump from counting as motion.
    b.body->setInterpolationWorldTransform(com);
    BodiesMoved(w);
}

void RegisterBody(WorldData& w, Rigidbody& rb) {
    auto owned = std::make_unique<BodyData>();
    BodyData& b = *owned;
    b.owner = &rb;
    b.ownerToken = rb.Token();
    b.serial = w.nextSerial++;
    b.compound = std::make_unique<btCompoundShape>(true, 1);
    b.compound->addChildShape(btTransform::getIdentity(), &w.placeholderShape);
    b.placeholder = true;
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get(), btVector3(1, 1, 1));
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    b.body = std::make_unique<btRigidBody>(info);
    // The pointer is read back from void* as a Tag*, so it must be stored as one.
    b.body->setUserPointer(static_cast<Tag*>(&b));
    b.com = Finite(rb.centerOfMass) ? rb.centerOfMass : Vector3(0.0f);
    ApplySettings(w, b, true);
    const Transform& t = rb.transform();
    b.lastPos = t.position();
    b.lastRot = t.rotation();
    SetComPose(w, b, ToBt(b.lastPos, b.lastRot));
    if (!b.kinematic) {
        b.body->setLinearVelocity(ToBt(Access::StoredVelocity(rb)));
        b.body->setAngularVelocity(ToBt(Access::StoredAngularVelocity(rb)));
    }
    Access::Data(rb) = &b;
    w.bodies.push_back(std::move(owned));
    b.inWorld = true;
    w.world.addRigidBody(b.body.get(), static_cast<int>(b.group), static_cast<int>(b.mask));
    RayEnter(w, b);
    // Colliders already in the world below this body join it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(false)) {
        ColliderData* cd = Access::Data(*c);
        if (cd == nullptr || cd->body == &b) continue;
        // A collider that answers to another body stays where it is.
        if (NearestBody(c->gameObject()) == &b) Replace(w, *cd);
    }
    w.wheelsDirty = true;
}

void UnregisterBody(WorldData& w, Rigidbody& rb) {
    BodyData* b = Access::Data(rb);
    if (b == nullptr) return;
    // Copies, so that the loops do not depend on Unplace leaving the body's lists alone.
    const std::vector<ColliderData*> solids = b->solids;
    const std::vector<ColliderData*> triggers = b->triggers;
    for (ColliderData* cd : solids) Unplace(w, *cd, false);
    for (ColliderData* cd : triggers) Unplace(w, *cd, false);
    // Every collider of this body (inert ones too) looks for a new home at the next update.
    for (auto& cd : w.colliders) {
        if (cd->body == b) {
            cd->body = nullptr;
            cd->homeless = true;
        }
    }
    w.homelessPending = true;
    if (b->inWorld) w.world.removeRigidBody(b->body.get());
    RayLeave(w, *b);
    b->inWorld = false;
    // RegisterBody starts a body from these stored velocities, so one that joins again begins at
    // rest.
    Access::SetRestState(rb, Vector3(0.0f), Vector3(0.0f));
    Access::ClearForces(rb);
    Access::Data(rb) = nullptr;
    // This deletes the record and its Bullet body; b must not be used afterwards.
    w.bodies.erase(
        std::find_if(w.bodies.begin(), w.bodies.end(), [&](const auto& p) { return p.get() == b; }));
    w.wheelsDirty = true;
}
}  // namespace platform::physics_detail
