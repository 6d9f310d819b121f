/*
 * Carries a mover's angle and displacement in addition to the id and path kept by its base, and
 * describes them for reflection.
 */
#pragma once

#include <boost/describe/class.hpp>

#include "core/save/SaveData.h"

// A mover's state record: "id", "objectPath", "currentAngle", "currentDisplacement".
struct MoverSaveData : SaveData {
  float currentAngle = 0.0f;
  float currentDisplacement = 0.0f;

  MoverSaveData() = default;
  MoverSaveData(std::string id, std::string objectPath) : SaveData(std::move(id), std::move(objectPath)) {}
};
BOOST_DESCRIBE_STRUCT(MoverSaveData, (SaveData), (currentAngle, currentDisplacement))
