#pragma once
// The dissolve amount the prop materials' shader reads: -1 whole ... 1 gone, stepped by 0.1 every
// 0.05 s of game time. The steps add up in single precision, so twenty of them from one end pass
// the other end just beyond it, and that step ends a run.
namespace dissolving {

/// The float property of the dissolve material that holds the amount.
inline constexpr const char* kAmount = "Vector1_B8352403";
inline constexpr float kWhole = -1.0f;
inline constexpr float kGone = 1.0f;
inline constexpr float kStep = 0.1f;
/// Seconds of game time between two steps.
inline constexpr float kStepTime = 0.05f;

}  // namespace dissolving
