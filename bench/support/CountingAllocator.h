#pragma once

// Replaces the global allocator of one benchmark program so it can count heap allocations while a measured
// section runs. Include from exactly one source file of the program.
#include <atomic>
#include <cstdlib>
#include <new>
#ifdef BRISEL_BENCH_TRACE_ALLOCATIONS
#include <execinfo.h>
#include <unistd.h>
#endif

namespace bench {
inline std::atomic<long> g_allocations{0};
inline std::atomic<bool> g_counting{false};

// Counts the allocations made while it lives.
class CountAllocations {
 public:
  CountAllocations() : _start(g_allocations.load()) { g_counting.store(true); }
  ~CountAllocations() { g_counting.store(false); }
  long count() const { return g_allocations.load() - _start; }

 private:
  long _start;
};
}  // namespace bench

// GCC cannot see that these frees belong to the replaced operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (bench::g_counting.load(std::memory_order_relaxed)) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
#ifdef BRISEL_BENCH_TRACE_ALLOCATIONS
    // Where a counted allocation comes from, for hunting one down: build with this defined.
    void* frames[32];
    backtrace_symbols_fd(frames, backtrace(frames, 32), 2);
    static const char rule[] = "----\n";
    (void)!write(2, rule, sizeof(rule) - 1);
#endif
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
