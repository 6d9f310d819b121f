#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/animation/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

// The timed write-on of the title logo: the logo's clip drawn over logoDuration, then a pause of textDuration
// for the text beneath it. The title's material is the current language's.
class LogoWriteOnController : public Component {
 public:
  static constexpr const char* LOGO_COLOR_PROPERTY = "_ColorB";

  float logoDuration = 17.0f;  // seconds
  float textDuration = 4.0f;   // seconds
  Ref<Animation> animationOutput;
  Color logoColor = Color::white;
  Ref<Material> titleLogo_en;
  Ref<Material> titleLogo_zh_cn;
  Ref<Material> titleLogo_zh_tw;
  Ref<Renderer> titleMeshRenderer;

  void Start() override;

  // Ends at once while fast-forwarding.
  Routine WriteOn();
  Routine AnimateLogo();
  Routine AnimateText();

 private:
  void SampleLogo(float time);
};
BOOST_DESCRIBE_STRUCT(LogoWriteOnController, (), (logoDuration, textDuration, animationOutput, logoColor, titleLogo_en,
                                                  titleLogo_zh_cn, titleLogo_zh_tw, titleMeshRenderer))
