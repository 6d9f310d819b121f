/*
 * Pulls blocks of samples from an AudioMixer and compares them with levels worked out by hand. The
 * helpers build banks in memory, mostly from clips of one constant value, so a frame's level is
 * the sum of the gains in effect there and a fade shows up as a changing level. Posting an event
 * acts on the voices at once, but a change of gain on a sounding voice spreads over the frames of
 * the following Mix calls, so tests pull at least kRamp frames before they expect a settled state.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr int kRate = 48000;
// Length of a gain change in output frames. Tests read near kRamp / 2 for the middle of a fade and
// past kRamp for the settled level.
constexpr int kRamp = static_cast<int>(AudioMixer::RAMP_SECONDS * kRate);

// With equal samples the output does not depend on how far a voice has read, only on its gain and
// on whether it still sounds.
std::shared_ptr<const SoundClip> Constant(float value, int samples, int rate = kRate) {
  auto clip = std::make_shared<SoundClip>();
  clip->sampleRate = rate;
  clip->samples.assign(static_cast<std::size_t>(samples), value);
  return clip;
}

SoundEvent Play(std::string name, std::shared_ptr<const SoundClip> clip, bool loop = false, float volume = 1.0f) {
  SoundEvent event;
  event.name = std::move(name);
  event.clip = std::move(clip);
  event.loop = loop;
  event.volume = volume;
  return event;
}

// A Stop event without a target ends all sounds of the object it is posted on, as all_stop does
// below; with one, just the sounds of that name.
SoundEvent Act(std::string name, SoundEvent::Action action, std::string target = "") {
  SoundEvent event;
  event.name = std::move(name);
  event.action = action;
  event.target = std::move(target);
  return event;
}

std::shared_ptr<const SoundBank> Bank(std::string name, std::vector<SoundEvent> events) {
  auto bank = std::make_shared<SoundBank>();
  bank->name = std::move(name);
  bank->events = std::move(events);
  return bank;
}

// One block of output, left and right interleaved.
std::vector<float> Pull(AudioMixer& mixer, int frames) {
  // Filled with 99 so that a frame the mixer leaves unwritten shows as a wrong level and cannot
  // pass for silence.
  std::vector<float> out(static_cast<std::size_t>(frames) * AudioMixer::CHANNELS, 99.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

float Left(const std::vector<float>& block, int frame) { return block[static_cast<std::size_t>(frame) * 2]; }
float Right(const std::vector<float>& block, int frame) { return block[static_cast<std::size_t>(frame) * 2 + 1]; }
float Peak(const std::vector<float>& block) {
  float peak = 0.0f;
  for (float s : block) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(AudioMixer, APostedSoundPlaysOnBothChannelsAtItsVolumeAndEndsWithItsClip) {
  AudioMixer mixer(kRate);
  mixer.AddBank(Bank("A.bnk", {Play("ping", Constant(0.5f, 100), false, 0.5f)}));
  EXPECT_EQ(Peak(Pull(mixer, 64)), 0.0f);  // nothing posted: silence, whatever the buffer held

  mixer.PostEvent("ping", 7);
  EXPECT_EQ(mixer.soundingEvents(), std::vector<std::string>{"ping"});
  // Longer than the clip's 100 samples, so the block holds both the sound and the silence after
  // it. Clip and mixer share one rate, so frame 100 is the first past the end.
  const auto block = Pull(mixer, 160);
  // Sample 0.5 times event volume 0.5.
  EXPECT_FLOAT_EQ(Left(block, 0), 0.25f);
  EXPECT_FLOAT_EQ(Right(block, 0), 0.25f);
  EXPECT_FLOAT_EQ(Left(block, 98), 0.25f);
  EXPECT_EQ(Left(block, 100), 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(AudioMixer, AStopEventFadesTheSoundsItNamesOnItsOwnObjectOnly) {
  AudioMixer mixer(kRate);
  mixer.AddBank(Bank("A.bnk", {Play("hum", Constant(0.25f, 480), true), Play("buzz", Constant(0.125f, 480), true),
                               Act("hum_stop", SoundEvent::Action::Stop, "hum"),
                               Act("all_stop", SoundEvent::Action::Stop)}));
  mixer.PostEvent("hum", 1);
  mixer.PostEvent("buzz", 1);
  mixer.PostEvent("hum", 2);
  // 0.25 + 0.125 + 0.25 from the three voices. Frame 1999 lies more than four clip lengths in, so
  // it also proves the looping.
  EXPECT_FLOAT_EQ(Left(Pull(mixer, 2000), 1999), 0.625f);  // looped past the clip's end

  mixer.PostEvent("hum_stop", 1);
  const auto fading = Pull(mixer, 2 * kRamp);
  // Object 1's hum has lost half of its 0.25, which takes the sum from 0.625 to 0.5.
  EXPECT_NEAR(Left(fading, kRamp / 2 - 1), 0.5f, 1e-4f);  // halfway down, not cut
  EXPECT_FLOAT_EQ(Left(fading, kRamp + 10), 0.375f);      // object 1's buzz and object 2's hum remain
  EXPECT_EQ(mixer.soundingEvents(), (std::vector<std::string>{"buzz", "hum"}));

  mixer.PostEvent("all_stop", 1);
  // One full ramp lets the fade finish, after which the voice is gone from the list.
  Pull(mixer, kRamp);
  EXPECT_EQ(mixer.soundingEvents(), std::vector<std::string>{"hum"});
  mixer.StopAll(2);
  Pull(mixer, kRamp);
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(AudioMixer, TheSumIsClampedToFullScale) {
  AudioMixer mixer(kRate);
  mixer.AddBank(Bank("A.bnk", {Play("loud", Constant(0.75f, 480)), Play("low", Constant(-0.75f, 480))}));
  // One clip on two objects gives two voices: 0.75 + 0.75 = 1.5, held to 1.
  mixer.PostEvent("loud", 1);
  mixer.PostEvent("loud", 2);
  EXPECT_FLOAT_EQ(Left(Pull(mixer, 16), 0), 1.0f);
  // A separate mixer, because the loud voices still sounding in the first would cancel the
  // negative ones.
  AudioMixer other(kRate);
  other.AddBank(Bank("A.bnk", {Play("low", Constant(-0.75f, 480))}));
  other.PostEvent("low", 1);
  other.PostEvent("low", 2);
  EXPECT_FLOAT_EQ(Right(Pull(other, 16), 0), -1.0f);
}

TEST(AudioMixer, GameParametersOfTheObjectOrElseGlobalOnesShapeTheVolume) {
  struct Case {
    const char* name;
    float own;     // NaN: not set on the object
    float global;  // NaN: not set globally
    float gain;
  };
  const float unset = std::nanf("");
  for (const Case c : {Case{"never set: the curve's resting value", unset, unset, 0.2f},
                       Case{"the object's own value", 0.5f, unset, 0.6f},
                       Case{"the global value when the object has none", unset, 1.0f, 1.0f},
                       Case{"the object's value before the global one", 0.0f, 1.0f, 0.2f},
                       Case{"clamped to the curve's input range", 7.0f, unset, 1.0f}}) {
    AudioMixer mixer(kRate);
    SoundEvent drag = Play("drag", Constant(1.0f, 480), true);
    // Maps a speed of 0..1 to a gain of 0.2..1. For example 0.5 gives 0.2 + 0.5 * 0.8 = 0.6, and 7
    // is held to 1 and gives 1. With no value set at all the gain is 0.2.
    drag.volumeBy = {"mover_speed", 0.0f, 1.0f, 0.2f, 1.0f};
    mixer.AddBank(Bank("A.bnk", {drag}));
    // NaN is not equal even to itself, so isnan is the way to recognise an unset value. The values
    // are set before the post so that frame 0 already plays at the final gain; on a sounding voice
    // the change would glide.
    if (!std::isnan(c.own)) mixer.SetParameter("mover_speed", c.own, 3);
    if (!std::isnan(c.global)) mixer.SetGlobalParameter("mover_speed", c.global);
    mixer.PostEvent("drag", 3);
    EXPECT_NEAR(Left(Pull(mixer, 64), 0), c.gain, 1e-6f) << c.name;
  }
}

TEST(AudioMixer, AVolumeChangeGlidesAcrossTheNextBlock) {
  AudioMixer mixer(kRate);
  SoundEvent drag = Play("drag", Constant(1.0f, 480), true);
  drag.volumeBy = {"mover_speed", 0.0f, 1.0f, 0.0f, 1.0f};
  mixer.AddBank(Bank("A.bnk", {drag}));
  mixer.SetParameter("mover_speed", 1.0f, 3);
  mixer.PostEvent("drag", 3);
  // Gets the voice sounding at gain 1, so that the new value changes a running voice and does not
  // merely set its starting gain.
  Pull(mixer, 64);
  mixer.SetParameter("mover_speed", 0.5f, 3);
  const auto block = Pull(mixer, 2 * kRamp);
  // The gain goes from 1 to 0.5 over kRamp frames: still close to 1 at the first frame, about 0.75
  // halfway, 0.5 after the ramp.
  EXPECT_GT(Left(block, 0), 0.99f);
  EXPECT_NEAR(Left(block, kRamp / 2 - 1), 0.75f, 0.01f);
  EXPECT_FLOAT_EQ(Left(block, kRamp + 1), 0.5f);
}

TEST(AudioMixer, PitchAndTheClipsOwnRateSetThePlaybackSpeed) {
  // A clip whose samples count up: what plays at frame k shows how far into the clip the voice has read.
  auto ramp = std::make_shared<SoundClip>();
  // Half the mixer's rate, so at pitch 1 an output frame advances the clip by half a sample.
  ramp->sampleRate = kRate / 2;
  for (int i = 0; i < 4000; ++i) ramp->samples.push_back(static_cast<float>(i) / 4000.0f);
  struct Case {
    float pitch;
    float parameter;  // mover_speed, mapped to a pitch factor of 1..2
    float readPerFrame;
  };
  // readPerFrame is the rate ratio 0.5 times the pitch times the parameter's factor. In the last
  // case the parameter 0.5 maps to 1.5, so 0.5 * 2 * 1.5 = 1.5, and frame 999 reads position
  // 1498.5, well inside the 4000 samples.
  for (const Case c : {Case{1.0f, 0.0f, 0.5f}, Case{2.0f, 0.0f, 1.0f}, Case{1.0f, 1.0f, 1.0f},
                       Case{2.0f, 0.5f, 1.5f}}) {
    AudioMixer mixer(kRate);
    SoundEvent slide = Play("slide", ramp);
    slide.pitch = c.pitch;
    slide.pitchBy = {"mover_speed", 0.0f, 1.0f, 1.0f, 2.0f};
    mixer.AddBank(Bank("A.bnk", {slide}));
    mixer.SetParameter("mover_speed", c.parameter, 1);
    mixer.PostEvent("slide", 1);
    const auto block = Pull(mixer, 1000);
    // Neighbouring samples differ by 0.00025, so this tolerance catches a read that is half a
    // sample off. Position 499.5 in the first case must therefore be interpolated, not rounded.
    EXPECT_NEAR(Left(block, 999), 999.0f * c.readPerFrame / 4000.0f, 1e-4f) << c.pitch << " " << c.parameter;
  }
}

TEST(AudioMixer, MuteSilencesEverythingWithoutAClickAndUnmuteBringsItBack) {
  AudioMixer mixer(kRate);
  mixer.AddBank(Bank("Global.bnk", {Act("all_mute", SoundEvent::Action::Mute),
                                    Act("all_unmute", SoundEvent::Action::Unmute)}));
  mixer.AddBank(Bank("A.bnk", {Play("hum", Constant(0.5f, 480), true)}));
  mixer.PostEvent("hum", 1);
  Pull(mixer, 64);
  // Posted for id 0, yet it silences object 1's hum: muting acts on the whole mix.
  mixer.PostEvent("all_mute", 0);
  EXPECT_TRUE(mixer.muted());
  const auto fading = Pull(mixer, 2 * kRamp);
  EXPECT_GT(Left(fading, 0), 0.49f);
  EXPECT_NEAR(Left(fading, kRamp / 2), 0.25f, 0.01f);
  EXPECT_EQ(Left(fading, kRamp + 1), 0.0f);
  mixer.PostEvent("hum", 2);  // sounds posted while muted play on, unheard
  EXPECT_EQ(Peak(Pull(mixer, 256)), 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 2);

  mixer.PostEvent("all_unmute", 0);
  const auto back = Pull(mixer, 2 * kRamp);
  EXPECT_LT(Left(back, 0), 0.01f);
  // Both hums at 0.5 add up to 1, so the one posted while muted is really running.
  EXPECT_FLOAT_EQ(Left(back, kRamp + 1), 1.0f);
}

TEST(AudioMixer, EventsNoBankAnswersAreSilentAndUnloadingABankStopsItsSounds) {
  AudioMixer mixer(kRate);
  mixer.AddBank(Bank("A.bnk", {Play("hum", Constant(0.5f, 480), true)}));
  mixer.AddBank(Bank("B.bnk", {Play("hum", Constant(0.25f, 480), true), Play("buzz", Constant(0.25f, 480), true)}));
  mixer.PostEvent("whistle", 1);
  EXPECT_EQ(mixer.voiceCount(), 0);
  mixer.PostEvent("hum", 1);  // the first bank loaded answers
  mixer.PostEvent("buzz", 1);
  // 0.5 from A's hum and 0.25 from B's buzz. Had B answered for hum, the sum would be 0.5.
  EXPECT_FLOAT_EQ(Left(Pull(mixer, 16), 0), 0.75f);
  // The voices are listed next without a Pull in between: unloading ends a bank's sounds at once,
  // with no fade to wait for.
  mixer.RemoveBank("B.bnk");
  EXPECT_EQ(mixer.soundingEvents(), std::vector<std::string>{"hum"});
  mixer.PostEvent("buzz", 1);
  EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST(AudioMixer, TheOldestVoiceGivesWayPastTheLimit) {
  AudioMixer mixer(kRate);
  mixer.AddBank(Bank("A.bnk", {Play("first", Constant(0.0f, 480), true), Play("tick", Constant(0.0f, 480), true)}));
  mixer.PostEvent("first", 1);
  // Together with "first" this is one voice over the limit, so exactly one has to go. The clips
  // are silent because only the voices are counted.
  for (int i = 0; i < AudioMixer::MAX_VOICES; ++i) mixer.PostEvent("tick", 1);
  const auto sounding = mixer.soundingEvents();
  EXPECT_EQ(static_cast<int>(sounding.size()), AudioMixer::MAX_VOICES);
  EXPECT_EQ(std::count(sounding.begin(), sounding.end(), "first"), 0);
}

TEST(AudioMixer, ForgettingAnObjectStopsItsSoundsAndDropsItsParameters) {
  AudioMixer mixer(kRate);
  SoundEvent drag = Play("drag", Constant(1.0f, 480), true);
  // The curve rests at gain 0, so a parameter value left over from the forgotten object would be
  // audible in the last check.
  drag.volumeBy = {"mover_speed", 0.0f, 1.0f, 0.0f, 1.0f};
  mixer.AddBank(Bank("A.bnk", {drag}));
  mixer.SetParameter("mover_speed", 1.0f, 5);
  mixer.PostEvent("drag", 5);
  mixer.ForgetEmitter(5);
  Pull(mixer, kRamp);
  EXPECT_EQ(mixer.voiceCount(), 0);
  mixer.PostEvent("drag", 5);  // a new object that happens to get the same id starts afresh
  EXPECT_EQ(Left(Pull(mixer, 16), 0), 0.0f);
}

}  // namespace
