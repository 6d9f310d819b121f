#pragma once

#include <algorithm>
#include <boost/describe/class.hpp>
#include <cassert>
#include <cstddef>
#include <string>
#include <vector>

#include "core/logging/D.h"
#include "core/data/SerializableDictionary.h"
#include "core/logging/LogFilters.h"

namespace Keelset {

// The studio package's dictionary of two parallel lists: the same design and JSON as the game's
// SerializableDictionary, plus Remove and an enumerator over the values. Nothing in the game uses it.
template <class K, class V>
class SerializableDictionary : public ::SerializableDictionary<K, V> {
  using Base = ::SerializableDictionary<K, V>;

 public:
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

  // Removes the key and the value at its position; nothing when absent.
  void Remove(const K& key) {
    const auto it = std::find(this->_keys.begin(), this->_keys.end(), key);
    if (it == this->_keys.end()) return;
    const auto index = it - this->_keys.begin();
    this->_keys.erase(it);
    this->_values.erase(this->_values.begin() + index);
  }

  Enumerator GetEnumerator() const { return Enumerator(this->_values); }
  // Range-for over the values, like the enumerator.
  auto begin() const { return this->_values.begin(); }
  auto end() const { return this->_values.end(); }

  BOOST_DESCRIBE_CLASS(SerializableDictionary, (Base), (), (), ())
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
