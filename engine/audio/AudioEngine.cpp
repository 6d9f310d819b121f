/*
 * Logs each request made of the audio engine and, when a mixer is attached, passes on banks,
 * events, parameters and stops. Switches, auxiliary sends and clips are only logged. Requests are
 * logged before they are carried out, so failed and repeated ones appear too. Loaded banks are
 * kept here as well, so a mixer attached later can receive them. Emitters reach the mixer as
 * instance ids, and those it may hold data for are remembered until a sweep finds them destroyed.
 * Nothing here locks, so calls must not overlap.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Emitters the mixer keeps parameters for; past this many, the ones destroyed since are forgotten.
constexpr std::size_t kEmitterSweep = 256;

struct State {
  std::vector<AudioCall> calls;
  std::vector<std::string> banks;
  // Runs parallel to `banks`: the same index is the same bank, so both must be changed together.
  std::vector<std::shared_ptr<const SoundBank>> bankData;
  // Starts at 1 because 0 in a logged call means no playing id.
  std::uint32_t nextPlayingId = 1;
  // The id is stored beside the reference because it is still needed once the object is gone.
  std::vector<std::pair<int, Ref<Object>>> mixedEmitters;
};

State& S() {
  static State state;
  return state;
}

// Kept outside State so that Reset can replace the whole State and leave the mixer attached.
std::shared_ptr<AudioMixer>& Mixer() {
  static std::shared_ptr<AudioMixer> mixer;
  return mixer;
}

// The reference points into the log and is good only until the next Record or Reset, so callers
// fill in the remaining fields at once. At 32768 calls the oldest 16384 are dropped before the new
// one is added.
AudioCall& Record(AudioCall::Kind kind, std::string_view name, Object* emitter) {
  std::vector<AudioCall>& calls = S().calls;
  // Sized once for the whole bounded log, so a frame's calls never grow it.
  if (calls.capacity() < 2 * AudioEngine::kKeptCalls) calls.reserve(2 * AudioEngine::kKeptCalls);
  if (calls.size() >= 2 * AudioEngine::kKeptCalls) {
    // A long session posts sound every frame: keep the recent calls, dropping the oldest in one step so the
    // log neither grows without end nor shifts on every call.
    calls.erase(calls.begin(), calls.end() - static_cast<std::ptrdiff_t>(AudioEngine::kKeptCalls));
  }
  AudioCall call{kind, std::string(name), {}, 0.0f, {}, Ref<Object>(emitter), emitter ? emitter->GetInstanceID() : 0, 0};
  calls.push_back(std::move(call));
  return calls.back();
}

void SweepDestroyedEmitters() {
  std::erase_if(S().mixedEmitters, [](const auto& entry) {
    if (entry.second.get() != nullptr) return false;
    // Entries go even with no mixer attached, as there is then nothing to tell.
    if (Mixer()) Mixer()->ForgetEmitter(entry.first);
    return true;
  });
}

// The emitter's id for the mixer, remembering the emitter so that what the mixer keeps for it can go once it
// is destroyed.
int MixedEmitter(Object* emitter) {
  // 0 stands for no emitter, as in AudioCall::emitterId.
  if (emitter == nullptr) return 0;
  const int id = emitter->GetInstanceID();
  auto& known = S().mixedEmitters;
  if (std::any_of(known.begin(), known.end(), [id](const auto& entry) { return entry.first == id; })) return id;
  // Bounded even where no host sweeps.
  if (known.size() >= kEmitterSweep) SweepDestroyedEmitters();
  known.emplace_back(id, Ref<Object>(emitter));
  return id;
}

}  // namespace

bool AudioEngine::LoadBank(std::string_view bank, bool /*decode*/, bool /*saveDecoded*/) {
  Record(AudioCall::Kind::LoadBank, bank, nullptr);
  if (IsBankLoaded(bank)) return true;
  std::string why;
  std::shared_ptr<const SoundBank> data = SoundBank::Load(bank, &why);
  if (data == nullptr) {
    Log::Error("Sound bank " + std::string(bank) + " did not load: " + why);
    return false;
  }
  S().banks.emplace_back(bank);
  S().bankData.push_back(data);
  // Moved only here, after bankData has taken its own share.
  if (Mixer()) Mixer()->AddBank(std::move(data));
  return true;
}

bool AudioEngine::UnloadBank(std::string_view bank) {
  Record(AudioCall::Kind::UnloadBank, bank, nullptr);
  auto& banks = S().banks;
  auto it = std::find(banks.begin(), banks.end(), bank);
  if (it == banks.end()) return false;
  // The index comes from `it`, so this must happen before the erase below invalidates it.
  S().bankData.erase(S().bankData.begin() + (it - banks.begin()));
  banks.erase(it);
  if (Mixer()) Mixer()->RemoveBank(bank);
  return true;
}

bool AudioEngine::IsBankLoaded(std::string_view bank) {
  const auto& banks = S().banks;
  return std::find(banks.begin(), banks.end(), bank) != banks.end();
}

std::uint32_t AudioEngine::PostEvent(std::string_view event, Object* emitter) {
  AudioCall& call = Record(AudioCall::Kind::PostEvent, event, emitter);
  // An id is given out whether or not a mixer is there to play the event.
  call.playingId = S().nextPlayingId++;
  if (Mixer()) Mixer()->PostEvent(event, MixedEmitter(emitter));
  return call.playingId;
}

void AudioEngine::SetParameter(std::string_view parameter, float value, Object* emitter) {
  Record(AudioCall::Kind::SetParameter, parameter, emitter).value = value;
  if (Mixer()) Mixer()->SetParameter(parameter, value, MixedEmitter(emitter));
}

void AudioEngine::SetGlobalParameter(std::string_view parameter, float value) {
  Record(AudioCall::Kind::SetGlobalParameter, parameter, nullptr).value = value;
  if (Mixer()) Mixer()->SetGlobalParameter(parameter, value);
}

void AudioEngine::SetSwitch(std::string_view group, std::string_view state, Object* emitter) {
  Record(AudioCall::Kind::SetSwitch, group, emitter).state = std::string(state);
}

void AudioEngine::SetAuxSends(Object* emitter, const std::vector<AuxSend>& sends) {
  Record(AudioCall::Kind::SetAuxSends, "", emitter).sends.assign(sends.begin(), sends.end());
}

void AudioEngine::StopAll(Object* emitter) {
  Record(AudioCall::Kind::StopAll, "", emitter);
  // Without an emitter the call is only logged; the mixer is not told to stop anything.
  if (Mixer() && emitter != nullptr) Mixer()->StopAll(emitter->GetInstanceID());
}

std::uint32_t AudioEngine::PlayClip(std::string_view clip, float volume, bool loop, Object* emitter) {
  AudioCall& call = Record(AudioCall::Kind::PlayClip, clip, emitter);
  call.value = volume;
  if (loop) call.state = "loop";
  // Shares its counter with PostEvent, so clips and events do not get the same id.
  call.playingId = S().nextPlayingId++;
  return call.playingId;
}

void AudioEngine::StopClip(std::string_view clip, std::uint32_t playingId, Object* emitter) {
  Record(AudioCall::Kind::StopClip, clip, emitter).playingId = playingId;
}

// Multiplies before it mixes in the byte and ignores case, unlike Animator::StringToHash, so the
// two kinds of id cannot be interchanged.
std::uint32_t AudioEngine::IdOf(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash *= 16777619u;
    hash ^= static_cast<std::uint32_t>(std::tolower(static_cast<unsigned char>(c)));
  }
  return hash;
}

void AudioEngine::AttachMixer(std::shared_ptr<AudioMixer> mixer) {
  Mixer() = std::move(mixer);
  // The remembered emitters belonged to the previous mixer; the new one holds nothing for them
  // yet.
  S().mixedEmitters.clear();
  if (!Mixer()) return;
  // Must come before the banks are added, since a reset empties the mixer.
  Mixer()->Reset();
  for (const auto& bank : S().bankData) Mixer()->AddBank(bank);
}

AudioMixer* AudioEngine::mixer() { return Mixer().get(); }

void AudioEngine::ForgetDestroyedEmitters() { SweepDestroyedEmitters(); }

const std::vector<AudioCall>& AudioEngine::calls() { return S().calls; }

const std::vector<std::string>& AudioEngine::loadedBanks() { return S().banks; }

// Returns copies, which stay valid when the log is later trimmed or reset.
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

void AudioEngine::Reset() {
  // Playing ids start again from 1, so ids from before a reset can come up again.
  S() = State{};
  if (Mixer()) Mixer()->Reset();
}

}  // namespace engine
