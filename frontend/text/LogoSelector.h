#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

// Shows the game's logo of the current language: simplified Chinese (and its narrator variants), traditional
// Chinese, or the English one for every other language.
class LogoSelector : public Component {
 public:
  Ref<GameObject> english_logo;
  Ref<GameObject> simplifiedChinese_logo;
  Ref<GameObject> traditionalChinese_logo;
  bool enableCorrectLogoOnStartup = true;

  void OnEnable() override;

  void DisableAllLogos();
  void EnableCorrectLogo();
};
BOOST_DESCRIBE_STRUCT(LogoSelector, (), (english_logo, simplifiedChinese_logo, traditionalChinese_logo,
                                         enableCorrectLogoOnStartup))
