/*
 * Keeps the moving state of three effects, which other code turns into geometry through their
 * read-only accessors. A particle system ages and moves its particles in Simulate and then emits
 * new ones; a trail records its object's path in Advance; skid marks go into a ring whose entries
 * point back at the previous mark of the same strip. Particle systems and skid marks register with
 * the RenderSystem while enabled, with registered_ keeping the calls paired.
 */
#include "platform/render/Effects.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace platform {

CARCOMBAT_COMPONENT(ParticleSystem);
CARCOMBAT_COMPONENT(TrailRenderer);
CARCOMBAT_COMPONENT(SkidMarks);

namespace {
// The counter starts at 0 in each run, so emitters get the same seeds again as long as they ask in
// the same order.
std::uint32_t NextEmitterSeed() {
    static std::uint32_t counter = 0;
    return 0x9E3779B9u * ++counter + 12345u;
}
}  // namespace

// ---- particles -------------------------------------------------------------------------------------

float ParticleSystem::Random01() {
    // The seed is drawn on first use, so emitters are numbered by when they first need a random
    // value.
    if (!seeded_) {
        random_.seed(NextEmitterSeed());
        seeded_ = true;
    }
    return static_cast<float>(random_() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

// Restarts the emission clock and the carried fraction; particles already out stay.
void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0.0f;
    emitCarry_ = 0.0f;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Quaternion rotation = t.rotation();
    // Particles beyond maxParticles are dropped, not queued for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vector3 direction{0.0f, 0.0f, 1.0f};
        if (shape == ParticleShape::Sphere) {
            const float z = Random01() * 2.0f - 1.0f;
            const float a = Random01() * 2.0f * math::kPi;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = {r * std::cos(a), r * std::sin(a), z};
        } else {
            // Uniform over the cap of the cone.
            const float cosMax = std::cos(math::Clamp(spreadAngle, 0.0f, 180.0f) * math::kDeg2Rad);
            // Equal steps in z cover equal areas of a sphere, so z is drawn evenly from cosMax to
            // 1: a spreadAngle of 60 gives 0.5..1.
            const float z = 1.0f - Random01() * (1.0f - cosMax);
            const float a = Random01() * 2.0f * math::kPi;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = rotation * Vector3(r * std::cos(a), r * std::sin(a), z);
        }
        Particle p;
        p.position = origin;
        p.velocity = direction * startSpeed;
        // The minimum keeps age / lifetime defined for whoever draws the particle.
        p.lifetime = std::max(0.01f, startLifetime);
        particles_.push_back(p);
    }
}

// Existing particles move first, so those emitted in this step start at age 0 at the emitter.
// After Stop the movement still runs, which lets them live out their time.
void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const Vector3 gravity{0.0f, -9.81f * gravityModifier, 0.0f};
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the hole and i stays, so the moved one is still processed in
            // this step. Order is not kept.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_) return;
    if (emitting_) {
        const float before = elapsed_;
        elapsed_ += dt;
        float span = dt;
        if (!looping && elapsed_ >= duration) {
            // Only the part of the step inside duration emits: with duration 1, before 0.9 and dt
            // 0.2, span is 0.1.
            span = std::max(0.0f, duration - before);
            emitting_ = false;
        }
        // Fractions carry over: a rate of 10 with steps of 0.25 gives 2.5, so 2 are emitted and
        // 0.5 waits; the next step emits 3.
        emitCarry_ += std::max(0.0f, emissionRate) * span;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        if (n > 0) Emit(n);
        if (looping && duration > 0.0f && elapsed_ >= duration) {
            elapsed_ = std::fmod(elapsed_, duration);
            if (burstCount > 0) Emit(burstCount);
        }
    } else if (particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::OnEnable() {
    if (World* w = gameObject().world(); w != nullptr && !registered_) {
        w->GetOrAddSystem<RenderSystem>().Register(*this);
        registered_ = true;
    }
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (World* w = gameObject().world(); w != nullptr && registered_) {
        if (RenderSystem* s = w->GetSystem<RenderSystem>()) s->Unregister(*this);
    }
    registered_ = false;
}

void ParticleSystem::OnDestroy() {
    OnDisable();
}

// ---- trails ----------------------------------------------------------------------------------------

void TrailRenderer::Advance(double now) {
    while (!points_.empty() && now - points_.front().time > static_cast<double>(time)) points_.pop_front();
    // Old points are dropped before this test, so a trail that stopped emitting still fades away.
    if (!emitting) return;
    const Vector3 here = transform().position();
    if (points_.empty() || math::Distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now});
    }
}

// ---- skid marks ------------------------------------------------------------------------------------

int SkidMarks::AddSkidMark(const Vector3& position, const Vector3& normal, float intensity, int lastIndex) {
    const int capacity = std::max(1, maxMarks);
    // A changed maxMarks, or a Clear, leaves the size different from capacity; the ring then
    // starts again with blank marks of serial 0.
    if (static_cast<int>(marks_.size()) != capacity) {
        marks_.assign(static_cast<std::size_t>(capacity), Mark{});
        next_ = 0;
        count_ = 0;
    }
    const int index = next_;
    next_ = (next_ + 1) % capacity;
    count_ = std::min(count_ + 1, capacity);
    Mark& m = marks_[static_cast<std::size_t>(index)];
    m.position = position + math::Normalized(normal) * groundOffset;
    m.normal = math::Normalized(normal);
    m.intensity = math::Clamp01(intensity);
    // Each mark written gets a new serial, so a reused slot can be told from its former content.
    // With capacity 4 the fifth mark takes slot 0 with serial 5, and a mark that remembered serial
    // 1 there is no longer joined.
    m.serial = ++serial_;
    m.previous = -1;
    m.previousSerial = 0;
    // A slot just overwritten by this mark cannot also be its predecessor.
    if (lastIndex >= 0 && lastIndex < capacity && lastIndex != index) {
        m.previous = lastIndex;
        m.previousSerial = marks_[static_cast<std::size_t>(lastIndex)].serial;
    }
    return index;
}

bool SkidMarks::Joined(int index) const {
    if (index < 0 || index >= static_cast<int>(marks_.size())) return false;
    const Mark& m = marks_[static_cast<std::size_t>(index)];
    if (m.serial == 0 || m.previous < 0) return false;
    // The previous mark may have been overwritten by a newer one in the ring.
    return marks_[static_cast<std::size_t>(m.previous)].serial == m.previousSerial;
}

void SkidMarks::Clear() {
    marks_.clear();
    next_ = 0;
    count_ = 0;
}

void SkidMarks::OnEnable() {
    if (World* w = gameObject().world(); w != nullptr && !registered_) {
        w->GetOrAddSystem<RenderSystem>().Register(*this);
        registered_ = true;
    }
}

void SkidMarks::OnDisable() {
    if (World* w = gameObject().world(); w != nullptr && registered_) {
        if (RenderSystem* s = w->GetSystem<RenderSystem>()) s->Unregister(*this);
    }
    registered_ = false;
}

void SkidMarks::OnDestroy() {
    OnDisable();
}

}  // namespace platform
