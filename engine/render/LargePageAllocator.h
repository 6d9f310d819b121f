#pragma once

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

// Storage for whole-frame buffers. A frame's rows lie a page or more apart, so a clear or a draw walking them
// on small pages needs a new address translation for nearly every row. Platform: on Linux, a buffer of at least
// one large page is aligned to large pages and advised to use them. It is a hint the kernel may decline; the
// values are the same either way. Smaller buffers and other systems take the ordinary heap.
template <typename T>
struct LargePageAllocator {
  using value_type = T;
  static constexpr std::size_t LARGE_PAGE = std::size_t{2} << 20;

  LargePageAllocator() = default;
  template <typename U>
  LargePageAllocator(const LargePageAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T) - LARGE_PAGE) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    if (!Large(bytes)) return static_cast<T*>(::operator new(bytes));
    const std::size_t rounded = (bytes + LARGE_PAGE - 1) / LARGE_PAGE * LARGE_PAGE;
    void* at = std::aligned_alloc(LARGE_PAGE, rounded);
    if (at == nullptr) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    ::madvise(at, rounded, MADV_HUGEPAGE);
#endif
    return static_cast<T*>(at);
  }
  void deallocate(T* at, std::size_t n) {
    if (Large(n * sizeof(T))) std::free(at);
    else ::operator delete(at);
  }

  friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) { return true; }

 private:
  static bool Large(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    return bytes >= LARGE_PAGE;
#else
    return false;
#endif
  }
};

}  // namespace engine
