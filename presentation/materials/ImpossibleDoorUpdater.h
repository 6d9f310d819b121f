#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Material.h"

// Cuts the pieces of an impossible doorway with two planes through two pivots, on copies of their materials
// so that the rest of the level keeps the shared ones.
class ImpossibleDoorUpdater : public Component {
 public:
  Ref<Transform> transformToSearch;
  std::vector<Ref<Material>> materials;
  Vector3 directionA = Vector3::up;
  Ref<Transform> pivotA;
  Vector3 directionB = Vector3::up;
  Ref<Transform> pivotB;

  void Start() override;
  void LateUpdate() override;

  const std::vector<std::unique_ptr<Material>>& copies() const { return _copies; }

 private:
  void Write(const Vector4& plane0, const Vector4& plane1);
  std::vector<std::unique_ptr<Material>> _copies;
};

BOOST_DESCRIBE_STRUCT(ImpossibleDoorUpdater, (), (transformToSearch, materials, directionA, pivotA, directionB, pivotB))
