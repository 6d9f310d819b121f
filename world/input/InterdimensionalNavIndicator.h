#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "engine/render/Material.h"
#include "world/input/NavIndicator.h"

// The ping of a level made of two halves drawn in separate render queues: the ping's material copy is drawn
// in the queue of the half the pinged face belongs to.
class InterdimensionalNavIndicator : public NavIndicator {
 public:
  Ref<Material> sharedMaterial;  // the world-space effect's own copy, made when it starts
  std::vector<NavFace*> sunList;
  std::vector<NavFace*> moonList;
  Ref<Transform> sunTransform;
  Ref<Transform> moonTransform;
  int sunQueue = 1005;
  int moonQueue = 2005;

  void Start() override;
  void PlayNavPing(NavFace* face) override;

 private:
  void File(NavFace* face, const Transform* owner);
};

BOOST_DESCRIBE_STRUCT(InterdimensionalNavIndicator, (NavIndicator), (sunTransform, moonTransform, sunQueue, moonQueue))
