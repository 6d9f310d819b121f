#pragma once

#include <cassert>
#include <memory>
#include <vector>

// A fixed pool of reusable records, made once. Handing out walks on from the last slot handed out, so a
// pool that is reset and refilled in the same order finds each free slot at once. Never grows.
// T must have an int member `position` (its slot; -1 until first handed out).
template <class T>
class RecordPool {
 public:
  void InitPool(int poolSize) {
    _poolSize = poolSize > 0 ? poolSize : 0;
    _records.clear();
    _records.reserve(static_cast<std::size_t>(_poolSize));
    for (int i = 0; i < _poolSize; ++i) _records.push_back(std::make_unique<T>());
    _used.assign(static_cast<std::size_t>(_poolSize), false);
    _head = 0;
    _usage = 0;
  }

  // None when every slot is handed out.
  T* GetObjectFromPool() {
    if (_usage >= _poolSize) return nullptr;
    while (_used[static_cast<std::size_t>(_head)]) _head = _head + 1 == _poolSize ? 0 : _head + 1;
    _used[static_cast<std::size_t>(_head)] = true;
    ++_usage;
    T* record = _records[static_cast<std::size_t>(_head)].get();
    record->position = _head;
    return record;
  }

  void ReturnObjectToPool(T* record) {
    assert(record != nullptr && record->position >= 0 && record->position < _poolSize);
    assert(_records[static_cast<std::size_t>(record->position)].get() == record);
    if (!_used[static_cast<std::size_t>(record->position)]) return;
    _used[static_cast<std::size_t>(record->position)] = false;
    --_usage;
  }

  // Frees every slot; the records keep their contents.
  void ResetPool() {
    std::fill(_used.begin(), _used.end(), false);
    _head = 0;
    _usage = 0;
  }

  int poolSize() const { return _poolSize; }
  int usage() const { return _usage; }

 private:
  std::vector<std::unique_ptr<T>> _records;
  std::vector<bool> _used;
  int _poolSize = 0;
  int _head = 0;
  int _usage = 0;
};
