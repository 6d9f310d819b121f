#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "core/Prelude.h"

class NavFace;

// The older breadth-first pathfinder: follows every connection of every live edge, without permissions,
// blockers or the enabled flag. Nothing in play asks it; AStarPathfinder is the scene's pathfinder.
class FloodFillPathfinder : public Component {
 public:
  // None when the scene has none.
  static FloodFillPathfinder* Instance() { return _instance.get(); }

  void Awake() override;
  void OnDestroy() override;

  // Fills lastPath with the faces from start to destination, both included, or leaves it empty.
  void PathFromTo(NavFace* start, NavFace* destination);
  const std::vector<NavFace*>& lastPath() const { return _lastPath; }

 private:
  static inline Ref<FloodFillPathfinder> _instance;
  std::vector<NavFace*> _lastPath;
};

BOOST_DESCRIBE_STRUCT(FloodFillPathfinder, (), ())
