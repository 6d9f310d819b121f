#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace engine {

// Writes `value` over count values from `at`, for clears of whole rows. On x86-64 a string store, which the
// processor runs in whole lines without reading them first; the asm names the memory it writes, so the
// compiler treats it as any store of T's. Elsewhere the plain loop.
template <typename T>
inline void FillValues(T* at, T value, std::size_t count) {
  static_assert(sizeof(T) == 4);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  asm volatile("rep stosl" : "+D"(at), "+c"(count) : "a"(bits) : "memory");
#else
  std::fill(at, at + count, value);
#endif
}

}  // namespace engine
