#pragma once

#include <boost/container/small_vector.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// One auxiliary send of an emitter: a bus by id and its level.
struct AuxSend {
  std::uint32_t busId = 0;
  float level = 0.0f;
};

// An emitter's sends, held inside the logged call: an emitter sends to one bus or a few, and a footstep's
// call must not allocate.
using AuxSendList = boost::container::small_vector<AuxSend, 4>;

// What the game asked of the audio engine, in order, so tests can read it back.
struct AudioCall {
  enum class Kind {
    LoadBank,
    UnloadBank,
    PostEvent,
    SetParameter,
    SetGlobalParameter,
    SetSwitch,
    SetAuxSends,
    StopAll,
    PlayClip,  // an audio source's clip: name, volume as value, loop as state "loop"
    StopClip,
  };
  Kind kind;
  std::string name;   // bank, event, parameter, switch group or clip
  std::string state;  // switch state
  float value = 0.0f;
  AuxSendList sends;
  Ref<Object> emitter;     // none for global calls
  int emitterId = 0;       // instance id at the time of the call (0 for none)
  std::uint32_t playingId = 0;
};

class AudioMixer;

// The interactive audio engine's stand-in: it records every call for tests to read back, loads banks from
// our content files (SoundBank), and plays only through a mixer that the window attaches.
class AudioEngine {
 public:
  // Whether the bank is loaded afterwards: false, logged, when its file is missing or broken. A bank
  // already loaded stays as it is.
  static bool LoadBank(std::string_view bank, bool decode = false, bool saveDecoded = false);
  // False when the bank was not loaded.
  static bool UnloadBank(std::string_view bank);
  static bool IsBankLoaded(std::string_view bank);
  // A playing id, never 0 for a posted event.
  static std::uint32_t PostEvent(std::string_view event, Object* emitter);
  static void SetParameter(std::string_view parameter, float value, Object* emitter);
  static void SetGlobalParameter(std::string_view parameter, float value);
  static void SetSwitch(std::string_view group, std::string_view state, Object* emitter);
  static void SetAuxSends(Object* emitter, const std::vector<AuxSend>& sends);
  static void StopAll(Object* emitter);
  // An audio source's clip (the engine's own sound, outside the banks); a playing id, never 0.
  static std::uint32_t PlayClip(std::string_view clip, float volume, bool loop, Object* emitter);
  static void StopClip(std::string_view clip, std::uint32_t playingId, Object* emitter);
  // The engine's name-to-id hash (32-bit FNV-1 over the lower-cased name).
  static std::uint32_t IdOf(std::string_view name);

  // From now on every bank and call also plays through `mixer` (none: nothing plays). The banks already
  // loaded are handed over at once.
  static void AttachMixer(std::shared_ptr<AudioMixer> mixer);
  static AudioMixer* mixer();
  // The mixer stops the sounds and drops the parameters of emitters destroyed since; the host calls it once
  // a frame, as the real engine forgets an object when it goes.
  static void ForgetDestroyedEmitters();

  // The calls since the last Reset, oldest first. A bounded log: past 2 * kKeptCalls the oldest are dropped,
  // leaving the kKeptCalls most recent.
  static constexpr std::size_t kKeptCalls = 16384;
  static const std::vector<AudioCall>& calls();
  static const std::vector<std::string>& loadedBanks();
  // Calls of one kind, in order.
  static std::vector<AudioCall> CallsOf(AudioCall::Kind kind);
  static std::vector<std::string> PostedEvents();
  // Forgets every call and bank, as a fresh run; an attached mixer stays attached, emptied.
  static void Reset();
};

}  // namespace engine
