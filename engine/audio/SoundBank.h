#pragma once

#include <boost/describe/class.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine {

// How a game parameter shapes a sound: the parameter's value, clamped to [inMin, inMax], maps linearly onto
// a factor from outMin to outMax. A parameter never set reads as inMin; no parameter named: a factor of 1.
struct SoundParameterCurve {
  std::string parameter;
  float inMin = 0.0f;
  float inMax = 1.0f;
  float outMin = 1.0f;
  float outMax = 1.0f;

  float Evaluate(float value) const;
};
BOOST_DESCRIBE_STRUCT(SoundParameterCurve, (), (parameter, inMin, inMax, outMin, outMax))

// One event of a bank as its file spells it.
struct SoundEventRecord {
  std::string name;
  std::string action = "Play";  // Play, Stop, Mute or Unmute
  std::string sound;            // Play: content path of a WAV file, without ".wav"
  bool loop = false;
  float volume = 1.0f;
  float pitch = 1.0f;  // playback speed, 1 = as recorded
  SoundParameterCurve volumeBy;
  SoundParameterCurve pitchBy;
  std::string target;  // Stop: the event whose sounds end on the same object; empty: all of them
};
BOOST_DESCRIBE_STRUCT(SoundEventRecord, (),
                      (name, action, sound, loop, volume, pitch, volumeBy, pitchBy, target))

struct SoundBankFile {
  std::vector<SoundEventRecord> events;
};
BOOST_DESCRIBE_STRUCT(SoundBankFile, (), (events))

struct SoundEvent {
  enum class Action { Play, Stop, Mute, Unmute };

  std::string name;
  Action action = Action::Play;
  std::shared_ptr<const SoundClip> clip;
  bool loop = false;
  float volume = 1.0f;
  float pitch = 1.0f;
  SoundParameterCurve volumeBy;
  SoundParameterCurve pitchBy;
  std::string target;
};

// A bank: a content file of ours, "Audio/<bank name>.json", naming the events it answers and the sounds they
// play, decoded when the bank loads.
class SoundBank {
 public:
  std::string name;
  std::vector<SoundEvent> events;

  const SoundEvent* Find(std::string_view event) const;

  static std::string FileOf(std::string_view bankName);
  // None, with the reason in `why`, when the file is missing or broken, an action is unknown or a sound
  // cannot be decoded: a bank loads whole or not at all.
  static std::shared_ptr<const SoundBank> Load(std::string_view bankName, std::string* why = nullptr);
};

}  // namespace engine
