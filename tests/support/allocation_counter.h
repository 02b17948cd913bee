#pragma once
// Counts heap allocations by replacing every global operator new and delete of one executable:
// include it in exactly one translation unit of a test or benchmark binary. Under the address
// sanitizer the replacement is left out (the sanitizer owns the allocator and checks new/delete
// pairs) and `kCountingAllocations` is false, so tests skip their count.
#include <atomic>
#include <cstddef>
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

inline void* Allocate(std::size_t size, std::size_t align) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    if (align <= alignof(std::max_align_t)) return std::malloc(size);
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}

}  // namespace alloc_count

#ifndef __SANITIZE_ADDRESS__
// The replacement pairs malloc with free on purpose; the warning cannot see across the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = alloc_count::Allocate(size, 0)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = alloc_count::Allocate(size, 0)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = alloc_count::Allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    if (void* p = alloc_count::Allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return alloc_count::Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return alloc_count::Allocate(size, 0); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
