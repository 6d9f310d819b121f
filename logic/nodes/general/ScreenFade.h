#pragma once

#include "engine/ui/Graphic.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Fades the interface's full-screen fade image from one colour to another; the image is switched off
// when the fade ends fully transparent.
class ScreenFade : public TaskNode {
 public:
  Color startColor = Color::black;
  Color targetColor = Color::black;
  float duration = 1.0f;  // seconds of scaled game time

  void OnExecute() override;
  void FastForwardExecute() override;

 private:
  // The interface's fade image, remembered for scenes where the interface has gone since.
  UIImage* FadeImage();
  void EndFade(UIImage& image);
  static Routine Fade(Ref<ScreenFade> node, Ref<UIImage> image);

  Ref<UIImage> _fadeImage;
  float _elapsed = 0.0f;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(ScreenFade, (), (startColor, targetColor, duration))
}  // namespace GameLogic
