/*
 * Integrates a signed rate into the fill amount; the rate holds until something sets it again, and
 * with neither begin flag it starts at zero.
 */
#include "presentation/water/WaterSection.h"

#include "presentation/materials/MaterialInstantiator.h"

void WaterSection::BeginFilled() {
  fillAmount = 1.0f;
  _fillRate = fillSpeed;
}

void WaterSection::BeginEmpty() {
  fillAmount = 0.0f;
  _fillRate = -depletionSpeed;
}

void WaterSection::Start() {
  _materialInstantiator = GetComponent<MaterialInstantiator>();
  if (beginFilled) BeginFilled();
  if (beginEmpty) BeginEmpty();  // tested second, so it wins
}

void WaterSection::Update() {
  // At 0.4 per second a full section drains in 2.5 seconds, then the clamp holds it at 0.
  fillAmount = Mathf::Clamp01(fillAmount + Time::deltaTime() * _fillRate);
  if (const MaterialInstantiator* copies = _materialInstantiator.get())
    if (Material* material = copies->instantiatedMaterial.get()) material->SetFloat(FILL_AMOUNT, fillAmount);
}
