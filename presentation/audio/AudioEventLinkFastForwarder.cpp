/*
 * Finds the scene at which the player's progress resumes the active level, and posts the audio
 * events of the links that precede it through AudioEventManager. The request is a static flag that
 * is used up by the first call, and a missing service, map, scene or progress record ends the call
 * quietly.
 */
#include "presentation/audio/AudioEventLinkFastForwarder.h"

#include "core/flow/GameFlowService.h"
#include "core/levels/LevelMap.h"
#include "core/progress/PlayerProgressService.h"
#include "engine/content/SceneManager.h"
#include "presentation/audio/AudioEventLinkMap.h"
#include "presentation/audio/AudioEventManager.h"

namespace {
constexpr const char* kCategory = "Audio";
}  // namespace

void AudioEventLinkFastForwarder::FastForwardUpToCurrentScene() {
  if (!shouldFastForward) return;
  // Cleared before the checks below, so a request that fails one of them is dropped and not
  // retried at a later scene.
  shouldFastForward = false;
  const GameFlowService* flow = GameFlowService::Instance();
  const Scene* active = SceneManager::GetActiveScene();
  if (flow == nullptr || flow->levelMap == nullptr || active == nullptr) return;
  const SceneList* list = flow->levelMap->GetSceneListForPath(active->path());
  if (list == nullptr || list->eventLinkMap == nullptr) return;
  PlayerProgressService* progress = PlayerProgressService::Instance();
  if (progress == nullptr || !progress->HasLevelProgress(*list)) return;
  const int index = progress->GetLevelProgress(list->levelName()).currentSceneIndex;
  // A record from a hand-edited or older progress file may point past the level's scenes.
  if (index < 0 || index >= static_cast<int>(list->scenes.size())) {
    D::Error(kCategory, "The progress of", list->levelName(), "names scene", index, "of",
             static_cast<int>(list->scenes.size()), "; its audio links are not posted");
    return;
  }
  const std::string& resumed = list->scenes[static_cast<std::size_t>(index)];
  for (const AudioEventLink* link : list->eventLinkMap->GetEventLinksUpToScene(resumed))
    AudioEventManager::PostEvent(link->eventName);
}
