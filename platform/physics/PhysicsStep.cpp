// The step: the world brought up to date with the transforms, forces and wheels applied, Bullet
// stepped, the bodies written back to their transforms.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/PhysicsStages.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace platform::physics_detail {

namespace {

void ReportNonFinite(const Rigidbody& body) {
    LogOnce(LogLevel::Error, "body-nan|" + body.gameObject().Path(),
            body.Describe() + ": its motion became non-finite; it was put back where it last was, at rest");
}

// A pose that differs from lastPos or lastRot was written by something other than WriteBack, so
// the body is put there at once instead of being moved by velocity. The comparison is exact, which
// is why WriteBack records what it reads back from the transform.
void UpdateBodies(WorldData& w, bool forStep) {
    for (auto& owned : w.bodies) {
        BodyData& b = *owned;
        Rigidbody& rb = *b.owner;
        ApplySettings(w, b, false);
        const Transform& t = rb.transform();
        const Vector3 pos = t.position();
        const Quaternion rot = t.rotation();
        if (pos != b.lastPos || rot != b.lastRot) {
            if (Finite(pos) && Finite(rot)) {
                SetComPose(w, b, ToBt(pos, rot));
                // Contacts kept from where it was no longer apply.
                if (b.inWorld && b.body->getBroadphaseHandle() != nullptr) {
                    w.world.getPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &w.dispatcher);
                }
                // The constructor of PhysicsSystem turns off Bullet's refresh of bounds for
                // inactive objects, so a sleeping body moved here would keep its old bounds
                // without this call.
                w.world.updateSingleAabb(b.body.get());
                if (!b.kinematic) b.body->activate(true);
            }
            b.lastPos = pos;
            b.lastRot = rot;
        }
        if (forStep && b.kinematic) {
            Vector3 target = pos;
            Quaternion targetRot = rot;
            if (Access::TakeMove(rb, target, targetRot)) {
                // Bullet derives the kinematic velocity from the previous pose to this one.
                const btMatrix3x3 basis(ToBt(targetRot));
                // The target is the object's pose, while Bullet stores the centre of mass, so the
                // turned offset is added. With b.com (0, 1, 0), a target at the origin and a
                // quarter turn about z, the centre goes to (-1, 0, 0).
                b.body->setWorldTransform(btTransform(basis, ToBt(target) + basis * ToBt(b.com)));
                BodiesMoved(w);
            }
        }
        // Taken now because ApplyForces, the wheels and Bullet change the velocity later in the
        // same step.
        if (forStep) b.preStepVelocity = FromBt(b.body->getLinearVelocity());
    }
}

/// The latest stamp on the object's chain of transforms up to its root.
std::uint64_t ChainStamp(const GameObject& object) {
    // A world pose depends on each transform above the object, so the newest stamp of the chain
    // decides. Stamps 3, 9 and 5 give 9, and a pose taken at 7 is then out of date.
    std::uint64_t latest = 0;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        latest = std::max(latest, o->transform().stamp());
    }
    return latest;
}

// Each collider takes the cheapest path that fits: a homeless one is placed, one with another
// body, shape key or layer is rebuilt by Replace, and one that only moved has its pose updated in
// place.
void UpdateColliders(WorldData& w) {
    for (std::size_t i = 0; i < w.colliders.size(); ++i) {
        ColliderData& cd = *w.colliders[i];
        if (cd.homeless) {
            Place(w, cd);
            continue;
        }
        Collider& c = *cd.owner;
        GameObject& o = c.gameObject();
        // The search for the nearest body runs only when the parent differs; a new parent under
        // the same body does not by itself rebuild the shape.
        if (o.parent() != cd.parentSeen) {
            cd.parentSeen = o.parent();
            if (NearestBody(o) != cd.body) {
                Replace(w, cd);
                continue;
            }
        }
        const ColliderShape desc = c.shape();
        // No transform on its chain was written since its pose was last taken: the scale and the
        // pose are what they were, only the fields can have changed.
        const bool still = ChainStamp(o) <= cd.poseSeen;
        const Vector3 scale = still ? cd.key.scale : o.transform().lossyScale();
        const bool trigger = c.isTrigger;
        // A trigger is not made part of the compound even under a body: it stays an object of its
        // own, which UpdateFollowers moves along.
        const bool onBody = cd.body != nullptr && !trigger;
        if (MakeKey(desc, scale, trigger, onBody) != cd.key || o.layer() != cd.layer) {
            Replace(w, cd);
            continue;
        }
        if (!cd.placed || still) continue;
        // From here on ChainStamp(o) <= poseSeen holds until a transform on the chain is written
        // again, so an unmoved collider skips the pose work below.
        cd.poseSeen = Transform::writes();
        const Vector3 worldPos = o.transform().TransformPoint(desc.center);
        const Quaternion worldRot = o.transform().rotation();
        // What cd.pos and cd.rot mean depends on the body: without one they are the world pose,
        // with one they are the pose relative to the body's object.
        if (cd.body == nullptr) {
            if (worldPos != cd.pos || worldRot != cd.rot) {
                cd.pos = worldPos;
                cd.rot = worldRot;
                if (Finite(worldPos) && Finite(worldRot)) {
                    cd.object->setWorldTransform(ToBt(worldPos, worldRot));
                    w.world.updateSingleAabb(cd.object.get());
                    RayMove(w, cd);
                    // Bullet skips a pair when neither object is active, so a moved static must be
                    // awake for one step to meet sleeping bodies. The freshStatics list lets
                    // WriteBack put it back to sleep.
                    cd.object->forceActivationState(ACTIVE_TAG);
                    w.freshStatics.push_back(&cd);
                }
            }
            continue;
        }
        const Transform& bt = cd.body->owner->transform();
        const Vector3 localPos = LocalOf(worldPos, bt.position(), bt.rotation());
        const Quaternion localRot = glm::normalize(glm::inverse(bt.rotation()) * worldRot);
        // Tolerate the rounding of re-deriving a child's pose from its parent's.
        if (math::Distance(localPos, cd.pos) < 1e-5f &&
            std::fabs(glm::dot(localRot, cd.rot)) > 1.0f - 1e-7f) {
            continue;
        }
        cd.pos = localPos;
        cd.rot = localRot;
        if (cd.inCompound) {
            BodyData& b = *cd.body;
            const int n = b.compound->getNumChildShapes();
            for (int k = 0; k < n; ++k) {
                if (b.compound->getChildShape(k) == cd.shape.get()) {
                    // Children of the compound are placed relative to the centre of mass: localPos
                    // (0, 2, 0) with b.com (0, 0.5, 0) gives (0, 1.5, 0). The last argument
                    // recomputes the compound's bounds, which updateSingleAabb reads further down.
                    b.compound->updateChildTransform(k, btTransform(ToBt(localRot), ToBt(localPos - b.com)),
                                                     true);
                    break;
                }
            }
            // Moving a child changes how the mass is spread even though no shape was added or
            // removed, so the mass properties are marked and recomputed before the bounds go to
            // the broadphase.
            b.massDirty = true;
            UpdateMassProps(b);
            if (b.inWorld) w.world.updateSingleAabb(b.body.get());
            BodyReshaped(w, b);
        }
    }
}

/// Triggers on bodies follow them.
void UpdateFollowers(WorldData& w) {
    for (auto& owned : w.bodies) {
        BodyData& b = *owned;
        if (b.triggers.empty()) continue;
        // The triggers' offsets are relative to the object, not to the centre of mass, so Bullet's
        // own body pose would be the wrong base here.
        const btTransform objectPose = ObjectPose(b);
        const bool awake = b.body->isActive();
        for (ColliderData* cd : b.triggers) {
            if (!cd->object) continue;
            cd->object->setWorldTransform(objectPose * btTransform(ToBt(cd->rot), ToBt(cd->pos)));
            // A trigger sleeps and wakes with its body, so a resting body does not keep its
            // triggers active.
            cd->object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
            w.world.updateSingleAabb(cd->object.get());
            RayMove(w, *cd);
        }
    }
}

// Constant forces are added to the Rigidbody first, because the second loop then hands the
// gathered forces to Bullet. Drag comes last and works on the velocity directly.
void ApplyForces(WorldData& w, float dt) {
    for (ConstantForce* cf : w.forces) {
        if (!cf->isActiveAndEnabled()) continue;
        Rigidbody* rb = cf->GetComponent<Rigidbody>();
        if (rb == nullptr || Access::Data(*rb) == nullptr) continue;
        const Vector3 zero(0.0f);
        if (cf->force != zero) rb->AddForce(cf->force);
        if (cf->relativeForce != zero) rb->AddRelativeForce(cf->relativeForce);
        if (cf->torque != zero) rb->AddTorque(cf->torque);
        if (cf->relativeTorque != zero) rb->AddRelativeTorque(cf->relativeTorque);
    }
    for (auto& owned : w.bodies) {
        BodyData& b = *owned;
        Rigidbody& rb = *b.owner;
        if (b.kinematic) {
            // Dropped rather than kept, so that forces given to a kinematic body do not act later,
            // when it becomes dynamic.
            Access::ClearForces(rb);
            continue;
        }
        Access::ApplyForces(rb, *b.body);
        if (!b.body->isActive()) continue;
        // Dividing by 1 + drag * dt slows the body without ever reversing it, however large the
        // drag. Drag 2 at dt 0.02 gives 1 / 1.04, so a speed of 10 becomes about 9.62. Negative
        // drag counts as zero, and a factor of 1 leaves the velocity untouched.
        const float linear = 1.0f / (1.0f + std::max(0.0f, rb.drag) * dt);
        const float angular = 1.0f / (1.0f + std::max(0.0f, rb.angularDrag) * dt);
        if (linear < 1.0f) b.body->setLinearVelocity(b.body->getLinearVelocity() * linear);
        if (angular < 1.0f) b.body->setAngularVelocity(b.body->getAngularVelocity() * angular);
    }
}

// Works only after wheels were added, removed or purged. It follows the raw wheel pointers, so
// PurgeDead must have run first, as it does through Sync in each step.
void RebuildWheelLists(WorldData& w) {
    if (!w.wheelsDirty) return;
    w.wheelsDirty = false;
    for (auto& b : w.bodies) b->wheels.clear();
    for (WheelCollider* wheel : w.wheels) {
        BodyData* b = NearestBody(wheel->gameObject());
        if (b != nullptr) {
            b->wheels.push_back(wheel);
        } else {
            // A wheel without a body is on no list and is not simulated, so nothing else in the
            // step would clear an old ground contact.
            Access::State(*wheel).grounded = false;
        }
    }
}

void RunWheels(WorldData& w, float dt) {
    RebuildWheelLists(w);
    for (auto& owned : w.bodies) {
        BodyData& b = *owned;
        if (b.wheels.empty()) continue;
        bool driven = false;
        for (WheelCollider* wheel : b.wheels) {
            auto& st = Access::State(*wheel);
            // A motor torque other than zero keeps the body awake in each step, while brake,
            // steering and stiffness wake it only when they change. Steering held at 30 wakes it
            // once; a motor going from 50 to 0 still counts as a change.
            if (wheel->motorTorque != 0.0f || wheel->motorTorque != st.lastMotor ||
                wheel->brakeTorque != st.lastBrake || wheel->steerAngle != st.lastSteer ||
                wheel->forwardFriction.stiffness != st.lastForwardStiffness ||
                wheel->sidewaysFriction.stiffness != st.lastSidewaysStiffness) {
                driven = true;
            }
            st.lastMotor = wheel->motorTorque;
            st.lastBrake = wheel->brakeTorque;
            st.lastSteer = wheel->steerAngle;
            st.lastForwardStiffness = wheel->forwardFriction.stiffness;
            st.lastSidewaysStiffness = wheel->sidewaysFriction.stiffness;
        }
        // Must come before the isActive test below, so that a sleeping vehicle reacts to its input
        // in this very step.
        if (driven && !b.kinematic) b.body->activate(true);
        if (b.kinematic) {
            SimulateWheels(w, b, dt, false);
        } else if (b.body->isActive()) {
            SimulateWheels(w, b, dt, true);
        }
    }
}

// Copies Bullet's poses to the transforms. Sleeping dynamic bodies are skipped since Bullet did
// not move them; kinematic ones are always written, which is how a move taken in UpdateBodies
// reaches the transform.
void WriteBack(WorldData& w) {
    for (auto& owned : w.bodies) {
        BodyData& b = *owned;
        if (!b.body->isActive() && !b.kinematic) continue;
        Rigidbody& rb = *b.owner;
        btVector3 spin = b.body->getAngularVelocity();
        const float cap = std::max(0.0f, rb.maxAngularVelocity);
        // Only the length is cut, the axis stays: a spin of 14 with a cap of 7 is scaled by 0.5.
        // The cap is at least zero, so a length above it is never zero in the division. A NaN
        // length fails the test and is caught by the finite check below.
        if (!b.kinematic && spin.length() > cap) {
            spin *= cap / spin.length();
            b.body->setAngularVelocity(spin);
        }
        const btTransform pose = ObjectPose(b);
        const Vector3 pos = FromBt(pose.getOrigin());
        const Quaternion rot = glm::normalize(FromBt(pose.getRotation()));
        // The velocities are checked as well as the pose, since a finite pose with a non-finite
        // velocity would go bad in the next step.
        if (!Finite(pos) || !Finite(rot) || !Finite(FromBt(b.body->getLinearVelocity())) ||
            !Finite(FromBt(b.body->getAngularVelocity()))) {
            ReportNonFinite(rb);
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
            SetComPose(w, b, ToBt(b.lastPos, b.lastRot));
            continue;
        }
        Transform& t = rb.transform();
        t.SetPositionAndRotation(pos, rot);
        // Read back instead of reusing pos and rot: under a parent the transform may return
        // slightly rounded values, and UpdateBodies would take the difference for a move by hand.
        b.lastPos = t.position();
        b.lastRot = t.rotation();
    }
    for (ColliderData* cd : w.freshStatics) {
        // RefilterAll lists triggers on bodies here too; those are left alone because
        // UpdateFollowers sets their state from the body.
        if (cd->object && cd->body == nullptr) cd->object->forceActivationState(ISLAND_SLEEPING);
    }
    w.freshStatics.clear();
}

// Bullet keeps an object's group and mask from the moment it was added, so a changed layer matrix
// takes effect only by removing and adding it again. The objects are left active for one step so
// that pairs with sleeping bodies are tested anew.
void RefilterAll(WorldData& w) {
    for (auto& cd : w.colliders) {
        if (cd->object && cd->placed) {
            w.world.removeCollisionObject(cd->object.get());
            w.world.addCollisionObject(cd->object.get(), static_cast<int>(LayerBit(cd->layer)),
                                       static_cast<int>(LayerCollisionMask(cd->layer)));
            cd->object->forceActivationState(ACTIVE_TAG);
            w.freshStatics.push_back(cd.get());
        }
    }
    for (auto& b : w.bodies) {
        b->group = ~b->group;  // makes the refresh put it back into the world
        RefreshBodyShape(w, *b);
    }
}

/// Drops the records of components deleted without leaving the world (no callbacks for them).
void PurgeDead(WorldData& w) {
    // Must run before the other stages, which follow the owner pointers. The tokens tell whether
    // an owner is gone without touching it. In each loop the index advances only when nothing was
    // erased, as the next record slides into the freed place.
    bool any = false;
    for (std::size_t i = 0; i < w.bodies.size();) {
        BodyData& b = *w.bodies[i];
        if (!b.ownerToken.Gone()) {
            ++i;
            continue;
        }
        any = true;
        // Copied because Unplace may change the body's own lists while they are walked. It is told
        // not to refresh the shape, as the body itself is about to go.
        const std::vector<ColliderData*> solids = b.solids;
        const std::vector<ColliderData*> triggers = b.triggers;
        for (ColliderData* cd : solids) Unplace(w, *cd, false);
        for (ColliderData* cd : triggers) Unplace(w, *cd, false);
        for (auto& cd : w.colliders) {
            // Colliders that outlive their body are marked here, and PlaceHomeless, the next stage
            // of Sync, puts them under their new nearest body.
            if (cd->body == &b) {
                cd->body = nullptr;
                cd->homeless = true;
                w.homelessPending = true;
            }
        }
        if (b.inWorld) w.world.removeRigidBody(b.body.get());
        RayLeave(w, b);
        w.bodies.erase(w.bodies.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (std::size_t i = 0; i < w.colliders.size();) {
        ColliderData& cd = *w.colliders[i];
        if (!cd.ownerToken.Gone()) {
            ++i;
            continue;
        }
        any = true;
        Unplace(w, cd);
        // The pairs point at the record, so they have to go before the erase below frees it.
        for (auto it = w.pairs.begin(); it != w.pairs.end();) {
            it = (it->second.low == &cd || it->second.high == &cd) ? w.pairs.erase(it) : std::next(it);
        }
        w.colliders.erase(w.colliders.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (std::size_t i = 0; i < w.forces.size();) {
        // The entries of forces and forceTokens match by index, so both are erased together; the
        // wheels below follow the same rule.
        if (w.forceTokens[i].Gone()) {
            w.forces.erase(w.forces.begin() + static_cast<std::ptrdiff_t>(i));
            w.forceTokens.erase(w.forceTokens.begin() + static_cast<std::ptrdiff_t>(i));
            any = true;
        } else {
            ++i;
        }
    }
    for (std::size_t i = 0; i < w.wheels.size();) {
        if (w.wheelTokens[i].Gone()) {
            w.wheels.erase(w.wheels.begin() + static_cast<std::ptrdiff_t>(i));
            w.wheelTokens.erase(w.wheelTokens.begin() + static_cast<std::ptrdiff_t>(i));
            any = true;
        } else {
            ++i;
        }
    }
    if (any) {
        // The bodies' wheel lists may still hold pointers to deleted wheels; the flag makes
        // RebuildWheelLists clear them before RunWheels reads them.
        w.wheelsDirty = true;
        LogOnce(LogLevel::Warning, "physics-dead-owner",
                "physics: a component was deleted without leaving the world; its physics records were "
                "dropped");
    }
}

// Bullet clamps the motion of continuous bodies for convex shapes only, and every body here is
// a compound. So a continuous body that moved further in a step than its motion threshold is
// swept by a ray from where it was, and put back just short of the first solid it would have
// passed (its velocity kept): the contact then comes in the next step instead of never.
void RememberContinuousStarts(WorldData& w) {
    w.continuousStarts.clear();
    for (auto& owned : w.bodies) {
        BodyData& b = *owned;
        if (!b.inWorld || b.kinematic || b.solids.empty()) continue;
        // A threshold of zero means that continuous detection is off; the negated form turns away
        // NaN as well.
        if (!(b.body->getCcdMotionThreshold() > 0.0f)) continue;
        w.continuousStarts.push_back({&b, b.body->getWorldTransform().getOrigin()});
    }
}

void ClampContinuousMotions(WorldData& w) {
    for (const auto& [b, from] : w.continuousStarts) {
        btTransform pose = b->body->getWorldTransform();
        const btVector3 motion = pose.getOrigin() - from;
        const float length = motion.length();
        if (!std::isfinite(length) || !(length > b->body->getCcdMotionThreshold())) continue;
        // The first solid stands for the whole body in the layer test. It exists because bodies
        // without solids were not remembered.
        const ColliderData* self = b->solids.front();
        RayResult hit;
        const bool found = CastRay(
            w, from, pose.getOrigin(), 0,
            [&](const ColliderData& cd) {
                return !cd.trigger && cd.body != b && ShouldCollide(self, &cd) && !cd.ownerToken.Gone();
            },
            hit, b);
        if (!found) continue;
        // Stops one swept radius before the hit. A motion of 2 with a hit at fraction 0.5 and
        // radius 0.2 gives a reach of 0.8, so 0.4 of the motion is kept. A hit nearer than the
        // radius puts the body back at its start.
        const float reach = std::max(0.0f, hit.fraction * length - b->body->getCcdSweptSphereRadius());
        pose.setOrigin(from + motion * (reach / length));
        b->body->setWorldTransform(pose);
        // Set along with the world pose so that Bullet's interpolation pose does not keep the
        // overshoot.
        b->body->setInterpolationWorldTransform(pose);
    }
    w.continuousStarts.clear();
}
}  // namespace

// The order matters: dead records go before anything follows an owner, bodies are posed before
// their colliders, and followers come last since they need both. Without forStep, pending
// kinematic moves wait and preStepVelocity is left as it was.
void Sync(WorldData& w, bool forStep) {
    PurgeDead(w);
    PlaceHomeless(w);
    if (w.matrixVersion != LayerMatrixVersion()) {
        w.matrixVersion = LayerMatrixVersion();
        RefilterAll(w);
    }
    UpdateBodies(w, forStep);
    UpdateColliders(w);
    UpdateFollowers(w);
}

void Step(WorldData& w, float dt) {
    ++w.steps;
    Sync(w, true);
    ApplyForces(w, dt);
    RunWheels(w, dt);
    RememberContinuousStarts(w);
    // With zero substeps Bullet runs a single step of exactly dt instead of dividing the time into
    // fixed slices.
    w.world.stepSimulation(dt, 0, dt);
    // Announced before the clamp, whose rays are cast among the bodies just moved, and again after
    // it, because the clamp moves bodies too.
    BodiesMoved(w);
    ClampContinuousMotions(w);
    BodiesMoved(w);
    WriteBack(w);
    UpdateFollowers(w);
    // Comes last so that the event callbacks see transforms and triggers already at their new
    // poses.
    DispatchEvents(w);
}
}  // namespace platform::physics_detail
