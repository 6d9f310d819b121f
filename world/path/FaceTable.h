#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class NavFace;

// Values by face in a flat open-addressing table, emptied in one step by bumping a generation. It grows
// (doubling) only when a query reaches more faces than any before, so a level's queries stop allocating
// once it has seen its largest search.
template <class V>
class FaceTable {
 public:
  explicit FaceTable(int capacity = 0) { Reserve(capacity); }

  void Clear() {
    _count = 0;
    if (++_generation == 0) {
      // Wrapped after four billion clears: make every stale entry look empty again.
      for (Entry& entry : _entries) entry.generation = 0;
      _generation = 1;
    }
  }

  int count() const { return _count; }
  bool Contains(const NavFace* face) const { return Find(face) != nullptr; }

  const V* Find(const NavFace* face) const {
    if (_entries.empty()) return nullptr;
    for (std::size_t i = Home(face);; i = (i + 1) & _mask) {
      const Entry& entry = _entries[i];
      if (entry.generation != _generation) return nullptr;
      if (entry.face == face) return &entry.value;
    }
  }
  V* Find(const NavFace* face) { return const_cast<V*>(static_cast<const FaceTable*>(this)->Find(face)); }

  // The face's value, made default when the face is new.
  V& Set(const NavFace* face, const V& value) {
    if ((_count + 1) * 2 > static_cast<int>(_entries.size())) Grow();
    for (std::size_t i = Home(face);; i = (i + 1) & _mask) {
      Entry& entry = _entries[i];
      if (entry.generation != _generation) {
        entry = Entry{face, value, _generation};
        ++_count;
        return entry.value;
      }
      if (entry.face == face) return entry.value = value;
    }
  }

 private:
  struct Entry {
    const NavFace* face = nullptr;
    V value{};
    std::uint32_t generation = 0;
  };

  std::size_t Home(const NavFace* face) const {
    // Faces are heap objects: drop the alignment bits, then mix.
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(face)) >> 4;
    bits *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(bits >> 32) & _mask;
  }

  void Reserve(int capacity) {
    std::size_t size = 16;
    while (size < static_cast<std::size_t>(capacity) * 2) size *= 2;
    _entries.assign(size, Entry{});
    _mask = size - 1;
    _generation = 1;
    _count = 0;
  }

  void Grow() {
    std::vector<Entry> old;
    old.swap(_entries);
    const std::uint32_t oldGeneration = _generation;
    Reserve(static_cast<int>(old.size()));
    for (const Entry& entry : old)
      if (entry.generation == oldGeneration) Set(entry.face, entry.value);
  }

  std::vector<Entry> _entries;
  std::size_t _mask = 0;
  std::uint32_t _generation = 1;
  int _count = 0;
};
