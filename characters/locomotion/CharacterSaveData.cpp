/*
 * Fills a character's saved pose; the constructor hands its position and orientation to the same
 * setters that later changes use, so both are rounded by one rule before they reach the stored
 * fields.
 */
#include "characters/locomotion/CharacterSaveData.h"

#include "core/util/MathUtil.h"

CharacterSaveData::CharacterSaveData(std::string id, std::string objectPath, const Vector3& currentFacePosition,
                                     const Quaternion& currentOrientation)
    : SaveData(std::move(id), std::move(objectPath)) {
  SetCurrentFacePosition(currentFacePosition);
  SetCurrentOrientation(currentOrientation);
}

void CharacterSaveData::SetCurrentFacePosition(const Vector3& value) {
  _currentFacePosition = MathUtil::QuantizeVector3(value);
}

void CharacterSaveData::SetCurrentOrientation(const Quaternion& value) {
  _currentOrientation = MathUtil::QuantizeQuaternion(value);
}
