/*
 * Replaces the global operator new and delete so that the program's C++ heap use passes through
 * Take and Give, which keep a running total, a peak and an optional limit in shared atomics.
 * PeakScope and LimitScope work by resetting those atomics, so they see allocations from all
 * threads.
 */
#include "tests/support/AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_current{0};
std::atomic<std::size_t> g_peak{0};
std::atomic<std::size_t> g_limit{0};  // 0: none

void* Take(std::size_t n) {
    const std::size_t limit = g_limit.load();
    if (limit != 0 && g_current.load() + n > limit) throw std::bad_alloc();
    // malloc(0) may return null, but operator new must not, so an empty request takes one byte.
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) throw std::bad_alloc();
    const std::size_t now = g_current.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t peak = g_peak.load();
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has recorded a higher one.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void Give(void* p) noexcept {
    if (p == nullptr) return;
    // The size has to be read before the block is freed.
    g_current.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) {
    return Take(n);
}
void* operator new[](std::size_t n) {
    return Take(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Take(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Take(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    Give(p);
}
void operator delete[](void* p) noexcept {
    Give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Give(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Give(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Give(p);
}

namespace alloctest {

std::size_t Current() {
    return g_current.load();
}

PeakScope::PeakScope() : base_(g_current.load()), outerPeak_(g_peak.load()) {
    g_peak.store(base_);
}

PeakScope::~PeakScope() {
    // Restores the enclosing scope's peak if it was higher: 900 outside and 700 inside gives 900,
    // while 1200 inside stays.
    const std::size_t inner = g_peak.load();
    if (outerPeak_ > inner) g_peak.store(outerPeak_);
}

LimitScope::LimitScope(std::size_t bytes) {
    g_limit.store(g_current.load() + bytes);
}

LimitScope::~LimitScope() {
    g_limit.store(0);
}

std::size_t PeakScope::Peak() const {
    const std::size_t peak = g_peak.load();
    return peak > base_ ? peak - base_ : 0;
}

}  // namespace alloctest
