#pragma once

#include <boost/describe.hpp>
#include <string>

#include "core/Prelude.h"

// Component base with an id authored with the scene and never changed at run time: resume files name
// triggers, nodes and checkpoints by it across runs.
class StaticIDBehaviour : public Component {
 public:
  const std::string& Id() const { return _id; }
  void SetId(std::string id) { _id = std::move(id); }

  // The ancestors' path and the object's own name, e.g. "World/Level (Door1)"; computed on first use and
  // kept (later renames or re-parenting are not seen).
  const std::string& scenePathToComponent();

  // Names from the root down to the transform's parent, joined by "/"; the active scene's name first when
  // asked (alone for a root transform).
  static std::string GetTransformScenePath(const Transform* transform, bool includeSceneName);

  std::string _id;

 private:
  std::string _scenePathToComponent;
};

BOOST_DESCRIBE_STRUCT(StaticIDBehaviour, (), (_id))
