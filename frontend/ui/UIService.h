#pragma once

#include <boost/describe/class.hpp>
#include <functional>
#include <string>

#include "core/Prelude.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "logic/nodes/Bookmark.h"

// The scene's interface layer: the full-screen input blocker and fade image, the groups the level title and
// end cards animate, the version label, and the panels shown over everything (level complete, off-line,
// multi-account, anti-addiction instruction), each shown and hidden by playing its bookmark. Keeps its own
// static instance.
class UIService : public Component {
 public:
  Ref<GameObject> inputBlockerCanvas;  // swallows every touch while active
  Ref<UIImage> fadeImage;              // its colour is the screen fade
  Ref<UIText> betaBuildText;
  bool showVersionText = false;
  Ref<UICanvasGroup> titleGroup;
  Ref<UICanvasGroup> titleButtonGroup;
  Ref<UICanvasGroup> endGroup;
  Ref<UICanvasGroup> endButtonGroup;
  Ref<UICanvasGroup> storytellerButtonGroup;
  Ref<UIGraphic> storytellerTextCanvas;  // faded by the storyteller's pages
  Ref<GameLogic::Bookmark> hideLevelCompleteAndCapture;
  Ref<GameLogic::Bookmark> hideLevelCompleteAndShowMandala;
  Ref<GameLogic::Bookmark> hideLevelCompleteAndShowShare;
  Ref<GameLogic::Bookmark> showOffline;
  Ref<GameLogic::Bookmark> showMultiAccount;
  Ref<GameLogic::Bookmark> hideMultiAccount;
  Ref<GameLogic::Bookmark> showInstruction;
  Ref<GameLogic::Bookmark> hideInstruction;
  Ref<UIButton> levelCompleteMandalaButton;
  Ref<GameObject> levelCompleteCameraGroup;  // held for the scene
  Ref<UIText> instructionTitle;  // either may be absent
  Ref<UIText> instructionMsg;

  static constexpr const char* VERSION_FORMAT = "Private Beta Version {0}";

  // None in a scene without one.
  static UIService* Instance() { return _instance.get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // While disabled, touches reach neither interface nor world, and the back-key handlers stand still.
  void DisableInput();
  void EnableInput();
  bool isInputBlocked() const;

  // The fade image takes the colour; the service's object and the image's are switched on.
  void SetOverlayColor(const Color& color);
  // Fades the screen from one colour to the other over fadeTime seconds, in 8-bit steps. Each fade keeps its
  // own clock, and starting one ends any fade still running, so two never fight over the image.
  Routine RunFade(Color startColor, Color endColor, float fadeTime);

  void HideLevelCompleteAndGoCaptureUI();
  void HideLevelCompleteAndShowMandala();
  void HideLevelCompleteAndShowShare();
  void ShowCameraCaptureUIFromLevelComplete();
  void ShowMandalaUIFromLevelComplete();
  void HideManadalaButton();

  void ShowOfflineUI();
  void ShowMultiAccountUI();
  // The player takes the other account, or keeps this one.
  void MultiAccount();
  void HideMultiAccountUI();

  // The callback replaces any kept one and runs once, when the panel is hidden.
  void ShowInstructionPanel(const std::string& title, const std::string& msg, std::function<void()> callback);
  void HideInstructionPanel();
  // Signs out of the cloud profile. The local progress is cleared only when the cloud profile holds all of it;
  // otherwise clearing it would lose the only copy, so it is kept.
  void LogoutGame();

#ifdef BRISEL_DEVELOPER
  // Developer hooks that raise a test anti-addiction instruction.
  void Test();
  Routine TestLogout();
#endif

 private:
  void Play(GameLogic::Bookmark* bookmark, const char* what);
  static inline Ref<UIService> _instance;
  std::function<void()> _closeInstructionPanelCallback;
  int _fadeGeneration = 0;  // which RunFade owns the image
};
BOOST_DESCRIBE_STRUCT(UIService, (),
                      (inputBlockerCanvas, fadeImage, betaBuildText, showVersionText, titleGroup, titleButtonGroup,
                       endGroup, endButtonGroup, storytellerButtonGroup, storytellerTextCanvas,
                       hideLevelCompleteAndCapture, hideLevelCompleteAndShowMandala, hideLevelCompleteAndShowShare,
                       showOffline, showMultiAccount, hideMultiAccount, showInstruction, hideInstruction,
                       levelCompleteMandalaButton, levelCompleteCameraGroup, instructionTitle, instructionMsg))
