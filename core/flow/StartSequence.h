#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "core/flow/LevelSequence.h"
#include "engine/json/MathFields.h"

// The level's title card: it fades in from a colour, shows its continue button, waits for it, then fades
// out and brings the pause button back.
class StartSequence : public LevelSequence {
 public:
  enum class SequenceState {
    Stopped = 0,
    TitleFadeIn = 1,
    WaitToButtonFadeIn = 2,
    ButtonFadeIn = 3,
    WaitForUserInput = 4,
    ButtonFadeOut = 5,
    WaitToTitleFadeOut = 6,
    TitleFadeOut = 7,
    WaitToMenuFadeIn = 8,
    MenuFadeIn = 9,
  };

  static constexpr const char* LEVEL_FAST_FORWARD_START_EVENT = "level_fast_forward_start";
  static constexpr const char* LEVEL_FAST_FORWARD_START_BUTTON = "level_fast_forward_button";

  // Seconds.
  float titleFadeInDuration = 1.0f;
  Color32 titleFadeInColor{0, 0, 0, 255};
  float wait1Duration = 0.25f;
  float buttonFadeInDuration = 0.5f;
  float buttonFadeOutDuration = 0.5f;
  float wait2Duration = 0.25f;
  float titleFadeOutDuration = 0.5f;
  float wait3Duration = 0.25f;
  float menuFadeInDuration = 0.5f;

  void Start() override;
  void Update() override;
  // Accepted while the button fades in or waits.
  void OnContinuePressed();
  void SetSequenceState(SequenceState state);
  SequenceState currentState() const { return _currentState; }

  // Plays the scene's post-title nodes when the post-title mark is set; true when a script takes over the
  // touch input (or a post-title fast-forward node played).
  static bool PlayPostTitleNodes();
  // Plays the scene's first post-title fast-forward node; false when it has none.
  static bool PlayPostTitleFFNodes();

 private:
  Ref<UICanvasGroup> _titleGroup;
  Ref<UICanvasGroup> _buttonGroup;
  float _buttonStartAlpha = 0.0f;
  bool _isPlayPostTitleNode = false;
  SequenceState _currentState = SequenceState::Stopped;
};
BOOST_DESCRIBE_ENUM(StartSequence::SequenceState, Stopped, TitleFadeIn, WaitToButtonFadeIn, ButtonFadeIn,
                    WaitForUserInput, ButtonFadeOut, WaitToTitleFadeOut, TitleFadeOut, WaitToMenuFadeIn, MenuFadeIn)
BOOST_DESCRIBE_STRUCT(StartSequence, (),
                      (titleFadeInDuration, titleFadeInColor, wait1Duration, buttonFadeInDuration,
                       buttonFadeOutDuration, wait2Duration, titleFadeOutDuration, wait3Duration, menuFadeInDuration))
