/*
 * Reads a bank's JSON file into a record, checks each entry and turns it into an event that the
 * mixer can play directly. Load returns the bank only after the last entry has passed; a failure
 * on the way goes through Fail, which drops the partly built bank and hands back the reason. Find
 * and Evaluate then serve lookups and curve values without changing the bank.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ContentRoot.h"
#include "engine/json/RecordReader.h"

namespace engine {

namespace {

std::shared_ptr<const SoundBank> Fail(std::string* why, std::string reason) {
  if (why != nullptr) *why = std::move(reason);
  return nullptr;
}

bool ActionOf(std::string_view text, SoundEvent::Action& action) {
  using Action = SoundEvent::Action;
  constexpr std::pair<std::string_view, Action> kActions[] = {
      {"Play", Action::Play}, {"Stop", Action::Stop}, {"Mute", Action::Mute}, {"Unmute", Action::Unmute}};
  for (const auto& [name, value] : kActions) {
    if (text != name) continue;
    action = value;
    return true;
  }
  return false;
}

}  // namespace

float SoundParameterCurve::Evaluate(float value) const {
  if (parameter.empty()) return 1.0f;
  // An empty or reversed input range would divide by zero or run backwards, so it acts as a
  // switch: below inMax gives outMin, from inMax on gives outMax.
  if (!(inMax > inMin)) return value >= inMax ? outMax : outMin;
  // With inputs 0 to 10 and outputs 1 to 2, a value of 5 gives t = 0.5 and a factor of 1.5; a
  // value of 20 is held at 2.
  const float t = std::clamp((value - inMin) / (inMax - inMin), 0.0f, 1.0f);
  return outMin + (outMax - outMin) * t;
}

const SoundEvent* SoundBank::Find(std::string_view event) const {
  // The first event of that name wins, and the pointer stays good only while the events list is
  // left unchanged.
  auto it = std::find_if(events.begin(), events.end(), [event](const SoundEvent& e) { return e.name == event; });
  return it != events.end() ? &*it : nullptr;
}

std::string SoundBank::FileOf(std::string_view bankName) {
  return ContentRoot::FileOf("Audio/" + std::string(bankName), ".json");
}

std::shared_ptr<const SoundBank> SoundBank::Load(std::string_view bankName, std::string* why) {
  const std::string file = FileOf(bankName);
  // The reader logs what is wrong with the file itself.
  const std::optional<boost::json::value> data = ContentRoot::ReadJson(file);
  if (!data) return Fail(why, "cannot read " + file);
  SoundBankFile record;
  const RecordFit fit = FromJsonOverwrite(*data, record, file);
  if (!fit) return Fail(why, file + " is not a bank (expects {\"events\": [...]})");
  if (fit.refused > 0) return Fail(why, file + " has fields that do not fit (each is logged)");

  auto bank = std::make_shared<SoundBank>();
  bank->name = std::string(bankName);
  bank->events.reserve(record.events.size());
  for (const SoundEventRecord& entry : record.events) {
    SoundEvent event;
    event.name = entry.name;
    if (event.name.empty()) return Fail(why, file + ": an event has no name");
    if (!ActionOf(entry.action, event.action))
      return Fail(why, file + ": event " + entry.name + " has the unknown action \"" + entry.action + "\"");
    if (!std::isfinite(entry.volume) || entry.volume < 0.0f || !std::isfinite(entry.pitch) || entry.pitch <= 0.0f)
      return Fail(why, file + ": event " + entry.name + " needs a volume of at least 0 and a pitch above 0");
    const SoundParameterCurve& pitchBy = entry.pitchBy;
    const SoundParameterCurve& volumeBy = entry.volumeBy;
    // The curve stays between its two ends, so checking the smaller one covers the whole range,
    // falling curves included.
    if (!(std::min(pitchBy.outMin, pitchBy.outMax) > 0.0f) || !(std::min(volumeBy.outMin, volumeBy.outMax) >= 0.0f))
      return Fail(why, file + ": event " + entry.name + " shapes its pitch to 0 or below, or its volume below 0");
    // The other actions keep a null clip, which the mixer never reads because only Play creates
    // voices.
    if (event.action == SoundEvent::Action::Play) {
      std::string reason;
      event.clip = SoundClip::LoadWav(ContentRoot::FileOf(entry.sound, ".wav"), &reason);
      if (event.clip == nullptr) return Fail(why, file + ": event " + entry.name + ": " + reason);
    }
    event.loop = entry.loop;
    event.volume = entry.volume;
    event.pitch = entry.pitch;
    event.volumeBy = entry.volumeBy;
    event.pitchBy = entry.pitchBy;
    event.target = entry.target;
    bank->events.push_back(std::move(event));
  }
  return bank;
}

}  // namespace engine
