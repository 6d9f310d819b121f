#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/ui/Canvas.h"

// The level select's cross-sell panel, cross-faded with the level select and its settings in two halves of
// crossFadeTime, input held back while it fades.
class CrossSellCanvasLogic : public Component {
 public:
  static constexpr const char* EVENT_MENU_ENTER = "ui_levelselect_menu_enter";
  static constexpr const char* EVENT_MENU_EXIT = "ui_levelselect_menu_exit";
  static constexpr const char* EVENT_MENU_LAYER_DOWN = "ui_levelselect_menu_layer_down";
  static constexpr const char* EVENT_MENU_LAYER_UP = "ui_levelselect_menu_layer_up";

  Ref<UICanvasGroup> _levelSelectSettingsGroup;
  Ref<UICanvasGroup> inLevelSelectGroup;
  Ref<UICanvasGroup> inCrossSellGroup;
  Ref<UICanvasGroup> darkBGGroup;
  float crossFadeTime = 1.0f;  // seconds

  void Start() override { gameObject()->SetActive(false); }

  // Does nothing while fast-forwarding.
  void FadeInMenu(bool playAudio);
  void FadeOutMenu();

  static void SetCanvasGroupInteractable(UICanvasGroup* group, bool state);
  static void SetCanvasGroupAlpha(UICanvasGroup* group, float alpha);
  static void SetCanvasGroupActive(UICanvasGroup* group, bool state);

  void PlayAudioLayerDown();
  void PlayAudioLayerUp();

  Routine FadeIntoMenu();
  Routine FadeOutOfMenu();

 private:
  static void DisableInput();
  static void EnableInput();

  float _fadingTimer = 0.0f;
};
BOOST_DESCRIBE_STRUCT(CrossSellCanvasLogic, (),
                      (_levelSelectSettingsGroup, inLevelSelectGroup, inCrossSellGroup, darkBGGroup, crossFadeTime))
