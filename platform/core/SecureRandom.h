#pragma once
// Random numbers for secrets: the operating system's cryptographic source.
//
// Design decisions:
// - Words come from getrandom(2), never from the world's seeded generator: --seed does not reach
//   them, and two runs never draw the same secret.
// - Ranges are reduced without bias: a word from the top partial block of the range is drawn
//   again instead of being folded back by a modulo.
// - The source cannot fail silently: when the system gives no random bytes, SecureRandomError is
//   thrown and no value is made up.
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace platform {

class SecureRandomError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A source of uniform 32-bit words.
using RandomWordSource = std::function<std::uint32_t()>;

/// One uniform word from the operating system's cryptographic source.
std::uint32_t SecureRandomWord();

/// A uniform integer in 0..n-1 from the source's words (n > 0); 0 for n == 0.
std::uint32_t UniformBelow(std::uint32_t n, const RandomWordSource& source = SecureRandomWord);

}  // namespace platform
