#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/render/Renderer.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Fades the "_MaxAlpha" of renderers from one value to another over a duration. Each renderer gets its own
// material copies, so materials shared with other renderers keep their value.
class AlphaTween : public TaskNode {
 public:
  static constexpr const char* MAX_ALPHA_PROPERTY = "_MaxAlpha";

  float startAlpha = 0.0f;
  float endAlpha = 1.0f;
  float duration = 1.0f;  // seconds of scaled time
  std::vector<Ref<Renderer>> renderers;

  void OnExecute() override;
  void FastForwardExecute() override;
  std::string info() const override;

 private:
  Routine Fade();
  void ApplyAlpha(float alpha);
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(AlphaTween, (), (startAlpha, endAlpha, duration, renderers))
}  // namespace GameLogic
