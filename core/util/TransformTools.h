#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <unordered_map>

#include "core/Prelude.h"

// Local-pose operations on its own object, for scripts that move a piece from one parent to another.
class TransformTools : public Component {
 public:
  // Keeps the world pose.
  void Reparent(Transform* newParent);
  // Records the local pose the object would have under newParent, keeping its world pose, and leaves it under
  // its old parent. Parents of one name share one record.
  void CacheLocalTransformForReparent(Transform* newParent);
  // Parents the object to newParent with the pose recorded for that parent's name; without one, logs and
  // changes nothing.
  void ReparentUsingCachedLocalTransform(Transform* newParent);
  // For each flag set: local position zero, local rotation none, local scale one.
  void ResetLocalTransform(bool position, bool rotation, bool scale);

 private:
  struct LocalPose {
    Vector3 position;
    Quaternion rotation;
  };
  std::unordered_map<std::string, LocalPose> _cachedLocalTransforms;
};

BOOST_DESCRIBE_STRUCT(TransformTools, (), ())
