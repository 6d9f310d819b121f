#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "core/Prelude.h"

// The state record a saveable keeps: whose it is and where the owner sits in its scene.
struct SaveData {
  std::string id;
  std::string objectPath;

  SaveData() = default;
  SaveData(std::string id, std::string objectPath) : id(std::move(id)), objectPath(std::move(objectPath)) {}
  virtual ~SaveData() = default;

  // Names from the root down to the object itself, joined by "/".
  static std::string GetObjectPath(const GameObject* sceneObject);
};
BOOST_DESCRIBE_STRUCT(SaveData, (), (id, objectPath))
