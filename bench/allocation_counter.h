#pragma once
// Counts the heap allocations of a benchmark program, so a bench can show that a steady frame
// makes none. Include it in the program's one source file (each bench is a single file) and read
// g_allocations before and after the frames measured.

#include <cstdlib>
#include <new>

inline long long g_allocations = 0;
/// Called on every counted allocation while set (a bench that hunts the allocations down).
inline void (*g_allocation_hook)(std::size_t size) = nullptr;

// GCC pairs its built-in new with delete and flags the free() below, though both sides are ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++g_allocations;
  if (g_allocation_hook) g_allocation_hook(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
