#include "core/startup/SceneStart.h"

#include "core/flow/GameFlowService.h"
#include "core/flow/SceneResume.h"
#include "core/startup/GameStart.h"
#include "presentation/audio/AudioEventLinkFastForwarder.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/audio/AudioSettingTextController.h"
#include "presentation/audio/SceneAudio.h"

namespace {
// On the scene's sound object; a scene without sound has nothing to post on.
void PostOnSceneSound(const char* event) {
  if (SceneAudio::IsValid()) AudioEventManager::PostEvent(event);
}
}  // namespace

void SceneStart::Update() {
  if (_firstUpdateRun) return;
  _firstUpdateRun = true;
  GameStart::SetFrameRateForDevice();
  AudioEventLinkFastForwarder::FastForwardUpToCurrentScene();
  const GameFlowService* flow = GameFlowService::Instance();
  SceneResume::needsToPlayPostTitleSequence = flow == nullptr || flow->IsFirstSceneInList();
  SceneResume::Load();
  if (SceneAudio::IsValid()) {
    SceneAudio::Instance()->SendStartEvent();
    SceneAudio::ResetPauseMenuAudioState();
  }
  PostOnSceneSound(AudioSettingTextController::IsAudioOnStored() ? AudioSettingTextController::unmuteAudioEvent
                                                                 : AudioSettingTextController::muteAudioEvent);
}

void SceneStart::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) SceneResume::Save();
}

void SceneStart::OnApplicationQuit() { SceneResume::Save(); }
