// The render system's bookkeeping: registries, scene-wide settings and effect updates. The GPU
// side (window, drawing, screenshots) is in GlRenderer.cpp.
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Effects.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {

// Keeps registration order, which later decides the order of equal items. The linear search makes
// a second registration of the same object a no-op, so it cannot be drawn or updated twice.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Erases by address and keeps the others in order; an object that is not in the list changes
// nothing, so unregistering twice is harmless.
template <class T>
void Remove(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// Throws LoadError with `where` as the prefix, so the message names the scene key at fault. Alpha
// starts at 1, so [0.2, 0.4, 0.6] gives {0.2, 0.4, 0.6, 1}.
Color ReadColor(const Value& v, const std::string& where) {
    if (!v.IsArray() || v.Size() < 3 || v.Size() > 4) throw LoadError(where + ": expected [r, g, b, a]");
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < v.Size(); ++i) {
        if (!v.AsArray()[i].IsNumber()) throw LoadError(where + ": expected numbers");
        c[i] = v.AsArray()[i].AsFloat();
    }
    return {c[0], c[1], c[2], c[3]};
}

/// Settings read when there is no world: the defaults.
const RenderSystem& Defaults() {
    // Built on the first call and shared from then on. It takes its values from the member
    // initialisers in the header, so a default changed there also changes what a scene load resets
    // to.
    static const RenderSystem defaults;
    return defaults;
}

}  // namespace

RenderSystem::RenderSystem() = default;

// Also runs at program exit for the Defaults() instance, which never opened a window, so
// CloseWindow must accept that state.
RenderSystem::~RenderSystem() {
    CloseWindow();
}

// Even a plain settings read through here can add the system to the world, which fixes its place
// among the world's systems.
RenderSystem* RenderSystem::Current() {
    World* world = World::CurrentOrNull();
    return world != nullptr ? &world->GetOrAddSystem<RenderSystem>() : nullptr;
}

// renderScale and depthTexture are not touched, so they survive a scene load. Everything else goes
// back to its default first, so nothing leaks from the previous scene when the new one leaves a
// key out.
void RenderSystem::ApplySceneValues(const Value& values) {
    const RenderSystem& d = Defaults();
    skyColor = d.skyColor;
    skybox.reset();
    ambientLight = d.ambientLight;
    sunDirection = d.sunDirection;
    sunColor = d.sunColor;
    fog = d.fog;
    fogColorSet = d.fogColorSet;
    fogColor = d.fogColor;
    fogStart = d.fogStart;
    fogEnd = d.fogEnd;
    // The reset above has already happened, so a scene without values ends up with plain defaults.
    if (!values.IsObject()) return;
    if (const Value* sky = values.Find("sky"); sky != nullptr && !sky->IsNull()) {
        if (sky->IsArray()) {
            skyColor = ReadColor(*sky, "sky");
        } else if (sky->IsObject()) {
            // "color" and "material" may both be given: the colour is stored, but
            // EffectiveFogColor looks at the material first.
            if (const Value* c = sky->Find("color")) skyColor = ReadColor(*c, "sky.color");
            if (const Value* m = sky->Find(Material::kKind)) {
                // A string is looked up by name in the asset library; any other value is taken as
                // an inline material spec.
                skybox = m->IsString() ? std::dynamic_pointer_cast<Material>(
                                             AssetLibrary::Instance().Load(Material::kKind, *m))
                                       : Material::FromSpec(*m, "sky.material");
            }
        } else {
            throw LoadError("sky: expected a colour or {\"material\": ...}");
        }
    }
    if (const Value* a = values.Find("ambient"); a != nullptr && !a->IsNull())
        ambientLight = ReadColor(*a, "ambient");
    if (const Value* sun = values.Find("sun"); sun != nullptr && sun->IsObject()) {
        if (const Value* dir = sun->Find("direction")) {
            // ReadColor serves as a vector parser here: r, g, b become x, y, z and a fourth number
            // is ignored.
            const Color c = ReadColor(*dir, "sun.direction");
            const Vector3 v{c.r, c.g, c.b};
            // A vector of almost no length has no direction, so the default stays. The stored
            // vector keeps its given length; it is not normalised.
            if (math::Length(v) > 1e-6f) sunDirection = v;
        }
        if (const Value* c = sun->Find("color")) sunColor = ReadColor(*c, "sun.color");
    }
    if (const Value* f = values.Find("fog"); f != nullptr && !f->IsNull()) {
        if (f->IsBool()) {
            fog = f->AsBool();
        } else if (f->IsObject()) {
            // An object does not touch `fog` itself, which the reset has already set to its
            // default of on. Unknown keys throw, so a misspelt one does not pass unnoticed.
            for (const auto& [key, v] : f->AsObject()) {
                if (key == "color") {
                    fogColor = ReadColor(v, "fog.color");
                    fogColorSet = true;
                } else if (key == "start" || key == "end") {
                    // Written as a negated comparison so that NaN is rejected along with negative
                    // numbers.
                    if (!v.IsNumber() || !(v.AsNumber() >= 0.0))
                        throw LoadError("fog." + key + ": expected metres");
                    (key == "start" ? fogStart : fogEnd) = v.AsFloat();
                } else {
                    throw LoadError("fog." + key + ": unknown key");
                }
            }
            // Checked after the loop because the keys may come in either order, and one may be
            // missing. With {"end": 50} alone the start is still the default 70, so this throws.
            if (!(fogEnd > fogStart)) throw LoadError("fog: end must lie beyond start");
        } else {
            throw LoadError("fog: expected false or {\"color\", \"start\", \"end\"}");
        }
    }
}

// Falls through from the most specific source to the least: the fog's own colour, the plain sky
// colour when there is no sky material, the material's horizon, and last an estimate from its tint
// or main colour.
Color RenderSystem::EffectiveFogColor() const {
    if (fogColorSet) return fogColor;
    if (!skybox) return skyColor;
    if (skybox->HasColor("_HorizonColor")) return skybox->GetColor("_HorizonColor");
    const Color top = skybox->HasColor("_SkyTint") ? skybox->GetColor("_SkyTint") : skybox->color();
    // Moves the top colour 35% of the way to white to stand in for a horizon: a channel of 0.4
    // becomes 0.4 + 0.6 * 0.35 = 0.61.
    return math::Lerp(top, Color{1, 1, 1, 1}, 0.35f);
}

void RenderSystem::SceneLoaded(const Value& sceneValues) {
    ApplySceneValues(sceneValues);
}

// ---- registries ------------------------------------------------------------------------------------

void RenderSystem::Register(Camera& c) {
    AddOnce(cameras_, c);
}
void RenderSystem::Unregister(Camera& c) {
    Remove(cameras_, c);
}
void RenderSystem::Register(Renderer& r) {
    AddOnce(renderers_, r);
    if (auto* mesh = dynamic_cast<MeshRenderer*>(&r)) AddOnce(meshRenderers_, *mesh);
    if (auto* trail = dynamic_cast<TrailRenderer*>(&r)) AddOnce(trails_, *trail);
}
// The casts need the complete object: call this before the derived part is destroyed. From the
// base destructor they would give null and leave a dangling pointer in the per-kind lists.
void RenderSystem::Unregister(Renderer& r) {
    Remove(renderers_, r);
    if (auto* mesh = dynamic_cast<MeshRenderer*>(&r)) Remove(meshRenderers_, *mesh);
    if (auto* trail = dynamic_cast<TrailRenderer*>(&r)) Remove(trails_, *trail);
}
void RenderSystem::Register(BlobShadow& s) {
    AddOnce(shadows_, s);
}
void RenderSystem::Unregister(BlobShadow& s) {
    Remove(shadows_, s);
}
void RenderSystem::Register(ParticleSystem& p) {
    AddOnce(particles_, p);
}
void RenderSystem::Unregister(ParticleSystem& p) {
    Remove(particles_, p);
}
void RenderSystem::Register(SkidMarks& s) {
    AddOnce(skidMarks_, s);
}
void RenderSystem::Unregister(SkidMarks& s) {
    Remove(skidMarks_, s);
}

std::vector<Camera*> RenderSystem::ActiveCameras() const {
    std::vector<Camera*> out;
    for (Camera* c : cameras_) {
        if (c->isActiveAndEnabled()) out.push_back(c);
    }
    // The sort must be stable to keep registration order among equal depths: cameras A, B, C with
    // depths 1, 0, 0 come out as B, C, A.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

// Ids start at 1 and count up without reuse, so 0 can mean "no pass" to a caller, and removing an
// old id cannot hit a newer pass.
int RenderSystem::AddOverlayPass(std::function<void()> pass) {
    overlays_.push_back({++nextOverlayId_, std::move(pass)});
    return nextOverlayId_;
}

void RenderSystem::RemoveOverlayPass(int id) {
    overlays_.erase(
        std::remove_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; }),
        overlays_.end());
}

// ---- the frame -------------------------------------------------------------------------------------

void RenderSystem::LateFrame() {
    const World* world = World::CurrentOrNull();
    if (world == nullptr) return;
    const float dt = world->deltaTime();
    // Iterates over a copy, so an effect that registers or unregisters during Simulate cannot
    // invalidate the loop. The trails below do the same.
    const std::vector<ParticleSystem*> particles = particles_;
    for (ParticleSystem* p : particles) {
        if (p->isActiveAndEnabled()) p->Simulate(dt);
    }
    const std::vector<TrailRenderer*> trails = trails_;
    for (TrailRenderer* trail : trails) {
        // Trails get the world's absolute time, unlike particles, which get the step since the
        // last frame.
        if (trail->isActiveAndEnabled()) trail->Advance(world->time());
    }
}

// ---- screenshots -----------------------------------------------------------------------------------

void RenderSystem::RequestScreenshot(const std::string& path) {
    shots_.push_back({path, -1.0});
}

void RenderSystem::ScheduleScreenshot(const std::string& path, double atSeconds) {
    // Clamping keeps a negative time apart from the -1 that marks a request for the next frame: -5
    // becomes 0, which is due at once.
    shots_.push_back({path, std::max(0.0, atSeconds)});
}

bool RenderSystem::screenshotPending() const {
    return !shots_.empty();
}

// ---- the statics -----------------------------------------------------------------------------------

namespace {
// Returns by value, so callers hold a copy and no reference into a system that may go away with
// its world.
template <class F>
auto Read(F&& fn) {
    RenderSystem* s = RenderSystem::Current();
    return fn(s != nullptr ? *s : Defaults());
}
// Without a world the write is dropped, which keeps the shared defaults unchanged.
template <class F>
void Write(F&& fn) {
    if (RenderSystem* s = RenderSystem::Current()) fn(*s);
}
}  // namespace

Color RenderSettings::skyColor() {
    return Read([](const RenderSystem& s) { return s.skyColor; });
}
void RenderSettings::SetSkyColor(const Color& c) {
    Write([&](RenderSystem& s) { s.skyColor = c; });
}
MaterialRef RenderSettings::skybox() {
    return Read([](const RenderSystem& s) { return s.skybox; });
}
void RenderSettings::SetSkybox(const MaterialRef& m) {
    Write([&](RenderSystem& s) { s.skybox = m; });
}
Color RenderSettings::ambientLight() {
    return Read([](const RenderSystem& s) { return s.ambientLight; });
}
void RenderSettings::SetAmbientLight(const Color& c) {
    Write([&](RenderSystem& s) { s.ambientLight = c; });
}
Vector3 RenderSettings::sunDirection() {
    return Read([](const RenderSystem& s) { return s.sunDirection; });
}
void RenderSettings::SetSunDirection(const Vector3& d) {
    Write([&](RenderSystem& s) {
        // Same limit as in ApplySceneValues: a near-zero vector leaves the current direction in
        // place.
        if (math::Length(d) > 1e-6f) s.sunDirection = d;
    });
}
Color RenderSettings::sunColor() {
    return Read([](const RenderSystem& s) { return s.sunColor; });
}
void RenderSettings::SetSunColor(const Color& c) {
    Write([&](RenderSystem& s) { s.sunColor = c; });
}

bool RenderSettings::fog() {
    return Read([](const RenderSystem& s) { return s.fog; });
}
void RenderSettings::SetFog(bool on) {
    Write([&](RenderSystem& s) { s.fog = on; });
}
Color RenderSettings::fogColor() {
    // Gives the resolved colour, not the stored field. Passing the result back to SetFogColor
    // therefore pins the fog to it, and it stops following the sky.
    return Read([](const RenderSystem& s) { return s.EffectiveFogColor(); });
}
void RenderSettings::SetFogColor(const Color& c) {
    Write([&](RenderSystem& s) {
        s.fogColor = c;
        // Without this flag the new colour would be ignored. Among the settings calls here nothing
        // clears it again; a scene load does.
        s.fogColorSet = true;
    });
}
float RenderSettings::fogStartDistance() {
    return Read([](const RenderSystem& s) { return s.fogStart; });
}
float RenderSettings::fogEndDistance() {
    return Read([](const RenderSystem& s) { return s.fogEnd; });
}
void RenderSettings::SetFogDistances(float start, float end) {
    Write([&](RenderSystem& s) {
        // The negated test also drops NaN. Both values change together or not at all, so the end
        // stays beyond the start.
        if (!(end > start) || start < 0.0f) return;
        s.fogStart = start;
        s.fogEnd = end;
    });
}

float RenderPipeline::renderScale() {
    return Read([](const RenderSystem& s) { return s.renderScale; });
}
void RenderPipeline::SetRenderScale(float scale) {
    Write([&](RenderSystem& s) { s.renderScale = math::Clamp(scale, 0.1f, 2.0f); });
}
bool RenderPipeline::depthTextureEnabled() {
    return Read([](const RenderSystem& s) { return s.depthTexture; });
}
void RenderPipeline::SetDepthTextureEnabled(bool enabled) {
    Write([&](RenderSystem& s) { s.depthTexture = enabled; });
}

}  // namespace platform
