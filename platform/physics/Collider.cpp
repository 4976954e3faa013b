/*
 * Turns the fields of a collider component into a ColliderShape, builds the matching Bullet shape
 * from it, and answers volume, containment and ray questions about the result. Enabling a
 * component registers it with its world's PhysicsSystem and disabling takes it out again.
 * BuildShape fills a ColliderData, and the functions after it read what it stored: the shape, the
 * hull planes, and the tag pointer that ResolveCollider follows back from a Bullet object. It
 * therefore has to run before them, and a ColliderData left without a shape contains no point and
 * is hit by no ray.
 */
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btGeometryUtil.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

CARCOMBAT_COMPONENT(BoxCollider);
CARCOMBAT_COMPONENT(SphereCollider);
CARCOMBAT_COMPONENT(CapsuleCollider);
CARCOMBAT_COMPONENT(MeshCollider);

// Null while the collider is unregistered, while its record has no body, and while that body is
// marked homeless.
Rigidbody* Collider::attachedRigidbody() const {
    if (physics_ == nullptr || physics_->body == nullptr || physics_->homeless) return nullptr;
    return physics_->body->owner;
}

void Collider::OnEnable() {
    if (World* world = gameObject().world()) world->GetOrAddSystem<PhysicsSystem>().Register(*this);
}

void Collider::OnDisable() {
    if (World* world = gameObject().world()) {
        // Looks the system up without creating it, unlike OnEnable, so disabling a collider never
        // adds a PhysicsSystem to a world that has none.
        if (auto* system = world->GetSystem<PhysicsSystem>()) system->Unregister(*this);
    }
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Box;
    s.center = center;
    s.size = size;
    return s;
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    // shape() hands out the addresses of the same two vectors before and after a change, so this
    // counter is what tells the new mesh from the old. It must rise before Refresh is called.
    ++meshVersion_;
    if (inWorld()) {
        if (auto* system = gameObject().world()->GetSystem<PhysicsSystem>()) system->Refresh(*this);
    }
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.type = convex ? ColliderShape::Type::ConvexMesh : ColliderShape::Type::TriangleMesh;
    // Borrowed pointers: the description is valid only as long as this component lives, and it
    // sees later edits of the vectors.
    s.vertices = &vertices;
    s.triangles = &triangles;
    s.meshVersion = meshVersion_;
    return s;
}

namespace physics_detail {
namespace {

// Lower limit for half extents and radii, so a zero size or a zero scale still gives a shape with
// some thickness.
constexpr float kMinExtent = 0.001f;

float MaxAbs(const Vector3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// The key joins the collider's description with the reason, so two different faults of one mesh
// count as two messages.
void ReportBadMesh(const ColliderData& data, const std::string& why) {
    const std::string where = data.owner != nullptr ? data.owner->Describe() : std::string("a mesh collider");
    LogOnce(LogLevel::Warning, "mesh|" + where + "|" + why, where + ": " + why + "; the collider is inert");
}

}  // namespace

// Rebuilds data from scratch. Any early return leaves data.shape null, which is how a collider
// becomes inert. Scale is baked into the shape here because a Bullet pose holds only rotation and
// position; desc.center is not applied. The old shape is destroyed, so no Bullet object or
// compound may still be using it.
void BuildShape(ColliderData& data, const ColliderShape& desc, const Vector3& scale, bool onBody) {
    // The shape goes first because a triangle mesh shape points into meshArray, which in turn
    // points into the vertex and index buffers cleared after it.
    data.shape.reset();
    data.meshArray.reset();
    data.meshVertices.clear();
    data.meshIndices.clear();
    data.hullPlanes.clear();
    const Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (desc.type) {
        case ColliderShape::Type::None:
            return;
        case ColliderShape::Type::Box: {
            // Bullet takes half extents, and the absolute value makes a mirrored object as large
            // as an unmirrored one: size 2 at scale -3 gives 3.
            btVector3 half(std::max(kMinExtent, std::fabs(desc.size.x * absScale.x) * 0.5f),
                           std::max(kMinExtent, std::fabs(desc.size.y * absScale.y) * 0.5f),
                           std::max(kMinExtent, std::fabs(desc.size.z * absScale.z) * 0.5f));
            if (!std::isfinite(half.x()) || !std::isfinite(half.y()) || !std::isfinite(half.z())) return;
            auto box = std::make_unique<btBoxShape>(half);
            // Bullet keeps the margin inside the box; small boxes need a small one.
            const float minHalf = std::min({half.x(), half.y(), half.z()});
            // A smallest half extent of 0.05 gives a margin of 0.01; from 0.2 upwards the margin
            // stays at 0.04.
            box->setMargin(std::min(0.04f, 0.2f * minHalf));
            data.shape = std::move(box);
            break;
        }
        case ColliderShape::Type::Sphere: {
            // A sphere cannot be stretched, so the largest axis scale applies to all of it: radius
            // 0.5 at scale (1, 2, -3) becomes 1.5.
            const float r = std::max(kMinExtent, std::fabs(desc.radius) * MaxAbs(absScale));
            if (!std::isfinite(r)) return;
            data.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShape::Type::Capsule: {
            // An out-of-range direction falls back to the Y axis.
            const int axis = desc.direction >= 0 && desc.direction <= 2 ? desc.direction : 1;
            float across = 0.0f;
            for (int i = 0; i < 3; ++i) {
                // The radius follows the larger of the two scales across the axis, while the
                // height follows the scale along it.
                if (i != axis) across = std::max(across, absScale[i]);
            }
            const float radius = std::max(kMinExtent, std::fabs(desc.radius) * across);
            const float length = std::fabs(desc.height) * absScale[axis];
            // Height is measured end to end but Bullet wants only the straight part: height 2 with
            // radius 0.5 leaves 1. A height below twice the radius gives 0, which is a plain
            // sphere.
            const float cylinder = std::max(0.0f, length - 2.0f * radius);
            if (!std::isfinite(radius) || !std::isfinite(cylinder)) return;
            if (axis == 0) {
                data.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            } else if (axis == 2) {
                data.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            } else {
                data.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            }
            break;
        }
        case ColliderShape::Type::ConvexMesh:
        case ColliderShape::Type::TriangleMesh: {
            const std::vector<Vector3> empty;
            const std::vector<Vector3>& verts = desc.vertices != nullptr ? *desc.vertices : empty;
            std::vector<btVector3> points;
            points.reserve(verts.size());
            for (const Vector3& v : verts) {
                // The signed scale is used here, not absScale, so a negative scale mirrors the
                // mesh.
                const btVector3 p(v.x * scale.x, v.y * scale.y, v.z * scale.z);
                if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(p.z())) {
                    ReportBadMesh(data, "a vertex is not a finite number");
                    return;
                }
                points.push_back(p);
            }
            // Bullet's BVH triangle mesh is meant for geometry that does not move, so a mesh on a
            // body becomes a hull even when convex is false.
            const bool asHull = desc.type == ColliderShape::Type::ConvexMesh || onBody;
            // A mesh with neither vertices nor triangles stays inert without a warning. Triangles
            // without vertices go on and are reported below.
            if (points.empty() && (desc.triangles == nullptr || desc.triangles->empty()))
                return;  // no mesh yet
            if (asHull) {
                if (points.empty()) {
                    ReportBadMesh(data, "the mesh has no vertices");
                    return;
                }
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounding box update, which recalcLocalAabb then does
                // once for all points.
                for (const btVector3& p : points) hull->addPoint(p, false);
                hull->recalcLocalAabb();
                hull->setMargin(0.01f);
                btAlignedObjectArray<btVector3> vertexArray;
                for (const btVector3& p : points) vertexArray.push_back(p);
                // ContainsPoint and RayShape work on these planes. They come from the bare
                // vertices, so the hull's 0.01 margin is not part of them.
                btGeometryUtil::getPlaneEquationsFromVertices(vertexArray, data.hullPlanes);
                data.shape = std::move(hull);
                break;
            }
            const std::vector<int> none;
            const std::vector<int>& tris = desc.triangles != nullptr ? *desc.triangles : none;
            if (tris.size() < 3 || tris.size() % 3 != 0) {
                ReportBadMesh(data, "the triangle list is empty or not a multiple of three");
                return;
            }
            for (int index : tris) {
                // The negative test has to come first, since the cast would turn -1 into a huge
                // number. Bullet reads vertices by index without checking, so one bad index
                // rejects the whole mesh.
                if (index < 0 || static_cast<std::size_t>(index) >= points.size()) {
                    ReportBadMesh(data, "a triangle index is out of range");
                    return;
                }
            }
            // Bullet keeps raw pointers into meshIndices and meshVertices, so both are copies
            // owned by data and must not be resized while the shape exists.
            data.meshIndices = tris;
            data.meshVertices.reserve(points.size() * 3);
            for (const btVector3& p : points) {
                data.meshVertices.push_back(p.x());
                data.meshVertices.push_back(p.y());
                data.meshVertices.push_back(p.z());
            }
            data.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(data.meshIndices.size() / 3), data.meshIndices.data(),
                static_cast<int>(3 * sizeof(int)), static_cast<int>(points.size()), data.meshVertices.data(),
                static_cast<int>(3 * sizeof(btScalar)));
            // The constructor builds its tree from the buffers straight away, so they have to be
            // complete by now. The true asks for quantized bounds, which take less memory.
            auto mesh = std::make_unique<btBvhTriangleMeshShape>(data.meshArray.get(), true);
            mesh->setMargin(0.0f);
            data.shape = std::move(mesh);
            break;
        }
    }
    // Converted to Tag* before it becomes void*, because ResolveCollider casts the void pointer
    // back to exactly that type.
    if (data.shape) data.shape->setUserPointer(static_cast<Tag*>(&data));
}

// Exact for boxes, spheres and capsules. Other shapes get the volume of their bounding box, margin
// included, which is an overestimate for most hulls; the floor of 1e-6 keeps a flat one above
// zero.
float ShapeVolume(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            const btVector3 h = box.getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.0f / 3.0f * math::kPi * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const float r = capsule.getRadius();
            // getHalfHeight covers the straight part only, so the two end caps are added as one
            // full sphere. Radius 0.5 and half height 0.5 give about 0.785 + 0.524 = 1.309.
            const float h = 2.0f * capsule.getHalfHeight();
            return math::kPi * r * r * h + 4.0f / 3.0f * math::kPi * r * r * r;
        }
        default: {
            btVector3 lo;
            btVector3 hi;
            shape.getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 d = hi - lo;
            return std::max(1e-6f, d.x() * d.y() * d.z());
        }
    }
}

// A collider has either a Bullet object of its own or a place in its body's compound, where it is
// found by comparing shape pointers. With neither, the identity is returned, so the caller cannot
// tell this from a real pose at the origin.
btTransform ShapeWorldTransform(const ColliderData& c) {
    if (c.object) return c.object->getWorldTransform();
    if (c.inCompound && c.body != nullptr && c.body->body && c.body->compound) {
        const int n = c.body->compound->getNumChildShapes();
        for (int i = 0; i < n; ++i) {
            if (c.body->compound->getChildShape(i) == c.shape.get()) {
                return c.body->body->getWorldTransform() * c.body->compound->getChildTransform(i);
            }
        }
    }
    return btTransform::getIdentity();
}

bool ContainsPoint(const ColliderData& c, const btVector3& worldPoint) {
    if (!c.shape) return false;
    // Testing in the shape's own space keeps each case axis-aligned and centred on the origin.
    // Points exactly on a box, sphere or capsule surface count as inside; a triangle mesh has no
    // inside.
    const btVector3 p = ShapeWorldTransform(c).invXform(worldPoint);
    switch (c.shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(*c.shape).getHalfExtentsWithMargin();
            return std::fabs(p.x()) <= h.x() && std::fabs(p.y()) <= h.y() && std::fabs(p.z()) <= h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return p.length() <= static_cast<const btSphereShape&>(*c.shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(*c.shape);
            const int axis = capsule.getUpAxis();
            const float half = capsule.getHalfHeight();
            btVector3 nearest(0, 0, 0);
            // Nearest point on the capsule's core segment: with half 0.5, a point at 0.9 along the
            // axis is measured from 0.5.
            nearest[axis] = std::max(-half, std::min(half, p[axis]));
            return (p - nearest).length() <= capsule.getRadius();
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE:
            // An empty plane list would accept every point, hence the size check.
            return c.hullPlanes.size() > 0 && btGeometryUtil::isPointInsidePlanes(c.hullPlanes, p, 0.0f);
        default:
            return false;
    }
}

namespace {

// Below this a squared length or a dot product counts as zero, which guards the divisions in the
// ray tests.
constexpr float kParallel = 1e-12f;

/// Clips the ray o + t d (t in 0..1) against half-spaces; the entry t and the plane it enters by.
/// False when it misses or starts inside.
struct Clip {
    float enter = -1e30f;
    float exit = 1e30f;
    btVector3 normal{0, 0, 0};
    bool missed = false;
    void Plane(const btVector3& n, float offset, const btVector3& o, const btVector3& d) {
        // Inside where n.x + offset <= 0.
        const float denom = n.dot(d);
        const float dist = n.dot(o) + offset;
        // A ray parallel to the plane never crosses it: it is either outside for its whole length
        // or not limited by this plane.
        if (std::fabs(denom) < kParallel) {
            if (dist > 0.0f) missed = true;
            return;
        }
        // For a box of half extent 1, o = (3,0,0) and d = (-4,0,0), the +X plane has dist 2 and
        // denom -4, so the ray enters at 0.5. The -X plane has dist -4 and denom 4, so it leaves
        // at 1.
        const float t = -dist / denom;
        if (denom < 0.0f) {
            // The ray is inside only once it has passed every plane, so the latest entry counts,
            // and its plane supplies the normal.
            if (t > enter) {
                enter = t;
                normal = n;
            }
        } else {
            exit = std::min(exit, t);
        }
    }
    bool Hit(float& fraction) const {
        if (missed || enter > exit || enter < 0.0f || enter > 1.0f) return false;  // enter < 0: starts inside
        fraction = enter;
        return true;
    }
};

// Solves |oc + t d| = r for the nearer root, with b as half the usual linear term. With o =
// (3,0,0), d = (-4,0,0), r = 1 and the centre at the origin: a = 16, b = -12, c = 8, disc = 16, t
// = 0.5.
bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& centre, float r, float& t) {
    const btVector3 oc = o - centre;
    const float a = d.dot(d);
    const float b = oc.dot(d);
    const float c = oc.dot(oc) - r * r;
    if (c <= 0.0f) return false;  // starts inside
    const float disc = b * b - a * c;
    if (disc < 0.0f || a < kParallel) return false;
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0.0f && t <= 1.0f;
}

struct MeshRay final : btTriangleRaycastCallback {
    MeshRay(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}
    // Valid fractions end at 1, so 2 means that nothing has been hit yet.
    float best = 2.0f;
    btVector3 normal{0, 1, 0};
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int, int) override {
        if (hitFraction < best) {
            best = hitFraction;
            normal = hitNormalLocal;
        }
        // Bullet takes the returned value as the new ray limit, so triangles farther away are
        // skipped from here on.
        return hitFraction;
    }
};

}  // namespace

// Casts the segment from-to against the shape placed at pose; fraction runs from 0 at from to 1 at
// to. Use fraction only after a true result, because the sphere case can write it on a miss.
bool RayShape(const ColliderData& c, const btTransform& pose, const btVector3& from, const btVector3& to,
              float& fraction, btVector3& normal) {
    if (!c.shape) return false;
    const btVector3 o = pose.invXform(from);
    // Left unnormalized on purpose of the units: t along d is already the fraction of the whole
    // segment.
    const btVector3 d = pose.invXform(to) - o;
    btVector3 localNormal(0, 1, 0);
    switch (c.shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(*c.shape).getHalfExtentsWithMargin();
            Clip clip;
            for (int axis = 0; axis < 3; ++axis) {
                btVector3 n(0, 0, 0);
                n[axis] = 1.0f;
                clip.Plane(n, -h[axis], o, d);
                clip.Plane(-n, -h[axis], o, d);
            }
            if (!clip.Hit(fraction)) return false;
            localNormal = clip.normal;
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            if (!RaySphere(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape&>(*c.shape).getRadius(),
                           fraction)) {
                return false;
            }
            localNormal = (o + d * fraction).normalized();
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(*c.shape);
            const int axis = capsule.getUpAxis();
            const float r = capsule.getRadius();
            const float half = capsule.getHalfHeight();
            if (ContainsPoint(c, from)) return false;
            btVector3 a(0, 0, 0);
            a[axis] = 1.0f;
            float best = 2.0f;
            // The side: an infinite cylinder cut to the straight part.
            const btVector3 dp = d - a * d.dot(a);
            const btVector3 op = o - a * o.dot(a);
            const float qa = dp.dot(dp);
            const float qb = op.dot(dp);
            const float qc = op.dot(op) - r * r;
            const float disc = qb * qb - qa * qc;
            // When qa is near zero the ray runs along the axis and can only enter through a cap.
            if (qa > kParallel && disc >= 0.0f) {
                const float t = (-qb - std::sqrt(disc)) / qa;
                const float along = (o + d * t).dot(a);
                if (t >= 0.0f && t <= 1.0f && std::fabs(along) <= half) {
                    best = t;
                    localNormal = (op + dp * t).normalized();
                }
            }
            // Whole spheres are tested at both ends and the smallest t wins. With axis Y, radius
            // 0.5 and half 0.5, a ray from y = 3 to y = -1 meets the top sphere at 0.5 and the
            // bottom one at 0.75, so 0.5 is kept.
            for (float end : {half, -half}) {
                float t = 0.0f;
                if (RaySphere(o, d, a * end, r, t) && t < best) {
                    best = t;
                    localNormal = (o + d * t - a * end).normalized();
                }
            }
            if (best > 1.0f) return false;
            fraction = best;
            break;
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            Clip clip;
            for (int i = 0; i < c.hullPlanes.size(); ++i) {
                const btVector3& plane = c.hullPlanes[i];
                clip.Plane(btVector3(plane.x(), plane.y(), plane.z()), plane.w(), o, d);
            }
            if (c.hullPlanes.size() == 0 || !clip.Hit(fraction)) return false;
            localNormal = clip.normal;
            break;
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            const btVector3 localTo = o + d;
            MeshRay ray(o, localTo);
            static_cast<btBvhTriangleMeshShape&>(*c.shape).performRaycast(&ray, o, localTo);
            if (ray.best > 1.0f) return false;
            fraction = ray.best;
            localNormal = ray.normal;
            break;
        }
        default:
            return false;
    }
    // A normal is a direction, so only the rotation of the pose applies.
    normal = (pose.getBasis() * localNormal).normalized();
    return true;
}

// A user pointer leads either to a collider with its own object or to a body. For a body the child
// index picks the compound's shape, whose tag BuildShape set; an index out of range gives null.
ColliderData* ResolveCollider(const btCollisionObject* object, int childIndex) {
    if (object == nullptr) return nullptr;
    auto* tag = static_cast<Tag*>(object->getUserPointer());
    if (tag == nullptr) return nullptr;
    if (tag->kind == Kind::Collider) return static_cast<ColliderData*>(tag);
    if (tag->kind != Kind::Body) return nullptr;
    auto* body = static_cast<BodyData*>(tag);
    if (!body->compound || childIndex < 0 || childIndex >= body->compound->getNumChildShapes())
        return nullptr;
    auto* childTag = static_cast<Tag*>(body->compound->getChildShape(childIndex)->getUserPointer());
    return childTag != nullptr && childTag->kind == Kind::Collider ? static_cast<ColliderData*>(childTag)
                                                                   : nullptr;
}

// Walks outwards from the innermost shape, because a single triangle of a mesh carries no tag
// while the mesh shape around it does. The first tag found decides. Without one, the object itself
// is asked with index -1, which can only succeed for a collider that has its own object.
ColliderData* ResolveCollider(const btCollisionObjectWrapper* wrapper) {
    for (const btCollisionObjectWrapper* w = wrapper; w != nullptr; w = w->m_parent) {
        auto* tag = w->m_shape != nullptr ? static_cast<Tag*>(w->m_shape->getUserPointer()) : nullptr;
        if (tag != nullptr) return tag->kind == Kind::Collider ? static_cast<ColliderData*>(tag) : nullptr;
    }
    return wrapper != nullptr ? ResolveCollider(wrapper->m_collisionObject, -1) : nullptr;
}

}  // namespace physics_detail
}  // namespace platform
