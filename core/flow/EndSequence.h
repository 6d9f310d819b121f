/*
 * Declares the end card's states, the length of each timed one and the calls that drive it. Start
 * must run before Update has any effect, and OnContinuePressed carries the sequence past its one
 * open-ended wait. The durations, colour and bookmark are described for reflection, while the
 * current state and the UI groups are left out.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "core/flow/LevelSequence.h"
#include "engine/json/MathFields.h"
#include "logic/nodes/Bookmark.h"

// The level's end card: the pause button fades away, the card and its continue button appear, and after
// the press the screen fades to a colour and the scene ends.
class EndSequence : public LevelSequence {
 public:
  // Passed through in numeric order from 1 to 9, then back to 0.
  enum class SequenceState {
    Stopped = 0,
    MenuFadeOut = 1,
    WaitToTitleFadeIn = 2,
    TitleFadeIn = 3,
    WaitToButtonFadeIn = 4,
    ButtonFadeIn = 5,
    WaitForUserInput = 6,
    ButtonFadeOut = 7,
    WaitToTitleFadeOut = 8,
    TitleFadeOut = 9,
  };

  static constexpr const char* UI_CONTINUE_BUTTON_APPEARS = "ui_continue_button_appears";
  static constexpr const char* UI_CONTINUE_BUTTON_PRESS = "ui_continue_button_press";

  // Seconds.
  float menuFadeOutDuration = 0.5f;
  float waitToTitleFadeInDuration = 0.25f;
  float titleFadeInDuration = 1.0f;
  float waitToButtonFadeInDuration = 0.25f;
  float buttonFadeInDuration = 0.5f;
  float buttonFadeOutDuration = 0.5f;
  float waitToTitleFadeOutDuration = 0.25f;
  float titleFadeOutDuration = 1.0f;
  Color32 titleFadeOutColor{0, 0, 0, 255};
  Ref<GameLogic::Bookmark> postButtonPressBookmark;  // optional

  void Start() override;
  void Update() override;
  // Accepted only while waiting for the press.
  void OnContinuePressed();
  // Also restarts the state's timer. It does not touch the UI, so jumping to a state skips the
  // showing and hiding done on leaving the earlier ones.
  void SetSequenceState(SequenceState state);
  SequenceState currentState() const { return _currentState; }

 private:
  // Fetched from UIService on each Start; null when there is no service.
  Ref<UICanvasGroup> _endGroup;
  Ref<UICanvasGroup> _buttonGroup;
  SequenceState _currentState = SequenceState::Stopped;
};
// Repeats the enumerators by hand: a new state must be added here too, or reflection will not know
// it.
BOOST_DESCRIBE_ENUM(EndSequence::SequenceState, Stopped, MenuFadeOut, WaitToTitleFadeIn, TitleFadeIn,
                    WaitToButtonFadeIn, ButtonFadeIn, WaitForUserInput, ButtonFadeOut, WaitToTitleFadeOut, TitleFadeOut)
BOOST_DESCRIBE_STRUCT(EndSequence, (),
                      (menuFadeOutDuration, waitToTitleFadeInDuration, titleFadeInDuration, waitToButtonFadeInDuration,
                       buttonFadeInDuration, buttonFadeOutDuration, waitToTitleFadeOutDuration, titleFadeOutDuration,
                       titleFadeOutColor, postButtonPressBookmark))
