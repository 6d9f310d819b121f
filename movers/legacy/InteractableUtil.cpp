#include "movers/legacy/InteractableUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/logging/D.h"
#include "movers/legacy/DraggerDriver.h"
#include "movers/legacy/RotatorDriver.h"

namespace InteractableUtil {

namespace {

// The input driver and multiplier of a geared link, or none when the driver is not geared.
DEPRECATED_Driver* GearedInput(DEPRECATED_Driver* driver, Actuator** actuator, float* multiplier) {
  if (auto* dragger = dynamic_cast<DEPRECATED_DraggerGearedDriver*>(driver)) {
    *actuator = dragger->inputActuator.get();
    *multiplier = dragger->gearedMultiplier;
    return dragger->inputDriver.get();
  }
  if (auto* rotator = dynamic_cast<DEPRECATED_RotatorGearedDriver*>(driver)) {
    *actuator = rotator->inputActuator.get();
    *multiplier = rotator->gearMultiplier;
    return rotator->inputDriver.get();
  }
  return nullptr;
}

bool IsGeared(const DEPRECATED_Driver* driver) {
  return dynamic_cast<const DEPRECATED_DraggerGearedDriver*>(driver) != nullptr ||
         dynamic_cast<const DEPRECATED_RotatorGearedDriver*>(driver) != nullptr;
}

std::string ChainText(const std::vector<const DEPRECATED_Driver*>& chain) {
  std::string text;
  for (const DEPRECATED_Driver* d : chain) {
    if (!text.empty()) text += " -> ";
    text += d->gameObject()->name;
  }
  return text;
}

// Chains already reported in this runtime, by their first driver, so a loop asked every frame logs once.
bool FirstReport(const DEPRECATED_Driver* first) {
  static std::uint64_t generation = 0;
  static std::unordered_set<const DEPRECATED_Driver*> reported;
  if (generation != Runtime::Current().generation()) {
    generation = Runtime::Current().generation();
    reported.clear();
  }
  return reported.insert(first).second;
}

// The chain ends with the driver met twice; the loop is the part from its first visit on. Any member asking
// reports the same loop, keyed by its lowest member.
void ReportLoop(const std::vector<const DEPRECATED_Driver*>& chain) {
  std::size_t start = 0;
  while (chain[start] != chain.back()) ++start;
  const std::vector<const DEPRECATED_Driver*> loop(chain.begin() + static_cast<std::ptrdiff_t>(start), chain.end());
  if (!FirstReport(*std::min_element(loop.begin(), loop.end() - 1))) return;
  D::Error("DraggersRotators", "Geared drivers form a loop, which gives no value: " + ChainText(loop));
}

}  // namespace

float CalculateOutputForGearedDriver(DEPRECATED_Driver* inputDriver, Actuator* inputActuator, float m) {
  // Walked with a list of the drivers seen, so a chain that leads back into itself ends rather than recursing.
  std::vector<const DEPRECATED_Driver*> seen;
  float product = m;
  DEPRECATED_Driver* driver = inputDriver;
  Actuator* actuator = inputActuator;
  while (driver != nullptr && IsGeared(driver)) {
    for (const DEPRECATED_Driver* d : seen)
      if (d == driver) {
        seen.push_back(driver);
        ReportLoop(seen);
        return 0.0f;
      }
    seen.push_back(driver);
    float multiplier = 1.0f;
    DEPRECATED_Driver* next = GearedInput(driver, &actuator, &multiplier);
    product *= multiplier;
    driver = next;
  }
  if (auto* dragger = dynamic_cast<DEPRECATED_DraggerDriver*>(driver))
    return CalculateOutputDisplacementForGearedDriver(dragger, dynamic_cast<DEPRECATED_DraggerActuator*>(actuator),
                                                      product);
  if (auto* rotator = dynamic_cast<DEPRECATED_RotatorDriver*>(driver))
    return CalculateOutputAngleForGearedDriver(rotator, dynamic_cast<DEPRECATED_RotatorActuator*>(actuator), product);
  return 0.0f;
}

float CalculateOutputDisplacementForGearedDriver(DEPRECATED_DraggerDriver* d, DEPRECATED_DraggerActuator* a, float m) {
  if (d == nullptr) return 0.0f;
  float stillToGo = 0.0f;
  if (a != nullptr) stillToGo = Vector3::Dot(a->GetTargetPosition() - a->transform()->localPosition(), d->GetAxisWS());
  return (d->currentDisplacement() - stillToGo) * m;
}

float CalculateOutputAngleForGearedDriver(DEPRECATED_RotatorDriver* d, DEPRECATED_RotatorActuator* a, float m) {
  if (d == nullptr) return 0.0f;
  float stillToGo = 0.0f;
  if (a != nullptr) {
    const Quaternion q = Quaternion::Inverse(a->transform()->localRotation()) * a->GetTargetOrientation();
    stillToGo = DEPRECATED_RotatorDriver::SignedAngleAbout(q, d->axis);
  }
  return (d->currentAngle() - stillToGo) / 360.0f * m;
}

namespace {

// Walks from a driver through its geared inputs to the first driver that is not geared, converting the value
// at each link by the link's kind and its input's.
float RootValue(DEPRECATED_Driver* driver, float value) {
  std::vector<const DEPRECATED_Driver*> seen;
  while (driver != nullptr) {
    for (const DEPRECATED_Driver* d : seen)
      if (d == driver) {
        seen.push_back(driver);
        ReportLoop(seen);
        return value;
      }
    seen.push_back(driver);
    DEPRECATED_Driver* input = nullptr;
    if (auto* dragger = dynamic_cast<DEPRECATED_DraggerGearedDriver*>(driver)) {
      input = dragger->inputDriver.get();
      if (input == nullptr) return value;
      value = dynamic_cast<DEPRECATED_RotatorDriver*>(input) != nullptr
                  ? CalculateInputAngleForGearedDragger(dragger->gearedMultiplier, value)
                  : CalculateInputDisplacementForGearedDragger(dragger->gearedMultiplier, value);
    } else if (auto* rotator = dynamic_cast<DEPRECATED_RotatorGearedDriver*>(driver)) {
      input = rotator->inputDriver.get();
      if (input == nullptr) return value;
      value = dynamic_cast<DEPRECATED_RotatorDriver*>(input) != nullptr
                  ? CalculateInputAngleForGearedRotator(rotator->gearMultiplier, value)
                  : CalculateInputDisplacementForGearedRotator(rotator->gearMultiplier, value);
    } else {
      return value;
    }
    driver = input;
  }
  return value;
}

}  // namespace

float GetRootInputValueForDragger(DEPRECATED_DraggerDriver* dragger, float value) { return RootValue(dragger, value); }

float GetRootInputValueForRotator(DEPRECATED_RotatorDriver* rotator, float angle) { return RootValue(rotator, angle); }

float GetRootDriverInputValueForGearedDragger(DEPRECATED_DraggerGearedDriver* driver) {
  return driver == nullptr ? 0.0f : GetRootInputValueForDragger(driver, driver->currentDisplacement());
}

float GetRootDriverInputValueForGearedRotator(DEPRECATED_RotatorGearedDriver* driver) {
  return driver == nullptr ? 0.0f : GetRootInputValueForRotator(driver, driver->currentAngle());
}

}  // namespace InteractableUtil
