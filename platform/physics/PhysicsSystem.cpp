#include "platform/physics/PhysicsSystem.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace platform {

namespace physics_detail {
namespace {

struct Side {
    const BodyData* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
    std::uint32_t group = 0;
    std::uint32_t mask = 0;
};

Side SideOf(const Tag* t) {
    Side s;
    if (t->kind == Kind::Body) {
        const auto* b = static_cast<const BodyData*>(t);
        s.body = b;
        s.dynamic = !b->kinematic;
        s.group = b->group;
        s.mask = b->mask;
    } else if (t->kind == Kind::Collider) {
        const auto* c = static_cast<const ColliderData*>(t);
        s.body = c->body;
        s.trigger = c->trigger;
        s.dynamic = c->body != nullptr && !c->body->kinematic && !c->trigger;
        s.group = LayerBit(c->layer);
        s.mask = LayerCollisionMask(c->layer);
    }
    return s;
}

const Tag* TagOf(const void* userPointer) {
    return static_cast<const Tag*>(userPointer);
}

bool ChildShapesMayMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
    const Tag* t0 = TagOf(s0->getUserPointer());
    const Tag* t1 = TagOf(s1->getUserPointer());
    if ((t0 != nullptr && t0->kind == Kind::Placeholder) ||
        (t1 != nullptr && t1->kind == Kind::Placeholder)) {
        return false;
    }
    if (t0 != nullptr && t1 != nullptr && t0->kind == Kind::Collider && t1->kind == Kind::Collider) {
        return LayersCollide(static_cast<const ColliderData*>(t0)->layer,
                             static_cast<const ColliderData*>(t1)->layer);
    }
    return true;
}

/// A collider pair side, safe to test after callbacks that may have removed it.
struct SideRef {
    Collider* owner = nullptr;
    std::weak_ptr<LifeToken> token;
    std::uint64_t serial = 0;
    explicit SideRef(const ColliderData* d) : owner(d->owner), token(d->owner->Token()), serial(d->serial) {}
    ColliderData* Live() const {
        const auto t = token.lock();
        if (!t || !t->alive) return nullptr;
        ColliderData* d = Access::Data(*owner);
        return d != nullptr && d->serial == serial ? d : nullptr;
    }
};

enum class EventType { Enter, Stay, Exit };

template <class Fn>
void DeliverToObject(GameObject& object, const char* what, Fn&& call) {
    World* world = object.world();
    if (world == nullptr || !object.activeInHierarchy()) return;
    std::vector<std::pair<Component*, std::weak_ptr<LifeToken>>> targets;
    targets.reserve(object.components().size());
    for (const auto& c : object.components()) targets.emplace_back(c.get(), c->Token());
    const auto objectToken = object.Token();
    for (auto& [component, token] : targets) {
        const auto alive = token.lock();
        if (!alive || !alive->alive || !objectToken->alive || !object.activeInHierarchy()) continue;
        world->Guard(*component, what, [&] { call(*component); });
    }
}

void ReportNonFinite(const Rigidbody& body) {
    LogOnce(LogLevel::Error, "body-nan|" + body.gameObject().Path(),
            body.Describe() + ": its motion became non-finite; it was put back where it last was, at rest");
}

Vector3 LocalOf(const Vector3& worldPos, const Vector3& basePos, const Quaternion& baseRot) {
    return glm::inverse(baseRot) * (worldPos - basePos);
}

ShapeKey MakeKey(const ColliderShape& d, const Vector3& scale, bool trigger, bool onBody) {
    ShapeKey k;
    k.type = d.type;
    k.center = d.center;
    k.size = d.size;
    k.radius = d.radius;
    k.height = d.height;
    k.direction = d.direction;
    k.vertices = d.vertices != nullptr ? d.vertices->data() : nullptr;
    k.vertexCount = d.vertices != nullptr ? d.vertices->size() : 0;
    k.triangleCount = d.triangles != nullptr ? d.triangles->size() : 0;
    k.meshVersion = d.meshVersion;
    k.scale = scale;
    k.trigger = trigger;
    k.onBody = onBody;
    return k;
}

/// The inertia of a body (diagonal, in its axes) from its colliders around its centre of mass.
btVector3 BodyInertia(const BodyData& b, float mass) {
    float volume = 0.0f;
    for (const ColliderData* c : b.solids) volume += ShapeVolume(*c->shape);
    if (b.solids.empty() || volume <= 0.0f) return btVector3(1, 1, 1) * (mass / 6.0f);
    btMatrix3x3 total(0, 0, 0, 0, 0, 0, 0, 0, 0);
    const int n = b.compound->getNumChildShapes();
    for (int i = 0; i < n; ++i) {
        const btCollisionShape* shape = b.compound->getChildShape(i);
        const Tag* tag = TagOf(shape->getUserPointer());
        if (tag == nullptr || tag->kind != Kind::Collider) continue;
        const float m = mass * ShapeVolume(*shape) / volume;
        btVector3 local(0, 0, 0);
        shape->calculateLocalInertia(m, local);
        const btTransform& t = b.compound->getChildTransform(i);
        const btMatrix3x3& r = t.getBasis();
        const btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        const btMatrix3x3 rotated = r * diag * r.transpose();
        const btVector3 d = t.getOrigin();
        const float dd = d.dot(d);
        const btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                                dd - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                                dd - d.z() * d.z());
        for (int row = 0; row < 3; ++row) total[row] += rotated[row] + shift[row] * m;
    }
    const float floor = mass * 1e-3f;
    return btVector3(std::max(floor, total[0][0]), std::max(floor, total[1][1]),
                     std::max(floor, total[2][2]));
}

}  // namespace

bool ShouldCollide(const Tag* ta, const Tag* tb) {
    const Side a = SideOf(ta);
    const Side b = SideOf(tb);
    if (a.body != nullptr && a.body == b.body) return false;
    if ((a.group & b.mask) == 0 || (b.group & a.mask) == 0) return false;
    if (a.trigger || b.trigger) return a.body != nullptr || b.body != nullptr;
    return a.dynamic || b.dynamic;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const Tag* t0 = o0 != nullptr ? TagOf(o0->getUserPointer()) : nullptr;
    const Tag* t1 = o1 != nullptr ? TagOf(o1->getUserPointer()) : nullptr;
    if (t0 == nullptr || t1 == nullptr) {
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
               (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    }
    return ShouldCollide(t0, t1);
}

// ---- the implementation ----------------------------------------------------------------------------

class Engine {
public:
    explicit Engine(WorldData& w) : w_(w) {}

    // ---- placement of colliders ----
    BodyData* NearestBody(const GameObject& object) const {
        for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
            for (const auto& c : o->components()) {
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) {
                    if (BodyData* b = Access::Data(*rb)) return b;
                }
            }
        }
        return nullptr;
    }

    void Place(ColliderData& cd) {
        Collider& c = *cd.owner;
        GameObject& o = c.gameObject();
        BodyData* body = NearestBody(o);
        const ColliderShape desc = c.shape();
        const Vector3 scale = o.transform().lossyScale();
        const bool trigger = c.isTrigger;
        const bool onBody = body != nullptr && !trigger;
        BuildShape(cd, desc, scale, onBody);
        cd.key = MakeKey(desc, scale, trigger, onBody);
        cd.trigger = trigger;
        cd.layer = o.layer();
        cd.parentSeen = o.parent();
        cd.homeless = false;
        cd.body = body;
        cd.placed = false;
        cd.inCompound = false;
        if (!cd.shape) return;
        const Vector3 worldPos = o.transform().TransformPoint(desc.center);
        const Quaternion worldRot = o.transform().rotation();
        if (body != nullptr) {
            const Transform& bt = body->owner->transform();
            cd.pos = LocalOf(worldPos, bt.position(), bt.rotation());
            cd.rot = glm::normalize(glm::inverse(bt.rotation()) * worldRot);
        } else {
            cd.pos = worldPos;
            cd.rot = worldRot;
        }
        if (onBody) {
            AddToCompound(*body, cd);
        } else {
            AddStandalone(cd, worldPos, worldRot);
        }
    }

    void AddStandalone(ColliderData& cd, const Vector3& worldPos, const Quaternion& worldRot) {
        cd.object = std::make_unique<btCollisionObject>();
        cd.object->setCollisionShape(cd.shape.get());
        cd.object->setUserPointer(static_cast<Tag*>(&cd));
        int flags = 0;
        if (cd.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |=
            cd.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        cd.object->setCollisionFlags(flags);
        cd.object->setFriction(1.0f);
        cd.object->setRestitution(0.0f);
        cd.object->setWorldTransform(ToBt(worldPos, worldRot));
        if (cd.body != nullptr) {
            cd.object->setWorldTransform(ObjectPose(*cd.body) * btTransform(ToBt(cd.rot), ToBt(cd.pos)));
        }
        w_.world.addCollisionObject(cd.object.get(), static_cast<int>(LayerBit(cd.layer)),
                                    static_cast<int>(LayerCollisionMask(cd.layer)));
        // Active for its first step, so that sleeping bodies it overlaps still meet it.
        cd.object->forceActivationState(ACTIVE_TAG);
        freshStatics_.push_back(&cd);
        if (cd.body != nullptr) cd.body->triggers.push_back(&cd);
        cd.placed = true;
    }

    void AddToCompound(BodyData& b, ColliderData& cd) {
        if (b.placeholder) {
            b.compound->removeChildShape(&w_.placeholderShape);
            b.placeholder = false;
        }
        b.compound->addChildShape(btTransform(ToBt(cd.rot), ToBt(cd.pos - b.com)), cd.shape.get());
        b.solids.push_back(&cd);
        cd.inCompound = true;
        cd.placed = true;
        RefreshBodyShape(b);
    }

    void Unplace(ColliderData& cd, bool refreshBody = true) {
        if (cd.inCompound && cd.body != nullptr) {
            BodyData& b = *cd.body;
            b.compound->removeChildShape(cd.shape.get());
            b.solids.erase(std::remove(b.solids.begin(), b.solids.end(), &cd), b.solids.end());
            if (b.solids.empty()) {
                b.compound->addChildShape(btTransform::getIdentity(), &w_.placeholderShape);
                b.placeholder = true;
            }
            if (refreshBody) RefreshBodyShape(b);
        } else if (cd.object) {
            w_.world.removeCollisionObject(cd.object.get());
            if (cd.body != nullptr) {
                auto& list = cd.body->triggers;
                list.erase(std::remove(list.begin(), list.end(), &cd), list.end());
            }
        }
        freshStatics_.erase(std::remove(freshStatics_.begin(), freshStatics_.end(), &cd),
                            freshStatics_.end());
        cd.object.reset();
        cd.inCompound = false;
        cd.placed = false;
    }

    void Replace(ColliderData& cd) {
        Unplace(cd);
        Place(cd);
    }

    // ---- bodies ----
    void RefreshBodyShape(BodyData& b) {
        std::uint32_t group = 0;
        std::uint32_t mask = 0;
        for (const ColliderData* c : b.solids) {
            group |= LayerBit(c->layer);
            mask |= LayerCollisionMask(c->layer);
        }
        b.compound->recalculateLocalAabb();
        b.massDirty = true;
        UpdateMassProps(b);
        UpdateCcd(b);
        if (b.inWorld) {
            if (group != b.group || mask != b.mask) {
                b.group = group;
                b.mask = mask;
                ReAdd(b);
            } else {
                w_.world.updateSingleAabb(b.body.get());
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
        b.mass = rb.mass;
        if (b.kinematic) {
            b.body->setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            const float m = std::isfinite(rb.mass) ? std::max(rb.mass, 1e-4f) : 1.0f;
            b.body->setMassProps(m, BodyInertia(b, m));
        }
        b.body->updateInertiaTensor();
    }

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
        const float smallest = std::max(0.005f, std::min({extent.x(), extent.y(), extent.z()}));
        b.body->setCcdMotionThreshold(smallest);
        b.body->setCcdSweptSphereRadius(smallest * 0.8f);
    }

    void ReAdd(BodyData& b) {
        if (!b.inWorld) return;
        w_.world.removeRigidBody(b.body.get());
        w_.world.addRigidBody(b.body.get(), static_cast<int>(b.group), static_cast<int>(b.mask));
    }

    void ApplySettings(BodyData& b, bool initial) {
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
                body.forceActivationState(ACTIVE_TAG);
                body.activate(true);
            }
            b.massDirty = true;
            UpdateMassProps(b);
            if (!initial) ReAdd(b);
        }
        if (initial || rb.mass != b.mass) b.massDirty = true;
        UpdateMassProps(b);
        if (initial || rb.useGravity != b.gravityOn) {
            b.gravityOn = rb.useGravity;
            if (b.gravityOn) {
                body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
                body.setGravity(ToBt(w_.gravity));
            } else {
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
            const btVector3 v = body.getLinearVelocity();
            SetComPose(b, objectPose);
            body.setLinearVelocity(v);
            b.massDirty = true;
            UpdateMassProps(b);
            if (b.inWorld) w_.world.updateSingleAabb(b.body.get());
        }
    }

    /// The object's pose from the body's (centre-of-mass) pose.
    btTransform ObjectPose(const BodyData& b) const {
        const btTransform& t = b.body->getWorldTransform();
        return btTransform(t.getBasis(), t.getOrigin() - t.getBasis() * ToBt(b.com));
    }

    void SetComPose(BodyData& b, const btTransform& objectPose) {
        const btTransform com(objectPose.getBasis(),
                              objectPose.getOrigin() + objectPose.getBasis() * ToBt(b.com));
        b.body->setWorldTransform(com);
        b.body->setInterpolationWorldTransform(com);
    }

    void RegisterBody(Rigidbody& rb) {
        auto owned = std::make_unique<BodyData>();
        BodyData& b = *owned;
        b.owner = &rb;
        b.ownerToken = rb.Token();
        b.serial = w_.nextSerial++;
        b.compound = std::make_unique<btCompoundShape>(true, 1);
        b.compound->addChildShape(btTransform::getIdentity(), &w_.placeholderShape);
        b.placeholder = true;
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get(), btVector3(1, 1, 1));
        info.m_friction = 0.6f;
        info.m_restitution = 0.0f;
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(static_cast<Tag*>(&b));
        b.com = Finite(rb.centerOfMass) ? rb.centerOfMass : Vector3(0.0f);
        ApplySettings(b, true);
        const Transform& t = rb.transform();
        b.lastPos = t.position();
        b.lastRot = t.rotation();
        SetComPose(b, ToBt(b.lastPos, b.lastRot));
        if (!b.kinematic) {
            b.body->setLinearVelocity(ToBt(Access::StoredVelocity(rb)));
            b.body->setAngularVelocity(ToBt(Access::StoredAngularVelocity(rb)));
        }
        Access::Data(rb) = &b;
        w_.bodies.push_back(std::move(owned));
        b.inWorld = true;
        w_.world.addRigidBody(b.body.get(), static_cast<int>(b.group), static_cast<int>(b.mask));
        // Colliders already in the world below this body join it.
        for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(false)) {
            ColliderData* cd = Access::Data(*c);
            if (cd == nullptr || cd->body == &b) continue;
            if (NearestBody(c->gameObject()) == &b) Replace(*cd);
        }
        w_.wheelsDirty = true;
    }

    void UnregisterBody(Rigidbody& rb) {
        BodyData* b = Access::Data(rb);
        if (b == nullptr) return;
        const std::vector<ColliderData*> solids = b->solids;
        const std::vector<ColliderData*> triggers = b->triggers;
        for (ColliderData* cd : solids) Unplace(*cd, false);
        for (ColliderData* cd : triggers) Unplace(*cd, false);
        // Every collider of this body (inert ones too) looks for a new home at the next update.
        for (auto& cd : w_.colliders) {
            if (cd->body == b) {
                cd->body = nullptr;
                cd->homeless = true;
            }
        }
        w_.homelessPending = true;
        if (b->inWorld) w_.world.removeRigidBody(b->body.get());
        b->inWorld = false;
        Access::SetRestState(rb, Vector3(0.0f), Vector3(0.0f));
        Access::ClearForces(rb);
        Access::Data(rb) = nullptr;
        w_.bodies.erase(
            std::find_if(w_.bodies.begin(), w_.bodies.end(), [&](const auto& p) { return p.get() == b; }));
        w_.wheelsDirty = true;
    }

    void PlaceHomeless() {
        if (!w_.homelessPending) return;
        w_.homelessPending = false;
        for (std::size_t i = 0; i < w_.colliders.size(); ++i) {
            if (w_.colliders[i]->homeless) Place(*w_.colliders[i]);
        }
    }

    // ---- contacts ----
    void EndPairsOf(ColliderData& cd) {
        std::vector<PairState> ended;
        for (auto it = w_.pairs.begin(); it != w_.pairs.end();) {
            if (it->second.low == &cd || it->second.high == &cd) {
                ended.push_back(std::move(it->second));
                it = w_.pairs.erase(it);
            } else {
                ++it;
            }
        }
        for (PairState& s : ended) {
            const bool departingIsLow = s.low == &cd;
            const bool survivorEntered = departingIsLow ? s.enteredHigh : s.enteredLow;
            if (!survivorEntered) continue;
            ColliderData* survivor = departingIsLow ? s.high : s.low;
            DeliverSide(SideRef(survivor), SideRef(&cd), s.trigger, EventType::Exit, {}, !departingIsLow);
        }
    }

    void GatherContacts() {
        const std::int64_t stamp = w_.steps;
        const int manifolds = w_.dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = w_.dispatcher.getManifoldByIndexInternal(i);
            const int count = m->getNumContacts();
            for (int j = 0; j < count; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > kTouchDistance) continue;
                ColliderData* a = ResolveCollider(m->getBody0(), pt.m_index0);
                ColliderData* b = ResolveCollider(m->getBody1(), pt.m_index1);
                if (a == nullptr || b == nullptr || a == b || !a->placed || !b->placed) continue;
                const bool aLow = a->serial < b->serial;
                const PairKey key{aLow ? a->serial : b->serial, aLow ? b->serial : a->serial};
                PairState& s = w_.pairs[key];
                if (s.low == nullptr) {
                    s.low = aLow ? a : b;
                    s.high = aLow ? b : a;
                    s.trigger = a->trigger || b->trigger;
                }
                if (s.seenStep != stamp) {
                    s.points.clear();
                    s.seenStep = stamp;
                }
                GatheredPoint g;
                g.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
                g.normalOnLow = aLow ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
                g.distance = pt.getDistance();
                g.impulse = pt.getAppliedImpulse();
                s.points.push_back(g);
            }
        }
    }

    void DispatchEvents() {
        GatherContacts();
        const std::int64_t stamp = w_.steps;
        struct Pending {
            PairKey key;
            EventType type;
        };
        std::vector<PairState> exits;
        std::vector<Pending> events;
        for (auto it = w_.pairs.begin(); it != w_.pairs.end();) {
            PairState& s = it->second;
            if (s.seenStep == stamp) {
                events.push_back(
                    {it->first, (s.enteredLow || s.enteredHigh) ? EventType::Stay : EventType::Enter});
                ++it;
            } else {
                exits.push_back(std::move(s));
                it = w_.pairs.erase(it);
            }
        }
        for (PairState& s : exits) {
            const SideRef low(s.low);
            const SideRef high(s.high);
            if (s.enteredLow) DeliverSide(low, high, s.trigger, EventType::Exit, {}, true);
            if (s.enteredHigh) DeliverSide(high, low, s.trigger, EventType::Exit, {}, false);
        }
        for (const Pending& e : events) {
            for (int side = 0; side < 2; ++side) {
                auto it = w_.pairs.find(e.key);
                if (it == w_.pairs.end()) break;  // one side left during a callback
                PairState& s = it->second;
                const bool low = side == 0;
                bool& entered = low ? s.enteredLow : s.enteredHigh;
                const EventType type = entered ? e.type : EventType::Enter;
                entered = true;
                const std::vector<GatheredPoint> points = s.points;
                const SideRef self(low ? s.low : s.high);
                const SideRef other(low ? s.high : s.low);
                DeliverSide(self, other, s.trigger, type, points, low);
            }
        }
    }

    void DeliverSide(const SideRef& selfRef, const SideRef& otherRef, bool trigger, EventType type,
                     const std::vector<GatheredPoint>& points, bool selfIsLow) {
        ColliderData* self = selfRef.Live();
        ColliderData* other = otherRef.Live();
        // At its removal the other side has already left the world but is still a live component.
        Collider* otherCollider = other != nullptr ? other->owner : nullptr;
        if (otherCollider == nullptr && type == EventType::Exit) {
            const auto t = otherRef.token.lock();
            if (t && t->alive) otherCollider = otherRef.owner;
        }
        if (self == nullptr || otherCollider == nullptr) return;
        Collider& selfCollider = *self->owner;
        GameObject* targets[2] = {&selfCollider.gameObject(), nullptr};
        if (self->body != nullptr && &self->body->owner->gameObject() != targets[0]) {
            targets[1] = &self->body->owner->gameObject();
        }
        const auto otherToken = otherCollider->Token();
        if (trigger) {
            const char* what = type == EventType::Enter  ? "OnTriggerEnter"
                               : type == EventType::Stay ? "OnTriggerStay"
                                                         : "OnTriggerExit";
            for (GameObject* target : targets) {
                if (target == nullptr || selfRef.Live() == nullptr || !otherToken->alive) continue;
                DeliverToObject(*target, what, [&](Component& c) {
                    if (!otherToken->alive) return;
                    if (type == EventType::Enter) {
                        c.OnTriggerEnter(*otherCollider);
                    } else if (type == EventType::Stay) {
                        c.OnTriggerStay(*otherCollider);
                    } else {
                        c.OnTriggerExit(*otherCollider);
                    }
                });
            }
            return;
        }
        Collision collision;
        collision.collider = otherCollider;
        collision.gameObject = &otherCollider->gameObject();
        const BodyData* otherBody = other != nullptr ? other->body : nullptr;
        collision.rigidbody = otherBody != nullptr ? otherBody->owner : nullptr;
        collision.transform =
            otherBody != nullptr ? &otherBody->owner->transform() : &otherCollider->transform();
        const Vector3 selfVelocity = self->body != nullptr ? self->body->preStepVelocity : Vector3(0.0f);
        const Vector3 otherVelocity = otherBody != nullptr ? otherBody->preStepVelocity : Vector3(0.0f);
        collision.relativeVelocity = selfVelocity - otherVelocity;
        for (const GatheredPoint& g : points) {
            ContactPoint cp;
            cp.point = FromBt(g.point);
            cp.normal = FromBt(selfIsLow ? g.normalOnLow : -g.normalOnLow);
            cp.separation = g.distance;
            cp.thisCollider = &selfCollider;
            cp.otherCollider = otherCollider;
            collision.impulse += cp.normal * g.impulse;
            collision.contacts.push_back(std::move(cp));
        }
        const char* what = type == EventType::Enter  ? "OnCollisionEnter"
                           : type == EventType::Stay ? "OnCollisionStay"
                                                     : "OnCollisionExit";
        for (GameObject* target : targets) {
            if (target == nullptr || selfRef.Live() == nullptr) continue;
            DeliverToObject(*target, what, [&](Component& c) {
                if (type == EventType::Enter) {
                    c.OnCollisionEnter(collision);
                } else if (type == EventType::Stay) {
                    c.OnCollisionStay(collision);
                } else {
                    c.OnCollisionExit(collision);
                }
            });
        }
    }

    // ---- the step ----
    void UpdateBodies(bool forStep) {
        for (auto& owned : w_.bodies) {
            BodyData& b = *owned;
            Rigidbody& rb = *b.owner;
            ApplySettings(b, false);
            const Transform& t = rb.transform();
            const Vector3 pos = t.position();
            const Quaternion rot = t.rotation();
            if (pos != b.lastPos || rot != b.lastRot) {
                if (Finite(pos) && Finite(rot)) {
                    SetComPose(b, ToBt(pos, rot));
                    // Contacts kept from where it was no longer apply.
                    if (b.inWorld && b.body->getBroadphaseHandle() != nullptr) {
                        w_.world.getPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(),
                                                                     &w_.dispatcher);
                    }
                    w_.world.updateSingleAabb(b.body.get());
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
                    b.body->setWorldTransform(btTransform(basis, ToBt(target) + basis * ToBt(b.com)));
                }
            }
            if (forStep) b.preStepVelocity = FromBt(b.body->getLinearVelocity());
        }
    }

    void UpdateColliders() {
        for (std::size_t i = 0; i < w_.colliders.size(); ++i) {
            ColliderData& cd = *w_.colliders[i];
            if (cd.homeless) {
                Place(cd);
                continue;
            }
            Collider& c = *cd.owner;
            GameObject& o = c.gameObject();
            if (o.parent() != cd.parentSeen) {
                cd.parentSeen = o.parent();
                if (NearestBody(o) != cd.body) {
                    Replace(cd);
                    continue;
                }
            }
            const ColliderShape desc = c.shape();
            const Vector3 scale = o.transform().lossyScale();
            const bool trigger = c.isTrigger;
            const bool onBody = cd.body != nullptr && !trigger;
            if (MakeKey(desc, scale, trigger, onBody) != cd.key || o.layer() != cd.layer) {
                Replace(cd);
                continue;
            }
            if (!cd.placed) continue;
            const Vector3 worldPos = o.transform().TransformPoint(desc.center);
            const Quaternion worldRot = o.transform().rotation();
            if (cd.body == nullptr) {
                if (worldPos != cd.pos || worldRot != cd.rot) {
                    cd.pos = worldPos;
                    cd.rot = worldRot;
                    if (Finite(worldPos) && Finite(worldRot)) {
                        cd.object->setWorldTransform(ToBt(worldPos, worldRot));
                        w_.world.updateSingleAabb(cd.object.get());
                        cd.object->forceActivationState(ACTIVE_TAG);
                        freshStatics_.push_back(&cd);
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
                        b.compound->updateChildTransform(
                            k, btTransform(ToBt(localRot), ToBt(localPos - b.com)), true);
                        break;
                    }
                }
                b.massDirty = true;
                UpdateMassProps(b);
                if (b.inWorld) w_.world.updateSingleAabb(b.body.get());
            }
        }
    }

    /// Triggers on bodies follow them.
    void UpdateFollowers() {
        for (auto& owned : w_.bodies) {
            BodyData& b = *owned;
            if (b.triggers.empty()) continue;
            const btTransform objectPose = ObjectPose(b);
            const bool awake = b.body->isActive();
            for (ColliderData* cd : b.triggers) {
                if (!cd->object) continue;
                cd->object->setWorldTransform(objectPose * btTransform(ToBt(cd->rot), ToBt(cd->pos)));
                cd->object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
                w_.world.updateSingleAabb(cd->object.get());
            }
        }
    }

    void ApplyForces(float dt) {
        for (ConstantForce* cf : w_.forces) {
            if (!cf->isActiveAndEnabled()) continue;
            Rigidbody* rb = cf->GetComponent<Rigidbody>();
            if (rb == nullptr || Access::Data(*rb) == nullptr) continue;
            const Vector3 zero(0.0f);
            if (cf->force != zero) rb->AddForce(cf->force);
            if (cf->relativeForce != zero) rb->AddRelativeForce(cf->relativeForce);
            if (cf->torque != zero) rb->AddTorque(cf->torque);
            if (cf->relativeTorque != zero) rb->AddRelativeTorque(cf->relativeTorque);
        }
        for (auto& owned : w_.bodies) {
            BodyData& b = *owned;
            Rigidbody& rb = *b.owner;
            if (b.kinematic) {
                Access::ClearForces(rb);
                continue;
            }
            Access::ApplyForces(rb, *b.body);
            if (!b.body->isActive()) continue;
            const float linear = 1.0f / (1.0f + std::max(0.0f, rb.drag) * dt);
            const float angular = 1.0f / (1.0f + std::max(0.0f, rb.angularDrag) * dt);
            if (linear < 1.0f) b.body->setLinearVelocity(b.body->getLinearVelocity() * linear);
            if (angular < 1.0f) b.body->setAngularVelocity(b.body->getAngularVelocity() * angular);
        }
    }

    void RebuildWheelLists() {
        if (!w_.wheelsDirty) return;
        w_.wheelsDirty = false;
        for (auto& b : w_.bodies) b->wheels.clear();
        for (WheelCollider* wheel : w_.wheels) {
            BodyData* b = NearestBody(wheel->gameObject());
            if (b != nullptr) {
                b->wheels.push_back(wheel);
            } else {
                Access::State(*wheel).grounded = false;
            }
        }
    }

    void RunWheels(float dt) {
        RebuildWheelLists();
        for (auto& owned : w_.bodies) {
            BodyData& b = *owned;
            if (b.wheels.empty()) continue;
            bool driven = false;
            for (WheelCollider* wheel : b.wheels) {
                auto& st = Access::State(*wheel);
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
            if (driven && !b.kinematic) b.body->activate(true);
            if (b.kinematic) {
                SimulateWheels(w_, b, dt, false);
            } else if (b.body->isActive()) {
                SimulateWheels(w_, b, dt, true);
            }
        }
    }

    void WriteBack() {
        for (auto& owned : w_.bodies) {
            BodyData& b = *owned;
            if (!b.body->isActive() && !b.kinematic) continue;
            Rigidbody& rb = *b.owner;
            btVector3 w = b.body->getAngularVelocity();
            const float cap = std::max(0.0f, rb.maxAngularVelocity);
            if (!b.kinematic && w.length() > cap) {
                w *= cap / w.length();
                b.body->setAngularVelocity(w);
            }
            const btTransform pose = ObjectPose(b);
            const Vector3 pos = FromBt(pose.getOrigin());
            const Quaternion rot = glm::normalize(FromBt(pose.getRotation()));
            if (!Finite(pos) || !Finite(rot) || !Finite(FromBt(b.body->getLinearVelocity())) ||
                !Finite(FromBt(b.body->getAngularVelocity()))) {
                ReportNonFinite(rb);
                b.body->setLinearVelocity(btVector3(0, 0, 0));
                b.body->setAngularVelocity(btVector3(0, 0, 0));
                SetComPose(b, ToBt(b.lastPos, b.lastRot));
                continue;
            }
            Transform& t = rb.transform();
            t.SetPositionAndRotation(pos, rot);
            b.lastPos = t.position();
            b.lastRot = t.rotation();
        }
        for (ColliderData* cd : freshStatics_) {
            if (cd->object && cd->body == nullptr) cd->object->forceActivationState(ISLAND_SLEEPING);
        }
        freshStatics_.clear();
    }

    void RefilterAll() {
        for (auto& cd : w_.colliders) {
            if (cd->object && cd->placed) {
                w_.world.removeCollisionObject(cd->object.get());
                w_.world.addCollisionObject(cd->object.get(), static_cast<int>(LayerBit(cd->layer)),
                                            static_cast<int>(LayerCollisionMask(cd->layer)));
                cd->object->forceActivationState(ACTIVE_TAG);
                freshStatics_.push_back(cd.get());
            }
        }
        for (auto& b : w_.bodies) {
            b->group = ~b->group;  // makes the refresh put it back into the world
            RefreshBodyShape(*b);
        }
    }

    /// Drops the records of components deleted without leaving the world (no callbacks for them).
    void PurgeDead() {
        bool any = false;
        for (std::size_t i = 0; i < w_.bodies.size();) {
            BodyData& b = *w_.bodies[i];
            if (!Gone(b.ownerToken)) {
                ++i;
                continue;
            }
            any = true;
            const std::vector<ColliderData*> solids = b.solids;
            const std::vector<ColliderData*> triggers = b.triggers;
            for (ColliderData* cd : solids) Unplace(*cd, false);
            for (ColliderData* cd : triggers) Unplace(*cd, false);
            for (auto& cd : w_.colliders) {
                if (cd->body == &b) {
                    cd->body = nullptr;
                    cd->homeless = true;
                    w_.homelessPending = true;
                }
            }
            if (b.inWorld) w_.world.removeRigidBody(b.body.get());
            w_.bodies.erase(w_.bodies.begin() + static_cast<std::ptrdiff_t>(i));
        }
        for (std::size_t i = 0; i < w_.colliders.size();) {
            ColliderData& cd = *w_.colliders[i];
            if (!Gone(cd.ownerToken)) {
                ++i;
                continue;
            }
            any = true;
            Unplace(cd);
            for (auto it = w_.pairs.begin(); it != w_.pairs.end();) {
                it = (it->second.low == &cd || it->second.high == &cd) ? w_.pairs.erase(it) : std::next(it);
            }
            w_.colliders.erase(w_.colliders.begin() + static_cast<std::ptrdiff_t>(i));
        }
        for (std::size_t i = 0; i < w_.forces.size();) {
            if (Gone(w_.forceTokens[i])) {
                w_.forces.erase(w_.forces.begin() + static_cast<std::ptrdiff_t>(i));
                w_.forceTokens.erase(w_.forceTokens.begin() + static_cast<std::ptrdiff_t>(i));
                any = true;
            } else {
                ++i;
            }
        }
        for (std::size_t i = 0; i < w_.wheels.size();) {
            if (Gone(w_.wheelTokens[i])) {
                w_.wheels.erase(w_.wheels.begin() + static_cast<std::ptrdiff_t>(i));
                w_.wheelTokens.erase(w_.wheelTokens.begin() + static_cast<std::ptrdiff_t>(i));
                any = true;
            } else {
                ++i;
            }
        }
        if (any) {
            w_.wheelsDirty = true;
            LogOnce(LogLevel::Warning, "physics-dead-owner",
                    "physics: a component was deleted without leaving the world; its physics records were "
                    "dropped");
        }
    }

    void Sync(bool forStep) {
        PurgeDead();
        PlaceHomeless();
        if (w_.matrixVersion != LayerMatrixVersion()) {
            w_.matrixVersion = LayerMatrixVersion();
            RefilterAll();
        }
        UpdateBodies(forStep);
        UpdateColliders();
        UpdateFollowers();
    }

    // Bullet clamps the motion of continuous bodies for convex shapes only, and every body here is
    // a compound. So a continuous body that moved further in a step than its motion threshold is
    // swept by a ray from where it was, and put back just short of the first solid it would have
    // passed (its velocity kept): the contact then comes in the next step instead of never.
    void RememberContinuousStarts() {
        continuousStarts_.clear();
        for (auto& owned : w_.bodies) {
            BodyData& b = *owned;
            if (!b.inWorld || b.kinematic || b.solids.empty()) continue;
            if (!(b.body->getCcdMotionThreshold() > 0.0f)) continue;
            continuousStarts_.push_back({&b, b.body->getWorldTransform().getOrigin()});
        }
    }

    void ClampContinuousMotions() {
        for (const auto& [b, from] : continuousStarts_) {
            btTransform pose = b->body->getWorldTransform();
            const btVector3 motion = pose.getOrigin() - from;
            const float length = motion.length();
            if (!std::isfinite(length) || !(length > b->body->getCcdMotionThreshold())) continue;
            const ColliderData* self = b->solids.front();
            RayResult hit;
            const bool found = CastRay(
                w_.broadphase, from, pose.getOrigin(),
                [&](const ColliderData& cd) {
                    return !cd.trigger && cd.body != b && ShouldCollide(self, &cd) && !Gone(cd.ownerToken);
                },
                hit);
            if (!found) continue;
            const float reach = std::max(0.0f, hit.fraction * length - b->body->getCcdSweptSphereRadius());
            pose.setOrigin(from + motion * (reach / length));
            b->body->setWorldTransform(pose);
            b->body->setInterpolationWorldTransform(pose);
        }
        continuousStarts_.clear();
    }

    void Step(float dt) {
        ++w_.steps;
        Sync(true);
        ApplyForces(dt);
        RunWheels(dt);
        RememberContinuousStarts();
        w_.world.stepSimulation(dt, 0, dt);
        ClampContinuousMotions();
        WriteBack();
        UpdateFollowers();
        DispatchEvents();
    }

private:
    struct ContinuousStart {
        BodyData* body;
        btVector3 from;
    };
    WorldData& w_;
    std::vector<ColliderData*> freshStatics_;
    std::vector<ContinuousStart> continuousStarts_;
};

}  // namespace physics_detail

using namespace physics_detail;

// ---- PhysicsSystem -----------------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem()
    : data_(std::make_unique<WorldData>()), engine_(std::make_unique<Engine>(*data_)) {
    gCompoundChildShapePairCallback = &ChildShapesMayMeet;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayMeet;
    data_->placeholderShape.setUserPointer(&data_->placeholderTag);
    data_->world.getPairCache()->setOverlapFilterCallback(&data_->filter);
    data_->world.setForceUpdateAllAabbs(false);
    data_->world.setGravity(ToBt(data_->gravity));
    data_->matrixVersion = LayerMatrixVersion();
}

PhysicsSystem::~PhysicsSystem() {
    WorldData& w = *data_;
    for (auto& cd : w.colliders) {
        if (cd->object && cd->placed) w.world.removeCollisionObject(cd->object.get());
        if (!Gone(cd->ownerToken)) Access::Data(*cd->owner) = nullptr;
    }
    for (auto& b : w.bodies) {
        if (b->inWorld) w.world.removeRigidBody(b->body.get());
        if (!Gone(b->ownerToken)) Access::Data(*b->owner) = nullptr;
    }
    for (std::size_t i = 0; i < w.wheels.size(); ++i) {
        if (!Gone(w.wheelTokens[i])) Access::State(*w.wheels[i]).registered = false;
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
    if (!(dt > 0.0f)) return;
    engine_->Step(dt);
}

void PhysicsSystem::SceneLoaded(const Value& sceneValues) {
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
        if (b->gravityOn) b->body->setGravity(ToBt(g));
        if (!b->kinematic) b->body->activate(true);
    }
}

void PhysicsSystem::SyncTransforms() {
    engine_->Sync(false);
}

std::int64_t PhysicsSystem::stepCount() const {
    return data_->steps;
}
int PhysicsSystem::objectCount() const {
    return data_->world.getNumCollisionObjects();
}

void PhysicsSystem::Register(Rigidbody& body) {
    if (Access::Data(body) != nullptr) return;
    engine_->RegisterBody(body);
}

void PhysicsSystem::Unregister(Rigidbody& body) {
    engine_->UnregisterBody(body);
}

void PhysicsSystem::Register(Collider& collider) {
    if (Access::Data(collider) != nullptr) return;
    auto owned = std::make_unique<ColliderData>();
    ColliderData& cd = *owned;
    cd.owner = &collider;
    cd.ownerToken = collider.Token();
    cd.serial = data_->nextSerial++;
    Access::Data(collider) = &cd;
    data_->colliders.push_back(std::move(owned));
    engine_->Place(cd);
}

void PhysicsSystem::Unregister(Collider& collider) {
    ColliderData* cd = Access::Data(collider);
    if (cd == nullptr) return;
    engine_->Unplace(*cd);
    Access::Data(collider) = nullptr;
    engine_->EndPairsOf(*cd);
    auto& list = data_->colliders;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == cd; }));
}

void PhysicsSystem::Refresh(Collider& collider) {
    if (ColliderData* cd = Access::Data(collider)) engine_->Replace(*cd);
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
    data_->wheelsDirty = true;
}

// ---- queries -----------------------------------------------------------------------------------------

namespace {

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    LayerMask mask = 0;
    std::vector<ColliderData*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != nullptr && object->getUserPointer() != nullptr;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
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
    const float reach = std::min(maxDistance, Physics::kMaxRayLength);
    if (!(reach > 0.0f)) return false;
    engine_->PlaceHomeless();
    const Vector3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    RayResult result;
    const bool found = CastRay(
        data_->broadphase, from, ToBt(origin + dir * reach),
        [&](const ColliderData& cd) { return (mask & LayerBit(cd.layer)) != 0 && !Gone(cd.ownerToken); },
        result);
    if (!found) return false;
    if (hit != nullptr) {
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
    engine_->PlaceHomeless();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb;
    cb.query = &query;
    cb.mask = mask;
    data_->world.contactTest(&query, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderData* a, const ColliderData* b) { return a->serial < b->serial; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    out.reserve(cb.found.size());
    for (ColliderData* cd : cb.found) {
        if (!Gone(cd->ownerToken)) out.emplace_back(cd->owner);
    }
    return out;
}

}  // namespace platform
