/*
 * Puts process-wide state held by several classes back to its starting values by calling their
 * reset methods or writing their static fields. A new static that changes during a run needs its
 * own line here, or its value carries over into the next run.
 */
#include "core/startup/RunState.h"

#include "core/flow/GameFlowService.h"
#include "core/levels/LoadingScene.h"
#include "core/save/SaveService.h"
#include "core/startup/DisplaySettings.h"
#include "core/startup/GameStart.h"
#include "engine/audio/AudioEngine.h"
#include "frontend/mandala/MandalaController.h"
#include "frontend/text/GameTextService.h"
#include "platform/services/cloud/QuarnAdapter.h"
#include "presentation/audio/AudioEventLinkFastForwarder.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/audio/SceneAudio.h"
#include "presentation/camera/CameraTarget.h"

void ResetRunState() {
  // Also clears the fast-forward flag, which GameStart shares with RunFlags by reference.
  GameStart::ResetRunState();
  GameFlowService::ResetRunState();
  LoadingScene::ResetState();
  LoadingScene::nextSceneToLoad.clear();
  SaveService::needsToPlayPostTitleSequence = true;
  QuarnAdapter::Instance().Reset();
  MandalaController::_savedMandalas.Clear();
  GameTextService::currentLanguage = TextLanguage::ChineseSimplified;
  AudioEngine::Reset();
  AudioEventManager::ResetState();
  SceneAudio::ResetRunState();
  CameraTarget::ResetProcessState();
  AudioEventLinkFastForwarder::shouldFastForward = false;
  // Undoes the 60 frames per second and the never-sleep setting that GameStart applies on its
  // first update.
  DisplaySettings::targetFrameRate = -1;
  DisplaySettings::sleepTimeout = DisplaySettings::SYSTEM_SETTING;
}
