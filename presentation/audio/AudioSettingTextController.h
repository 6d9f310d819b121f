#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "core/Prelude.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "frontend/text/GameText.h"

// The settings menu's sound switch over the stored setting "AudioOn" (1, the default, is on). Toggling posts
// the global mute or unmute event; a toggle that finds the stored value changed under it (another toggle,
// cleared settings) takes the stored state over as if toggled into it.
class AudioSettingTextController : public Component {
 public:
  static constexpr const char* AudioPrefString = "AudioOn";
  static constexpr const char* muteAudioEvent = "game_all_mute";
  static constexpr const char* unmuteAudioEvent = "game_all_unmute";

  std::string textIdOn;
  std::string textIdOff;
  Ref<Sprite> onImage;
  Ref<Sprite> offImage;
  Ref<GameText> audioGameText;
  Ref<UIImage> audioImage;
  bool audioOn = true;

  void Start() override;
  void Update() override;

  // The toggle's button action.
  void InvertAudioSettings();
  // Shows the label and icon of `audioOn`.
  void SetText();

  // The stored state: whether "AudioOn" holds 1 (its default).
  static bool IsAudioOnStored();

 private:
  // Shows, stores and announces `on`.
  void Apply(bool on);
};

BOOST_DESCRIBE_STRUCT(AudioSettingTextController, (), (textIdOn, textIdOff, onImage, offImage, audioGameText, audioImage, audioOn))
