#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Renderer.h"

// Shows and hides a renderer by easing the alpha of a colour of its own material; once hidden the renderer is
// switched off.
class MaterialHider : public Component {
 public:
  Ref<Renderer> objectRenderer;
  float speed = 5.0f;
  std::string propertyName = "_TintColor";
  float propertyValueWhenVisible = 1.0f;
  float propertyValueWhenHidden = 0.0f;

  void Show();
  void Hide();
  bool showing() const { return _showing; }
  bool hiding() const { return _hiding; }

  void Start() override;
  void Update() override;

 private:
  // Eases towards value; true on arrival.
  bool Ease(float value);

  Color _remembered = Color::white;
  bool _showing = false;
  bool _hiding = false;
};

BOOST_DESCRIBE_STRUCT(MaterialHider, (),
                      (objectRenderer, speed, propertyName, propertyValueWhenVisible, propertyValueWhenHidden))
