#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/SoundBank.h"

namespace engine {

// Plays the events of loaded banks: voices on emitters (by instance id) shaped by the game parameters their
// events name, summed into interleaved stereo with the mute state applied. It owns no device: the window's
// sound output pulls from Mix on its own thread, and tests read the same buffer.
class AudioMixer {
 public:
  static constexpr int CHANNELS = 2;
  static constexpr int MAX_VOICES = 48;  // past this the oldest voice gives way
  // Gain changes (mute, a stop, a parameter) glide over this long, so they never click.
  static constexpr float RAMP_SECONDS = 0.01f;

  explicit AudioMixer(int sampleRate = 48000);

  int sampleRate() const { return _sampleRate; }

  // Events are looked up in the banks in load order; unloading a bank stops its sounds.
  void AddBank(std::shared_ptr<const SoundBank> bank);
  void RemoveBank(std::string_view bankName);
  void PostEvent(std::string_view event, int emitter);
  void SetParameter(std::string_view parameter, float value, int emitter);
  void SetGlobalParameter(std::string_view parameter, float value);
  void StopAll(int emitter);
  // Drops what is kept for an emitter that is gone.
  void ForgetEmitter(int emitter);
  // No banks, voices or parameters, unmuted.
  void Reset();

  // Writes `frames` stereo frames (left, right, ...) to `out`, replacing what was there.
  void Mix(float* out, int frames);

  bool muted() const;
  int voiceCount() const;
  // The events sounding now, one per voice, oldest first.
  std::vector<std::string> soundingEvents() const;

 private:
  struct Voice {
    std::shared_ptr<const SoundBank> bank;  // keeps the event and its clip alive
    const SoundEvent* event = nullptr;
    int emitter = 0;
    double position = 0.0;  // in clip samples
    float gain = 0.0f;      // applied at the end of the last block
    bool stopping = false;
    bool started = false;
  };
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using Parameters = std::unordered_map<std::string, float, TextHash, std::equal_to<>>;

  const SoundEvent* FindLocked(std::string_view event, std::shared_ptr<const SoundBank>& bank) const;
  float ParameterLocked(const SoundParameterCurve& curve, int emitter) const;
  // Adds one voice into `out`; false once it has ended.
  bool MixVoiceLocked(Voice& voice, float* out, int frames);

  mutable std::mutex _lock;
  int _sampleRate;
  std::vector<std::shared_ptr<const SoundBank>> _banks;
  std::vector<Voice> _voices;
  std::unordered_map<int, Parameters> _parameters;
  Parameters _globalParameters;
  bool _muted = false;
  float _masterGain = 1.0f;
};

}  // namespace engine
