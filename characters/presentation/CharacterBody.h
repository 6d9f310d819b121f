#pragma once

#include <boost/describe.hpp>
#include <memory>

#include "core/Prelude.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// Draws a character as a simple figure made at run time (a body and a head) until its art exists. The
// figure is a child of the character, so it stands wherever locomotion places the character.
class CharacterBody : public Component {
 public:
  Color color{0.98f, 0.96f, 0.92f, 1.0f};
  Color headColor{0.98f, 0.96f, 0.92f, 1.0f};
  float height = 0.8f;  // world units, feet to the top of the head
  float width = 0.3f;

  void Awake() override;

  GameObject* body() const { return _body.get(); }

 private:
  Ref<GameObject> _body;
  std::unique_ptr<Material> _bodyMaterial;
  std::unique_ptr<Material> _headMaterial;
};

BOOST_DESCRIBE_STRUCT(CharacterBody, (), (color, headColor, height, width))
