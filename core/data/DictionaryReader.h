#pragma once

#include <algorithm>
#include <boost/json/value.hpp>
#include <string>
#include <type_traits>

#include "core/data/SerializableDictionary.h"
#include "core/logging/D.h"
#include "engine/json/FieldRules.h"
#include "engine/json/RecordReader.h"

// Reads a stored dictionary, {"_keys":[...],"_values":[...]}, pair by pair into `out` (which should start
// empty). The two lists are parallel, so an element that does not fit takes its partner with it: leaving
// out only the one would pair every later value with the wrong key. Entries past the shorter list and
// repeated keys are dropped too. Each is logged under `category`, naming `source` and the member; the
// answer counts them.
template <class K, class V>
int ReadDictionaryPairs(const boost::json::object& stored, SerializableDictionary<K, V>& out,
                        const std::string& source, const char* category) {
  namespace rules = engine::field_rules;
  int problems = 0;
  const boost::json::array empty;
  const auto list = [&](const char* member) -> const boost::json::array& {
    const boost::json::value* value = stored.if_contains(member);
    if (value == nullptr) return empty;
    if (value->is_array()) return value->get_array();
    D::Error(category, source + ": member '" + member + "' is " + std::string(engine::JsonKindName(*value)) +
                         ", not an array; its entries are left out");
    ++problems;
    return empty;
  };
  const boost::json::array& keys = list("_keys");
  const boost::json::array& values = list("_values");
  const std::size_t paired = std::min(keys.size(), values.size());
  // Answers whether the element applied; logs it when it did not, or applied repaired.
  const auto read = [&](const boost::json::value& item, auto& element, const char* member, std::size_t i) {
    using E = std::remove_cvref_t<decltype(element)>;
    const std::string where = source + ": member '" + member + "[" + std::to_string(i) + "]'";
    if constexpr (rules::kIsScalar<E>) {
      const rules::ReadStatus status = rules::ReadScalar(item, element);
      if (status == rules::ReadStatus::Ok) return true;
      ++problems;
      const std::string why = rules::RefusalText(status, item, rules::ExpectedKind<E>());
      if (status == rules::ReadStatus::Replaced) {
        D::Warn(category, where + " " + why);
        return true;
      }
      D::Error(category, where + " " + why + "; the entry is left out");
      return false;
    } else {
      const engine::RecordFit fit = engine::FromJsonOverwrite(item, element, source + " " + member + "[" +
                                                                                   std::to_string(i) + "]");
      if (!fit.Whole()) ++problems;
      return static_cast<bool>(fit);
    }
  };
  out.Clear();
  for (std::size_t i = 0; i < paired; ++i) {
    K key{};
    V value{};
    // Both are read, so each problem is logged.
    const bool keyFits = read(keys[i], key, "_keys", i);
    const bool valueFits = read(values[i], value, "_values", i);
    if (!keyFits || !valueFits) continue;
    out._keys.push_back(std::move(key));
    out._values.push_back(std::move(value));
  }
  if (keys.size() != values.size()) {
    D::Error(category, source + " has", keys.size(), "keys and", values.size(), "values; dropped the",
             std::max(keys.size(), values.size()) - paired, "unpaired entries");
    ++problems;
  }
  const auto repairs = out.Repair();
  if (repairs.duplicates > 0) {
    D::Error(category, source, "repeats keys; kept the first of each and dropped", repairs.duplicates, "entries");
    ++problems;
  }
  return problems;
}
