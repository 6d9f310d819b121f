#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "core/save/SaveData.h"

// Where a character stands and how it is turned, each component rounded to 1/1000 so that saving the same
// pose twice gives the same text.
struct CharacterSaveData : SaveData {
  // Stored under these names; set them through the quantising setters.
  Vector3 _currentFacePosition;
  Quaternion _currentOrientation = Quaternion::identity;

  CharacterSaveData() = default;
  CharacterSaveData(std::string id, std::string objectPath, const Vector3& currentFacePosition,
                    const Quaternion& currentOrientation);

  const Vector3& currentFacePosition() const { return _currentFacePosition; }
  const Quaternion& currentOrientation() const { return _currentOrientation; }
  void SetCurrentFacePosition(const Vector3& value);
  void SetCurrentOrientation(const Quaternion& value);
};
BOOST_DESCRIBE_STRUCT(CharacterSaveData, (SaveData), (_currentFacePosition, _currentOrientation))
