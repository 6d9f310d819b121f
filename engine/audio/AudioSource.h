#pragma once

#include <boost/describe.hpp>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays one clip on its object through the audio engine, which records each play and stop (tests read them
// there). A clip that does not loop stops by itself once its length of unscaled time has passed.
class AudioSource final : public Component {
 public:
  Ref<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  bool loop = false;
  bool playOnAwake = false;  // plays when enabled

  // From the start; a playing clip restarts.
  void Play();
  void Stop();
  bool isPlaying() const { return _playing; }
  // Seconds into the clip.
  float time() const { return _time; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Advance(float deltaTime);

  bool _playing = false;
  float _time = 0.0f;
  std::uint32_t _playingId = 0;
  int _passId = 0;
};
BOOST_DESCRIBE_STRUCT(AudioSource, (), (clip, volume, loop, playOnAwake))

}  // namespace engine
