/*
 * Lays a decaying random jitter over an object's local pose and hands the pose back afterwards.
 * ShakeOnce queues a shake with its own seeds; once a frame the system's LateFrame has each active
 * shaker sum its shakes and put one offset on the transform, and FrameBegin takes it off again.
 * Apply and Remove must alternate: Apply takes the current pose as the rest pose, so a second
 * Apply without a Remove would build the first offset into it. The applied_ flag and the saved
 * poses carry the state from one to the other.
 */
#include "platform/fx/CameraShaker.h"

#include <algorithm>
#include <cmath>

namespace platform {

CARCOMBAT_COMPONENT(CameraShaker);

namespace {

// A well-mixed 32-bit hash of a lattice point and a seed (the finaliser of MurmurHash3).
std::uint32_t Hash(std::uint32_t seed, std::int64_t point) {
    // The multiplier keeps the two halves from cancelling: with a plain XOR, point -1 (both halves
    // all ones) would hash like point 0.
    std::uint32_t h =
        seed ^ static_cast<std::uint32_t>(point) ^ (static_cast<std::uint32_t>(point >> 32) * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

float LatticeValue(std::uint32_t seed, std::int64_t point) {
    return static_cast<float>(Hash(seed, point)) / 4294967295.0f * 2.0f - 1.0f;  // -1..1
}

// Smooth value noise in -1..1: random values at whole phases, eased in between.
float Noise(std::uint32_t seed, double phase) {
    const double floor = std::floor(phase);
    const auto point = static_cast<std::int64_t>(floor);
    const auto f = static_cast<float>(phase - floor);
    // The slope is zero at both ends, so the jitter passes each lattice point without a kink. At
    // phase 2.25, f is 0.25 and smooth is 0.15625, about 16 % of the way from point 2 to point 3.
    const float smooth = f * f * (3.0f - 2.0f * f);
    const float a = LatticeValue(seed, point);
    const float b = LatticeValue(seed, point + 1);
    return a + (b - a) * smooth;
}

}  // namespace

CameraShaker& CameraShaker::On(GameObject& object) {
    if (auto* shaker = object.GetComponent<CameraShaker>()) return *shaker;
    return object.AddComponent<CameraShaker>();
}

void CameraShaker::Awake() {
    if (World* world = gameObject().world()) world->GetOrAddSystem<CameraShakeSystem>().Register(*this);
}

void CameraShaker::OnDisable() {
    StopAll();
}

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    // A one-shot effect asked of a switched-off shaker is dropped, not kept for later.
    if (!isActiveAndEnabled()) return;
    Shake shake;
    // With 0 as the first argument, std::max also turns a NaN into 0.
    shake.magnitude = std::max(0.0f, magnitude);
    shake.roughness = std::max(0.0f, roughness);
    shake.fadeIn = std::max(0.0f, fadeInTime);
    shake.fadeOut = std::max(0.0f, fadeOutTime);
    World* world = gameObject().world();
    RandomGenerator& random = world != nullptr ? world->random() : World::Current().random();
    // Seeds 0 to 2 drive the position axes and 3 to 5 the rotation axes, so the axes do not move
    // in step. Each shake takes six draws from the shared generator, which shifts later draws in a
    // seeded run.
    for (auto& seed : shake.seeds) seed = static_cast<std::uint32_t>(random.Next() >> 32);
    shakes_.push_back(shake);
}

void CameraShaker::StopAll() {
    shakes_.clear();
    Remove();
}

void CameraShaker::Apply(float dt) {
    Vector3 position{0.0f};
    Vector3 angles{0.0f};
    for (Shake& shake : shakes_) {
        shake.elapsed += dt;
        shake.phase += static_cast<double>(dt) * shake.roughness * kSwingsPerRoughness;
        float strength = 0.0f;
        // With fadeIn 0.5 and fadeOut 2, the strength is 0.5 at 0.25 s and again at 1.5 s. A zero
        // fadeIn skips the first branch, so nothing is divided by zero.
        if (shake.elapsed < shake.fadeIn) {
            strength = shake.elapsed / shake.fadeIn;
        } else if (shake.fadeOut > 0.0f && shake.elapsed < shake.fadeIn + shake.fadeOut) {
            strength = 1.0f - (shake.elapsed - shake.fadeIn) / shake.fadeOut;
        }
        const float amount = shake.magnitude * strength;
        for (int axis = 0; axis < 3; ++axis) {
            position[axis] += Noise(shake.seeds[axis], shake.phase) * amount;
            angles[axis] += Noise(shake.seeds[axis + 3], shake.phase) * amount;
        }
    }
    std::erase_if(shakes_, [](const Shake& s) { return s.elapsed >= s.fadeIn + s.fadeOut; });
    // The frame a last shake ends its strength is 0: the object stays exactly at rest.
    if (shakes_.empty()) return;

    Transform& t = transform();
    restPosition_ = t.localPosition();
    restRotation_ = t.localRotation();
    positionOffset_ = position * positionInfluence;
    rotationOffset_ = math::Euler(angles * rotationInfluence);
    t.SetLocalPosition(restPosition_ + positionOffset_);
    // The offset goes on the right, so it turns about the object's own axes; Remove has to undo it
    // on the same side.
    t.SetLocalRotation(restRotation_ * rotationOffset_);
    // Read back from the transform because Remove compares for exact equality with what it holds.
    shakenPosition_ = t.localPosition();
    shakenRotation_ = t.localRotation();
    applied_ = true;
}

void CameraShaker::Remove() {
    // Makes a repeated call harmless, as when StopAll has already taken the offset off before
    // FrameBegin.
    if (!applied_) return;
    applied_ = false;
    Transform& t = transform();
    // Untouched since the shake was put on: back to the exact rest pose. Moved by someone else:
    // take only the offset off, keeping their motion.
    t.SetLocalPosition(t.localPosition() == shakenPosition_ ? restPosition_
                                                            : t.localPosition() - positionOffset_);
    t.SetLocalRotation(t.localRotation() == shakenRotation_
                           ? restRotation_
                           : t.localRotation() * glm::inverse(rotationOffset_));
}

void CameraShakeSystem::Register(CameraShaker& shaker) {
    // A shaker listed twice would be applied twice in one frame.
    for (const auto& existing : shakers_) {
        if (existing.Get() == &shaker) return;
    }
    shakers_.emplace_back(shaker);
}

void CameraShakeSystem::FrameBegin() {
    for (const auto& ref : shakers_) {
        if (CameraShaker* shaker = ref.Get()) shaker->Remove();
    }
    std::erase_if(shakers_, [](const auto& ref) { return !ref.IsSet(); });
}

void CameraShakeSystem::LateFrame() {
    const float dt = World::Current().deltaTime();
    for (std::size_t i = 0; i < shakers_.size(); ++i) {
        CameraShaker* shaker = shakers_[i].Get();
        if (shaker == nullptr || !shaker->isActiveAndEnabled() || !shaker->IsShaking()) continue;
        shaker->Apply(dt);
    }
}

}  // namespace platform
