#pragma once

#include <boost/describe.hpp>

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Recolours the tap ping's screen-space particles: white by default, or a colour of the script's own.
class ChangeNavPingColor : public TaskNode {
 public:
  enum class Preset { Default = 0, Custom = 1 };

  Preset preset = Preset::Default;
  Color customColor = Color::black;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override { return "Nav Ping Color"; }
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_ENUM(ChangeNavPingColor::Preset, Default, Custom)
BOOST_DESCRIBE_STRUCT(ChangeNavPingColor, (), (preset, customColor))
}  // namespace GameLogic
