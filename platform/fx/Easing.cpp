/*
 * Computes easing curves and converts them to and from names and numbers. An Ease value doubles as
 * the index into kNames, so the table and the enum must keep the same order. Name lookups go
 * through TryEaseFromName, which only reports failure; EaseFromName turns that failure into linear
 * plus a warning, and the field loader builds on it for text.
 */
#include "platform/fx/Easing.h"

#include <array>
#include <cctype>
#include <cmath>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;
// The overshoot of the back curves (about 10 %), and its in-out variant.
constexpr float kBack = 1.70158f;
// Each half of the in-out curve covers half the way, which would halve the overshoot; raising the
// constant to about 2.595 keeps it near 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Dump writes these names into stored data, so after a rename old data would load as linear.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "linear",         "easeInQuad", "easeOutQuad", "easeInOutQuad", "easeInCubic", "easeOutCubic",
    "easeInOutCubic", "easeInSine", "easeOutSine", "easeInOutSine", "easeInExpo",  "easeOutExpo",
    "easeInOutExpo",  "easeInBack", "easeOutBack", "easeInOutBack",
};

// Table names pass through here too, because they contain capitals: "easeInQuad" and
// "Ease_In_Quad" both become "easeinquad".
std::string Normalised(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char ch : name) {
        if (ch == '-' || ch == '_' || ch == ' ') continue;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    }
    return out;
}

float Cube(float x) {
    return x * x * x;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    // The ends are exact for every curve, so a finished tween lands on its target.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    // The out curves are the in curves mirrored, 1 - in(u). For EaseOutQuad at t = 0.25, u is 0.75
    // and the result 1 - 0.5625 = 0.4375.
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::EaseInQuad:
            return t * t;
        case Ease::EaseOutQuad:
            return 1.0f - u * u;
        case Ease::EaseInOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::EaseInCubic:
            return Cube(t);
        case Ease::EaseOutCubic:
            return 1.0f - Cube(u);
        case Ease::EaseInOutCubic:
            return t < 0.5f ? 4.0f * Cube(t) : 1.0f - 4.0f * Cube(u);
        case Ease::EaseInSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::EaseOutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::EaseInOutSine:
            return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::EaseInExpo:
            // Near t = 0 this approaches 2^-10, about 0.001, not 0; the exact start comes from the
            // early return above.
            return std::exp2(10.0f * t - 10.0f);
        case Ease::EaseOutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::EaseInOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
        case Ease::EaseInBack:
            // Negative until t reaches about 0.63, which is the pull back before the move; at t =
            // 0.5 it gives about -0.088.
            return (kBack + 1.0f) * Cube(t) - kBack * t * t;
        case Ease::EaseOutBack:
            return 1.0f - ((kBack + 1.0f) * Cube(u) - kBack * u * u);
        case Ease::EaseInOutBack: {
            const float a = 2.0f * t;
            const float b = 2.0f * u;
            return t < 0.5f ? 0.5f * (a * a * ((kBackInOut + 1.0f) * a - kBackInOut))
                            : 1.0f - 0.5f * (b * b * ((kBackInOut + 1.0f) * b - kBackInOut));
        }
    }
    // Reached only by a value outside the enum, which then acts as linear, matching the name
    // EaseName gives it.
    return t;
}

std::string_view EaseName(Ease ease) {
    const int index = static_cast<int>(ease);
    return index >= 0 && index < kEaseCount ? kNames[static_cast<std::size_t>(index)] : kNames[0];
}

// On failure out keeps its value; EaseFromName relies on that to return its preset Linear.
bool TryEaseFromName(std::string_view name, Ease& out) {
    const std::string wanted = Normalised(name);
    for (int i = 0; i < kEaseCount; ++i) {
        if (Normalised(kNames[static_cast<std::size_t>(i)]) == wanted) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

Ease EaseFromName(std::string_view name) {
    Ease ease = Ease::Linear;
    if (!TryEaseFromName(name, ease)) {
        LogOnce(LogLevel::Warning, "Ease|" + std::string(name),
                "unknown easing curve '" + std::string(name) + "': using linear");
    }
    return ease;
}

void FieldCodec<Ease>::Load(Ease& v, const Value& value, LoadContext& ctx) {
    if (value.IsNumber()) {
        const int index = value.AsInt();
        // A bad number stops the load with an error, whereas an unknown name only warns.
        if (index < 0 || index >= kEaseCount) {
            throw LoadError(ctx.where + ": easing curve number " + std::to_string(index) +
                            " is out of range");
        }
        v = static_cast<Ease>(index);
        return;
    }
    v = EaseFromName(value.AsString());
}

}  // namespace platform
