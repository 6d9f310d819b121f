#pragma once

#include <boost/describe/class.hpp>
#include <string>

// A level in progress.
struct LevelProgress {
  std::string levelName;
  int currentSceneIndex = 0;  // into the level's scene list
  int currentCheckpoint = 1;  // counted from 1
};
BOOST_DESCRIBE_STRUCT(LevelProgress, (), (levelName, currentSceneIndex, currentCheckpoint))
