/*
 * Tracks the playback of one clip by its own clock while the audio engine is told of starts and
 * stops. Enabling registers a frame pass that feeds Advance, and disabling removes that pass
 * before stopping the sound. The playing flag, the time and the engine's playing id change
 * together, and the id is 0 when nothing plays.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {

void AudioSource::Play() {
  const AudioClip* c = clip.get();
  if (c == nullptr) {
    Log::Warning("AudioSource on " + GetName() + " has no clip to play", gameObject());
    return;
  }
  if (_playing) Stop();
  _playing = true;
  _time = 0.0f;
  _playingId = AudioEngine::PlayClip(c->name, std::clamp(volume, 0.0f, 1.0f), loop, gameObject());
}

void AudioSource::Stop() {
  if (!_playing) return;
  _playing = false;
  const AudioClip* c = clip.get();
  AudioEngine::StopClip(c != nullptr ? c->name : std::string(), _playingId, gameObject());
  _playingId = 0;
}

void AudioSource::Advance(float deltaTime) {
  if (!_playing) return;
  const AudioClip* c = clip.get();
  // Without a clip the length is 0, so playback ends on this pass even when looping.
  const float length = c != nullptr ? c->length : 0.0f;
  _time += deltaTime;
  if (_time < length) return;
  if (loop && length > 0.0f) {
    // Carries the overshoot over: 2.3 seconds into a 2 second loop becomes 0.3.
    _time = std::fmod(_time, length);
  } else {
    // Ended by itself: nothing more to tell the engine.
    _playing = false;
    _time = 0.0f;
    _playingId = 0;
  }
}

void AudioSource::OnEnable() {
  // Sound runs on real time: a paused game does not stretch a cry.
  _passId = Runtime::Current().AddFramePass(FramePass::Animation, 20, [this] { Advance(Time::unscaledDeltaTime()); });
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Runtime::Current().RemoveFramePass(_passId);
  _passId = 0;
  Stop();
}

}  // namespace engine
