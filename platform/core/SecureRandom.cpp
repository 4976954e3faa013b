/*
 * Draws 32-bit words from the kernel and reduces them to a range by rejection, so each result is
 * equally likely if the source is uniform.
 */
#include "platform/core/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform {

std::uint32_t SecureRandomWord() {
    std::uint32_t word = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&word);
    std::size_t filled = 0;
    while (filled < sizeof(word)) {
        // May return fewer bytes than asked or be interrupted by a signal, so the loop goes on
        // from the bytes already filled.
        const ssize_t got = getrandom(bytes + filled, sizeof(word) - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw SecureRandomError(std::string("the system gave no random bytes: ") + std::strerror(errno));
        }
        filled += static_cast<std::size_t>(got);
    }
    return word;
}

std::uint32_t UniformBelow(std::uint32_t n, const RandomWordSource& source) {
    if (n == 0) return 0;
    // 2^32 mod n words at the top would favour the low results; they are drawn again.
    const std::uint32_t excess = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % n);
    const std::uint32_t limit = static_cast<std::uint32_t>((std::uint64_t{1} << 32) - excess);  // 0: all
    for (;;) {
        const std::uint32_t word = source();
        // For n = 10 the excess is 6, so words from 4294967290 up are redrawn. For n = 8 the
        // excess is 0 and limit wraps to 0; without the first test the loop would never end.
        if (excess == 0 || word < limit) return word % n;
    }
}

}  // namespace platform
