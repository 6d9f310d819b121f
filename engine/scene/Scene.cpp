/*
 * Creates a scene's objects: the scene owns each one, lists it as a new last root and gives it a
 * Transform before returning it.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Runtime.h"

namespace engine {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : _name(std::move(name)), _path(std::move(path)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::CreateGameObject(std::string name) {
  auto object = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = object.get();
  raw->name = std::move(name);
  // Set before Attach, so the object already has its scene there.
  raw->_scene = this;
  _objects.push_back(std::move(object));
  _roots.push_back(raw);
  auto transform = std::make_unique<Transform>();
  raw->_transform = transform.get();
  raw->Attach(std::move(transform));
  return raw;
}

}  // namespace engine
