#pragma once

#include <boost/describe/class.hpp>
#include <string>

// An animation clip as the animator's override controller names it: the platform layer's clips are names
// with a length.
struct CharacterClip {
  std::string name;
  float length = 1.0f;  // seconds

  bool empty() const { return name.empty(); }
  bool operator==(const CharacterClip&) const = default;
};

BOOST_DESCRIBE_STRUCT(CharacterClip, (), (name, length))
