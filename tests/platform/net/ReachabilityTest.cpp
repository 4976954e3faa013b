/*
 * Gives HasDefaultRoute texts in the layout of the Linux IPv4 and IPv6 route tables and checks
 * whether it finds a usable default route. Both tables are passed in as strings, so the result
 * does not depend on the network of the machine running the test. One default route in either
 * table is enough.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kV4Heading =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
const std::string kV6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fd000000000000000000000000000001 "
    "00000400 00000002 00000000 00000003     eth0\n";
// Destination and prefix length are zero as in kV6Default; the flags and the interface differ.
const std::string kV6LoopbackReject =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 "
    "ffffffff 00000001 00000000 00200200       lo\n";

TEST(ReachabilityTest, DefaultRouteOnARealInterfaceCounts) {
    struct Case {
        const char* name;
        std::string v4;
        std::string v6;
        bool reachable;
    };
    // The local route has a nonzero destination and mask. In the "not up" case the flags are 0002,
    // without the 0001 bit that marks a route as up.
    const std::vector<Case> cases = {
        {"IPv4 default route",
         std::string(kV4Heading) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", "", true},
        {"only a local network route",
         std::string(kV4Heading) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", "", false},
        {"default route on loopback",
         std::string(kV4Heading) + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", "", false},
        {"default route not up",
         std::string(kV4Heading) + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", "", false},
        {"IPv6 default route", kV4Heading, kV6Default, true},
        {"IPv6 reject route on loopback", kV4Heading, kV6LoopbackReject, false},
        {"no routes at all", "", "", false},
        {"unreadable text", "garbage\n\x01\x02", "zz zz", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::HasDefaultRoute(c.v4, c.v6), c.reachable) << c.name;
    }
}

}  // namespace
