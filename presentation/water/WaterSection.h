#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

class MaterialInstantiator;

// Visible water that fills and drains smoothly: its fill amount (0..1) goes to "_FillAmount" of its object's
// material copy every frame.
class WaterSection : public Component {
 public:
  static constexpr const char* FILL_AMOUNT = "_FillAmount";

  float fillAmount = 1.0f;
  float fillSpeed = 0.4f;       // per second
  float depletionSpeed = 0.4f;  // per second
  bool beginFilled = false;
  bool beginEmpty = false;

  void StartFlow() { _fillRate = fillSpeed; }
  void StopFlow() { _fillRate = -depletionSpeed; }
  void BeginFilled();
  void BeginEmpty();
  bool IsEmpty() const { return fillAmount <= 0.0f; }
  float fillRate() const { return _fillRate; }

  void Start() override;
  void Update() override;

 protected:
  float _fillRate = 0.0f;
  Ref<MaterialInstantiator> _materialInstantiator;
};

BOOST_DESCRIBE_STRUCT(WaterSection, (), (fillAmount, fillSpeed, depletionSpeed, beginFilled, beginEmpty))
