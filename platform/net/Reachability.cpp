/*
 * Judges whether the machine has a way to the internet by looking for a default route in the Linux
 * routing tables. No packet is sent, so a true result speaks of the local set-up and not of a
 * server that answers. DetectInternetReachable reads the two kernel tables and HasDefaultRoute
 * works on their text alone.
 */
#include "platform/net/Reachability.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Sixteen digits fill 64 bits, hence the length limit. "1f" gives 1, then 1 * 16 + 15 = 31. After
// a false result the value must not be used.
bool ParseHex(const std::string& text, unsigned long& value) {
    if (text.empty() || text.size() > 16) return false;
    value = 0;
    for (const char c : text) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        value = value * 16 + digit;
    }
    return true;
}

bool IsUsableDefault(const std::string& iface, const std::string& flagsText) {
    unsigned long flags = 0;
    if (iface == "lo" || !ParseHex(flagsText, flags)) return false;
    // Flags "0003" pass; "0201" is up but rejecting, so it fails.
    return (flags & kRouteUp) != 0 && (flags & kRouteReject) == 0;
}

std::string ReadSmallFile(const char* path) {
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream text;
    // Files under /proc report size 0, so the text is read to its end. A file that cannot be
    // opened counts as an empty table.
    text << in.rdbuf();
    return text.str();
}

}  // namespace

bool HasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes) {
    std::istringstream v4{std::string(ipv4Routes)};
    std::string line;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the first line is the heading.
    while (std::getline(v4, line)) {
        const std::vector<std::string> w = Words(line);
        if (w.size() >= 8 && w[1] == "00000000" && w[7] == "00000000" && IsUsableDefault(w[0], w[3]))
            return true;
    }
    // Destination PrefixLength Source SourcePrefix NextHop Metric RefCnt Use Flags Iface.
    std::istringstream v6{std::string(ipv6Routes)};
    while (std::getline(v6, line)) {
        const std::vector<std::string> w = Words(line);
        if (w.size() >= 10 && w[0] == std::string(32, '0') && w[1] == "00" && IsUsableDefault(w[9], w[8])) {
            return true;
        }
    }
    return false;
}

bool DetectInternetReachable() {
    return HasDefaultRoute(ReadSmallFile("/proc/net/route"), ReadSmallFile("/proc/net/ipv6_route"));
}

}  // namespace platform
