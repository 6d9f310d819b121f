#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "core/data/SerializableDictionary.h"
#include "engine/json/MathFields.h"

// One saved drawing.
struct MandalaInputHistory {
  double creationTimestamp = 0.0;  // seconds since 1970-01-01
  std::vector<Vector2> points;
};
BOOST_DESCRIBE_STRUCT(MandalaInputHistory, (), (creationTimestamp, points))

// Drawing name to drawing, as the mandala file stores it.
class MandalaDictionary : public SerializableDictionary<std::string, MandalaInputHistory> {
  using Base = SerializableDictionary<std::string, MandalaInputHistory>;
  BOOST_DESCRIBE_CLASS(MandalaDictionary, (Base), (), (), ())
};
