#pragma once

#include <boost/describe.hpp>
#include <string>

#include "logic/triggers/WorldTapObject.h"
#include "presentation/effects/AlphaFader.h"

namespace GameLogic {

// A tap target that fades in when a script activates it and, once tapped, plays its sound and fades out.
class ContinueButton : public WorldTapObject {
 public:
  static constexpr const char* DEFAULT_AUDIO_EVENT = "ui_button_default";

  bool startHidden = true;  // hidden and ignoring taps until activated
  bool hideAfterTrigger = true;
  Ref<AlphaFader> fader;
  std::string audioEvent;  // empty: the default button sound

  void Start() override;
  bool OnTapAction() override;

  // Called by scripts: fades in, then accepts taps.
  Routine Activate();

 private:
  float _defaultFadeInTime = 2.0f;
  float _defaultFadeOutTime = 0.5f;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(ContinueButton, (), (startHidden, hideAfterTrigger, fader, audioEvent))
}  // namespace GameLogic
