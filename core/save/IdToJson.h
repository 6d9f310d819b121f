#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The records of a resume file by id, in the order their ids first appear; a later record of an id
// replaces the earlier one in its place.
class IdToJson {
 public:
  bool Contains(const std::string& id) const { return _index.contains(id); }
  // The record text of an id, or none.
  const std::string* Find(const std::string& id) const {
    const auto it = _index.find(id);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
  }
  void Set(const std::string& id, std::string json) {
    const auto [it, added] = _index.try_emplace(id, _entries.size());
    if (added)
      _entries.emplace_back(id, std::move(json));
    else
      _entries[it->second].second = std::move(json);
  }
  void Clear() {
    _entries.clear();
    _index.clear();
  }
  bool empty() const { return _entries.empty(); }
  std::size_t size() const { return _entries.size(); }
  const std::vector<std::pair<std::string, std::string>>& entries() const { return _entries; }

 private:
  std::vector<std::pair<std::string, std::string>> _entries;
  std::unordered_map<std::string, std::size_t> _index;
};
