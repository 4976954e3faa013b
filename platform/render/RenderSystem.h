#pragma once
// The drawing service of a world: the window, the cameras, renderers and effects, the canvas's
// 2D painter and screenshots.
//
// Design decisions:
// - Headless is the default: until OpenWindow succeeds nothing is drawn, while registries,
//   settings and effect states work the same (tests and --headless runs).
// - OpenWindow makes an SDL window with an OpenGL 3.3 core context (through libepoxy), starts
//   Dear ImGui with DejaVu Sans and installs the Painter2D the canvas draws through. It fails
//   with a message that suggests --headless.
// - Render() draws every enabled camera (by depth) into its clipped viewport: opaque meshes, the
//   sky where they left the picture empty, blob shadows, then transparent meshes, trails, skid
//   marks and particles; then the 2D painter's drawing on top of everything; then presents.
//   Closed meshes show their outside only (back faces are culled), mirrored ones too.
// - Fog: lit and unlit surfaces fade towards the fog colour between fogStart and fogEnd metres
//   from the camera; without a colour of its own the fog takes the sky's horizon, so distant
//   things melt into the sky. A scene sets "fog": false or {"color", "start", "end"}. So the canvas must have
//   painted before this system's Render runs: add the RenderSystem to the world after the systems that paint
//   (the canvas). Anything else may paint from an overlay pass, which runs inside Render just before the 2D
//   drawing is flushed.
// - The window is pumped by the input system (one SDL event queue): closing it asks the
//   application to quit, resizing it updates Application's screen size.
// - Vertical sync is on only when Application::targetFrameRate() is 0; the frame cap itself is
//   the main loop's.
// - A screenshot is the finished window picture (canvas included), written as PNG at the end of
//   the frame it was due in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"

namespace platform {

class BlobShadow;
class Camera;
class MeshRenderer;
class Renderer;
class TrailRenderer;
class ParticleSystem;
class SkidMarks;

struct WindowOptions {
    std::string title = "Car Combat Arena";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
};

class RenderSystem : public WorldSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    /// The current world's render system, made on first use; null without a world.
    static RenderSystem* Current();

    // ---- the window ----
    /// Opens the window; false with a message (suggesting --headless) when it cannot.
    bool OpenWindow(const WindowOptions& options, std::string* error = nullptr);
    void CloseWindow();
    bool windowOpen() const;
    /// The window's drawable size in pixels (0 without a window).
    int width() const;
    int height() const;
    /// The GL renderer's name ("llvmpipe (LLVM ...)"), empty without a window.
    std::string gpuName() const;

    // ---- screenshots ----
    /// Writes a PNG of the window at the end of the next frame drawn.
    void RequestScreenshot(const std::string& path);
    /// Writes a PNG at the end of the first frame whose unscaled time has reached atSeconds.
    void ScheduleScreenshot(const std::string& path, double atSeconds);
    bool screenshotPending() const;
    int screenshotsWritten() const { return screenshotsWritten_; }
    /// Why the last screenshot failed, or empty.
    const std::string& screenshotError() const { return screenshotError_; }

    // ---- frame statistics ----
    /// Frames presented since the window opened.
    long long framesDrawn() const { return framesDrawn_; }
    /// Frames per second of real time over the last completed second (0 until then).
    double framesPerSecond() const { return framesPerSecond_; }

    /// A pass that paints through Painter2D just before the 2D drawing is flushed; returns an id.
    int AddOverlayPass(std::function<void()> pass);
    void RemoveOverlayPass(int id);

    // ---- scene-wide settings (RenderSettings and RenderPipeline read and write these) ----
    Color skyColor{0.47f, 0.62f, 0.82f, 1.0f};
    MaterialRef skybox;
    Color ambientLight{0.38f, 0.4f, 0.45f, 1.0f};
    Vector3 sunDirection{-0.35f, -0.8f, 0.45f};
    Color sunColor{0.85f, 0.82f, 0.75f, 1.0f};
    float renderScale = 1.0f;
    bool depthTexture = true;
    bool fog = true;
    bool fogColorSet = false;  // false: the sky's horizon colour
    Color fogColor{0.8f, 0.8f, 0.8f, 1.0f};
    float fogStart = 70.0f;
    float fogEnd = 320.0f;
    /// The colour the fog fades to: its own, or the sky's horizon.
    Color EffectiveFogColor() const;
    /// Resets the settings to the defaults, then applies a scene file's values.
    void ApplySceneValues(const Value& sceneValues);

    // ---- registries ----
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void Register(ParticleSystem& particles);
    void Unregister(ParticleSystem& particles);
    void Register(SkidMarks& marks);
    void Unregister(SkidMarks& marks);
    void Register(BlobShadow& shadow);
    void Unregister(BlobShadow& shadow);
    /// Enabled cameras in drawing order (depth, then the order they were switched on).
    std::vector<Camera*> ActiveCameras() const;
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    /// The registered renderers of each kind, kept apart when they register so that drawing
    /// never sorts them out again.
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<TrailRenderer*>& trailRenderers() const { return trails_; }
    const std::vector<BlobShadow*>& blobShadows() const { return shadows_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<SkidMarks*>& skidMarks() const { return skidMarks_; }

    void FrameBegin() override;
    void LateFrame() override;
    void Render() override;
    void SceneLoaded(const Value& sceneValues) override;

    struct Gpu;
    struct GpuDeleter {
        void operator()(Gpu* gpu) const;
    };

private:
    void TakeDueScreenshots(double now);

    std::unique_ptr<Gpu, GpuDeleter> gpu_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<TrailRenderer*> trails_;
    std::vector<BlobShadow*> shadows_;
    std::vector<ParticleSystem*> particles_;
    std::vector<SkidMarks*> skidMarks_;
    struct Overlay {
        int id = 0;
        std::function<void()> pass;
    };
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 0;
    struct Shot {
        std::string path;
        double at = -1.0;  // -1: the next frame drawn
    };
    std::vector<Shot> shots_;
    int screenshotsWritten_ = 0;
    std::string screenshotError_;
    long long framesDrawn_ = 0;
    double framesPerSecond_ = 0.0;
};

}  // namespace platform
