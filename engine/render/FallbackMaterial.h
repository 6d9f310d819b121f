#pragma once

#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

// What a renderer without a material draws with when what it draws is blended over the scene: a material of
// that shader in the transparent queue, unlit when asked.
inline Material TransparentFallbackMaterial(std::string_view shader, std::string name, bool unlit = false) {
  Material m(Shader::Find(shader));
  m.name = std::move(name);
  m.renderQueue = RenderQueue::TRANSPARENT;
  if (unlit) m.EnableKeyword("UNLIT");
  return m;
}

}  // namespace engine
