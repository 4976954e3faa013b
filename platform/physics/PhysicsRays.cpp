// The casts' trees: every Bullet object's current bounds, static colliders, bodies and triggers apart;
// the grid over the first two.
#include "platform/physics/PhysicsInternal.h"

namespace platform::physics_detail {

namespace {

btDbvtVolume BoundsOf(const btCollisionObject& object) {
    btVector3 lo;
    btVector3 hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    return btDbvtVolume::FromMM(lo, hi);
}

// Compares exactly, with no tolerance, so the slightest movement counts as a new pose.
bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}

}  // namespace

// Puts the object in the trigger or the static tree. A collider with no object, or with a leaf
// already, is left alone, so a repeated call does not insert it twice.
void RayEnter(WorldData& w, ColliderData& cd) {
    if (!cd.object || cd.rayLeaf != nullptr) return;
    RayTrees& rays = w.rays;
    if (cd.trigger) {
        cd.rayLeaf = rays.triggers.insert(BoundsOf(*cd.object), cd.object.get());
        rays.triggersChanged = true;
        // Kept apart from cd.layer so that RayLeave lowers the same count even if the layer has
        // changed since. Layers out of range count as 0: 31 stays 31, 40 becomes 0.
        cd.rayLayer = cd.layer >= 0 && cd.layer < 32 ? cd.layer : 0;
        // The layer's bit is set when its count goes from 0 to 1 and cleared in RayLeave when it
        // falls back to 0, so triggers sharing a layer do not clear it for one another.
        if (rays.triggersOnLayer[static_cast<std::size_t>(cd.rayLayer)]++ == 0) {
            rays.triggerLayers |= LayerBit(cd.rayLayer);
        }
    } else {
        cd.rayLeaf = rays.statics.insert(BoundsOf(*cd.object), cd.object.get());
        rays.staticsChanged = true;
        rays.grid.staticsStale = true;
    }
}

// Takes the bounds from the object's current transform, so the caller has to set that first.
void RayMove(WorldData& w, ColliderData& cd) {
    if (cd.rayLeaf == nullptr) return;
    btDbvtVolume bounds = BoundsOf(*cd.object);
    (cd.trigger ? w.rays.triggers : w.rays.statics).update(cd.rayLeaf, bounds);
    if (!cd.trigger) w.rays.grid.staticsStale = true;
}

// The trigger flag picks the tree to remove from, so it must still hold its value from RayEnter;
// Replace ensures this by calling Unplace before Place.
void RayLeave(WorldData& w, ColliderData& cd) {
    if (cd.rayLeaf == nullptr) return;
    RayTrees& rays = w.rays;
    if (cd.trigger) {
        rays.triggers.remove(cd.rayLeaf);
        rays.triggersChanged = true;
        if (--rays.triggersOnLayer[static_cast<std::size_t>(cd.rayLayer)] == 0) {
            rays.triggerLayers &= ~LayerBit(cd.rayLayer);
        }
    } else {
        rays.statics.remove(cd.rayLeaf);
        rays.staticsChanged = true;
        rays.grid.staticsStale = true;
    }
    cd.rayLeaf = nullptr;
}

void RayEnter(WorldData& w, BodyData& b) {
    if (b.rayLeaf != nullptr) return;
    // Remembers the pose the bounds belong to, so RefreshBodyLeaves can skip the body until it
    // moves or is reshaped.
    b.rayPose = b.body->getWorldTransform();
    b.rayLeaf = w.rays.bodies.insert(BoundsOf(*b.body), b.body.get());
    w.rays.grid.bodiesStale = true;
}

void RayLeave(WorldData& w, BodyData& b) {
    if (b.rayLeaf == nullptr) return;
    w.rays.bodies.remove(b.rayLeaf);
    b.rayLeaf = nullptr;
    w.rays.grid.bodiesStale = true;
}

void RefreshBodyLeaves(WorldData& w) {
    w.rays.bodiesMoved = false;
    bool moved = false;
    for (auto& owned : w.bodies) {
        BodyData& b = *owned;
        if (b.rayLeaf == nullptr) continue;
        // A body at rest keeps its leaf; a reshaped one was re-entered or has a new pose key.
        if (SamePose(b.rayPose, b.body->getWorldTransform()) && !b.rayReshaped) continue;
        b.rayPose = b.body->getWorldTransform();
        b.rayReshaped = false;
        btDbvtVolume bounds = BoundsOf(*b.body);
        w.rays.bodies.update(b.rayLeaf, bounds);
        moved = true;
    }
    // Moves reinsert leaves where they fit first; a pass of rotations keeps the tree shallow.
    if (moved) {
        w.rays.bodies.optimizeIncremental(1);
        w.rays.grid.bodiesStale = true;
    }
}

namespace {

/// Lists each leaf under every cell its bounds reach over, cell by cell in the leaves' order.
void FillCells(const RayGrid& grid, const std::vector<const btDbvtNode*>& leaves,
               std::vector<std::uint32_t>& start, std::vector<const btDbvtNode*>& listed) {
    const std::size_t cells = static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
    start.assign(cells + 1, 0);
    // Visits the cells under a leaf in x and z; height plays no part. With 10 columns, a leaf over
    // rows 1 to 2 and columns 3 to 4 visits cells 13, 14, 23 and 24.
    auto span = [&](const btDbvtNode* leaf, auto&& each) {
        const btVector3& lo = leaf->volume.Mins();
        const btVector3& hi = leaf->volume.Maxs();
        const int row1 = grid.Row(hi.z());
        const int column1 = grid.Column(hi.x());
        for (int row = grid.Row(lo.z()); row <= row1; ++row) {
            for (int column = grid.Column(lo.x()); column <= column1; ++column) {
                each(static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) +
                     static_cast<std::size_t>(column));
            }
        }
    };
    // Counts first, then where each cell begins; filling moves each cell's mark to its end, which
    // is where the next one begins.
    for (const btDbvtNode* leaf : leaves) span(leaf, [&](std::size_t cell) { ++start[cell + 1]; });
    // Take three cells, leaf A over cells 0 and 1, leaf B over cell 1: the counts 0, 1, 2, 0
    // become 0, 1, 3, 3, so cell 1 owns listed[1] and listed[2].
    for (std::size_t c = 0; c < cells; ++c) start[c + 1] += start[c];
    listed.assign(start[cells], nullptr);
    for (const btDbvtNode* leaf : leaves) span(leaf, [&](std::size_t cell) { listed[start[cell]++] = leaf; });
    // In that example filling leaves 1, 3, 3, 3. Shifting from the end, so that no mark is
    // overwritten before it is read, restores 0, 1, 3, 3.
    for (std::size_t c = cells; c > 0; --c) start[c] = start[c - 1];
    start[0] = 0;
}

}  // namespace

void RebuildStaticCells(WorldData& w) {
    RayGrid& grid = w.rays.grid;
    grid.staticsStale = false;
    std::vector<const btDbvtNode*> leaves;
    for (const auto& owned : w.colliders) {
        if (owned->rayLeaf != nullptr && !owned->trigger) leaves.push_back(owned->rayLeaf);
    }
    // About sixteen cells along the longer side of the static colliders' extent, none under 4 m.
    constexpr float kCellsAlong = 16.0f;
    constexpr float kSmallestCell = 4.0f;
    constexpr int kMostCells = 32;
    // This single cell with a zero scale remains when there are no static leaves or their extent
    // is not finite.
    grid.originX = grid.originZ = 0.0f;
    grid.inverseSize = 0.0f;
    grid.columns = grid.rows = 1;
    if (!leaves.empty()) {
        btVector3 lo = leaves.front()->volume.Mins();
        btVector3 hi = leaves.front()->volume.Maxs();
        for (const btDbvtNode* leaf : leaves) {
            lo.setMin(leaf->volume.Mins());
            hi.setMax(leaf->volume.Maxs());
        }
        const float width = hi.x() - lo.x();
        const float depth = hi.z() - lo.z();
        // An extent of 100 by 40 m gives 6.25 m cells in 17 columns and 7 rows; one of 20 by 20 m
        // falls to the 4 m minimum, 6 by 6.
        const float size = std::max(std::max(width, depth) / kCellsAlong, kSmallestCell);
        if (std::isfinite(width) && std::isfinite(depth) && std::isfinite(size)) {
            grid.originX = lo.x();
            grid.originZ = lo.z();
            grid.inverseSize = 1.0f / size;
            grid.columns = std::min(kMostCells, static_cast<int>(width / size) + 1);
            grid.rows = std::min(kMostCells, static_cast<int>(depth / size) + 1);
        }
    }
    FillCells(grid, leaves, grid.staticStart, grid.staticLeaves);
    // The body lists are laid out with the same origin, cell size and dimensions, so a new layout
    // makes them out of date.
    grid.bodiesStale = true;
}

// Sorts the body leaves into the layout left by RebuildStaticCells, so that one has to run first
// when both are stale.
void RebuildBodyCells(WorldData& w) {
    RayGrid& grid = w.rays.grid;
    grid.bodiesStale = false;
    std::vector<const btDbvtNode*>& leaves = grid.bodyScratch;
    leaves.clear();
    for (const auto& owned : w.bodies) {
        if (owned->rayLeaf != nullptr) leaves.push_back(owned->rayLeaf);
    }
    FillCells(grid, leaves, grid.bodyStart, grid.bodyLeaves);
}

}  // namespace platform::physics_detail
