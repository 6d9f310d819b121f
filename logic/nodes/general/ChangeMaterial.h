#pragma once

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Swaps a renderer's shared material, at once.
class ChangeMaterial : public TaskNode {
 public:
  Ref<MeshRenderer> rendererTarget;
  Ref<Material> materialToChangeTo;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override { return "Material Swap"; }
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(ChangeMaterial, (), (rendererTarget, materialToChangeTo))
}  // namespace GameLogic
