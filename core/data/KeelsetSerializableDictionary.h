#pragma once

#include <algorithm>
#include <boost/describe/class.hpp>
#include <cassert>
#include <cstddef>
#include <string>
#include <vector>

#include "core/logging/D.h"
#include "core/logging/LogFilters.h"

namespace Keelset {

// The studio package's dictionary of two parallel lists: the same design and JSON as the game's
// SerializableDictionary, plus Remove and an enumerator over the values. Nothing in the game uses it.
template <class K, class V>
class SerializableDictionary {
 public:
  std::vector<K> _keys;    // insertion order
  std::vector<V> _values;  // the value of the key at the same index

  // Walks the values in list order, starting before the first.
  class Enumerator {
   public:
    explicit Enumerator(const std::vector<V>& values) : _values(&values) {}
    bool MoveNext() {
      _onValue = _next < _values->size();
      if (_onValue) ++_next;
      return _onValue;
    }
    V Current() const {
      assert(_onValue && _next <= _values->size());
      return (*_values)[_next - 1];
    }
    // Not supported: logged as the studio package's failure and otherwise ignored.
    void Reset() { D::Error(LogFilters::QuillonCommon, "SerializableDictionary enumerator does not support Reset"); }

   private:
    const std::vector<V>* _values;
    std::size_t _next = 0;  // one past the current value
    bool _onValue = false;
  };

  SerializableDictionary() = default;
  SerializableDictionary(const SerializableDictionary&) = default;
  SerializableDictionary(SerializableDictionary&&) noexcept = default;
  SerializableDictionary& operator=(const SerializableDictionary&) = default;
  SerializableDictionary& operator=(SerializableDictionary&&) noexcept = default;
  virtual ~SerializableDictionary() = default;

  int Count() const { return static_cast<int>(_keys.size()); }

  V GetValue(const K& key) const {
    const int index = IndexOf(key);
    return index >= 0 ? V(_values[static_cast<std::size_t>(index)]) : V{};
  }
  // The index must be in range.
  virtual V GetValue(int index) const {
    assert(index >= 0 && index < Count());
    return _values[static_cast<std::size_t>(index)];
  }
  virtual K GetKey(int index) const {
    assert(index >= 0 && index < Count());
    return _keys[static_cast<std::size_t>(index)];
  }

  bool TryGetValue(const K& key, V& value) const {
    value = V{};
    const int index = IndexOf(key);
    if (index < 0) return false;
    value = _values[static_cast<std::size_t>(index)];
    return true;
  }

  virtual bool ContainsKey(const K& key) const { return IndexOf(key) >= 0; }
  bool ContainsValue(const V& value) const { return std::find(_values.begin(), _values.end(), value) != _values.end(); }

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
  void Add(const K& key, const V& value) { Set(key, value); }

  // Removes the key and the value at its position; nothing when absent.
  virtual void Remove(const K& key) {
    const int index = IndexOf(key);
    if (index < 0) return;
    _keys.erase(_keys.begin() + index);
    _values.erase(_values.begin() + index);
  }

  void Clear() {
    _keys.clear();
    _values.clear();
  }

  Enumerator GetEnumerator() const { return Enumerator(_values); }
  // Range-for over the values, like the enumerator.
  auto begin() const { return _values.begin(); }
  auto end() const { return _values.end(); }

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

}  // namespace Keelset
