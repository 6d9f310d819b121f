#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/logging/D.h"

// Base of pooled records: the slot a record sits in, written when it is handed out.
class PooledObject {
 public:
  int position = -1;
};

// A fixed-size pool of reusable records, handed out by scanning from the last slot handed out; hands out
// nothing when full and never grows.
template <class T>
class ObjectPool {
 public:
  void InitPool(int poolSize) {
    _poolSize = poolSize < 0 ? 0 : poolSize;
    _poolObjects.clear();
    _poolObjects.resize(static_cast<std::size_t>(_poolSize));
    _poolObjectsUsed.assign(static_cast<std::size_t>(_poolSize), false);
    _poolHead = 0;
    _poolUsage = 0;
    ++_changes;
  }

  // None when every slot is handed out. The scan visits each slot at most once.
  T* GetObjectFromPool() {
    if (_poolUsage >= _poolSize) return nullptr;
    for (int visited = 0; visited < _poolSize; ++visited) {
      if (!_poolObjectsUsed[static_cast<std::size_t>(_poolHead)]) return Hand(_poolHead);
      _poolHead = (_poolHead + 1) % _poolSize;
    }
    return nullptr;
  }

  // That very slot, for a caller that keeps a record in its place from one use to the next; none when the
  // slot is out of range or already handed out. The head stays where it is.
  T* TakeSlot(int slot) {
    if (slot < 0 || slot >= _poolSize || _poolObjectsUsed[static_cast<std::size_t>(slot)]) return nullptr;
    return Hand(slot);
  }

  // A record returned twice, or one this pool never handed out, is logged and ignored, so the usage count
  // stays true.
  void ReturnObjectToPool(T* item) {
    if (item == nullptr) return;
    const int slot = item->position;
    if (slot < 0 || slot >= _poolSize || &_poolObjects[static_cast<std::size_t>(slot)] != item) {
      D::Error("ObjectPool", "Returned a record that this pool did not hand out");
      return;
    }
    if (!_poolObjectsUsed[static_cast<std::size_t>(slot)]) {
      D::Error("ObjectPool", "Returned a record twice, slot", slot);
      return;
    }
    _poolObjectsUsed[static_cast<std::size_t>(slot)] = false;
    --_poolUsage;
    ++_changes;
  }

  // Every slot free again; the records themselves are left as they are.
  void ResetPool() {
    _poolObjectsUsed.assign(_poolObjectsUsed.size(), false);
    _poolHead = 0;
    _poolUsage = 0;
    ++_changes;
  }

  int poolSize() const { return _poolSize; }
  int poolUsage() const { return _poolUsage; }
  int poolHead() const { return _poolHead; }
  // Moves on whenever a slot is handed out or freed, or the pool is reset or made again: a caller that keeps
  // records in their slots knows, while it holds, that nobody else took or freed one.
  std::uint64_t changes() const { return _changes; }
  T& At(int slot) { return _poolObjects[static_cast<std::size_t>(slot)]; }
  // The records by slot, for a caller that walks many slots.
  T* Slots() { return _poolObjects.data(); }

 private:
  // Marks a free slot handed out and returns its record, which learns its own slot.
  T* Hand(int slot) {
    _poolObjectsUsed[static_cast<std::size_t>(slot)] = true;
    ++_poolUsage;
    ++_changes;
    T& record = _poolObjects[static_cast<std::size_t>(slot)];
    record.position = slot;
    return &record;
  }

  int _poolSize = 0;
  std::vector<T> _poolObjects;
  std::vector<bool> _poolObjectsUsed;
  int _poolHead = 0;
  int _poolUsage = 0;
  std::uint64_t _changes = 0;
};
