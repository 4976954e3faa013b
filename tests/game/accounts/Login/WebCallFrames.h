#pragma once
// Drives web calls frame by frame for the account tests: each frame lets the client wait up to
// 20 ms for the network, and a fixed bound on frames stops a broken test instead of hanging it.
#include <functional>

#include "platform/net/Web.h"

namespace testsupport {

inline bool RunWebFramesUntil(const std::function<bool()>& done, int maxFrames = 1000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        platform::WebClient::Instance().PollWaiting(std::chrono::milliseconds(20));
    }
    return done();
}

}  // namespace testsupport
