#pragma once
// Easing curves: how a tween's progress maps to the share of the way covered.
//
// Design decisions:
// - A closed set of curves (linear; ease in, out and in-out of quad, cubic, sine, expo and back),
//   each a pure function of t in 0..1 that starts at exactly 0 and ends at exactly 1. The "back"
//   curves overshoot (below 0 or above 1 in between); the others stay inside 0..1.
// - Curves are named in data and code as "linear", "easeInQuad", "easeOutQuad", "easeInOutQuad", ...
//   "easeInOutBack". Names are matched ignoring case and the separators "-", "_" and " ", so
//   "EaseInOutSine" and "ease_in_out_sine" name the same curve. An unknown name means linear and is
//   logged once per name, so a typo in a template is reported without failing the scene.
// - A stored field of type Ease reads a name (or the curve's number) and is written as its name.
#include <string>
#include <string_view>

#include "platform/core/Reflection.h"

namespace platform {

enum class Ease {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::EaseInOutBack) + 1;

/// The share of the way covered at progress t; t is clamped to 0..1.
float EaseValue(Ease ease, float t);
/// The curve's name ("easeInOutSine").
std::string_view EaseName(Ease ease);
/// The curve of that name; linear (logged once per name) when there is none.
Ease EaseFromName(std::string_view name);
/// The curve of that name, or false when the name is unknown (nothing logged).
bool TryEaseFromName(std::string_view name, Ease& out);

template <>
struct FieldCodec<Ease> {
    static void Load(Ease& v, const Value& value, LoadContext& ctx);
    static Value Dump(const Ease& v, const DumpContext&) { return Value(std::string(EaseName(v))); }
};

}  // namespace platform
