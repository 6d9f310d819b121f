#pragma once

#include "movers/legacy/LegacyDriver.h"

class DEPRECATED_DraggerDriver;
class DEPRECATED_DraggerActuator;
class DEPRECATED_DraggerGearedDriver;
class DEPRECATED_RotatorDriver;
class DEPRECATED_RotatorActuator;
class DEPRECATED_RotatorGearedDriver;

// The gear arithmetic of legacy pieces. A chain multiplies the multipliers of its geared links down to the
// root driver, which gives the value its actuator has reached: displacement units for a dragger root, turns
// for a rotator root.
namespace InteractableUtil {

// 0 for no input, and 0 (with one error naming the chain) for a chain that leads back into itself.
float CalculateOutputForGearedDriver(DEPRECATED_Driver* inputDriver, Actuator* inputActuator, float gearedMultiplier);
float CalculateOutputDisplacementForGearedDriver(DEPRECATED_DraggerDriver* inputDriver,
                                                 DEPRECATED_DraggerActuator* inputActuator, float gearedMultiplier);
float CalculateOutputAngleForGearedDriver(DEPRECATED_RotatorDriver* inputDriver,
                                          DEPRECATED_RotatorActuator* inputActuator, float gearedMultiplier);

inline float CalculateInputAngleForGearedRotator(float m, float a) { return a / m; }
inline float CalculateInputDisplacementForGearedRotator(float m, float a) { return a / 360.0f / m; }
inline float CalculateInputDisplacementForGearedDragger(float m, float d) { return d / m; }
inline float CalculateInputAngleForGearedDragger(float m, float d) { return d / m * 360.0f; }

// The value at the root driver that gives this value at the geared driver (a loop stops the walk).
float GetRootInputValueForDragger(DEPRECATED_DraggerDriver* dragger, float value);
float GetRootInputValueForRotator(DEPRECATED_RotatorDriver* rotator, float angle);
float GetRootDriverInputValueForGearedDragger(DEPRECATED_DraggerGearedDriver* driver);
float GetRootDriverInputValueForGearedRotator(DEPRECATED_RotatorGearedDriver* driver);

}  // namespace InteractableUtil
