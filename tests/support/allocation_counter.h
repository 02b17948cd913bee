#pragma once
// Counts heap allocations by replacing the global operator new for one executable: include it in
// exactly one translation unit of a test or benchmark binary. Under the address sanitizer the
// replacement is left out (the sanitizer owns the allocator) and `kCountingAllocations` is false.
#include <atomic>
#include <cstdlib>
#include <new>

namespace alloc_count {

#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kCountingAllocations = false;
#else
inline constexpr bool kCountingAllocations = true;
#endif

inline std::atomic<bool> g_counting{true};
inline std::atomic<long long> g_allocations{0};

inline long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

// Counts only while alive (for tests that must ignore their own set-up).
class Scope {
public:
    Scope() : start_(Allocations()) { g_counting.store(true); }
    long long count() const { return Allocations() - start_; }

private:
    long long start_;
};

}  // namespace alloc_count

#ifndef __SANITIZE_ADDRESS__
// The replacement pairs malloc with free on purpose; the warning cannot see across the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (alloc_count::g_counting.load(std::memory_order_relaxed))
        alloc_count::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
