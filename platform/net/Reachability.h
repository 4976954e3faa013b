#pragma once
// Internet reachability: a cheap check that never blocks the frame.
//
// Design decisions:
// - No probe is sent: the network counts as reachable when the system has a usable default route
//   (IPv4 or IPv6) on an interface other than loopback, read from /proc/net. That is what "a
//   network is available" means to the forms that ask before a web call; the call itself still
//   reports its own failure.
// - The answer the game reads is the application's reachability flag; the executable sets it
//   from this check unless a setting forces it ("net.internetReachable").
#include <string_view>

namespace platform {

/// Reads /proc/net/route and /proc/net/ipv6_route; cheap, never blocks on the network.
bool DetectInternetReachable();

/// The route check on the text of /proc/net/route and /proc/net/ipv6_route.
bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);

}  // namespace platform
