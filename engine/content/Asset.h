#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// A data asset loaded from content (level map, scene lists, curves, parameters): shared and read-only
// at run time, owned by the asset database.
class Asset : public Object {
 public:
  std::string name;  // the file's name without folders or extension
  std::string path;  // content path without extension, e.g. "Levels/Chapter1"

  std::string GetName() const override { return name; }
  // Called once its fields are applied.
  virtual void OnLoaded() {}
};

}  // namespace engine
