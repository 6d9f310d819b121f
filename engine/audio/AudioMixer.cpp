/*
 * Turns posted events into voices and sums them into stereo blocks. PostEvent finds an event in
 * the loaded banks and adds a voice, marks voices as stopping or sets the mute flag; the next Mix
 * makes that audible, advances the voices, drops those that ended and applies the master gain. The
 * public calls share one mutex, so other threads can post while Mix runs; methods ending in Locked
 * expect it to be held and must not take it again.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int sampleRate) : _sampleRate(sampleRate > 0 ? sampleRate : 48000) {}

void AudioMixer::AddBank(std::shared_ptr<const SoundBank> bank) {
  if (bank == nullptr) return;
  std::lock_guard lock(_lock);
  _banks.push_back(std::move(bank));
}

void AudioMixer::RemoveBank(std::string_view bankName) {
  std::lock_guard lock(_lock);
  // Erased outright, so the sounds of this bank end without the fade that a stop gives.
  std::erase_if(_voices, [&](const Voice& voice) { return voice.bank->name == bankName; });
  std::erase_if(_banks, [&](const auto& bank) { return bank->name == bankName; });
}

const SoundEvent* AudioMixer::FindLocked(std::string_view event, std::shared_ptr<const SoundBank>& bank) const {
  for (const auto& candidate : _banks) {
    if (const SoundEvent* found = candidate->Find(event)) {
      bank = candidate;
      return found;
    }
  }
  return nullptr;
}

void AudioMixer::PostEvent(std::string_view event, int emitter) {
  std::lock_guard lock(_lock);
  std::shared_ptr<const SoundBank> bank;
  const SoundEvent* found = FindLocked(event, bank);
  if (found == nullptr) return;  // an event no loaded bank answers is silent, as in the audio project
  switch (found->action) {
    case SoundEvent::Action::Play: {
      // New voices go to the back, so the front one is the oldest: with 48 voices held, a 49th
      // removes it first.
      if (static_cast<int>(_voices.size()) >= MAX_VOICES) _voices.erase(_voices.begin());
      Voice voice;
      // The voice takes shared ownership because its event pointer points into this bank's own
      // list.
      voice.bank = std::move(bank);
      voice.event = found;
      voice.emitter = emitter;
      _voices.push_back(std::move(voice));
      break;
    }
    case SoundEvent::Action::Stop:
      // Only marks the voices; MixVoiceLocked fades them out, so voiceCount still includes them
      // until the next Mix.
      for (Voice& voice : _voices)
        if (voice.emitter == emitter && (found->target.empty() || voice.event->name == found->target))
          voice.stopping = true;
      break;
    case SoundEvent::Action::Mute: _muted = true; break;
    case SoundEvent::Action::Unmute: _muted = false; break;
  }
}

void AudioMixer::SetParameter(std::string_view parameter, float value, int emitter) {
  // A NaN let in here would pass through the curve into gain and playback position.
  if (!std::isfinite(value)) return;
  std::lock_guard lock(_lock);
  Parameters& parameters = _parameters[emitter];
  auto it = parameters.find(parameter);
  if (it != parameters.end())
    it->second = value;
  else
    parameters.emplace(std::string(parameter), value);
}

void AudioMixer::SetGlobalParameter(std::string_view parameter, float value) {
  if (!std::isfinite(value)) return;
  std::lock_guard lock(_lock);
  auto it = _globalParameters.find(parameter);
  if (it != _globalParameters.end())
    it->second = value;
  else
    _globalParameters.emplace(std::string(parameter), value);
}

void AudioMixer::StopAll(int emitter) {
  std::lock_guard lock(_lock);
  for (Voice& voice : _voices)
    if (voice.emitter == emitter) voice.stopping = true;
}

void AudioMixer::ForgetEmitter(int emitter) {
  std::lock_guard lock(_lock);
  _parameters.erase(emitter);
  for (Voice& voice : _voices)
    if (voice.emitter == emitter) voice.stopping = true;
}

void AudioMixer::Reset() {
  std::lock_guard lock(_lock);
  _banks.clear();
  _voices.clear();
  _parameters.clear();
  _globalParameters.clear();
  _muted = false;
  _masterGain = 1.0f;
}

bool AudioMixer::muted() const {
  std::lock_guard lock(_lock);
  return _muted;
}

int AudioMixer::voiceCount() const {
  std::lock_guard lock(_lock);
  return static_cast<int>(_voices.size());
}

std::vector<std::string> AudioMixer::soundingEvents() const {
  std::lock_guard lock(_lock);
  std::vector<std::string> names;
  for (const Voice& voice : _voices) names.push_back(voice.event->name);
  return names;
}

// The emitter's own value wins over the global one, and inMin stands in when neither is set. With
// inputs 0 to 10 mapped onto 0.5 to 1, an own value of 5 gives 0.75.
float AudioMixer::ParameterLocked(const SoundParameterCurve& curve, int emitter) const {
  if (curve.parameter.empty()) return 1.0f;
  float value = curve.inMin;
  auto own = _parameters.find(emitter);
  if (own != _parameters.end()) {
    auto it = own->second.find(curve.parameter);
    if (it != own->second.end()) return curve.Evaluate(it->second);
  }
  auto global = _globalParameters.find(curve.parameter);
  if (global != _globalParameters.end()) value = global->second;
  return curve.Evaluate(value);
}

bool AudioMixer::MixVoiceLocked(Voice& voice, float* out, int frames) {
  const SoundEvent& event = *voice.event;
  const std::vector<float>& samples = event.clip->samples;
  const auto length = static_cast<double>(samples.size());
  const float target = voice.stopping ? 0.0f : event.volume * ParameterLocked(event.volumeBy, voice.emitter);
  // A new voice starts at its level; later changes glide.
  const float from = voice.started ? voice.gain : target;
  voice.started = true;
  // Clip samples to advance per output frame: a 24000 Hz clip at a 48000 Hz output and pitch 1
  // moves 0.5, so every second frame falls between two samples.
  const double step = static_cast<double>(event.clip->sampleRate) / _sampleRate * event.pitch *
                      ParameterLocked(event.pitchBy, voice.emitter);
  // A stop fades out within this block, however short the block.
  const int ramp = std::max(1, static_cast<int>(RAMP_SECONDS * static_cast<float>(_sampleRate)));
  // At 48000 Hz the ramp is 480 frames; a block of 256 squeezes the whole glide into its 256
  // frames.
  const int glideFrames = std::min(ramp, frames);

  double position = voice.position;
  for (int i = 0; i < frames; ++i) {
    if (position >= length) {
      if (!event.loop) return false;
      // Keeps the overshoot so the loop stays in time: position 102.5 in a clip of 100 samples
      // resumes at 2.5.
      position = std::fmod(position, length);
    }
    const auto index = static_cast<std::size_t>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    const float next = index + 1 < samples.size() ? samples[index + 1] : (event.loop ? samples[0] : 0.0f);
    // Counting from i + 1 makes the last glide frame land exactly on the target.
    const float gain =
        i < glideFrames ? from + (target - from) * static_cast<float>(i + 1) / static_cast<float>(glideFrames) : target;
    const float sample = (samples[index] + (next - samples[index]) * fraction) * gain;
    out[CHANNELS * i] += sample;
    out[CHANNELS * i + 1] += sample;
    position += step;
  }
  voice.position = position;
  voice.gain = target;
  // A stopping voice has reached gain 0 by now, so it can be dropped without a click.
  return !voice.stopping;
}

void AudioMixer::Mix(float* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  std::fill(out, out + static_cast<std::size_t>(frames) * CHANNELS, 0.0f);
  std::lock_guard lock(_lock);
  // The predicate does the mixing: each voice adds itself to the zeroed buffer and is erased if it
  // reports its end.
  std::erase_if(_voices, [&](Voice& voice) { return !MixVoiceLocked(voice, out, frames); });
  const float target = _muted ? 0.0f : 1.0f;
  // Largest gain change per frame, 1/480 at 48000 Hz. The master gain is kept between calls, so a
  // mute can spread over several short blocks.
  const float glide = 1.0f / std::max(1.0f, RAMP_SECONDS * static_cast<float>(_sampleRate));
  for (int i = 0; i < frames; ++i) {
    if (_masterGain < target)
      _masterGain = std::min(target, _masterGain + glide);
    else if (_masterGain > target)
      _masterGain = std::max(target, _masterGain - glide);
    for (int c = 0; c < CHANNELS; ++c) {
      float& sample = out[CHANNELS * i + c];
      sample = std::clamp(sample * _masterGain, -1.0f, 1.0f);
    }
  }
}

}  // namespace engine
