#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"

class Mover;
struct MoverLimits;

enum class GearType { TranslateToTranslate = 0, TranslateToRotate = 1, RotateToTranslate = 2, RotateToRotate = 3 };
BOOST_DESCRIBE_ENUM(GearType, TranslateToTranslate, TranslateToRotate, RotateToTranslate, RotateToRotate)

enum class GearMultiplierType { FloatMultiplier = 0, FractionMultiplier = 1 };
BOOST_DESCRIBE_ENUM(GearMultiplierType, FloatMultiplier, FractionMultiplier)

// Drives the output mover on its own object from an input mover. Polled every frame, in no order relative
// to the movers, so the output may follow one frame late. The output is held (Controlled) and muted from
// the gear's start for the rest of the scene: it never snaps or plays its own sounds.
class GearDriver : public Component {
 public:
  Ref<Mover> moverInput;
  Ref<Mover> moverOutput;  // the mover on this object when not authored
  GearType gearType = GearType::TranslateToTranslate;
  // Authoring aids only: the coupling reads gearedMultiplier.
  GearMultiplierType gearMultiplierType = GearMultiplierType::FloatMultiplier;
  float gearMultiplierNumerator = 1.0f;
  float gearMultiplierDenominator = 1.0f;
  float gearedMultiplier = 1.0f;
  bool corlanHack = false;  // mirrors a TranslateToTranslate output about its minimum
  bool isActive = true;

  void Start() override;
  void Update() override;
  // The output's displacement (translate outputs) or angle (rotate outputs) for the input's current state.
  virtual float CalculateOutputDisplacementAngle();

  void SetGearedMultiplier(float value) { gearedMultiplier = value; }
  // Inactive, the output stays where it is and stays held.
  void SetActive(bool active) { isActive = active; }
  void EnableCorlanHack() { corlanHack = true; }
  void DisableCorlanHack() { corlanHack = false; }

  Mover* GetOutput() const;
  // Folds a value into the output's displacement range, back and forth, as the input keeps going.
  static float CalculateLimitedDisplacement(float value, const MoverLimits& outputLimits);
  static bool OutputTranslates(GearType type) {
    return type == GearType::TranslateToTranslate || type == GearType::RotateToTranslate;
  }
  static bool InputTranslates(GearType type) {
    return type == GearType::TranslateToTranslate || type == GearType::TranslateToRotate;
  }

 protected:
  // Both ends present; a missing one is logged once.
  bool HasEnds();

 private:
  bool _reportedMissing = false;
};

BOOST_DESCRIBE_STRUCT(GearDriver, (),
                      (moverInput, moverOutput, gearType, gearMultiplierType, gearMultiplierNumerator,
                       gearMultiplierDenominator, gearedMultiplier, corlanHack, isActive))
