#pragma once

#include <boost/describe/enum.hpp>

namespace GameLogic {

// What a trigger did; the logic recorder stores it by name.
enum class TriggerAction { On = 0, Off = 1 };

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_ENUM(TriggerAction, On, Off)
}  // namespace GameLogic
