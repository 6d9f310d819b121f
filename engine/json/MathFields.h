#pragma once

#include <boost/describe/class.hpp>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/math/VectorInt.h"

// The maths types' stored fields, kept here so the maths headers need not know about serialisation.
// The names are part of the saved-data contract: {"x":..,"y":..} and so on.
namespace engine {

BOOST_DESCRIBE_STRUCT(Vector2, (), (x, y))
BOOST_DESCRIBE_STRUCT(Vector3, (), (x, y, z))
BOOST_DESCRIBE_STRUCT(Vector4, (), (x, y, z, w))
BOOST_DESCRIBE_STRUCT(Quaternion, (), (x, y, z, w))
BOOST_DESCRIBE_STRUCT(Color, (), (r, g, b, a))
BOOST_DESCRIBE_STRUCT(Color32, (), (r, g, b, a))
BOOST_DESCRIBE_STRUCT(Vector2Int, (), (x, y))
BOOST_DESCRIBE_STRUCT(Vector3Int, (), (x, y, z))
BOOST_DESCRIBE_STRUCT(Rect, (), (x, y, width, height))

}  // namespace engine
