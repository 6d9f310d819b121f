/*
 * Each frame hides the miniature's optional object unless the progress service reports the level
 * complete; a missing level or service counts as not complete.
 */
#include "frontend/levelselect/LevelSelectDiaroma.h"

#include "core/progress/PlayerProgressService.h"

void LevelSelectDiaroma::Update() {
  Transform* hidden = disableIfLevelIncomplete.get();
  if (hidden == nullptr) return;
  const SceneList* list = level.get();
  const PlayerProgressService* progress = PlayerProgressService::Instance();
  const bool complete = list != nullptr && progress != nullptr && progress->IsLevelComplete(list->levelName());
  if (!complete) hidden->gameObject()->SetActive(false);
}
