/*
 * Clears pooled links and compares or hashes them by their edge ids, regardless of which edge is
 * a.
 */
#include "world/nav/NavEdgeLink.h"

#include <algorithm>
#include <cstdint>

void NavEdgeLink::Reset() {
  a = nullptr;
  b = nullptr;
  connectionResults = nullptr;
  navLinkType = 0;
}

// Sorting the ids first gives 1, 2 and 2, 1 the same key: 1 + 2 * 15401 - 1906029373 =
// -1905998570.
int NavEdgeLink::CalculateHashCode(int linkAId, int linkBId) {
  // 32-bit arithmetic that wraps, as the key has always been computed.
  const auto lo = static_cast<std::uint32_t>(std::min(linkAId, linkBId));
  const auto hi = static_cast<std::uint32_t>(std::max(linkAId, linkBId));
  return static_cast<int>(lo + hi * 15401u - 1906029373u);
}

bool NavEdgeLink::Equals(const NavEdgeLink& other) const {
  // A link lacking an end equals nothing, itself included.
  if (a == nullptr || b == nullptr || other.a == nullptr || other.b == nullptr) return false;
  return (a->id == other.a->id && b->id == other.b->id) || (a->id == other.b->id && b->id == other.a->id);
}

std::string NavEdgeLink::ToString() const {
  return "NavEdgeLink: a.id = " + (a ? std::to_string(a->id) : std::string("none")) +
         " ; b.id = " + (b ? std::to_string(b->id) : std::string("none"));
}
