// Placement of colliders: which Bullet object or compound child stands for each collider, built
// from its fields and its place below the nearest body.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsStages.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics_detail {

namespace {

// Gives the collider a collision object of its own. Place comes here for a collider with no body
// above it, and for a trigger with or without one.
void AddStandalone(WorldData& w, ColliderData& cd, const Vector3& worldPos, const Quaternion& worldRot) {
    cd.object = std::make_unique<btCollisionObject>();
    cd.object->setCollisionShape(cd.shape.get());
    // Stored as a Tag pointer, so code that reads it back has to cast the void pointer to Tag
    // first, not straight to ColliderData.
    cd.object->setUserPointer(static_cast<Tag*>(&cd));
    int flags = 0;
    if (cd.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Only triggers arrive here with a body, since Place sends solid colliders on a body to its
    // compound. Such a trigger follows the body, hence kinematic.
    flags |=
        cd.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    cd.object->setCollisionFlags(flags);
    cd.object->setFriction(1.0f);
    cd.object->setRestitution(0.0f);
    cd.object->setWorldTransform(ToBt(worldPos, worldRot));
    if (cd.body != nullptr) {
        // Overrides the pose set above with the body's object pose times the offset that Place
        // stored in cd.pos and cd.rot.
        cd.object->setWorldTransform(ObjectPose(*cd.body) * btTransform(ToBt(cd.rot), ToBt(cd.pos)));
    }
    w.world.addCollisionObject(cd.object.get(), static_cast<int>(LayerBit(cd.layer)),
                               static_cast<int>(LayerCollisionMask(cd.layer)));
    RayEnter(w, cd);
    // Active for its first step, so that sleeping bodies it overlaps still meet it.
    cd.object->forceActivationState(ACTIVE_TAG);
    w.freshStatics.push_back(&cd);
    if (cd.body != nullptr) cd.body->triggers.push_back(&cd);
    cd.placed = true;
}

void AddToCompound(WorldData& w, BodyData& b, ColliderData& cd) {
    if (b.placeholder) {
        b.compound->removeChildShape(&w.placeholderShape);
        b.placeholder = false;
    }
    // Children sit relative to the centre of mass: cd.pos (0, 2, 0) with com (0, 0.5, 0) gives a
    // child at (0, 1.5, 0).
    b.compound->addChildShape(btTransform(ToBt(cd.rot), ToBt(cd.pos - b.com)), cd.shape.get());
    b.solids.push_back(&cd);
    cd.inCompound = true;
    cd.placed = true;
    RefreshBodyShape(w, b);
}
}  // namespace

// Walks from the object itself up through its parents. A Rigidbody whose data is null is passed
// over, so a body further up can still be found.
BodyData* NearestBody(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) {
                if (BodyData* b = Access::Data(*rb)) return b;
            }
        }
    }
    return nullptr;
}

// Expects a collider that is not placed: it overwrites the shape, body and trigger fields, which
// Unplace needs to undo the old placement.
void Place(WorldData& w, ColliderData& cd) {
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
    cd.poseSeen = Transform::writes();
    cd.body = body;
    cd.placed = false;
    cd.inCompound = false;
    // Key, layer, parent and body are recorded even without a shape; placed stays false.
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
        AddToCompound(w, *body, cd);
    } else {
        AddStandalone(w, cd, worldPos, worldRot);
    }
}

void Unplace(WorldData& w, ColliderData& cd, bool refreshBody) {
    if (cd.inCompound && cd.body != nullptr) {
        BodyData& b = *cd.body;
        // Children are matched by shape pointer, so this has to run before Place builds a new
        // shape.
        b.compound->removeChildShape(cd.shape.get());
        b.solids.erase(std::remove(b.solids.begin(), b.solids.end(), &cd), b.solids.end());
        if (b.solids.empty()) {
            // The placeholder keeps the compound from being empty after its last solid has gone.
            b.compound->addChildShape(btTransform::getIdentity(), &w.placeholderShape);
            b.placeholder = true;
        }
        if (refreshBody) RefreshBodyShape(w, b);
    } else if (cd.object) {
        w.world.removeCollisionObject(cd.object.get());
        // The leaf was given a raw pointer to the object, so it has to go before the reset below.
        RayLeave(w, cd);
        if (cd.body != nullptr) {
            auto& list = cd.body->triggers;
            list.erase(std::remove(list.begin(), list.end(), &cd), list.end());
        }
    }
    w.freshStatics.erase(std::remove(w.freshStatics.begin(), w.freshStatics.end(), &cd),
                         w.freshStatics.end());
    cd.object.reset();
    cd.inCompound = false;
    cd.placed = false;
}

void Replace(WorldData& w, ColliderData& cd) {
    Unplace(w, cd);
    Place(w, cd);
}

void PlaceHomeless(WorldData& w) {
    if (!w.homelessPending) return;
    // Cleared before the loop, so a request raised during placing lasts until the next call.
    w.homelessPending = false;
    for (std::size_t i = 0; i < w.colliders.size(); ++i) {
        if (w.colliders[i]->homeless) Place(w, *w.colliders[i]);
    }
}
}  // namespace platform::physics_detail
