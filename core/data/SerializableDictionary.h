#pragma once

#include <algorithm>
#include <boost/describe/class.hpp>
#include <cassert>
#include <string>
#include <unordered_set>
#include <vector>

// A dictionary kept as two parallel lists, so the record writer can store it as
// {"_keys":[...],"_values":[...]}. Lookups are linear: the stores hold tens of keys.
// Invariant: both lists have the same length and each key appears once.
template <class K, class V>
class SerializableDictionary {
 public:
  // Public only so the record writer and reader see them; change them through the operations.
  std::vector<K> _keys;
  std::vector<V> _values;

  // What Repair() had to drop from lists read from a file.
  struct Repairs {
    std::size_t unpaired = 0;    // entries beyond the shorter list
    std::size_t duplicates = 0;  // later entries of a key already seen
    bool Any() const { return unpaired > 0 || duplicates > 0; }
  };

  int Count() const { return static_cast<int>(_keys.size()); }

  // The key's value, or V's default when absent.
  V GetValue(const K& key) const {
    const int index = IndexOf(key);
    return index >= 0 ? V(_values[static_cast<std::size_t>(index)]) : V{};
  }
  // The entry at a position; the index must be in range.
  V GetValue(int index) const {
    assert(index >= 0 && index < Count());
    return _values[static_cast<std::size_t>(index)];
  }
  K GetKey(int index) const {
    assert(index >= 0 && index < Count());
    return _keys[static_cast<std::size_t>(index)];
  }

  // `value` becomes V's default first, then the key's value when present.
  bool TryGetValue(const K& key, V& value) const {
    value = V{};
    const int index = IndexOf(key);
    if (index < 0) return false;
    value = _values[static_cast<std::size_t>(index)];
    return true;
  }

  bool ContainsKey(const K& key) const { return IndexOf(key) >= 0; }
  bool ContainsValue(const V& value) const { return std::find(_values.begin(), _values.end(), value) != _values.end(); }

  // The indexer: reading as GetValue(key); writing replaces in place or appends.
  V Get(const K& key) const { return GetValue(key); }
  V operator[](const K& key) const { return GetValue(key); }
  void Set(const K& key, const V& value) {
    const int index = IndexOf(key);
    if (index >= 0) {
      _values[static_cast<std::size_t>(index)] = value;
    } else {
      _keys.push_back(key);
      _values.push_back(value);
    }
  }
  // Overwrites an existing key rather than refusing it.
  void Add(const K& key, const V& value) { Set(key, value); }

  void Clear() {
    _keys.clear();
    _values.clear();
  }

  // Restores the invariant on lists read from a file: cuts both to the shorter length, then keeps the
  // first entry of each key (the one lookups would find).
  Repairs Repair() {
    Repairs repairs;
    const std::size_t paired = std::min(_keys.size(), _values.size());
    repairs.unpaired = std::max(_keys.size(), _values.size()) - paired;
    _keys.resize(paired);
    _values.resize(paired);
    // A set, not a scan per key: a damaged file may hold many entries.
    std::unordered_set<K> seen;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < paired; ++i) {
      if (!seen.insert(_keys[i]).second) continue;
      if (kept != i) {
        _keys[kept] = std::move(_keys[i]);
        _values[kept] = std::move(_values[i]);
      }
      ++kept;
    }
    repairs.duplicates = paired - kept;
    _keys.resize(kept);
    _values.resize(kept);
    return repairs;
  }

 protected:
  int IndexOf(const K& key) const {
    const auto it = std::find(_keys.begin(), _keys.end(), key);
    return it == _keys.end() ? -1 : static_cast<int>(it - _keys.begin());
  }

  BOOST_DESCRIBE_CLASS(SerializableDictionary, (), (_keys, _values), (), ())
};

class SerializableDictionary_string_string : public SerializableDictionary<std::string, std::string> {
  using Base = SerializableDictionary<std::string, std::string>;
  BOOST_DESCRIBE_CLASS(SerializableDictionary_string_string, (Base), (), (), ())
};

class SerializableDictionary_string_float : public SerializableDictionary<std::string, float> {
  using Base = SerializableDictionary<std::string, float>;
  BOOST_DESCRIBE_CLASS(SerializableDictionary_string_float, (Base), (), (), ())
};

class SerializableDictionary_string_int : public SerializableDictionary<std::string, int> {
  using Base = SerializableDictionary<std::string, int>;
  BOOST_DESCRIBE_CLASS(SerializableDictionary_string_int, (Base), (), (), ())
};

class SerializableDictionary_string_bool : public SerializableDictionary<std::string, bool> {
  using Base = SerializableDictionary<std::string, bool>;
  BOOST_DESCRIBE_CLASS(SerializableDictionary_string_bool, (Base), (), (), ())
};
