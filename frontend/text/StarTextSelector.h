#pragma once

#include <boost/describe/class.hpp>
#include <map>

#include "core/Prelude.h"
#include "engine/ui/Graphic.h"
#include "frontend/text/TextLanguage.h"

// The choice between the classic narrator of simplified Chinese and its two variants: one image per variant,
// the chosen one darkened.
class StarTextSelector : public Component {
 public:
  static constexpr const char* EVENT_LAYER_DOWN = "ui_levelselect_menu_layer_down";

  Ref<UIImage> imageClassic;
  Ref<UIImage> imageWexa;
  Ref<UIImage> imageJirn;
  std::map<TextLanguage, Ref<UIImage>> starLanguages;

  void Start() override;

  // 1: the Wexa narrator, 2: the Jirn narrator, anything else: the classic one. Stores the choice; labels
  // are refreshed by UpdateGameTexts.
  void ChangeLanguage(int choice);
  void BoldCurrentLanguage();
  // Every label of the active scene, inactive ones too, in the current language.
  void UpdateGameTexts();
  static void UpdateSceneGameTexts();
};
BOOST_DESCRIBE_STRUCT(StarTextSelector, (), (imageClassic, imageWexa, imageJirn))
