/*
 * Replaces the global operator new and delete so that every allocation made through operator new,
 * the nothrow forms included, adds one to a process-wide counter, which Allocations reads. A
 * benchmark can read the count before and after a step and take the difference. Memory comes from
 * malloc and goes back through free in every form, so any new pairs with any delete.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Relaxed ordering is enough because only the total is read; no other memory is ordered by this
// counter.
std::atomic<int64_t> gAllocations{0};
}  // namespace

namespace tavrel::bench {
int64_t Allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}
}  // namespace tavrel::bench

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // A request of 0 bytes is made into 1 so that malloc returns a distinct non-null pointer, as
    // operator new must.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // The array forms forward to the single forms, so each allocation is counted exactly once.
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The nothrow forms too (Qt uses them): an allocation must be freed by the allocator that made it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
