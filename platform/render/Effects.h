#pragma once
// Simple effects: particle emitters, trails behind moving objects, and skid marks on the ground.
//
// Design decisions:
// - They are plain but always visible: particles are soft round billboards, a trail is a ribbon
//   through the recent positions of its object, skid marks are flat dark strips.
// - Their state advances every frame in the render system's LateFrame, with the frame's scaled
//   time, also headless (so isPlaying, particle counts and trail lengths behave the same there).
// - Randomness is their own, seeded per emitter in creation order, so effects never change the
//   game's random sequence and runs stay repeatable.
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace platform {

enum class ParticleShape { Cone = 0, Sphere = 1 };

class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 1.0f;       // seconds of emission per cycle
    float emissionRate = 10.0f;  // particles per second
    int burstCount = 0;          // particles emitted at once on Play
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.5f;
    float endSize = 0.5f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravityModifier = 0.0f;  // times the world's 9.81 downwards
    float spreadAngle = 25.0f;     // cone half-angle in degrees around the object's forward axis
    ParticleShape shape = ParticleShape::Cone;
    int maxParticles = 500;
    bool additive = false;

    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    void Play();
    /// Stops emitting; particles already out live on.
    void Stop();
    void Clear();
    void Emit(int count);
    /// From Play until Stop, or, when not looping, until emission ended and the last particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(Fields<ParticleSystem>& f) {
        f.field("playOnAwake", &ParticleSystem::playOnAwake)
            .field("looping", &ParticleSystem::looping)
            .field("duration", &ParticleSystem::duration)
            .field("emissionRate", &ParticleSystem::emissionRate)
            .field("burstCount", &ParticleSystem::burstCount)
            .field("startLifetime", &ParticleSystem::startLifetime)
            .field("startSpeed", &ParticleSystem::startSpeed)
            .field("startSize", &ParticleSystem::startSize)
            .field("endSize", &ParticleSystem::endSize)
            .field("startColor", &ParticleSystem::startColor)
            .field("endColor", &ParticleSystem::endColor)
            .field("gravityModifier", &ParticleSystem::gravityModifier)
            .field("spreadAngle", &ParticleSystem::spreadAngle)
            .field("shape", &ParticleSystem::shape)
            .field("maxParticles", &ParticleSystem::maxParticles)
            .field("additive", &ParticleSystem::additive)
            .property("isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); })
            .method("Play", &ParticleSystem::Play)
            .method("Stop", &ParticleSystem::Stop);
    }

private:
    float Random01();

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool registered_ = false;
};

enum class TrailAlignment { View = 0, Flat = 1 };

class TrailRenderer : public Renderer {
public:
    float time = 1.0f;  // seconds a point stays
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    TrailAlignment alignment = TrailAlignment::View;  // Flat: lies on the ground (skid trails)

    struct Point {
        Vector3 position{0.0f};
        double time = 0.0;
    };

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    const std::deque<Point>& points() const { return points_; }
    /// Records the object's position and forgets old points (the render system calls it).
    void Advance(double now);

    static void Reflect(Fields<TrailRenderer>& f) {
        f.field("materials", &TrailRenderer::materials)
            .field("time", &TrailRenderer::time)
            .field("startWidth", &TrailRenderer::startWidth)
            .field("endWidth", &TrailRenderer::endWidth)
            .field("startColor", &TrailRenderer::startColor)
            .field("endColor", &TrailRenderer::endColor)
            .field("minVertexDistance", &TrailRenderer::minVertexDistance)
            .field("emitting", &TrailRenderer::emitting)
            .field("alignment", &TrailRenderer::alignment)
            .method("Clear", &TrailRenderer::Clear);
    }

private:
    std::deque<Point> points_;
};

/// One scene-wide store of skid marks: wheels add points, consecutive points of a wheel join up.
class SkidMarks : public Component {
public:
    int maxMarks = 2048;
    float markWidth = 0.3f;
    float groundOffset = 0.02f;
    Color color{0.08f, 0.08f, 0.08f, 0.7f};

    struct Mark {
        Vector3 position{0.0f};
        Vector3 normal{0.0f, 1.0f, 0.0f};
        float intensity = 1.0f;
        int previous = -1;
        std::uint32_t previousSerial = 0;
        std::uint32_t serial = 0;
    };

    /// Adds a mark at a ground point; joins it to lastIndex (the value this returned for the
    /// wheel's previous mark; -1 starts a new strip). Returns the new mark's index.
    int AddSkidMark(const Vector3& position, const Vector3& normal, float intensity, int lastIndex);
    void Clear();
    int markCount() const { return count_; }
    const std::vector<Mark>& marks() const { return marks_; }
    /// Whether mark i is joined to a previous mark that still exists.
    bool Joined(int index) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(Fields<SkidMarks>& f) {
        f.field("maxMarks", &SkidMarks::maxMarks)
            .field("markWidth", &SkidMarks::markWidth)
            .field("groundOffset", &SkidMarks::groundOffset)
            .field("color", &SkidMarks::color);
    }

private:
    std::vector<Mark> marks_;
    int next_ = 0;
    int count_ = 0;
    std::uint32_t serial_ = 0;
    bool registered_ = false;
};

}  // namespace platform
