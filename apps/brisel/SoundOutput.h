#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"

// The window's sound: while open, a mixer attached to the audio engine and pulled by the default sound device
// on the device's own thread. Without a device the game plays on in silence.
class SoundOutput {
 public:
  SoundOutput() = default;
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;
  ~SoundOutput() { Close(); }

  // False, with the reason in `error`, when no device could be opened.
  bool Open(std::string& error);
  // Before SDL quits.
  void Close();
  // Once a frame, after it: the sounds of objects destroyed in it end.
  void AfterFrame();

 private:
  static void Pull(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID _device = 0;
  std::shared_ptr<engine::AudioMixer> _mixer;
};
