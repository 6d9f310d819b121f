/*
 * Runs the title card as a state machine that Update advances by at most one state per call. Start
 * resets the visuals and enters the first fade; from there states follow on elapsed time, except
 * that WaitForUserInput is left only through OnContinuePressed. That press also plays the
 * post-title nodes at once, and their result is kept until the last state, where it decides
 * whether touch input is switched back on.
 */
#include "core/flow/StartSequence.h"

#include "core/save/SaveService.h"
#include "core/flow/ScriptNodeKinds.h"
#include "frontend/ui/UIService.h"
#include "logic/SequencerService.h"
#include "movers/input/InputService.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/audio/SceneAudio.h"

using GameLogic::TaskNode;

void StartSequence::SetSequenceState(SequenceState state) {
  _currentState = state;
  // Restarting the clock with every state change lets each state measure its duration from zero;
  // time overshot in the previous state is dropped.
  MarkStateStart();
}

void StartSequence::Start() {
  // The base must run first: it fetches the pause pieces used below and shuts off input for the
  // length of the card.
  LevelSequence::Start();
  SetSequenceState(SequenceState::TitleFadeIn);
  if (!SaveService::needsToPlayPostTitleSequence) PostOnSceneSound(LEVEL_FAST_FORWARD_START_EVENT);
  UIService* ui = UIService::Instance();
  _titleGroup = ui != nullptr ? ui->titleGroup.get() : nullptr;
  SetAlpha(_titleGroup, 1.0f);
  SetActive(_titleGroup, true);
  _buttonGroup = ui != nullptr ? ui->titleButtonGroup.get() : nullptr;
  SetActive(_buttonGroup, false);
  SetActive(_menuButtonImage, false);
  SetAlpha(_menuButtonImage, 0.0f);
  if (Transform* pause = _pauseMenu.get()) pause->gameObject()->SetActive(false);
  _isPlayPostTitleNode = false;
}

void StartSequence::Update() {
  if (_currentState == SequenceState::Stopped) return;
  LevelSequence::Update();
  switch (_currentState) {
    case SequenceState::Stopped:
      return;
    case SequenceState::TitleFadeIn: {
      Color32 clear = titleFadeInColor;
      // Both ends of the blend share the same colour, so only the alpha moves: halfway through the
      // duration, an alpha of 255 has dropped to about half.
      clear.a = 0;
      if (UIImage* fade = _fadeImage.get())
        fade->color = static_cast<Color>(Color32::Lerp(titleFadeInColor, clear, Fraction(titleFadeInDuration)));
      if (!Elapsed(titleFadeInDuration)) return;
      SetActive(_fadeImage, false);
      SetSequenceState(SequenceState::WaitToButtonFadeIn);
      return;
    }
    case SequenceState::WaitToButtonFadeIn:
      if (!Elapsed(wait1Duration)) return;
      SetActive(_buttonGroup, true);
      // The group becomes active fully transparent, so the button cannot flash up before its fade
      // begins.
      SetAlpha(_buttonGroup, 0.0f);
      // Interface input returns before the button is visible, because a press is already accepted
      // during the fade-in.
      EnableUIInput();
      SetSequenceState(SequenceState::ButtonFadeIn);
      return;
    case SequenceState::ButtonFadeIn:
      SetAlpha(_buttonGroup, Fraction(buttonFadeInDuration));
      if (Elapsed(buttonFadeInDuration)) SetSequenceState(SequenceState::WaitForUserInput);
      return;
    case SequenceState::WaitForUserInput:
      return;
    case SequenceState::ButtonFadeOut:
      // Fades from the alpha captured at the press rather than from 1, so an early press causes no
      // jump.
      SetAlpha(_buttonGroup, Mathf::Lerp(_buttonStartAlpha, 0.0f, Fraction(buttonFadeOutDuration)));
      if (!Elapsed(buttonFadeOutDuration)) return;
      SetActive(_buttonGroup, false);
      SetSequenceState(SequenceState::WaitToTitleFadeOut);
      return;
    case SequenceState::WaitToTitleFadeOut:
      if (Elapsed(wait2Duration)) SetSequenceState(SequenceState::TitleFadeOut);
      return;
    case SequenceState::TitleFadeOut:
      SetAlpha(_titleGroup, 1.0f - Fraction(titleFadeOutDuration));
      if (!Elapsed(titleFadeOutDuration)) return;
      SetActive(_titleGroup, false);
      SetSequenceState(SequenceState::WaitToMenuFadeIn);
      return;
    case SequenceState::WaitToMenuFadeIn:
      if (!Elapsed(wait3Duration)) return;
      SetActive(_menuButtonImage, true);
      SetAlpha(_menuButtonImage, 0.0f);
      SetSequenceState(SequenceState::MenuFadeIn);
      return;
    case SequenceState::MenuFadeIn:
      SetAlpha(_menuButtonImage, Fraction(menuFadeInDuration));
      if (!Elapsed(menuFadeInDuration)) return;
      // A post-title script that takes the touch input back switches it on itself.
      if (!_isPlayPostTitleNode && InputService::IsValid()) InputService::Instance()->Enable();
      // Interface input comes back even when a script holds the touch input, so the pause button
      // can be used.
      EnableUIInput();
      SetSequenceState(SequenceState::Stopped);
      return;
  }
}

void StartSequence::OnContinuePressed() {
  // Accepting a press moves the state on, so a second press is ignored and the post-title nodes
  // are not played twice for one card.
  if (_currentState != SequenceState::ButtonFadeIn && _currentState != SequenceState::WaitForUserInput) return;
  // A press 0.25 s into a 0.5 s fade-in typically finds about 0.5 here, and the fade-out runs from
  // there to 0.
  _buttonStartAlpha = _buttonGroup != nullptr ? _buttonGroup->alpha : 1.0f;
  SetSequenceState(SequenceState::ButtonFadeOut);
  DisableUIInput();
  _isPlayPostTitleNode = PlayPostTitleNodes();
}

bool StartSequence::PlayPostTitleNodes() {
  if (SaveService::needsToPlayPostTitleSequence) {
    bool touchInputFollows = false;
    const std::vector<TaskNode*> nodes = ScriptNodeKinds::FindNodes(ScriptNodeKinds::POST_TITLE_NODE);
    if (!nodes.empty()) {
      GameLogic::SequencerService* sequencer = GameLogic::SequencerService::Instance();
      for (TaskNode* node : nodes) {
        if (sequencer != nullptr) sequencer->PlayFromNode(node);
        // Once one touch input node is found the search is skipped, but the remaining nodes are
        // still played.
        if (touchInputFollows) continue;
        if (const auto* children = node->GetChildNodes())
          for (const Ref<GameLogic::Node>& child : *children)
            if (child != nullptr && ScriptNodeKinds::IsExactly(*child, ScriptNodeKinds::TOUCH_INPUT_NODE))
              touchInputFollows = true;
      }
    }
    // A script that takes over the touch input rules out the fast-forward node.
    if (touchInputFollows) return true;
  } else {
    PostOnSceneSound(LEVEL_FAST_FORWARD_START_BUTTON);
  }
  // Reached after a resume, and also when no post-title node leads directly to a touch input node.
  return PlayPostTitleFFNodes();
}

bool StartSequence::PlayPostTitleFFNodes() {
  const std::vector<TaskNode*> nodes = ScriptNodeKinds::FindNodes(ScriptNodeKinds::POST_TITLE_FAST_FORWARD_NODE);
  // False lets the end of the card enable touch input itself.
  if (nodes.empty()) return false;
  if (GameLogic::SequencerService* sequencer = GameLogic::SequencerService::Instance())
    sequencer->PlayFromNode(nodes.front());
  return true;
}
