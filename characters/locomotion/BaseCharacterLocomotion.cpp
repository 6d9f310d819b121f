/*
 * Ties a character to navigation, the frame loop and the save system. It is registered with
 * NavCharacters from Awake until OnDestroy, while its placement pass exists only while it is
 * enabled. Saving records a face centre rather than the exact position, and loading teleports to
 * the face nearest that point.
 */
#include "characters/locomotion/BaseCharacterLocomotion.h"

#include <algorithm>

#include "core/logging/D.h"
#include "core/services/FramePassOrder.h"
#include "engine/json/RecordReader.h"
#include "engine/json/RecordWriter.h"
#include "world/nav/NavCharacters.h"
#include "world/nav/NavService.h"

void BaseCharacterLocomotion::Awake() {
  loadOrder = LoadOrder::Character;
  // The zero position and identity rotation are placeholders that UpdateSaveData overwrites at
  // once.
  _saveData = CharacterSaveData(Id(), SaveData::GetObjectPath(gameObject()), Vector3::zero, Quaternion::identity);
  UpdateSaveData();
  NavCharacters::Register(this);
}

void BaseCharacterLocomotion::OnEnable() {
  _afterUpdatesPass = Runtime::Current().AddFramePass(FramePass::AfterLateUpdate, FramePassOrder::LocomotionPlacement,
                                                      [this] { AfterUpdates(); });
}

void BaseCharacterLocomotion::OnDisable() {
  Runtime::Current().RemoveFramePass(_afterUpdatesPass);
  _afterUpdatesPass = 0;
}

void BaseCharacterLocomotion::OnDestroy() { NavCharacters::Unregister(this); }

void BaseCharacterLocomotion::UpdateSaveData() {
  Vector3 position = transform()->position();
  // While moving, the start face is stored even past halfway, where currentFace would already be
  // the end face, so a load puts the character back before the unfinished step.
  if (_moving && _currentStep.start.face != nullptr)
    position = _currentStep.start.face->worldPosition;
  else if (!_moving && currentFace() != nullptr)
    position = currentFace()->worldPosition;
  _saveData.SetCurrentFacePosition(position);
  _saveData.SetCurrentOrientation(transform()->rotation());
}

std::string BaseCharacterLocomotion::SaveToJson() const { return ToJson(_saveData); }

bool BaseCharacterLocomotion::LoadFromJson(const std::string& json) {
  // Parsing into a copy leaves the live record unchanged when the text cannot be read.
  CharacterSaveData record = _saveData;
  if (!FromJsonOverwrite(json, record)) {
    D::Error("SaveResume", "Character save data is not readable:", json, gameObject());
    return false;
  }
  record.SetCurrentFacePosition(record._currentFacePosition);
  record.SetCurrentOrientation(record._currentOrientation);
  _saveData = record;
  NavService* nav = NavService::Instance();
  // Without a navigation service the teleport receives a null face, and the load still reports
  // success.
  NavFace* face = nav != nullptr ? nav->GetNavClosestToWorldPoint(record.currentFacePosition()) : nullptr;
  Teleport(face, record.currentOrientation());
  return true;
}
