// The GPU side of the render system: the SDL window and OpenGL 3.3 core context (libepoxy), the
// scene drawing, the ImGui-backed 2D painter and PNG screenshots.
#include <epoxy/gl.h>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Painter2D.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlEvents.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Effects.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {

// ---- shaders ---------------------------------------------------------------------------------------

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vLocal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vLocal = aPosition;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// The lit fragment shader is built in variants, one per pattern and per use of dissolve, light and
// highlight (the #defines put before it): a software rasteriser runs both sides of every branch, so
// one shader holding every pattern would pay for all of them on every pixel, and a possible
// discard would keep it from skipping hidden pixels before shading them.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec3 vLocal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uEye;
uniform float uGloss;
uniform float uDissolve;
uniform vec3 uPatternColor;
uniform float uPatternScale;
uniform vec3 uBoundsMin;
uniform vec3 uBoundsMax;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start); 0 for no fog
out vec4 fragColor;
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Hash2(vec2 p) {
    p = fract(p * vec2(0.3183099, 0.3678794) + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * (p.x + p.y));
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash2(i), Hash2(i + vec2(1.0, 0.0)), f.x), mix(Hash2(i + vec2(0.0, 1.0)), Hash2(i + vec2(1.0, 1.0)), f.x), f.y);
}
// The object's longer horizontal side: (position along it, position across it, half the width).
vec3 Lengthwise() {
    vec3 size = uBoundsMax - uBoundsMin;
    vec3 mid = (uBoundsMax + uBoundsMin) * 0.5;
    if (size.z >= size.x) return vec3(vLocal.z, vLocal.x - mid.x, size.x * 0.5);
    return vec3(vLocal.x, vLocal.z - mid.z, size.z * 0.5);
}
vec3 Surface(vec3 base) {
    float s = uPatternScale;
#if PATTERN == 1
    // Sand: ripples across the wind, and patches packed darker by tyres, with their tracks.
    vec2 p = vWorld.xz / s;
    float ripple = sin(dot(p, vec2(2.4, 1.8)) + Noise(p * 0.3) * 6.0);
    float worn = smoothstep(0.55, 0.75, Noise(p * 0.045 + 11.0));
    float tracks = smoothstep(0.55, 1.0, sin(dot(p, vec2(0.5, 2.9)) * 1.3)) * worn;
    vec3 c = base * (1.0 + 0.05 * ripple) * (1.0 - 0.05 * Noise(p * 0.7));
    return mix(c, uPatternColor, clamp(worn * 0.45 + tracks * 0.4, 0.0, 1.0));
#elif PATTERN == 2 || PATTERN == 3
    // Asphalt: fine grain and darker patches; a road adds its markings.
    vec2 p = vWorld.xz / s;
    float grain = Noise(p * 4.0) * 0.6 + Noise(p * 13.0) * 0.4;
    float patch = smoothstep(0.62, 0.72, Noise(p * 0.06 + 3.0));
    vec3 c = base * (0.88 + 0.22 * grain) * (1.0 - 0.15 * patch);
#if PATTERN == 3
    vec3 l = Lengthwise();
    float a = abs(l.y);
    float edge = step(l.z - 0.7 * s, a) * step(a, l.z - 0.45 * s);
    float centre = step(a, 0.1 * s) * step(0.55, fract(l.x / (6.0 * s)));
    c = mix(c, uPatternColor, max(edge, centre));
#endif
    return c;
#elif PATTERN == 4
    // Kerb: stripes along the longer side; round the rim of something round.
    vec3 size = uBoundsMax - uBoundsMin;
    vec2 c = vLocal.xz - (uBoundsMax.xz + uBoundsMin.xz) * 0.5;
    bool round = abs(size.x - size.z) < 0.02 * max(size.x, size.z);
    float along = round ? atan(c.y, c.x) * length(c) : Lengthwise().x;
    return mix(base, uPatternColor, step(0.5, fract(along / (1.2 * s))));
#elif PATTERN == 5 || PATTERN == 7
    // Wall: a coping along the top edge, joints between panels, grime at the foot. A building
    // adds rows of windows on every side, floor by floor.
    vec3 l = Lengthwise();
    float coping = step(uBoundsMax.y - vLocal.y, 0.3 * s);
    float joint = step(0.97, fract(l.x / (5.0 * s)));
    float foot = 0.8 + 0.2 * smoothstep(0.0, 1.5, vLocal.y - uBoundsMin.y);
    vec3 c = base * foot * (1.0 - 0.25 * joint);
#if PATTERN == 7
    vec3 n = abs(vLocal - (uBoundsMax + uBoundsMin) * 0.5) / max((uBoundsMax - uBoundsMin) * 0.5, vec3(0.001));
    float side = n.x > n.z ? vLocal.z : vLocal.x;  // along the face this point lies on
    float up = vLocal.y - uBoundsMin.y;
    float window = step(0.35, fract(side / 3.0)) * step(fract(side / 3.0), 0.85) *
                   step(1.2, mod(up, 3.2)) * step(mod(up, 3.2), 2.6) * step(up, uBoundsMax.y - uBoundsMin.y - 1.0) *
                   step(n.y, 0.999);
    c = mix(c, vec3(0.12, 0.15, 0.2) + base * 0.15, window);
#endif
    return mix(c, uPatternColor, coping);
#elif PATTERN == 6
    // Tiles: a checker of paving slabs.
    vec2 q = floor(vWorld.xz / (2.0 * s));
    return mix(base, uPatternColor, mod(q.x + q.y, 2.0) * 0.6);
#else
    return base;
#endif
}
void main() {
#if DISSOLVE
    // Dissolve: -1 whole, 1 gone; cells of a fixed world-space noise drop out in turn.
    if (Hash(floor(vWorld * 6.0)) < (uDissolve + 1.0) * 0.5) discard;
#endif
    vec3 albedo = Surface(uColor.rgb);
    vec3 c = albedo;
#if LIT
    vec3 n = normalize(vNormal);
    // Ambient from the sky above and less from the ground below, so sides and tops differ.
    vec3 light = uAmbient * (0.78 + 0.3 * n.y) + uSunColor * max(dot(n, uToSun), 0.0);
    c = albedo * light;
#if GLOSS
    vec3 h = normalize(uToSun + normalize(uEye - vWorld));
    c += uSunColor * (pow(max(dot(n, h), 0.0), 8.0 + 90.0 * uGloss) * uGloss);
#endif
#endif
    c += uEmission;
    if (uFog.y > 0.0) c = mix(c, uFogColor, clamp((distance(vWorld, uEye) - uFog.x) * uFog.y, 0.0, 1.0));
    fragColor = vec4(c, uColor.a);
}
)";

// The three vertex numbers give the corners (-1,-1), (3,-1) and (-1,3), one triangle that covers
// the whole clip square, so no vertex buffer is needed and DrawSky can draw with an empty vertex
// array. Depth comes out as exactly 1, equal to the cleared depth buffer, so the draw needs
// GL_LEQUAL: under GL_LESS the sky would fail everywhere.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

// The view ray of a pixel is found by taking its near and far points back through the inverse
// matrix, dividing by w and subtracting, which works for perspective and orthographic cameras
// alike. The square root makes the colour change fastest near the horizon: a direction with y =
// 0.25 is already halfway from uHorizon to uTop.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, sqrt(dir.y)) : mix(uHorizon, uGround, sqrt(-dir.y));
    fragColor = vec4(c, 1.0);
}
)";

// The vertices arrive in world space already, as DrawShadows and DrawEffects build their quads on
// the CPU, so there is no model matrix here. The three inputs must keep the layout of FxVertex and
// the attribute pointers set in OpenWindow.
const char* kFxVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// uRound picks how alpha falls off across a quad. The glow is full out to d = 0.375, since (1 -
// 0.375) * 1.6 = 1, and reaches zero at the rim. A ribbon stays nearly flat and drops close to its
// edges: at vUv.y = 0.75, e is 0.5 and alpha keeps 1 - 0.0625 = 0.9375. Fragments with almost no
// alpha are discarded, so the corners of a round quad leave nothing behind.
const char* kFxFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform int uRound;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (uRound == 1) {
        float d = length(vUv * 2.0 - 1.0);
        a *= clamp(1.0 - d, 0.0, 1.0) * 1.6;
    } else if (uRound == 2) {
        // A shadow: its full darkness in the middle, fading softly to nothing at the rim.
        a *= 1.0 - smoothstep(0.5, 1.0, length(vUv * 2.0 - 1.0));
    } else {
        float e = abs(vUv.y * 2.0 - 1.0);
        a *= 1.0 - e * e * e * e;
    }
    if (a <= 0.003) discard;
    fragColor = vec4(vColor.rgb, min(a, 1.0));
}
)";

// Returns 0 on failure with the driver's log in `error`, cut to the 1024-byte buffer, and deletes
// the shader object itself. On success the caller owns the shader and has to delete it, as Link
// does; `error` is then left untouched.
GLuint Compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds a program from two sources, or returns 0 with `error` filled and nothing left allocated.
// A vertex shader that compiled must be deleted by hand when the fragment shader fails, as no
// program holds it yet.
GLuint Link(const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (vs == 0) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader just marks it: GL frees it together with the program. From here
    // on the program is the one object that needs cleaning up, on the failure path below as well.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        error = std::string("shader program: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Clamps before scaling, so a colour brighter than 1 saturates instead of spilling into the
// neighbouring byte of the packed value. Rounds to nearest: 0.5 gives 127.5 and so 128.
ImU32 ToImColor(const Color& c) {
    auto b = [](float v) { return static_cast<int>(std::lround(math::Clamp01(v) * 255.0f)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

const char* const kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};
// The glyph atlas is rasterised once at this size, and Text and MeasureText scale it to whatever
// pixel size is asked for. Text much larger than this is therefore a magnified bitmap.
constexpr float kFontBakeSize = 32.0f;

// The lit shader's variants: the pattern's code (0 plain .. 7), plus 8 with dissolve, 16 lit, 32
// with a highlight.
constexpr int kLitPatterns = 8;
// These are bits above the pattern's three, so a variant is a plain sum and an index into
// Gpu::lit. A ninth pattern would have the code 8 and collide with the dissolve bit; kLitPatterns,
// the bits and kLitVariants have to move together.
constexpr int kLitDissolve = 8;
constexpr int kLitLight = 16;
constexpr int kLitGloss = 32;
constexpr int kLitVariants = 64;
constexpr int kPlainLitVariant = kLitLight;

// Turns a variant number back into the #defines that kLitFragment tests. Variant 51 is 32 + 16 +
// 3: 51 % 8 gives pattern 3, bit 8 is clear so DISSOLVE is 0, and LIT and GLOSS are 1. The
// #version line has to come first in a GLSL source, which is why it stands here and not in the
// fragment text.
std::string LitDefines(int variant) {
    return "#version 330 core\n#define PATTERN " + std::to_string(variant % kLitPatterns) +
           "\n#define DISSOLVE " + std::to_string((variant & kLitDissolve) != 0 ? 1 : 0) + "\n#define LIT " +
           std::to_string((variant & kLitLight) != 0 ? 1 : 0) + "\n#define GLOSS " +
           std::to_string((variant & kLitGloss) != 0 ? 1 : 0) + "\n";
}

// The GPU copy of a mesh. Gpu::meshes finds it by the mesh's address, which a later mesh may
// reuse, so `owner` and `revision` together decide in Upload whether the buffers still hold the
// right data. The weak pointer lets the mesh die while its copy is cached.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    std::vector<std::pair<GLsizei, GLsizei>> parts;  // first index, index count
    std::uint32_t revision = 0;
    std::weak_ptr<Mesh> owner;
};

// The cached texture of a sprite, keyed by address in Gpu::sprites. There is no owner to ask
// whether the sprite still lives, so the size, revision and checksum detect a changed picture and
// `lastUsed`, a frame number, decides when to drop it.
struct SpriteTexture {
    GLuint texture = 0;
    std::uint32_t revision = 0;
    int width = 0;
    int height = 0;
    std::uint64_t checksum = 0;
    long long lastUsed = 0;
};

std::uint64_t Checksum(const Sprite& s) {
    // A sparse sample: enough to tell a different picture that reuses a freed sprite's address.
    std::uint64_t h = 1469598103934665603ull ^ static_cast<std::uint64_t>(s.width * 7919 + s.height);
    const std::size_t n = s.rgba.size();
    // Keeps the cost low, as this runs on each Image call. A 64x64 sprite has 16384 bytes, so the
    // step is 256 and 64 bytes are read; below 128 bytes the step is 1 and the whole picture is
    // read. An empty sprite skips the loop and hashes just its size. Edits in place should raise
    // the sprite's revision, since the sample can miss them.
    const std::size_t step = std::max<std::size_t>(1, n / 64);
    for (std::size_t i = 0; i < n; i += step) h = (h ^ s.rgba[i]) * 1099511628211ull;
    return h;
}

// Nine tightly packed floats, 36 bytes: position at float 0, colour at 3, texture coordinates at
// 7. OpenWindow describes this layout to GL with those very offsets, so a field added or moved
// here has to be matched there and in kFxVertex.
struct FxVertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};

}  // namespace

// ---- the painter -----------------------------------------------------------------------------------

class ImGuiPainter final : public Painter2D {
public:
    // The painter borrows the Gpu that owns it, so it must not be used after the window closes;
    // ~Gpu uninstalls it as the current painter for that reason. Its calls record into ImGui's
    // background draw list, and the pixels appear when Render draws that list.
    explicit ImGuiPainter(RenderSystem::Gpu& gpu) : gpu_(gpu) {}
    void FillRect(const Rect2D& r, const Color& c) override;
    void Image(const Rect2D& r, const Sprite& sprite, const Color& tint, float u0, float v0, float u1,
               float v1) override;
    void Text(const Rect2D& r, const std::string& text, float pixelSize, const Color& c,
              TextAlign align) override;
    float MeasureText(const std::string& text, float pixelSize) override;

private:
    RenderSystem::Gpu& gpu_;
};

struct RenderSystem::Gpu {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ImGuiContext* imgui = nullptr;
    ImFont* font = nullptr;
    bool imguiFrameOpen = false;
    int listener = 0;
    int width = 0;
    int height = 0;
    // Starts at a value Render does not ask for, as it wants 0 or 1, so the first frame sets the
    // interval whatever the driver's default was.
    int swapInterval = -2;

    /// A variant of the lit program and its uniforms, looked up once when it is linked.
    struct LitProgram {
        GLuint program = 0;
        // Remembers a failure too, so a variant the driver rejects is not compiled again for each
        // draw that asks for it.
        bool tried = false;   // linked, or failed to link, once
        long long pass = -1;  // the pass whose view, light and fog it holds
        GLint model = -1, viewProjection = -1, normalMatrix = -1, color = -1, emission = -1, ambient = -1,
              toSun = -1, sunColor = -1, eye = -1, gloss = -1, dissolve = -1, patternColor = -1,
              patternScale = -1, boundsMin = -1, boundsMax = -1, fogColor = -1, fog = -1;
    };
    std::array<LitProgram, kLitVariants> lit;
    /// What every lit variant reads alike in one camera's pass, set on a variant when first used in it.
    struct LitPass {
        long long id = 0;
        Matrix4 viewProjection{1.0f};
        Vector3 ambient{0.0f}, toSun{0.0f, 1.0f, 0.0f}, sunColor{1.0f}, eye{0.0f}, fogColor{0.0f};
        float fogStart = 0.0f, fogScale = 0.0f;
    } litPass;
    // The lit program GL has current, or null when another program may be. Code that calls
    // glUseProgram itself has to clear this, as DrawFx and DrawSky do; otherwise UseLit would take
    // its shortcut and DrawPart would send its uniforms to the wrong program.
    const LitProgram* litInUse = nullptr;
    GLuint sky = 0;
    GLuint fx = 0;
    GLuint emptyVao = 0;
    GLuint fxVao = 0;
    GLuint fxVbo = 0;

    GLuint fbo = 0;
    GLuint fboColor = 0;
    GLuint fboDepth = 0;
    int fboWidth = 0;
    int fboHeight = 0;

    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Sprite*, SpriteTexture> sprites;
    long long frame = 0;
    std::unique_ptr<ImGuiPainter> painter;
    Uint64 statsStart = 0;
    int statsFrames = 0;

    // Teardown runs in dependency order: GL objects and ImGui's backends need the context current,
    // the event listener holds a raw pointer to this object, and the context goes before its
    // window. OpenWindow also lands here when it fails halfway, hence the null checks; GL ignores
    // deleting the name 0, so objects not yet created need none.
    ~Gpu() {
        if (context != nullptr) {
            SDL_GL_MakeCurrent(window, context);
            for (auto& [key, m] : meshes) {
                glDeleteVertexArrays(1, &m.vao);
                glDeleteBuffers(1, &m.vbo);
                glDeleteBuffers(1, &m.ebo);
            }
            for (auto& [key, t] : sprites) glDeleteTextures(1, &t.texture);
            if (fbo != 0) {
                glDeleteFramebuffers(1, &fbo);
                glDeleteRenderbuffers(1, &fboColor);
                glDeleteRenderbuffers(1, &fboDepth);
            }
            glDeleteVertexArrays(1, &emptyVao);
            glDeleteVertexArrays(1, &fxVao);
            glDeleteBuffers(1, &fxVbo);
            for (const LitProgram& p : lit) glDeleteProgram(p.program);
            glDeleteProgram(sky);
            glDeleteProgram(fx);
        }
        if (imgui != nullptr) {
            ImGui::SetCurrentContext(imgui);
            // ImGui expects a frame that was begun to be ended. Between two Render calls one is
            // always open, because Render begins the next frame before it returns.
            if (imguiFrameOpen) ImGui::EndFrame();
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext(imgui);
        }
        if (Painter2D::Current() == painter.get()) Painter2D::Install(nullptr);
        if (listener != 0) detail::RemoveSdlEventListener(listener);
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
        // Balances the SDL_InitSubSystem in OpenWindow. With neither window nor context there is
        // nothing to balance here: OpenWindow quits the subsystem itself when the window cannot be
        // created.
        if (window != nullptr || context != nullptr) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// The variant, linked on first use; one that fails to link is the plain lit one instead.
    LitProgram& Lit(int variant, std::string* error = nullptr) {
        LitProgram& p = lit[static_cast<std::size_t>(variant)];
        // A variant that failed earlier resolves to the plain lit program. The plain variant
        // returns itself even when broken, which ends the fallback; OpenWindow refuses to open
        // when its program is 0, so drawing code can count on a usable program.
        if (p.tried) return p.program != 0 || variant == kPlainLitVariant ? p : lit[kPlainLitVariant];
        p.tried = true;
        const std::string fragment = LitDefines(variant) + kLitFragment;
        std::string why;
        p.program = Link(kLitVertex, fragment.c_str(), why);
        if (p.program == 0) {
            if (error != nullptr) *error = why;
            LogOnce(LogLevel::Error, "lit-variant-" + std::to_string(variant), "lit shader variant: " + why);
            return variant == kPlainLitVariant ? p : Lit(kPlainLitVariant);
        }
        // A uniform that the variant's #defines compile out gets location -1, and GL silently
        // ignores a glUniform call on -1. That is why UseLit and DrawPart can set gloss, dissolve
        // or the sun without asking which variant they have.
        auto u = [&](const char* name) { return glGetUniformLocation(p.program, name); };
        p.model = u("uModel");
        p.viewProjection = u("uViewProjection");
        p.normalMatrix = u("uNormalMatrix");
        p.color = u("uColor");
        p.emission = u("uEmission");
        p.ambient = u("uAmbient");
        p.toSun = u("uToSun");
        p.sunColor = u("uSunColor");
        p.eye = u("uEye");
        p.gloss = u("uGloss");
        p.dissolve = u("uDissolve");
        p.patternColor = u("uPatternColor");
        p.patternScale = u("uPatternScale");
        p.boundsMin = u("uBoundsMin");
        p.boundsMax = u("uBoundsMax");
        p.fogColor = u("uFogColor");
        p.fog = u("uFog");
        return p;
    }

    /// Makes the variant current, with the pass's view, light and fog.
    const LitProgram& UseLit(int variant) {
        LitProgram& p = Lit(variant);
        // Skips both the program switch and the pass check, which holds because BeginLitPass
        // clears litInUse: the first use of a variant in a new pass takes the full path below.
        if (litInUse == &p) return p;
        litInUse = &p;
        glUseProgram(p.program);
        // Uniform values stay with their program when another is made current, so switching back
        // and forth between variants within a pass sends the shared values once per variant.
        // Programs start at pass -1 and the first pass has id 1, so a newly linked variant is
        // filled on first use.
        if (p.pass != litPass.id) {
            p.pass = litPass.id;
            const LitPass& f = litPass;
            glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &f.viewProjection[0][0]);
            glUniform3f(p.ambient, f.ambient.x, f.ambient.y, f.ambient.z);
            glUniform3f(p.toSun, f.toSun.x, f.toSun.y, f.toSun.z);
            glUniform3f(p.sunColor, f.sunColor.x, f.sunColor.y, f.sunColor.z);
            glUniform3f(p.eye, f.eye.x, f.eye.y, f.eye.z);
            glUniform3f(p.fogColor, f.fogColor.x, f.fogColor.y, f.fogColor.z);
            glUniform2f(p.fog, f.fogStart, f.fogScale);
        }
        return p;
    }

    // Asks for the drawable's size in pixels, which on a high-DPI display is larger than the
    // window's size in screen units. The stored values may be 0, while Application is told at
    // least 1, so that code dividing by the screen size keeps working.
    void UpdateSize() {
        SDL_GL_GetDrawableSize(window, &width, &height);
        Application::SetScreenSize(std::max(1, width), std::max(1, height));
    }

    // Opens the ImGui frame the painter records into. The two backends come first because they
    // feed the io fields, such as display size and delta time, that ImGui::NewFrame reads.
    // OpenWindow calls this for the first frame and Render at its end for the following ones.
    void BeginImGuiFrame() {
        ImGui::SetCurrentContext(imgui);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGuiIO& io = ImGui::GetIO();
        // ImGui asserts on a time step that is not positive after its first frame. The negated
        // test also catches NaN.
        if (!(io.DeltaTime > 0.0f)) io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        imguiFrameOpen = true;
    }

    // Returns the mesh's GPU copy, rebuilding it if the revision changed or the address now
    // belongs to another mesh. Comparing `owner.lock()` with the mesh settles the second case: a
    // dead owner locks to null. Code that edits a mesh has to change its revision or the old shape
    // stays on screen. The reference stays valid as more meshes are added, since unordered_map
    // does not move its elements.
    GpuMesh& Upload(const std::shared_ptr<Mesh>& mesh) {
        GpuMesh& g = meshes[mesh.get()];
        if (g.vao != 0 && g.revision == mesh->revision && g.owner.lock() == mesh) return g;
        if (g.vao == 0) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
        }
        g.owner = mesh;
        g.revision = mesh->revision;
        std::vector<float> data;
        data.reserve(mesh->positions.size() * 6);
        for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
            const Vector3& p = mesh->positions[i];
            // Positions without a normal get one pointing up, so a mesh with missing or too few
            // normals still draws, lit as if it faced the sky.
            const Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3(0.0f, 1.0f, 0.0f);
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        std::vector<std::uint32_t> indices;
        g.parts.clear();
        for (const auto& part : mesh->submeshes) {
            // Submeshes are laid end to end in one index buffer. Two of 36 and 6 indices become
            // the parts {0, 36} and {36, 6}, and DrawPart turns the 36 into a byte offset of 144.
            // An empty submesh keeps its entry with count 0, so part numbers still match submesh
            // numbers.
            g.parts.push_back({static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(part.size())});
            for (std::uint32_t idx : part) {
                indices.push_back(idx < mesh->positions.size() ? idx : 0u);  // never read out of range
            }
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        // The element buffer's binding is recorded in the vertex array, so this has to happen
        // while g.vao is bound and the array must be unbound before that buffer binding changes.
        // The vertex buffer is recorded by the glVertexAttribPointer calls instead.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glBindVertexArray(0);
        return g;
    }

    // Frees GPU copies nobody needs any more. Render calls it on each 120th frame after drawing,
    // when no TransparentPart points into `meshes` and ImGui has already drawn with the textures.
    // A sprite thus loses its texture 301 to 420 frames after its last use and is uploaded again
    // if it comes back.
    void ForgetDeadMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ebo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = sprites.begin(); it != sprites.end();) {
            if (frame - it->second.lastUsed > 300) {
                glDeleteTextures(1, &it->second.texture);
                it = sprites.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Finds or uploads the sprite's texture and marks it used in this frame. ImGui draws later, in
    // Render, with the texture's name: if a sprite's pixels change between two Image calls of one
    // frame, both show the later picture.
    GLuint Texture(const Sprite& s) {
        SpriteTexture& t = sprites[&s];
        t.lastUsed = frame;
        const std::uint64_t sum = Checksum(s);
        if (t.texture != 0 && t.revision == s.revision && t.width == s.width && t.height == s.height &&
            t.checksum == sum) {
            return t.texture;
        }
        if (t.texture == 0) glGenTextures(1, &t.texture);
        t.revision = s.revision;
        t.width = s.width;
        t.height = s.height;
        t.checksum = sum;
        glBindTexture(GL_TEXTURE_2D, t.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // glTexImage2D reads width * height * 4 bytes whatever the vector holds, so a sprite with
        // too few bytes or no size gets one white pixel instead, which the tint then colours.
        const bool valid =
            s.width > 0 && s.height > 0 &&
            s.rgba.size() >= static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4;
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, valid ? s.width : 1, valid ? s.height : 1, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, valid ? s.rgba.data() : white);
        glBindTexture(GL_TEXTURE_2D, 0);
        return t.texture;
    }

    /// The 3D picture's target: the window itself, or an offscreen buffer at the render scale.
    void BindSceneTarget(float scale, int& w, int& h) {
        // At 1280x720 and scale 0.5 this gives 640x360. `w` and `h` go back to Render, which
        // compares them with the window's size to decide whether the picture still has to be
        // stretched onto the window.
        w = std::max(1, static_cast<int>(std::lround(width * scale)));
        h = std::max(1, static_cast<int>(std::lround(height * scale)));
        if (w == width && h == height) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        if (fbo == 0) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &fboColor);
            glGenRenderbuffers(1, &fboDepth);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        // Storage is allocated again just when the size changes, which keeps a steady window free
        // of reallocation but makes a resize or a changing scale cost one each time.
        if (fboWidth != w || fboHeight != h) {
            glBindRenderbuffer(GL_RENDERBUFFER, fboColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
            glBindRenderbuffer(GL_RENDERBUFFER, fboDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fboColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fboDepth);
            fboWidth = w;
            fboHeight = h;
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            LogOnce(LogLevel::Warning, "render-scale-fbo", "render scale unavailable; drawing at full size");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // Reporting the window's size here also tells Render to skip its blit, which would
            // otherwise copy from the incomplete buffer over the picture.
            w = width;
            h = height;
        }
    }

    /// Quads in one draw; `shape` 0 a ribbon (soft along its edges), 1 a round glow, 2 a shadow.
    void DrawFx(const std::vector<FxVertex>& vertices, const Matrix4& viewProjection, int shape,
                bool additive) {
        if (vertices.empty()) return;
        litInUse = nullptr;
        glUseProgram(fx);
        glUniformMatrix4fv(glGetUniformLocation(fx, "uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
        glUniform1i(glGetUniformLocation(fx, "uRound"), shape);
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(fxVao);
        glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
        // Fresh storage each time: writing into the storage an earlier draw of this frame still
        // reads would make the driver finish that draw first (a software one stops all its threads).
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FxVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        glBindVertexArray(0);
    }
};

// The header can hold a pointer to Gpu without its definition; the delete has to be compiled here,
// where the type is complete and its destructor is known.
void RenderSystem::GpuDeleter::operator()(Gpu* gpu) const {
    delete gpu;
}

// ---- painter ---------------------------------------------------------------------------------------

void ImGuiPainter::FillRect(const Rect2D& r, const Color& c) {
    // ImGui keeps its current context in a global, so the painter's methods select their own
    // before touching it. The background list lies beneath ImGui's own windows and paints in the
    // order of the calls, so later shapes cover earlier ones.
    ImGui::SetCurrentContext(gpu_.imgui);
    ImGui::GetBackgroundDrawList()->AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height}, ToImColor(c));
}

void ImGuiPainter::Image(const Rect2D& r, const Sprite& sprite, const Color& tint, float u0, float v0,
                         float u1, float v1) {
    ImGui::SetCurrentContext(gpu_.imgui);
    // Texture may have to upload, and GL calls go to whichever context is current on the thread.
    SDL_GL_MakeCurrent(gpu_.window, gpu_.context);
    const GLuint texture = gpu_.Texture(sprite);
    ImGui::GetBackgroundDrawList()->AddImage(
        reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)), {r.x, r.y},
        {r.x + r.width, r.y + r.height}, {u0, v0}, {u1, v1}, ToImColor(tint));
}

void ImGuiPainter::Text(const Rect2D& r, const std::string& text, float pixelSize, const Color& c,
                        TextAlign align) {
    ImGui::SetCurrentContext(gpu_.imgui);
    if (text.empty() || pixelSize <= 0.0f || gpu_.font == nullptr) return;
    ImFont* font = gpu_.font;
    // Lines: the explicit breaks, each wrapped to the rectangle's width.
    std::vector<std::pair<const char*, const char*>> lines;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // Measured against the size the loaded font was really baked at, not kFontBakeSize: the
    // built-in fallback font has another one, and wrapping would break at the wrong width.
    const float scale = pixelSize / font->FontSize;
    while (p <= end) {
        const char* lineEnd = std::find(p, end, '\n');
        const char* s = p;
        // The `s == p` part lets an empty line through once, so blank lines and a trailing break
        // take up height: "a\n" yields two lines, the second empty. The spaces skipped after a
        // wrap keep a continued line from starting indented.
        while (s < lineEnd || s == p) {
            const char* wrap =
                r.width > 0.0f ? font->CalcWordWrapPositionA(scale, s, lineEnd, r.width) : lineEnd;
            // The wrap search can return its start when nothing fits, so the step forward is what
            // makes the loop end.
            if (wrap == s && s < lineEnd) ++wrap;  // a single glyph wider than the box
            lines.push_back({s, wrap});
            s = wrap;
            while (s < lineEnd && *s == ' ') ++s;
            if (s >= lineEnd) break;
        }
        if (lineEnd == end) break;
        p = lineEnd + 1;
    }
    const float lineHeight = pixelSize;
    const float total = lineHeight * static_cast<float>(lines.size());
    // For a rectangle at y = 10 with height 100, two lines of size 20 total 40, so the first
    // starts at 10 + 30 = 40. Text taller than the rectangle gets a negative offset and runs over
    // equally above and below; nothing is clipped here.
    float y = r.y + (r.height - total) * 0.5f;  // centred in the rectangle's height
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    for (const auto& [a, b] : lines) {
        const float w = font->CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, a, b).x;
        float x = r.x;
        if (align == TextAlign::Center)
            x = r.x + (r.width - w) * 0.5f;
        else if (align == TextAlign::Right)
            x = r.x + r.width - w;
        // Whole-pixel positions keep the glyph bitmaps from being smeared across two pixels by the
        // linear filter, and keep centred text from shimmering as its box moves by fractions.
        list->AddText(font, pixelSize, {std::floor(x), std::floor(y)}, ToImColor(c), a, b);
        y += lineHeight;
    }
}

// Does not wrap: the width limit is FLT_MAX, and for text with explicit breaks ImGui returns the
// widest line. Text uses the same font call for its alignment, so the two agree on a line's width.
float ImGuiPainter::MeasureText(const std::string& text, float pixelSize) {
    ImGui::SetCurrentContext(gpu_.imgui);
    if (gpu_.font == nullptr || text.empty()) return 0.0f;
    return gpu_.font->CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

// ---- the window ------------------------------------------------------------------------------------

bool RenderSystem::OpenWindow(const WindowOptions& options, std::string* error) {
    // Opening twice is harmless: the existing window stays as it is, and the new options are not
    // applied.
    if (gpu_) return true;
    // Every failure after this point goes through here. The reason is copied into `why` before
    // gpu_.reset() runs, as the teardown makes SDL calls that could overwrite SDL's error text.
    auto fail = [&](const std::string& why) {
        if (error != nullptr)
            *error = "cannot open a window (" + why + "); run with --headless to play without one";
        gpu_.reset();
        return false;
    };
    // Fingers stay fingers and the mouse stays the mouse: the canvas sees both as pointers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("no display: ") + SDL_GetError());
    }
    gpu_.reset(new Gpu());
    Gpu& g = *gpu_;
    // These attributes have to be set before the window is created, since the window's pixel
    // format is chosen from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(64, options.width), std::max(64, options.height), flags);
    if (g.window == nullptr) {
        // The Gpu has neither window nor context yet, so its destructor will not quit the video
        // subsystem; this call balances the init above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(SDL_GetError());
    }
    g.context = SDL_GL_CreateContext(g.window);
    if (g.context == nullptr) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(g.window, g.context);
    if (epoxy_gl_version() < 33) return fail("OpenGL 3.3 is not available");

    std::string shaderError;
    // The plain lit variant now, so a driver that cannot build the shader fails here; the others
    // when first drawn.
    const bool litOk = g.Lit(kPlainLitVariant, &shaderError).program != 0;
    // Each step runs only if the one before succeeded, so shaderError holds the first failure and
    // testing g.fx covers all three programs.
    g.sky = litOk ? Link(kSkyVertex, kSkyFragment, shaderError) : 0;
    g.fx = g.sky != 0 ? Link(kFxVertex, kFxFragment, shaderError) : 0;
    if (g.fx == 0) return fail(shaderError);
    // A core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes; the empty one serves DrawSky.
    glGenVertexArrays(1, &g.emptyVao);
    glGenVertexArrays(1, &g.fxVao);
    glGenBuffers(1, &g.fxVbo);
    glBindVertexArray(g.fxVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.fxVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FxVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FxVertex),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(FxVertex),
                          reinterpret_cast<const void*>(7 * sizeof(float)));
    glBindVertexArray(0);

    IMGUI_CHECKVERSION();
    g.imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(g.imgui);
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from writing its settings and log files into the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    for (const char* path : kFontPaths) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        g.font =
            io.Fonts->AddFontFromFileTTF(path, kFontBakeSize, nullptr, io.Fonts->GetGlyphRangesDefault());
        if (g.font != nullptr) break;
    }
    if (g.font == nullptr) {
        LogWarning("DejaVu Sans not found (install fonts-dejavu-core); using ImGui's built-in font");
        g.font = io.Fonts->AddFontDefault();
    }
    ImGui_ImplSDL2_InitForOpenGL(g.window, g.context);
    ImGui_ImplOpenGL3_Init("#version 330 core");

    g.painter = std::make_unique<ImGuiPainter>(g);
    Painter2D::Install(g.painter.get());
    g.UpdateSize();
    g.statsStart = SDL_GetPerformanceCounter();

    // The input system drains SDL's queue; the window sees close, resize and ImGui's events there.
    if (World* world = World::CurrentOrNull()) world->GetOrAddSystem<InputSystem>();
    Gpu* raw = gpu_.get();
    // The listener captures a raw pointer, which is sound because ~Gpu removes it before the
    // object goes. ImGui sees the event first, then the window reacts to it; the window id check
    // leaves resizes and closes of other windows alone.
    g.listener = detail::AddSdlEventListener([raw](const SDL_Event& e) {
        ImGui::SetCurrentContext(raw->imgui);
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_QUIT) Application::Quit();
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(raw->window)) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                raw->UpdateSize();
            }
        }
    });
    // The painter can be used as soon as the window is open, so an ImGui frame has to be open
    // before the first Render.
    g.BeginImGuiFrame();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    LogInfo(std::string("window open: ") + std::to_string(g.width) + "x" + std::to_string(g.height) + ", " +
            (renderer != nullptr ? renderer : "?"));
    return true;
}

void RenderSystem::CloseWindow() {
    gpu_.reset();
}

bool RenderSystem::windowOpen() const {
    return gpu_ != nullptr;
}
int RenderSystem::width() const {
    return gpu_ ? gpu_->width : 0;
}
int RenderSystem::height() const {
    return gpu_ ? gpu_->height : 0;
}

std::string RenderSystem::gpuName() const {
    if (!gpu_) return {};
    SDL_GL_MakeCurrent(gpu_->window, gpu_->context);
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}

void RenderSystem::FrameBegin() {}

// ---- drawing ---------------------------------------------------------------------------------------

namespace {

// ---- the stages of a frame, per camera --------------------------------------------------------------

/// The camera's clear. A sky material is drawn later, where the meshes left the picture empty.
void ClearForCamera(const RenderSystem& rs, const Camera* camera) {
    // glClear obeys the depth mask, so a mask left off would keep the old depths. It obeys the
    // scissor as well, which Render has set to this camera's rectangle, so other cameras' areas
    // are untouched.
    glDepthMask(GL_TRUE);
    switch (camera->clearFlags) {
        case CameraClearFlags::Skybox: {
            // With a sky material the black is a placeholder that DrawSky covers wherever no mesh
            // was drawn; without one, the flat sky colour is the final background.
            const Color c = rs.skybox ? Color{0.0f, 0.0f, 0.0f, 1.0f} : rs.skyColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::SolidColor:
            glClearColor(camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b,
                         1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // The colours stay, so this camera's meshes draw on top of what earlier cameras left,
        // whatever the depths were.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

/// The sky material's gradient on the far plane: every pixel no mesh has covered.
void DrawSky(RenderSystem::Gpu& g, const RenderSystem& rs, const Camera* camera,
             const Matrix4& viewProjection) {
    if (camera->clearFlags != CameraClearFlags::Skybox || !rs.skybox) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    g.litInUse = nullptr;
    glUseProgram(g.sky);
    const Matrix4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(glGetUniformLocation(g.sky, "uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
    // The material's own colour stands in for a missing _SkyTint, and the other two derive from
    // it. A top channel of 0.2 gives a horizon of 0.2 + 0.8 * 0.35 = 0.48, and the red of the
    // ground then is 0.48 * 0.45 = 0.216.
    const Color top = rs.skybox->HasColor("_SkyTint") ? rs.skybox->GetColor("_SkyTint") : rs.skybox->color();
    const Color horizon = rs.skybox->HasColor("_HorizonColor") ? rs.skybox->GetColor("_HorizonColor")
                                                               : math::Lerp(top, Color{1, 1, 1, 1}, 0.35f);
    const Color ground = rs.skybox->HasColor("_GroundColor")
                             ? rs.skybox->GetColor("_GroundColor")
                             : Color{horizon.r * 0.45f, horizon.g * 0.42f, horizon.b * 0.4f, 1.0f};
    glUniform3f(glGetUniformLocation(g.sky, "uTop"), top.r, top.g, top.b);
    glUniform3f(glGetUniformLocation(g.sky, "uHorizon"), horizon.r, horizon.g, horizon.b);
    glUniform3f(glGetUniformLocation(g.sky, "uGround"), ground.r, ground.g, ground.b);
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// The numbers are the PATTERN values tested in kLitFragment, where road builds on the asphalt
// branch and building on the wall branch. An unknown name draws as a plain surface without a
// message.
int PatternCode(const std::string& pattern) {
    if (pattern.empty()) return 0;
    if (pattern == "sand") return 1;
    if (pattern == "asphalt") return 2;
    if (pattern == "road") return 3;
    if (pattern == "kerb") return 4;
    if (pattern == "wall") return 5;
    if (pattern == "tiles") return 6;
    if (pattern == "building") return 7;
    return 0;
}

/// What the lit shader reads from a material, gathered once per draw.
struct SurfaceUniforms {
    Color color;
    Vector3 emission{0.0f};
    float gloss = 0.0f;
    // Below the -1 that means whole, so a material without a dissolve value gets the variant with
    // no discard.
    float dissolve = -2.0f;
    int lit = 1;
    int pattern = 0;
    Color patternColor{1.0f, 1.0f, 1.0f, 1.0f};
    float patternScale = 1.0f;
};

SurfaceUniforms Surface(const Material& m) {
    SurfaceUniforms u;
    u.color = m.color();
    // Both the keyword and the colour are required, so an emission colour stored on a material
    // does not glow until the keyword is switched on.
    if (m.IsKeywordEnabled("_EMISSION") && m.HasColor("_EmissionColor"))
        u.emission = Rgb(m.GetColor("_EmissionColor"));
    u.gloss = math::Clamp01(m.GetFloat("_Glossiness"));
    if (m.HasFloat(m.dissolveProperty)) u.dissolve = m.GetFloat(m.dissolveProperty);
    u.lit = m.shader == "unlit" ? 0 : 1;
    u.pattern = PatternCode(m.pattern);
    if (u.pattern != 0) {
        // Falling back to the surface's own colour makes the second colour of a pattern disappear
        // while its shading, such as ripples or grain, remains. The scale must be above zero
        // because the shader divides by it.
        u.patternColor = m.HasColor("_PatternColor") ? m.GetColor("_PatternColor") : u.color;
        u.patternScale = m.HasFloat("_PatternScale") && m.GetFloat("_PatternScale") > 0.0f
                             ? m.GetFloat("_PatternScale")
                             : 1.0f;
    }
    return u;
}

/// The meshes the camera sees, opaque or transparent: opaque parts are drawn at once, the
/// transparent ones are kept for later (farthest first).
struct TransparentPart {
    Matrix4 model;
    const Material* material;
    const Mesh* mesh;
    // Points into Gpu::meshes. Uploading further meshes does not move the entry, and entries are
    // erased after the frame's drawing is over, so the pointer holds until DrawTransparentMeshes
    // has run.
    GpuMesh* gpu;
    int part;
    float distance;
};

/// Starts a pass of lit meshes: the view, light and fog every variant reads in it.
void BeginLitPass(RenderSystem::Gpu& g, const RenderSystem& rs, const Matrix4& viewProjection,
                  const Vector3& toSun, const Vector3& eye) {
    auto& f = g.litPass;
    // The new id makes each variant fetch these values again on its next use. DrawOpaqueMeshes and
    // DrawTransparentMeshes each start a pass, since the sky and the shadows may have changed the
    // program in between.
    ++f.id;
    f.viewProjection = viewProjection;
    f.ambient = Rgb(rs.ambientLight);
    f.toSun = toSun;
    f.sunColor = Rgb(rs.sunColor);
    f.eye = eye;
    f.fogColor = Rgb(rs.EffectiveFogColor());
    // With fog from 50 to 150 the scale is 0.01, and at distance 100 the shader mixes in (100 -
    // 50) * 0.01 = half the fog colour. An end not beyond the start turns fog off, which also
    // avoids dividing by zero; the shader reads a scale of 0 as no fog.
    const bool fogOn = rs.fog && rs.fogEnd > rs.fogStart;
    f.fogStart = rs.fogStart;
    f.fogScale = fogOn ? 1.0f / (rs.fogEnd - rs.fogStart) : 0.0f;
    g.litInUse = nullptr;
}

/// The lit shader's variant for a surface: its pattern, and dissolve, light and highlight in use.
int LitVariant(const SurfaceUniforms& u) {
    // A lit road with gloss 0.4 and no dissolve is 3 + 16 + 32 = 51. Gloss counts just for lit
    // surfaces, so a glossy unlit one shares its variant with a matt one and no needless program
    // is linked.
    return u.pattern + (u.dissolve > -1.0f ? kLitDissolve : 0) + (u.lit != 0 ? kLitLight : 0) +
           (u.lit != 0 && u.gloss > 0.0f ? kLitGloss : 0);
}

/// What a camera sees: the six planes of its view and projection, each facing inwards.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection) {
        const Matrix4 t = glm::transpose(viewProjection);  // its rows
        // A point is inside when -w <= x <= w in clip space, and likewise for y and z. With the
        // matrix's rows, x + w >= 0 reads as (row 3 + row 0) dot point >= 0, and so on for the
        // other five. The planes are not normalised, which is fine as Sees looks at the sign
        // alone.
        planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    }
    /// False when the box from `min` to `max`, placed by `model`, lies wholly outside one plane;
    /// a few boxes near a corner pass though unseen, never a seen one fails.
    bool Sees(const Matrix4& model, const Vector3& min, const Vector3& max) const {
        const Vector3 centre(model * Vector4((min + max) * 0.5f, 1.0f));
        const Vector3 half = (max - min) * 0.5f;
        // The half sizes of the world-aligned box around the turned and scaled one; taking
        // absolute values makes it hold for rotation and negative scale too.
        const Vector3 extent = glm::abs(Vector3(model[0])) * half.x + glm::abs(Vector3(model[1])) * half.y +
                               glm::abs(Vector3(model[2])) * half.z;
        for (const Vector4& p : planes_) {
            const Vector3 n(p);
            // Tests the box's corner that lies farthest along the plane's normal. For the plane x
            // >= -5 and a box centred at x = -7, an extent of 1 gives -7 + 5 + 1 = -1, so it is
            // out, while an extent of 3 gives 1 and it may be seen.
            if (glm::dot(n, centre) + p.w + glm::dot(glm::abs(n), extent) < 0.0f) return false;
        }
        return true;
    }

private:
    std::array<Vector4, 6> planes_;
};

/// Meshes wind counter-clockwise seen from outside; a mirroring transform (the camera's view, which
/// looks down -z, or an object scaled by a negative number) turns that round on screen.
GLenum FrontFace(bool viewMirrors, const glm::mat3& model) {
    // Two mirrors cancel out: a negatively scaled object under a mirroring view winds
    // counter-clockwise again. Getting this wrong would make face culling drop the outsides and
    // show the insides.
    return (glm::determinant(model) < 0.0f) != viewMirrors ? GL_CW : GL_CCW;
}

// Draws one part with one material and leaves the program, vertex array and front face as they
// fall; the callers reset the front face. `part` must be a valid index into gm.parts, so the mesh
// has to have been through Upload. Blending, depth and culling are the caller's choice.
void DrawPart(RenderSystem::Gpu& g, const Matrix4& model, const Material& m, const Mesh& mesh, GpuMesh& gm,
              int part, bool viewMirrors) {
    const SurfaceUniforms u = Surface(m);
    const auto& L = g.UseLit(LitVariant(u));
    const glm::mat3 linear(model);
    // The inverse transpose keeps normals at right angles to a surface under uneven scale:
    // stretching x by 2 halves the normal's x. The lengths change with it, and the fragment shader
    // normalises again.
    const glm::mat3 normal = glm::transpose(glm::inverse(linear));
    glFrontFace(FrontFace(viewMirrors, linear));
    glUniformMatrix4fv(L.model, 1, GL_FALSE, &model[0][0]);
    glUniformMatrix3fv(L.normalMatrix, 1, GL_FALSE, &normal[0][0]);
    glUniform4f(L.color, u.color.r, u.color.g, u.color.b, u.color.a);
    glUniform3f(L.emission, u.emission.x, u.emission.y, u.emission.z);
    glUniform1f(L.gloss, u.gloss);
    glUniform1f(L.dissolve, u.dissolve);
    // The plain pattern does not read these four, so the calls are saved. The bounds are in the
    // mesh's own space, matching vLocal in the shader.
    if (u.pattern != 0) {
        glUniform3f(L.patternColor, u.patternColor.r, u.patternColor.g, u.patternColor.b);
        glUniform1f(L.patternScale, u.patternScale);
        glUniform3f(L.boundsMin, mesh.boundsMin.x, mesh.boundsMin.y, mesh.boundsMin.z);
        glUniform3f(L.boundsMax, mesh.boundsMax.x, mesh.boundsMax.y, mesh.boundsMax.z);
    }
    glBindVertexArray(gm.vao);
    const auto& [first, count] = gm.parts[static_cast<std::size_t>(part)];
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
}

void DrawOpaqueMeshes(RenderSystem::Gpu& g, const RenderSystem& rs, const Camera* camera,
                      const Matrix4& viewProjection, const Vector3& toSun,
                      std::vector<TransparentPart>& transparent) {
    glEnable(GL_DEPTH_TEST);
    // Equal depth has to pass, because an extra material draws the last part a second time over
    // itself, and because DrawSky draws at the far plane's depth.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const Vector3 eye = camera->transform().position();
    const bool viewMirrors = glm::determinant(glm::mat3(camera->viewMatrix())) < 0.0f;
    BeginLitPass(g, rs, viewProjection, toSun, eye);
    // Meshes wholly out of sight cost the rasteriser their vertices and a draw each: left out.
    const Frustum frustum(viewProjection);
    for (MeshRenderer* r : rs.meshRenderers()) {
        if (!r->mesh || !r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject().layer();
        // The mask has one bit per layer: layer 5 is seen when bit 32 is set. A layer outside 0 to
        // 31 has no bit and is drawn by every camera.
        if (layer >= 0 && layer < 32 && (camera->cullingMask & (1 << layer)) == 0) continue;
        // One world matrix for the test and every part: it walks the chain of parents.
        const Matrix4 model = r->transform().localToWorldMatrix();
        if (!frustum.Sees(model, r->mesh->boundsMin, r->mesh->boundsMax)) continue;
        GpuMesh& gm = g.Upload(r->mesh);
        const int parts = static_cast<int>(gm.parts.size());
        if (parts == 0) continue;
        const int slots = std::max(1, r->materialCount());
        // Covers unequal counts both ways. Three parts with one material use that material three
        // times; one part with two materials is drawn twice, the second over the first. The clamps
        // keep both indices in range.
        for (int i = 0; i < std::max(parts, slots); ++i) {
            const Material& m = r->DrawnMaterial(std::min(i, slots - 1));
            const int part = std::min(i, parts - 1);
            if (m.transparent()) {
                // The distance is measured to the object's origin, not to the part, so the parts
                // of one object tie and DrawTransparentMeshes keeps them in the order they were
                // added here.
                transparent.push_back(
                    {model, &m, r->mesh.get(), &gm, part, math::Distance(eye, r->transform().position())});
            } else {
                DrawPart(g, model, m, *r->mesh, gm, part, viewMirrors);
            }
        }
    }
    glFrontFace(GL_CCW);
}

void DrawTransparentMeshes(RenderSystem::Gpu& g, const RenderSystem& rs, const Camera* camera,
                           const Matrix4& viewProjection, const Vector3& toSun,
                           std::vector<TransparentPart>& transparent) {
    if (transparent.empty()) return;
    // Blending depends on order, so the farthest goes first. The sort must be stable: parts of one
    // object have equal distances, and an extra material has to stay on top of the one beneath it.
    std::stable_sort(
        transparent.begin(), transparent.end(),
        [](const TransparentPart& a, const TransparentPart& b) { return a.distance > b.distance; });
    BeginLitPass(g, rs, viewProjection, toSun, camera->transform().position());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are tested against the opaque depths but do not write their own, so one
    // does not hide another that is drawn after it. Culling is switched on again below because
    // DrawSky and DrawShadows turn it off.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    const bool viewMirrors = glm::determinant(glm::mat3(camera->viewMatrix())) < 0.0f;
    for (const TransparentPart& t : transparent)
        DrawPart(g, t.model, *t.material, *t.mesh, *t.gpu, t.part, viewMirrors);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

/// Blob shadows: soft dark ovals on the ground, one batch for all of them.
void DrawShadows(RenderSystem::Gpu& g, const std::vector<BlobShadow::Placement>& shadows,
                 const Matrix4& viewProjection) {
    if (shadows.empty()) return;
    std::vector<FxVertex> quads;
    quads.reserve(shadows.size() * 6);
    for (const BlobShadow::Placement& s : shadows) {
        // The sideways axis is made unit length before scaling, but `along` is used as it comes,
        // so it has to be a unit vector for halfSize.y to be the true half length.
        const Vector3 across = math::Normalized(math::Cross(s.normal, s.along)) * s.halfSize.x;
        const Vector3 along = s.along * s.halfSize.y;
        const Vector3 c0 = s.centre - across - along, c1 = s.centre - across + along,
                      c2 = s.centre + across + along, c3 = s.centre + across - along;
        const float a = s.alpha;
        const FxVertex v[4] = {{c0.x, c0.y, c0.z, 0.0f, 0.0f, 0.0f, a, 0.0f, 0.0f},
                               {c1.x, c1.y, c1.z, 0.0f, 0.0f, 0.0f, a, 0.0f, 1.0f},
                               {c2.x, c2.y, c2.z, 0.0f, 0.0f, 0.0f, a, 1.0f, 1.0f},
                               {c3.x, c3.y, c3.z, 0.0f, 0.0f, 0.0f, a, 1.0f, 0.0f}};
        // Two triangles sharing the diagonal from corner 0 to corner 2; six vertices per quad, as
        // DrawFx draws without an index buffer.
        quads.insert(quads.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The quads lie on the ground they darken, and nearly equal depths would flicker. Negative
    // offsets pull them slightly towards the viewer so they pass the depth test.
    glPolygonOffset(-1.0f, -2.0f);
    g.DrawFx(quads, viewProjection, 2, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

/// Trails, skid marks and particles, as camera-facing or ground-lying quads.
void DrawEffects(RenderSystem::Gpu& g, const RenderSystem& rs, const Camera* camera,
                 const Matrix4& viewProjection, double time) {
    glDisable(GL_CULL_FACE);  // ribbons and billboards show both sides
    const Vector3 eye = camera->transform().position();
    const Vector3 camRight = camera->transform().right();
    const Vector3 camUp = camera->transform().up();
    std::vector<FxVertex> ribbons;
    auto quad = [](std::vector<FxVertex>& out, const Vector3& a0, const Vector3& a1, const Vector3& b0,
                   const Vector3& b1, const Color& ca, const Color& cb, float ua, float ub) {
        const FxVertex v[4] = {{a0.x, a0.y, a0.z, ca.r, ca.g, ca.b, ca.a, ua, 0.0f},
                               {a1.x, a1.y, a1.z, ca.r, ca.g, ca.b, ca.a, ua, 1.0f},
                               {b1.x, b1.y, b1.z, cb.r, cb.g, cb.b, cb.a, ub, 1.0f},
                               {b0.x, b0.y, b0.z, cb.r, cb.g, cb.b, cb.a, ub, 0.0f}};
        out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    };
    for (TrailRenderer* trail : rs.trailRenderers()) {
        if (!trail->isActiveAndEnabled()) continue;
        std::vector<TrailRenderer::Point> pts(trail->points().begin(), trail->points().end());
        // Adds the trail's present position as a last point of age zero, so the ribbon reaches the
        // object between recorded points. It goes into the local copy and leaves the stored points
        // alone.
        if (trail->emitting) pts.push_back({trail->transform().position(), time});
        if (pts.size() < 2) continue;
        const Color tint = trail->materialCount() > 0 ? trail->DrawnMaterial(0).color() : Color{1, 1, 1, 1};
        // Colour and width both run from start to end by the point's age: with a trail time of 2
        // seconds, a point half a second old is at 0.25. A trail time of zero or less keeps the
        // start values and avoids the division.
        auto colorAt = [&](double t) {
            const float k =
                trail->time > 0.0f ? math::Clamp01(static_cast<float>((time - t) / trail->time)) : 0.0f;
            Color c = math::Lerp(trail->startColor, trail->endColor, k);
            return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        };
        auto widthAt = [&](double t) {
            const float k =
                trail->time > 0.0f ? math::Clamp01(static_cast<float>((time - t) / trail->time)) : 0.0f;
            return math::Lerp(trail->startWidth, trail->endWidth, k) * 0.5f;
        };
        // The direction at a point runs from its previous to its next neighbour, and at the ends
        // from the single neighbour there is. Two segments meeting at a point thus use the same
        // side vector, so the ribbon bends without gaps. Flat trails lie across the up axis; the
        // others turn their breadth to the camera.
        auto sideAt = [&](std::size_t i) {
            const Vector3 tangent = math::Normalized(pts[std::min(i + 1, pts.size() - 1)].position -
                                                     pts[i > 0 ? i - 1 : 0].position);
            const Vector3 reference = trail->alignment == TrailAlignment::Flat
                                          ? math::kUp
                                          : math::Normalized(eye - pts[i].position);
            return math::Normalized(math::Cross(tangent, reference));
        };
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vector3 sa = sideAt(i) * widthAt(pts[i].time);
            const Vector3 sb = sideAt(i + 1) * widthAt(pts[i + 1].time);
            quad(ribbons, pts[i].position - sa, pts[i].position + sa, pts[i + 1].position - sb,
                 pts[i + 1].position + sb, colorAt(pts[i].time), colorAt(pts[i + 1].time), 0.0f, 1.0f);
        }
    }
    for (SkidMarks* marks : rs.skidMarks()) {
        if (!marks->isActiveAndEnabled()) continue;
        const auto& all = marks->marks();
        for (int i = 0; i < static_cast<int>(all.size()); ++i) {
            // Must come before the lookup below: `previous` is used as an index only for marks
            // that Joined accepts. Skipped marks leave a gap in the track.
            if (!marks->Joined(i)) continue;
            const SkidMarks::Mark& b = all[static_cast<std::size_t>(i)];
            const SkidMarks::Mark& a = all[static_cast<std::size_t>(b.previous)];
            const Vector3 dir = math::Normalized(b.position - a.position);
            const Vector3 sa = math::Normalized(math::Cross(dir, a.normal)) * (marks->markWidth * 0.5f);
            const Vector3 sb = math::Normalized(math::Cross(dir, b.normal)) * (marks->markWidth * 0.5f);
            Color ca = marks->color;
            Color cb = marks->color;
            ca.a *= a.intensity;
            cb.a *= b.intensity;
            quad(ribbons, a.position - sa, a.position + sa, b.position - sb, b.position + sb, ca, cb, 0.0f,
                 1.0f);
        }
    }
    // The ribbons of trails and skid marks share one draw. Particles need one per system, since
    // each system chooses its own blending.
    g.DrawFx(ribbons, viewProjection, 0, false);
    for (ParticleSystem* ps : rs.particleSystems()) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
        std::vector<FxVertex> sprites;
        sprites.reserve(static_cast<std::size_t>(ps->particleCount()) * 6);
        for (const ParticleSystem::Particle& p : ps->particles()) {
            // Divides by the particle's lifetime, so a live particle needs one above zero. Size,
            // like colour, is blended by this fraction: from 1 to 3 at half the lifetime gives 2,
            // and the quad reaches 1 to each side.
            const float k = math::Clamp01(p.age / p.lifetime);
            const float half = math::Lerp(ps->startSize, ps->endSize, k) * 0.5f;
            const Color c = math::Lerp(ps->startColor, ps->endColor, k);
            const Vector3 r = camRight * half;
            const Vector3 u = camUp * half;
            const Vector3 c0 = p.position - r - u, c1 = p.position - r + u, c2 = p.position + r + u,
                          c3 = p.position + r - u;
            const FxVertex v[4] = {{c0.x, c0.y, c0.z, c.r, c.g, c.b, c.a, 0.0f, 0.0f},
                                   {c1.x, c1.y, c1.z, c.r, c.g, c.b, c.a, 0.0f, 1.0f},
                                   {c2.x, c2.y, c2.z, c.r, c.g, c.b, c.a, 1.0f, 1.0f},
                                   {c3.x, c3.y, c3.z, c.r, c.g, c.b, c.a, 1.0f, 0.0f}};
            sprites.insert(sprites.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
        }
        g.DrawFx(sprites, viewProjection, 1, ps->additive);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace

// Draws one frame from start to finish: the cameras' scene into the target, the stretch onto the
// window, the overlays and ImGui, then screenshots and the swap. The order matters, as each stage
// paints over the one before.
void RenderSystem::Render() {
    const World* world = World::CurrentOrNull();
    const double now = world != nullptr ? world->unscaledTime() : 0.0;
    if (!gpu_) {
        if (!shots_.empty()) {
            LogOnce(LogLevel::Warning, "screenshot-headless", "screenshots need a window; none written");
            screenshotError_ = "no window";
            // Pending shots are dropped so the list does not grow while there is no window;
            // screenshotError_ tells the caller why nothing was written.
            shots_.clear();
        }
        return;
    }
    Gpu& g = *gpu_;
    SDL_GL_MakeCurrent(g.window, g.context);
    ++g.frame;

    // A frame rate target means the application paces itself, so waiting for the display is
    // switched off; without a target the swap waits for the display's refresh. The call is made
    // just when the choice changes.
    const int wanted = Application::targetFrameRate() > 0 ? 0 : 1;
    if (wanted != g.swapInterval) {
        SDL_GL_SetSwapInterval(wanted);
        g.swapInterval = wanted;
    }

    int tw = g.width;
    int th = g.height;
    g.BindSceneTarget(renderScale, tw, th);
    // The scissor would limit the clear below to one camera's rectangle. Clearing the full target
    // matters for the areas no camera covers.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, tw, th);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);

    const Vector3 toSun = -math::Normalized(sunDirection);
    const double time = world != nullptr ? world->time() : 0.0;
    // Each shadow's ray once a frame, whatever the number of cameras.
    std::vector<BlobShadow::Placement> shadows;
    shadows.reserve(shadows_.size());
    for (BlobShadow* shadow : shadows_) {
        if (!shadow->isActiveAndEnabled()) continue;
        if (const BlobShadow::Placement p = shadow->Project(); p.visible) shadows.push_back(p);
    }
    std::vector<TransparentPart> transparent;
    for (Camera* camera : ActiveCameras()) {
        const PixelRect pr = ViewportToPixels(camera->viewport(), tw, th);
        // Also protects the aspect ratio below from a division by zero.
        if (pr.width <= 0 || pr.height <= 0) continue;
        glEnable(GL_SCISSOR_TEST);
        glViewport(pr.x, pr.y, pr.width, pr.height);
        glScissor(pr.x, pr.y, pr.width, pr.height);
        const Matrix4 view = camera->viewMatrix();
        const Matrix4 projection =
            camera->projectionMatrix(static_cast<float>(pr.width) / static_cast<float>(pr.height));
        const Matrix4 viewProjection = projection * view;

        ClearForCamera(*this, camera);
        // The list is reused from camera to camera to keep its memory, so it has to be emptied or
        // the previous camera's parts would be drawn again.
        transparent.clear();
        DrawOpaqueMeshes(g, *this, camera, viewProjection, toSun, transparent);
        DrawSky(g, *this, camera, viewProjection);
        DrawShadows(g, shadows, viewProjection);
        DrawTransparentMeshes(g, *this, camera, viewProjection, toSun, transparent);
        DrawEffects(g, *this, camera, viewProjection, time);
    }
    // A scissor left on would also clip the blit and cut the stretched picture to the last
    // camera's rectangle.
    glDisable(GL_SCISSOR_TEST);

    if (tw != g.width || th != g.height) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, tw, th, 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, g.width, g.height);

    // The canvas (already painted this frame) and the overlay passes, on top of everything.
    const std::vector<Overlay> overlays = overlays_;
    for (const Overlay& o : overlays) o.pass();
    ImGui::SetCurrentContext(g.imgui);
    ImGui::Render();
    g.imguiFrameOpen = false;
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    // After ImGui, so the canvas is in the picture, and before the swap, as the back buffer's
    // contents are undefined afterwards.
    TakeDueScreenshots(now);
    SDL_GL_SwapWindow(g.window);
    ++framesDrawn_;
    ++g.statsFrames;
    const Uint64 tick = SDL_GetPerformanceCounter();
    const double elapsed =
        static_cast<double>(tick - g.statsStart) / static_cast<double>(SDL_GetPerformanceFrequency());
    // The rate is an average over at least a second: 90 frames in 1.5 seconds give 60. Until the
    // first second is over, framesPerSecond_ keeps its earlier value.
    if (elapsed >= 1.0) {
        framesPerSecond_ = g.statsFrames / elapsed;
        g.statsFrames = 0;
        g.statsStart = tick;
    }
    if (g.frame % 120 == 0) g.ForgetDeadMeshes();
    g.BeginImGuiFrame();
}

void RenderSystem::TakeDueScreenshots(double now) {
    Gpu& g = *gpu_;
    std::vector<Shot> due;
    std::vector<Shot> later;
    for (Shot& s : shots_) {
        // A negative time means the next frame drawn. The small tolerance takes a shot whose time
        // is missed by mere rounding now, not a frame later.
        if (s.at < 0.0 || now + 1e-6 >= s.at)
            due.push_back(std::move(s));
        else
            later.push_back(std::move(s));
    }
    // Due shots leave the list before anything is written, so one that fails is reported but not
    // tried again.
    shots_ = std::move(later);
    if (due.empty()) return;
    const int w = g.width;
    const int h = g.height;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the window's own back buffer, so framebuffer 0 has to be bound, as Render leaves it.
    // One read serves all the due shots, which therefore hold the same picture.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The GPU counts rows from the bottom; PNG from the top. The window has no transparency.
    std::vector<std::uint8_t> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // Row 0 of the result takes row h - 1 of the pixels read: with a height of 720, that is
        // row 719.
        std::copy_n(pixels.data() + static_cast<std::size_t>(h - 1 - y) * row, row,
                    flipped.data() + static_cast<std::size_t>(y) * row);
    }
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    for (const Shot& s : due) {
        if (stbi_write_png(s.path.c_str(), w, h, 4, flipped.data(), static_cast<int>(row)) == 0) {
            screenshotError_ = "cannot write " + s.path;
            LogError("screenshot: " + screenshotError_);
        } else {
            ++screenshotsWritten_;
            // The error describes the latest attempt: a later success clears it, while a failure
            // does not stop the remaining shots.
            screenshotError_.clear();
            LogInfo("screenshot written: " + s.path);
        }
    }
}

}  // namespace platform
