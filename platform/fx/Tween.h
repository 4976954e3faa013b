#pragma once
// Tweening: moving an object to a position over a time along an easing curve.
//
// Design decisions:
// - A tween is run by the world's TweenSystem in LateFrame (after LateUpdate), in scaled time: a
//   time scale of 0 holds every tween where it is. A tween counts from the frame after the one it
//   was started in (game time read during a frame already includes it), so a move of s seconds
//   started at game time T ends in the frame whose time reaches T + s, exactly on its target.
// - The start is where the object is when the tween is made; the path is start + (target - start)
//   x curve(progress), in world space. The back curves overshoot the target and come back.
// - One move per object: starting a move on an object ends the move it had (without that move's
//   completion callback), so two moves never fight over one transform.
// - A tween holds while its object is inactive and goes on when it is active again. A tween whose
//   object is destroyed ends silently: no callback, no error.
// - The completion callback runs once, after the object has been put on the target and after the
//   tween has ended, so the callback may start the next move. An exception it throws is logged
//   once and the frame goes on.
// - Tween is a handle: copying it shares the same tween; a default-made handle refers to none.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/fx/Easing.h"

namespace platform {

namespace detail {
struct TweenState;
}
class TweenSystem;

class Tween {
public:
    Tween() = default;

    /// Moves the object's world position to target over seconds of game time along ease.
    static Tween MoveTo(GameObject& object, const Vector3& target, float seconds, Ease ease,
                        std::function<void()> onComplete = {});
    /// The same with the curve named ("easeInOutSine"); an unknown name means linear.
    static Tween MoveTo(GameObject& object, const Vector3& target, float seconds, const std::string& ease,
                        std::function<void()> onComplete = {});
    /// Ends every tween of this object where it is, without completion callbacks.
    static void CancelAll(GameObject& object);

    /// Ends the tween where it is, without its completion callback; nothing when it has ended.
    void Cancel();
    /// True until the tween completes, is cancelled or ends with its object.
    bool IsActive() const;

private:
    friend class TweenSystem;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    std::weak_ptr<detail::TweenState> state_;
};

/// Runs the tweens of one world; made on first use.
class TweenSystem : public WorldSystem {
public:
    void LateFrame() override;
    /// Tweens not yet ended.
    std::size_t ActiveCount() const;

    Tween Add(GameObject& object, const Vector3& target, float seconds, Ease ease,
              std::function<void()> onComplete);
    void CancelAll(const GameObject& object);

private:
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace platform
