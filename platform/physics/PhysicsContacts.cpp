// Contacts: which pairs may meet, the pairs in contact after a step and the enter, stay and exit
// events delivered for them in a fixed order.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsStages.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics_detail {

namespace {

// One side of a possible pair, reduced to what ShouldCollide asks about, so that bodies and
// standalone colliders go through the same rules.
struct Side {
    const BodyData* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
    std::uint32_t group = 0;
    std::uint32_t mask = 0;
};

// A body answers with the union of its solids' layers, a collider with its own layer. A
// placeholder tag keeps group and mask 0, which ShouldCollide turns down.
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
        // A trigger never counts as dynamic, even on a moving body, because it pushes nothing.
        s.dynamic = c->body != nullptr && !c->body->kinematic && !c->trigger;
        s.group = LayerBit(c->layer);
        s.mask = LayerCollisionMask(c->layer);
    }
    return s;
}

/// A collider pair side, safe to test after callbacks that may have removed it.
struct SideRef {
    Collider* owner = nullptr;
    LifeLink token;
    std::uint64_t serial = 0;
    explicit SideRef(const ColliderData* d) : owner(d->owner), token(d->owner->Token()), serial(d->serial) {}
    ColliderData* Live() const {
        // The token is asked before owner is touched, since owner may point to a deleted
        // component. The serial then tells this record from a newer one that the same component
        // may have been given.
        if (token.Gone()) return nullptr;
        ColliderData* d = Access::Data(*owner);
        return d != nullptr && d->serial == serial ? d : nullptr;
    }
};

enum class EventType { Enter, Stay, Exit };

/// Whether the component's type has its own collision (or trigger) callbacks: the others' are
/// empty, so they are passed over.
bool Listens(const Component& c, bool trigger) {
    return trigger ? c.typeInfo().hasTriggerEvents : c.typeInfo().hasCollisionEvents;
}

bool AnyListens(const GameObject& object, bool trigger) {
    return std::any_of(object.components().begin(), object.components().end(),
                       [&](const auto& c) { return Listens(*c, trigger); });
}

template <class Fn>
void DeliverToObject(GameObject& object, bool trigger, const char* what, Fn&& call) {
    World* world = object.world();
    if (world == nullptr || !object.activeInHierarchy()) return;
    // The listeners are noted before the first call, which may add or remove components. This
    // runs for every contact in every step: an object has one or two listeners, so they are noted
    // on the stack, and only an object with more than eight takes memory for the rest.
    using Target = std::pair<Component*, LifeLink>;
    // Overflow starts once this array is full, so going through near and then more keeps component
    // order: of ten listeners, eight are here and two in more.
    std::array<Target, 8> near;
    std::size_t count = 0;
    std::vector<Target> more;
    for (const auto& c : object.components()) {
        if (!Listens(*c, trigger)) continue;
        if (count < near.size()) {
            near[count++] = Target(c.get(), c->Token());
        } else {
            more.emplace_back(c.get(), c->Token());
        }
    }
    if (count == 0) return;
    const auto objectToken = object.Token();
    auto deliver = [&](Target& target) {
        // Asked again before each call, because an earlier listener may have removed this one, or
        // destroyed or deactivated the object.
        if (target.second.Gone() || !objectToken->alive || !object.activeInHierarchy()) return;
        world->Guard(*target.first, what, [&] { call(*target.first); });
    };
    for (std::size_t k = 0; k < count; ++k) deliver(near[k]);
    for (Target& target : more) deliver(target);
}

// Tells one side of a pair about the other; callers swap the arguments for the opposite side. Self
// must still be in the world, while the other side may have left it if the event is an exit.
void DeliverSide(const SideRef& selfRef, const SideRef& otherRef, bool trigger, EventType type,
                 const std::vector<GatheredPoint>& points, bool selfIsLow) {
    ColliderData* self = selfRef.Live();
    ColliderData* other = otherRef.Live();
    // At its removal the other side has already left the world but is still a live component.
    Collider* otherCollider = other != nullptr ? other->owner : nullptr;
    if (otherCollider == nullptr && type == EventType::Exit) {
        if (!otherRef.token.Gone()) otherCollider = otherRef.owner;
    }
    if (self == nullptr || otherCollider == nullptr) return;
    Collider& selfCollider = *self->owner;
    GameObject* targets[2] = {&selfCollider.gameObject(), nullptr};
    // A collider on a child object is reported to that object first and then to its body's object.
    // When both are the same object it is listed once, so no listener hears an event twice.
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
            DeliverToObject(*target, true, what, [&](Component& c) {
                // Checked inside the call too: an earlier component on the same object may have
                // destroyed the other collider.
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
    // Nobody to tell: the collision need not be put together.
    if (!(targets[0] != nullptr && AnyListens(*targets[0], false)) &&
        !(targets[1] != nullptr && AnyListens(*targets[1], false))) {
        return;
    }
    Collision collision;
    collision.collider = otherCollider;
    collision.gameObject = &otherCollider->gameObject();
    // After the other side has left the world its body is unknown here: rigidbody is null,
    // transform is the collider's own and its velocity counts as zero.
    const BodyData* otherBody = other != nullptr ? other->body : nullptr;
    collision.rigidbody = otherBody != nullptr ? otherBody->owner : nullptr;
    collision.transform = otherBody != nullptr ? &otherBody->owner->transform() : &otherCollider->transform();
    // The velocities from before the step are used because the solver has already changed the
    // current ones. A body falling at (0, -5, 0) onto a static floor reports (0, -5, 0).
    const Vector3 selfVelocity = self->body != nullptr ? self->body->preStepVelocity : Vector3(0.0f);
    const Vector3 otherVelocity = otherBody != nullptr ? otherBody->preStepVelocity : Vector3(0.0f);
    collision.relativeVelocity = selfVelocity - otherVelocity;
    collision.contacts.reserve(points.size());
    for (const GatheredPoint& g : points) {
        ContactPoint cp;
        cp.point = FromBt(g.point);
        // The normal is turned to point towards self, so the summed impulse is the push self
        // received. With a floor of serial 3 under a box of serial 7, normalOnLow is (0, -1, 0);
        // the box gets (0, 1, 0).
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
        DeliverToObject(*target, false, what, [&](Component& c) {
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

void GatherContacts(WorldData& w) {
    const std::int64_t stamp = w.steps;
    const int manifolds = w.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet also keeps points that are still slightly apart; those beyond 1 cm do not
            // count as contact.
            if (pt.getDistance() > kTouchDistance) continue;
            ColliderData* a = ResolveCollider(m->getBody0(), pt.m_index0);
            ColliderData* b = ResolveCollider(m->getBody1(), pt.m_index1);
            if (a == nullptr || b == nullptr || a == b || !a->placed || !b->placed) continue;
            // Ordering by serial gives a pair one key whichever way Bullet lists it: 7 against 3
            // and 3 against 7 both become {3, 7}.
            const bool aLow = a->serial < b->serial;
            const PairKey key{aLow ? a->serial : b->serial, aLow ? b->serial : a->serial};
            PairState& s = w.pairs[key];
            if (s.low == nullptr) {
                s.low = aLow ? a : b;
                s.high = aLow ? b : a;
                s.trigger = a->trigger || b->trigger;
            }
            // The first point of a step drops the previous step's points; later ones, from other
            // manifolds too, are added. A pair whose seenStep lags behind has ended, which is how
            // DispatchEvents finds the exits.
            if (s.seenStep != stamp) {
                s.points.clear();
                s.seenStep = stamp;
            }
            GatheredPoint g;
            g.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            // Bullet's normal points from B towards A, so it already points to the low side when A
            // is the low one.
            g.normalOnLow = aLow ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            g.distance = pt.getDistance();
            g.impulse = pt.getAppliedImpulse();
            s.points.push_back(g);
        }
    }
}
}  // namespace

bool ChildShapesMayMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
    const Tag* t0 = TagOf(s0->getUserPointer());
    const Tag* t1 = TagOf(s1->getUserPointer());
    if ((t0 != nullptr && t0->kind == Kind::Placeholder) ||
        (t1 != nullptr && t1->kind == Kind::Placeholder)) {
        return false;
    }
    // The broadphase sees a body's layers merged into one mask, so the exact layers are compared
    // child by child.
    if (t0 != nullptr && t1 != nullptr && t0->kind == Kind::Collider && t1->kind == Kind::Collider) {
        return LayersCollide(static_cast<const ColliderData*>(t0)->layer,
                             static_cast<const ColliderData*>(t1)->layer);
    }
    return true;
}

bool ShouldCollide(const Tag* ta, const Tag* tb) {
    const Side a = SideOf(ta);
    const Side b = SideOf(tb);
    // The null test matters: two static colliders both have no body, yet are not parts of one.
    if (a.body != nullptr && a.body == b.body) return false;
    if ((a.group & b.mask) == 0 || (b.group & a.mask) == 0) return false;
    // For a trigger a kinematic body on either side is enough; solids need a dynamic side, as
    // nothing else could be pushed apart.
    if (a.trigger || b.trigger) return a.body != nullptr || b.body != nullptr;
    return a.dynamic || b.dynamic;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const Tag* t0 = o0 != nullptr ? TagOf(o0->getUserPointer()) : nullptr;
    const Tag* t1 = o1 != nullptr ? TagOf(o1->getUserPointer()) : nullptr;
    // Objects without a tag fall back to Bullet's plain group and mask test.
    if (t0 == nullptr || t1 == nullptr) {
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
               (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    }
    return ShouldCollide(t0, t1);
}

void EndPairsOf(WorldData& w, ColliderData& cd) {
    // The pairs leave the map before any callback runs, since a callback may change the map during
    // the loop.
    std::vector<PairState> ended;
    for (auto it = w.pairs.begin(); it != w.pairs.end();) {
        if (it->second.low == &cd || it->second.high == &cd) {
            ended.push_back(std::move(it->second));
            it = w.pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (PairState& s : ended) {
        const bool departingIsLow = s.low == &cd;
        const bool survivorEntered = departingIsLow ? s.enteredHigh : s.enteredLow;
        // An exit goes to the survivor alone, and only if it was told of the enter.
        if (!survivorEntered) continue;
        ColliderData* survivor = departingIsLow ? s.high : s.low;
        DeliverSide(SideRef(survivor), SideRef(&cd), s.trigger, EventType::Exit, {}, !departingIsLow);
    }
}

// Runs after a step: exits go out first, then enters and stays in key order, low side before high.
// Pairs (1, 9), (2, 3) and (1, 5) are served as (1, 5), (1, 9), (2, 3).
void DispatchEvents(WorldData& w) {
    GatherContacts(w);
    const std::int64_t stamp = w.steps;
    struct Pending {
        PairKey key;
        EventType type;
    };
    std::vector<PairState> exits;
    std::vector<Pending> events;
    for (auto it = w.pairs.begin(); it != w.pairs.end();) {
        PairState& s = it->second;
        if (s.seenStep == stamp) {
            events.push_back(
                {it->first, (s.enteredLow || s.enteredHigh) ? EventType::Stay : EventType::Enter});
            ++it;
        } else {
            exits.push_back(std::move(s));
            it = w.pairs.erase(it);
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
            // Looked up again for each side, because the callback just made may have erased the
            // pair through EndPairsOf.
            auto it = w.pairs.find(e.key);
            if (it == w.pairs.end()) break;  // one side left during a callback
            PairState& s = it->second;
            const bool low = side == 0;
            bool& entered = low ? s.enteredLow : s.enteredHigh;
            // The side's own flag has the last word, so a side never gets a stay before its enter.
            const EventType type = entered ? e.type : EventType::Enter;
            // Set before the call: if the callback removes the other collider, EndPairsOf finds
            // this side entered and sends its exit.
            entered = true;
            // A copy, since the callback may erase the pair; s and entered must not be used after
            // DeliverSide.
            const std::vector<GatheredPoint> points = s.points;
            const SideRef self(low ? s.low : s.high);
            const SideRef other(low ? s.high : s.low);
            DeliverSide(self, other, s.trigger, type, points, low);
        }
    }
}
}  // namespace platform::physics_detail
