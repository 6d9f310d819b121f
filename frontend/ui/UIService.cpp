/*
 * The shared interface layer: it blocks input, colours and fades the full overlay, and opens or
 * closes panels. Panels are not shown directly; each request plays a bookmark through the
 * sequencer, which goes through Play. Awake publishes the instance that other components reach
 * through Instance, and OnDestroy withdraws it. Account actions are passed to QuarnAdapter.
 */
#include "frontend/ui/UIService.h"

#include "core/logging/D.h"

#include "core/progress/PlayerProgressService.h"
#include "core/startup/BuildInfo.h"
#include "core/util/ComponentByTypeName.h"
#include "frontend/menus/PauseMenuController.h"
#include "logic/SequencerService.h"
#include "platform/services/cloud/QuarnAdapter.h"

namespace {
constexpr const char* kCategory = "UI";
}

void UIService::Awake() {
  _instance = this;
  // The image's colour decides what is seen; a clear image shows nothing.
  if (UIImage* fade = fadeImage.get()) fade->gameObject()->SetActive(true);
}

void UIService::Start() {
  UIText* label = betaBuildText.get();
  if (label == nullptr) return;
  if (!showVersionText) {
    label->text.clear();
    return;
  }
  std::string text = VERSION_FORMAT;
  // VERSION_FORMAT must contain {0}: with no match, find returns npos and replace throws.
  text.replace(text.find("{0}"), 3, ApplicationInfo::bundleVersion());
  label->text = text;
}

void UIService::OnDestroy() {
  // Cleared only if it is still this one, so a service that has since taken over stays registered.
  if (_instance.get() == this) _instance = nullptr;
}

void UIService::EnableInput() {
  if (GameObject* blocker = inputBlockerCanvas.get()) blocker->SetActive(false);
}

// A switch, not a counter: a single EnableInput undoes any number of DisableInput calls.
void UIService::DisableInput() {
  if (GameObject* blocker = inputBlockerCanvas.get()) blocker->SetActive(true);
}

bool UIService::isInputBlocked() const {
  const GameObject* blocker = inputBlockerCanvas.get();
  if (blocker == nullptr || !blocker->activeInHierarchy()) return false;
  const auto* canvas = blocker->GetComponent<Canvas>();
  // A blocker without a canvas blocks simply by being active; one with a canvas must also have it
  // enabled.
  return canvas == nullptr || canvas->enabled();
}

void UIService::SetOverlayColor(const Color& color) {
  // The service's own object is activated first, as the overlay may sit beneath it and would
  // otherwise stay hidden.
  gameObject()->SetActive(true);
  UIImage* fade = fadeImage.get();
  if (fade == nullptr) {
    D::Error(kCategory, "UIService has no fadeImage", this);
    return;
  }
  fade->color = color;
  fade->gameObject()->SetActive(true);
}

Routine UIService::RunFade(Color startColor, Color endColor, float fadeTime) {
  // Each fade takes a new number, and an older one still running sees the difference after its
  // next frame and stops.
  const int generation = ++_fadeGeneration;
  float timeInFade = 0.0f;
  SetOverlayColor(startColor);
  const Color32 from(startColor), to(endColor);
  while (timeInFade < fadeTime) {
    // Time is added before the colour is computed, and the fraction is clamped, so the last step
    // reaches the end colour: with fadeTime 1 and frames of 0.4 s the fractions are 0.4, 0.8 and
    // 1.
    timeInFade += Time::deltaTime();
    if (UIImage* fade = fadeImage.get())
      fade->color = static_cast<Color>(Color32::Lerp(from, to, Mathf::Clamp01(timeInFade / fadeTime)));
    co_await NextFrame{};
    // A newer fade owns the image now.
    if (generation != _fadeGeneration) co_return;
  }
}

// --- level complete

void UIService::HideLevelCompleteAndGoCaptureUI() {
  // The pause menu's audio is hidden before the bookmark plays, here and in the two methods below.
  PauseMenuController::HidePauseMenuAudio();
  Play(hideLevelCompleteAndCapture, "hideLevelCompleteAndCapture");
}

void UIService::HideLevelCompleteAndShowMandala() {
  PauseMenuController::HidePauseMenuAudio();
  Play(hideLevelCompleteAndShowMandala, "hideLevelCompleteAndShowMandala");
}

void UIService::HideLevelCompleteAndShowShare() {
  Log::Info("HideLevelCompleteAndShowShare");
  PauseMenuController::HidePauseMenuAudio();
  Play(hideLevelCompleteAndShowShare, "hideLevelCompleteAndShowShare");
}

// The camera menu belongs to photo mode, above this layer; it is reached by its stored name and operation.
void UIService::ShowCameraCaptureUIFromLevelComplete() {
  ComponentByTypeName::Call("CameraMenuController", "ShowCaptureUIFromLevelComplete", kCategory);
}

void UIService::ShowMandalaUIFromLevelComplete() {
  ComponentByTypeName::Call("CameraMenuController", "ShowMandalaPreview", kCategory);
}

void UIService::HideManadalaButton() {
  if (UIButton* button = levelCompleteMandalaButton.get()) button->gameObject()->SetActive(false);
}

// --- notices

void UIService::ShowOfflineUI() { Play(showOffline, "showOffline"); }

void UIService::ShowMultiAccountUI() { Play(showMultiAccount, "showMultiAccount"); }

void UIService::MultiAccount() {
  // Both answers close the same panel; only the flag given to the adapter differs.
  QuarnAdapter::Instance().MultiAccount(true);
  Play(hideMultiAccount, "hideMultiAccount");
}

void UIService::HideMultiAccountUI() {
  QuarnAdapter::Instance().MultiAccount(false);
  Play(hideMultiAccount, "hideMultiAccount");
}

void UIService::ShowInstructionPanel(const std::string& title, const std::string& msg, std::function<void()> callback) {
  if (UIText* label = instructionTitle.get()) label->text = title;
  if (UIText* label = instructionMsg.get()) label->text = msg;
  // One callback is held at a time, so showing another panel before this one is closed replaces it
  // uncalled.
  _closeInstructionPanelCallback = std::move(callback);
  Play(showInstruction, "showInstruction");
}

void UIService::HideInstructionPanel() {
  Play(hideInstruction, "hideInstruction");
  // Taken out before the call, so a callback that shows a new panel keeps the new one's.
  std::function<void()> callback = std::move(_closeInstructionPanelCallback);
  _closeInstructionPanelCallback = nullptr;
  if (callback) callback();
}

void UIService::LogoutGame() {
  QuarnAdapter& adapter = QuarnAdapter::Instance();
  PlayerProgressService* progress = PlayerProgressService::Instance();
  // Asked before Logout, while the profile is still logged in; the answer decides below whether
  // local progress may be cleared.
  const bool savedInCloud = progress != nullptr && progress->IsSavedToCloud();
  if (adapter.profileService() != nullptr) adapter.Logout();
  if (progress == nullptr) return;
  // Resetting now would lose whatever exists only on this device.
  if (!savedInCloud) {
    D::Warn(kCategory, "Logout keeps the local progress: the cloud profile does not hold all of it");
    return;
  }
  progress->Reset(false);
}

#ifdef BRISEL_DEVELOPER
void UIService::Test() {
  D::Log("防沉迷指令强制下线2");
  D::Log("防沉迷指令强制下线3");
  QuarnAdapter::Instance().TestInstruction();
}

Routine UIService::TestLogout() {
  D::Log("防沉迷指令强制下线2");
  co_await WaitForSeconds{2.0f};
  D::Log("防沉迷指令强制下线3");
  QuarnAdapter::Instance().TestInstruction();
}
#endif

// The name in what serves only the error message. With no sequencer the request is dropped without
// a log entry.
void UIService::Play(GameLogic::Bookmark* bookmark, const char* what) {
  if (bookmark == nullptr) {
    D::Error(kCategory, "No bookmark set for", what, this);
    return;
  }
  if (auto* sequencer = GameLogic::SequencerService::Instance()) sequencer->PlayFromBookmark(bookmark);
}
