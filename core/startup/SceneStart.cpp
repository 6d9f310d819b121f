/*
 * Does a scene's one-time preparation in its first Update, and saves when the application loses
 * focus or quits. Preparation runs in a fixed order: frame rate, audio links, post-title mark,
 * saved state, then sound. Services that a scene may lack are tested before use, so the same
 * component works in levels and menus.
 */
#include "core/startup/SceneStart.h"

#include "core/flow/GameFlowService.h"
#include "core/save/SaveService.h"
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
  // Applied again for each scene, so a rate set through SetFps in an earlier scene does not carry
  // over.
  GameStart::SetFrameRateForDevice();
  AudioEventLinkFastForwarder::FastForwardUpToCurrentScene();
  const GameFlowService* flow = GameFlowService::Instance();
  // Also true without a flow service, when there is no scene list to be part-way through.
  SaveService::needsToPlayPostTitleSequence = flow == nullptr || flow->IsFirstSceneInList();
  // A scene without a save service (a menu) has nothing to resume.
  if (SaveService::IsValid()) SaveService::Instance()->Load();
  if (SceneAudio::IsValid()) {
    SceneAudio::Instance()->SendStartEvent();
    SceneAudio::ResetPauseMenuAudioState();
  }
  // Posted after the start event, so the stored mute choice is the last thing this method sends to
  // the sound.
  PostOnSceneSound(AudioSettingTextController::IsAudioOnStored() ? AudioSettingTextController::unmuteAudioEvent
                                                                 : AudioSettingTextController::muteAudioEvent);
}

namespace {
void SaveResume() {
  if (SaveService::IsValid()) SaveService::Instance()->Save();
}
}  // namespace

// Mobile systems may end an application in the background without a quit call, so losing focus
// already saves.
void SceneStart::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) SaveResume();
}

void SceneStart::OnApplicationQuit() { SaveResume(); }
