#pragma once

#include <boost/describe/bases.hpp>
#include <boost/describe/members.hpp>
#include <string>
#include <type_traits>
#include <vector>

// What the record writer and reader know how to store.
namespace engine::json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// A class described with Boost.Describe: written as an object of its public fields.
template <class T>
inline constexpr bool kIsRecord = std::is_class_v<T>&& boost::describe::has_describe_members<T>::value;

template <class T>
inline constexpr bool kAlwaysFalse = false;

// The text members are joined with: "player.items[2].count".
inline void PushMember(std::string& path, const char* name) {
  if (!path.empty()) path += '.';
  path += name;
}
inline void PushIndex(std::string& path, std::size_t index) {
  path += '[';
  path += std::to_string(index);
  path += ']';
}

}  // namespace engine::json_detail
