#include "SoundOutput.h"

#include "engine/audio/AudioEngine.h"

using namespace engine;

bool SoundOutput::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec wanted;
  SDL_zero(wanted);
  wanted.freq = 48000;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = AudioMixer::CHANNELS;
  wanted.samples = 1024;  // about 21 ms a pull at 48 kHz
  wanted.callback = &SoundOutput::Pull;
  wanted.userdata = this;
  SDL_AudioSpec got;
  // The device may choose its own rate; the mixer follows it, and SDL converts anything else.
  _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (_device == 0) {
    error = std::string("no sound device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  _mixer = std::make_shared<AudioMixer>(got.freq);
  AudioEngine::AttachMixer(_mixer);
  SDL_PauseAudioDevice(_device, 0);
  return true;
}

void SoundOutput::Close() {
  if (_device == 0) return;
  // Closing waits for a pull in progress, so the mixer is no longer read once it returns.
  SDL_CloseAudioDevice(_device);
  _device = 0;
  AudioEngine::AttachMixer(nullptr);
  _mixer.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::AfterFrame() {
  if (_device != 0) AudioEngine::ForgetDestroyedEmitters();
}

void SoundOutput::Pull(void* self, Uint8* stream, int bytes) {
  auto* output = static_cast<SoundOutput*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::CHANNELS);
  output->_mixer->Mix(reinterpret_cast<float*>(stream), frames);
}
