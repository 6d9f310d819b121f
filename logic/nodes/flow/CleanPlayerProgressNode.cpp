#include "logic/nodes/flow/CleanPlayerProgressNode.h"

#include "core/flow/GameFlowService.h"
#include "core/levels/SceneLoader.h"
#include "core/save/SaveService.h"

namespace GameLogic {

void CleanPlayerProgressNode::OnExecute() {
  SaveService::DeleteAllPersistentData();
  GameFlowService* flow = GameFlowService::Instance();
  const LevelMap* map = flow != nullptr ? flow->levelMap.get() : nullptr;
  if (map == nullptr || map->splashScreen.empty()) {
    // The data is gone all the same; only the way back to the splash is missing.
    D::Error("Sequencer", "CleanPlayerProgressNode needs a GameFlowService whose level map names a splash scene",
             gameObject());
    status = Status::Error;
    return;
  }
  SceneLoader::LoadSingleScene(map->splashScreen, true);
  Finish();
}

}  // namespace GameLogic
