#pragma once

#include "core/Prelude.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// Base of the level's title and end cards: timed states driven by the game-flow service every frame.
// Each state's elapsed time runs from the moment it was entered, on the game clock.
class LevelSequence {
 public:
  virtual ~LevelSequence() = default;

  // Takes the interface pieces, shows the fade image and holds all input back.
  virtual void Start();
  // Measures the current state's time.
  virtual void Update();

 protected:
  void MarkStateStart();
  // The state's elapsed time as a fraction of the duration, in [0, 1].
  float Fraction(float duration) const;
  bool Elapsed(float duration) const { return _elapsedStateTime >= duration; }
  static void SetActive(Component* component, bool active);
  static void SetAlpha(UICanvasGroup* group, float alpha);
  static void SetAlpha(UIImage* image, float alpha);
  // On the scene's sound object; a scene without sound has nothing to post on.
  static void PostOnSceneSound(const char* event);
  static void EnableUIInput();
  static void DisableUIInput();

  float _sequenceStateStartTime = 0.0f;
  float _elapsedStateTime = 0.0f;
  Ref<UIImage> _fadeImage;
  Ref<UIImage> _menuButtonImage;
  Ref<UIButton> _menuButton;
  Ref<Transform> _pauseMenu;
};
