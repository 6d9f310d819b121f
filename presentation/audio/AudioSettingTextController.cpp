/*
 * Keeps the switch's label, icon and `audioOn` in step with the stored setting. Start only shows
 * the stored state, while a button press or a change noticed by Update goes through Apply.
 */
#include "presentation/audio/AudioSettingTextController.h"

#include "engine/storage/StoredSettings.h"
#include "platform/services/analytics/AnalyticsEvents.h"
#include "presentation/audio/AudioEventManager.h"

// Values other than 1 count as off.
bool AudioSettingTextController::IsAudioOnStored() { return StoredSettings::GetInt(AudioPrefString, 1) == 1; }

void AudioSettingTextController::Start() {
  audioOn = IsAudioOnStored();
  SetText();
}

void AudioSettingTextController::Update() {
  const bool stored = IsAudioOnStored();
  if (stored != audioOn) Apply(stored);
}

void AudioSettingTextController::InvertAudioSettings() { Apply(!audioOn); }

void AudioSettingTextController::SetText() {
  if (audioImage != nullptr) audioImage->sprite = audioOn ? onImage : offImage;
  if (GameText* label = audioGameText.get()) {
    label->textId = audioOn ? textIdOn : textIdOff;
    label->RefreshTextData();
    label->UpdateDisplayText();
  }
}

void AudioSettingTextController::Apply(bool on) {
  // Set before SetText, which reads it. The setting stored below then matches, so the next Update
  // does not apply it again.
  audioOn = on;
  SetText();
  StoredSettings::SetInt(AudioPrefString, on ? 1 : 0);
  AudioEventManager::PostEvent(on ? unmuteAudioEvent : muteAudioEvent, gameObject());
  AudioMuteStateEvent{on}.PostEvent();
}
