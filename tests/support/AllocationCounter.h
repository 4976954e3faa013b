#pragma once
// Counts the heap memory the test program holds, through replaced global operator new and
// delete (AllocationCounter.cpp, linked into the test binaries that use this header), and can
// make allocations fail past a limit.

#include <cstddef>

namespace alloctest {

/// Bytes held now.
std::size_t Current();

/// Measures the most memory held at once while it lives, above what was held when it began.
class PeakScope {
public:
    PeakScope();
    ~PeakScope();
    PeakScope(const PeakScope&) = delete;
    PeakScope& operator=(const PeakScope&) = delete;

    std::size_t Peak() const;

private:
    std::size_t base_ = 0;
    std::size_t outerPeak_ = 0;
};

/// While it lives, an allocation that would take the memory held above `bytes` more than when
/// it began throws std::bad_alloc, as an exhausted machine would.
class LimitScope {
public:
    explicit LimitScope(std::size_t bytes);
    ~LimitScope();
    LimitScope(const LimitScope&) = delete;
    LimitScope& operator=(const LimitScope&) = delete;
};

}  // namespace alloctest
