#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A short sound decoded whole: mono samples in [-1, 1] at the file's own rate.
struct SoundClip {
  std::vector<float> samples;
  int sampleRate = 0;

  float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }

  // Decodes a WAV file (any format the platform reads, channels mixed down to one). None, with the reason
  // in `why`, when the file is missing, not a WAV or empty.
  static std::shared_ptr<const SoundClip> LoadWav(const std::string& file, std::string* why = nullptr);
};

}  // namespace engine
