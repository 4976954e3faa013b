#pragma once
// Engine-internal: the SDL events the input module pumps, for the other engine modules (the
// window sees close, resize and focus events through it). Game code never includes this header.
//
// Design decisions:
// - One pump, in the input system's FrameBegin: the window, the keyboard, the mouse and the pads
//   share one SDL event queue, so only one place may drain it.
// - Listeners run after the input module has taken what it needs from the event.
#include <SDL.h>

#include <functional>

namespace platform::detail {

using SdlEventListener = std::function<void(const SDL_Event&)>;

/// Adds a listener; the returned id removes it.
int AddSdlEventListener(SdlEventListener listener);
void RemoveSdlEventListener(int id);

}  // namespace platform::detail
