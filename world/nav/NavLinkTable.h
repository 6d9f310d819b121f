#pragma once

#include <cstdint>
#include <vector>

class NavEdgeLink;

// Links by the exact pair of edge ids (order-free), in a fixed open-addressing table cleared in one step by
// bumping a generation. A pair's entry can be set to none (a removed link) and stays so until cleared.
class NavLinkTable {
 public:
  // Room for at least maxEntries pairs per generation.
  void Init(int maxEntries);
  void Clear();
  NavEdgeLink* Find(int idA, int idB) const;
  // Replaces the pair's link; false (nothing stored) when the table is full.
  bool Store(int idA, int idB, NavEdgeLink* link);
  // The pair keeps its entry, set to none.
  void Unmap(int idA, int idB);
  int count() const { return _count; }

 private:
  struct Entry {
    std::uint32_t generation = 0;
    int lo = 0;
    int hi = 0;
    NavEdgeLink* link = nullptr;
  };
  // The slot holding the pair, or the empty slot where it would go; -1 when neither exists.
  int Probe(int lo, int hi) const;

  std::vector<Entry> _entries;
  std::uint32_t _generation = 1;
  std::uint32_t _mask = 0;
  int _count = 0;
  int _maxEntries = 0;
};
