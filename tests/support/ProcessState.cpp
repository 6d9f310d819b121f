/*
 * Puts process-wide state back in two stages: the engine and the SDK bridge first, starting with
 * the runtime, then the game's own statics. The second stage is compiled out when
 * BRISEL_TESTS_SDK_ONLY is defined, along with the headers it needs. A new static that tests can
 * change needs its line here, in the stage that its header belongs to.
 */
#include "support/ProcessState.h"

#include "engine/analytics/AnalyticsService.h"
#include "engine/android/AndroidJavaObject.h"
#include "engine/audio/AudioEngine.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Gyroscope.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Runtime.h"
#include "engine/video/VideoPlayer.h"
#include "platform/sdk/bridge/DataGenerator.h"
#include "platform/sdk/bridge/MessageCenter.h"
#include "platform/sdk/events/PelmEvent.h"
#include "platform/sdk/facade/JxPlatform.h"

#ifndef BRISEL_TESTS_SDK_ONLY
#include "characters/animation/NotifyEndOfAnim.h"
#include "characters/locomotion/CharacterRoles.h"
#include "core/cloud/SocialAchievements.h"
#include "core/logging/D.h"
#include "core/RunFlags.h"
#include "core/save/StaticIDMap.h"
#include "core/startup/DisplaySettings.h"
#include "core/startup/RunState.h"
#include "movers/hex/EndingHex.h"
#include "movers/hex/TouchHex.h"
#include "platform/services/analytics/GameAnalytics.h"
#endif

namespace {

// What the platform layer and the SDK bridge keep; the bridge's program (the ThreadSanitizer build) has
// nothing more.
void ResetEngineAndBridge() {
  engine::Runtime::Reset();
  engine::Physics2D::Reset();
  engine::SceneManager::Reset();
  engine::Assets::Clear();
  // TestWorld::AddPathfinder points this root at the character fixtures; without this line the
  // next test would load from there.
  engine::ContentRoot::Set("content");
  engine::StreamingAssets::SetPath("");
  engine::Input::Reset();
  engine::PointerOverUI::Reset();
  engine::Gyroscope::Reset();
  engine::Screen::Reset();
  engine::AnalyticsService::Reset();
  // The mixer is detached first, so the engine resets with none attached.
  engine::AudioEngine::AttachMixer(nullptr);
  engine::AudioEngine::Reset();
  engine::AndroidBridge::Reset();
  Pelm::MessageCenter::ResetRunState();
  Pelm::PelmEvent::ResetRunState();
  Pelm::JxPlatform::ResetRunState();
#ifdef BRISEL_DEVELOPER
  Pelm::DataGenerator::ResetRunState();
#endif
}

}  // namespace

void ResetProcessState() {
  ResetEngineAndBridge();
#ifndef BRISEL_TESTS_SDK_ONLY
  // The game's own reset, a free function; the bridge classes' functions of the same name ran in
  // the first stage.
  ResetRunState();
  // ScopedFastForward restores the flag by itself; this covers code that writes it directly.
  RunFlags::FASTFORWARD = false;
  DisplaySettings::screenWidth = 1080;
  DisplaySettings::screenHeight = 1920;
  CharacterRoles::receivesNavInput = nullptr;
  CharacterRoles::isChild = nullptr;
  CharacterRoles::isWolf = nullptr;
  NotifyEndOfAnim::endDelegate = nullptr;
  StaticIDMap::Clear();
  SocialAchievements::ClearReports();
  D::ClearCapturedLogs();
  GameAnalytics::SetProvider(nullptr);
  TouchHex::ResetState();
  EndingHex::readyForTouch = false;
#endif
}
