/*
 * Finds, stores and unmaps links by sorted id pair, all through Probe, which walks from a hashed
 * slot to the pair or to the first free slot. A slot is free when its stamp differs from the
 * current generation.
 */
#include "world/nav/NavLinkTable.h"

#include <algorithm>

#include "world/nav/NavEdgeLink.h"

void NavLinkTable::Init(int maxEntries) {
  _maxEntries = std::max(1, maxEntries);
  // A power of two, so the mask can wrap slot numbers: 100 entries need 200 slots and get 256,
  // with mask 255.
  std::uint32_t capacity = 16;
  // At most half full, so probes stay short.
  while (capacity < static_cast<std::uint32_t>(_maxEntries) * 2u) capacity <<= 1;
  _entries.assign(capacity, Entry{});
  _mask = capacity - 1;
  _generation = 1;
  _count = 0;
}

void NavLinkTable::Clear() {
  _count = 0;
  if (++_generation == 0) {
    // Wrapped after 2^32 clears: stale stamps could read as current, so wipe them once.
    std::fill(_entries.begin(), _entries.end(), Entry{});
    _generation = 1;
  }
}

int NavLinkTable::Probe(int lo, int hi) const {
  if (_entries.empty()) return -1;
  std::uint32_t slot = static_cast<std::uint32_t>(NavEdgeLink::CalculateHashCode(lo, hi)) * 2654435761u;
  // Folds high bits into the low ones, which are all the mask keeps.
  slot = (slot ^ (slot >> 15)) & _mask;
  for (std::uint32_t step = 0; step <= _mask; ++step) {
    const Entry& entry = _entries[slot];
    // Stopping at a free slot is right only because no entry is freed within a generation.
    if (entry.generation != _generation || (entry.lo == lo && entry.hi == hi)) return static_cast<int>(slot);
    slot = (slot + 1) & _mask;
  }
  return -1;
}

NavEdgeLink* NavLinkTable::Find(int idA, int idB) const {
  const int lo = std::min(idA, idB);
  const int hi = std::max(idA, idB);
  const int slot = Probe(lo, hi);
  if (slot < 0) return nullptr;
  const Entry& entry = _entries[static_cast<std::size_t>(slot)];
  // A free slot may still hold a link from before the last Clear, so the stamp decides.
  return entry.generation == _generation ? entry.link : nullptr;
}

bool NavLinkTable::Store(int idA, int idB, NavEdgeLink* link) {
  const int lo = std::min(idA, idB);
  const int hi = std::max(idA, idB);
  const int slot = Probe(lo, hi);
  if (slot < 0) return false;
  Entry& entry = _entries[static_cast<std::size_t>(slot)];
  if (entry.generation != _generation) {
    // Limits new pairs only; a known pair can be relinked even when the table is full.
    if (_count >= _maxEntries) return false;
    entry.generation = _generation;
    entry.lo = lo;
    entry.hi = hi;
    ++_count;
  }
  entry.link = link;
  return true;
}

void NavLinkTable::Unmap(int idA, int idB) {
  const int lo = std::min(idA, idB);
  const int hi = std::max(idA, idB);
  const int slot = Probe(lo, hi);
  if (slot < 0) return;
  Entry& entry = _entries[static_cast<std::size_t>(slot)];
  // Freeing the slot instead would cut the probe run and hide pairs stored beyond it. The entry
  // still counts toward the limit.
  if (entry.generation == _generation) entry.link = nullptr;
}
