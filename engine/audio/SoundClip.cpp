#include "engine/audio/SoundClip.h"

#include <SDL.h>

#include <cstring>

namespace engine {

namespace {

std::shared_ptr<const SoundClip> Fail(std::string* why, std::string reason) {
  if (why != nullptr) *why = std::move(reason);
  return nullptr;
}

}  // namespace

std::shared_ptr<const SoundClip> SoundClip::LoadWav(const std::string& file, std::string* why) {
  SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
  if (source == nullptr) return Fail(why, "cannot open " + file);
  SDL_AudioSpec wav;
  Uint8* data = nullptr;
  Uint32 length = 0;
  // Frees the source whether or not it decodes.
  if (SDL_LoadWAV_RW(source, 1, &wav, &data, &length) == nullptr)
    return Fail(why, file + " is not a readable WAV file: " + SDL_GetError());

  // Banks hold short sounds; anything this large is not one of ours.
  constexpr Uint32 kMaxBytes = 16u << 20;
  if (length > kMaxBytes) {
    SDL_FreeWAV(data);
    return Fail(why, file + " is too long for a short sound");
  }
  // Converted in place to one channel of floats at the same rate; the buffer must hold the longest stage.
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1, wav.freq) < 0) {
    SDL_FreeWAV(data);
    return Fail(why, file + ": its sample format cannot be converted: " + SDL_GetError());
  }
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult));
  if (length > 0) std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  convert.buf = buffer.data();
  convert.len = static_cast<int>(length);
  if (convert.needed != 0 && SDL_ConvertAudio(&convert) < 0)
    return Fail(why, file + ": its samples cannot be converted: " + SDL_GetError());
  const std::size_t bytes = convert.needed != 0 ? static_cast<std::size_t>(convert.len_cvt) : length;
  const std::size_t count = bytes / sizeof(float);
  if (count == 0) return Fail(why, file + " holds no samples");

  auto clip = std::make_shared<SoundClip>();
  clip->sampleRate = wav.freq;
  clip->samples.resize(count);
  std::memcpy(clip->samples.data(), buffer.data(), count * sizeof(float));
  return clip;
}

}  // namespace engine
