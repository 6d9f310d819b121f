#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "logic/nodes/TaskNode.h"

class MaterialBlendService;

namespace GameLogic {

// Blends the target's renderers toward another material and runs until the blend is done.
class MaterialBlendAction : public TaskNode {
 public:
  Ref<GameObject> targetObject;
  Ref<Material> endMaterial;
  float duration = 1.0f;  // seconds
  bool findAllRenderersInTargetHierarchy = false;

  void OnExecute() override { StartBlend(duration); }
  // A blend of no time ends inside the call.
  void FastForwardExecute() override { StartBlend(0.0f); }
  std::string info() const override;

 private:
  void StartBlend(float seconds);
  Routine Blend(Ref<MaterialBlendService> service, std::vector<Renderer*> renderers, float seconds);
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(MaterialBlendAction, (), (targetObject, endMaterial, duration, findAllRenderersInTargetHierarchy))
}  // namespace GameLogic
