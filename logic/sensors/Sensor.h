#pragma once

#include <boost/describe.hpp>
#include <string>

#include "core/Prelude.h"

namespace GameLogic {

// A condition a trigger asks once per frame: are the conditions met now. The trigger also tells each of
// its sensors when it turns on or off.
class Sensor : public Component {
 public:
  // Every kind supplies it; the base logs "Unimplemented" and answers false.
  virtual bool AreConditionsMet();
  virtual void TriggerOn() {}
  virtual void TriggerOff() {}

  // The authored fields of the sensor's registered type and bases as compact JSON.
  std::string ToJson() const;
  // Applies such JSON over the sensor; members it lacks keep their values. False (logged) when the text is
  // not a JSON object or the type is not registered.
  bool FromJson(const std::string& json);
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(Sensor, (), ())
}  // namespace GameLogic
