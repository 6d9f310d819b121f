#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

struct State {
  std::vector<AudioCall> calls;
  std::vector<std::string> banks;
  std::uint32_t nextPlayingId = 1;
};

State& S() {
  static State state;
  return state;
}

AudioCall& Record(AudioCall::Kind kind, std::string_view name, Object* emitter) {
  AudioCall call{kind, std::string(name), {}, 0.0f, {}, Ref<Object>(emitter), emitter ? emitter->GetInstanceID() : 0, 0};
  S().calls.push_back(std::move(call));
  return S().calls.back();
}

}  // namespace

bool AudioEngine::LoadBank(std::string_view bank, bool /*decode*/, bool /*saveDecoded*/) {
  Record(AudioCall::Kind::LoadBank, bank, nullptr);
  if (IsBankLoaded(bank)) return false;
  S().banks.emplace_back(bank);
  return true;
}

bool AudioEngine::UnloadBank(std::string_view bank) {
  Record(AudioCall::Kind::UnloadBank, bank, nullptr);
  auto& banks = S().banks;
  auto it = std::find(banks.begin(), banks.end(), bank);
  if (it == banks.end()) return false;
  banks.erase(it);
  return true;
}

bool AudioEngine::IsBankLoaded(std::string_view bank) {
  const auto& banks = S().banks;
  return std::find(banks.begin(), banks.end(), bank) != banks.end();
}

std::uint32_t AudioEngine::PostEvent(std::string_view event, Object* emitter) {
  AudioCall& call = Record(AudioCall::Kind::PostEvent, event, emitter);
  call.playingId = S().nextPlayingId++;
  return call.playingId;
}

void AudioEngine::SetParameter(std::string_view parameter, float value, Object* emitter) {
  Record(AudioCall::Kind::SetParameter, parameter, emitter).value = value;
}

void AudioEngine::SetGlobalParameter(std::string_view parameter, float value) {
  Record(AudioCall::Kind::SetGlobalParameter, parameter, nullptr).value = value;
}

void AudioEngine::SetSwitch(std::string_view group, std::string_view state, Object* emitter) {
  Record(AudioCall::Kind::SetSwitch, group, emitter).state = std::string(state);
}

void AudioEngine::SetAuxSends(Object* emitter, const std::vector<AuxSend>& sends) {
  Record(AudioCall::Kind::SetAuxSends, "", emitter).sends = sends;
}

void AudioEngine::StopAll(Object* emitter) { Record(AudioCall::Kind::StopAll, "", emitter); }

std::uint32_t AudioEngine::PlayClip(std::string_view clip, float volume, bool loop, Object* emitter) {
  AudioCall& call = Record(AudioCall::Kind::PlayClip, clip, emitter);
  call.value = volume;
  if (loop) call.state = "loop";
  call.playingId = S().nextPlayingId++;
  return call.playingId;
}

void AudioEngine::StopClip(std::string_view clip, std::uint32_t playingId, Object* emitter) {
  Record(AudioCall::Kind::StopClip, clip, emitter).playingId = playingId;
}

std::uint32_t AudioEngine::IdOf(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash *= 16777619u;
    hash ^= static_cast<std::uint32_t>(std::tolower(static_cast<unsigned char>(c)));
  }
  return hash;
}

const std::vector<AudioCall>& AudioEngine::calls() { return S().calls; }

const std::vector<std::string>& AudioEngine::loadedBanks() { return S().banks; }

std::vector<AudioCall> AudioEngine::CallsOf(AudioCall::Kind kind) {
  std::vector<AudioCall> out;
  for (const AudioCall& call : S().calls)
    if (call.kind == kind) out.push_back(call);
  return out;
}

std::vector<std::string> AudioEngine::PostedEvents() {
  std::vector<std::string> out;
  for (const AudioCall& call : S().calls)
    if (call.kind == AudioCall::Kind::PostEvent) out.push_back(call.name);
  return out;
}

void AudioEngine::Reset() { S() = State{}; }

}  // namespace engine
