#pragma once
// Scene-wide drawing settings: the sky, the light, and the pipeline's render scale.
//
// Design decisions:
// - They belong to the current world's RenderSystem (made on first use); code may change them at
//   any time, and a scene load resets them to that scene's values: "sky" is [r, g, b, a], a
//   material ({"material": "Sky_Arena"}) or {"color": [...]}; "ambient" is a colour; "sun" is
//   {"direction": [x, y, z] (the way the light travels), "color": [...]}; "fog" is false or
//   {"color": [...], "start": metres, "end": metres} (on by default, in the sky's horizon colour).
// - The light is one sun and an ambient term, enough for shapes to read as solid.
// - The render scale (0.1 .. 2) sizes the 3D picture against the window; the canvas is always
//   drawn at the window's own resolution. The depth-texture option is kept and reported only.
#include "platform/core/Math.h"
#include "platform/core/Value.h"
#include "platform/render/Material.h"

namespace platform {

class RenderSettings {
public:
    static Color skyColor();
    static void SetSkyColor(const Color& color);
    /// The sky material, or null when the sky is a plain colour.
    static MaterialRef skybox();
    static void SetSkybox(const MaterialRef& material);
    static Color ambientLight();
    static void SetAmbientLight(const Color& color);
    static Vector3 sunDirection();
    static void SetSunDirection(const Vector3& direction);
    static Color sunColor();
    static void SetSunColor(const Color& color);
    static bool fog();
    static void SetFog(bool on);
    /// The colour distant things fade to (the sky's horizon unless one was set).
    static Color fogColor();
    static void SetFogColor(const Color& color);
    static float fogStartDistance();
    static float fogEndDistance();
    /// Fog from start to end metres; ignored unless end lies beyond start.
    static void SetFogDistances(float start, float end);
};

class RenderPipeline {
public:
    static float renderScale();
    static void SetRenderScale(float scale);
    static bool depthTextureEnabled();
    static void SetDepthTextureEnabled(bool enabled);
};

}  // namespace platform
