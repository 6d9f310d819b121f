#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// What a weak handle looks at: cleared when its object is destroyed, so every holder sees none.
struct LifeCell {
  class Object* target = nullptr;
};

// Base of everything the runtime owns and the game refers to by handle: scene objects and components.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return _instanceId; }
  // False once destroyed (for deferred destroys: once the end of the frame has run it).
  bool IsAlive() const { return _cell->target != nullptr; }
  // Destroy has been asked for; the object still works until the end of the frame.
  bool IsDestroyRequested() const { return _destroyRequested; }

  virtual std::string GetName() const = 0;
  // "name (Type)": the text form used in log lines.
  virtual std::string ToString() const;

  const std::shared_ptr<LifeCell>& lifeCell() const { return _cell; }

 protected:
  // Clears every handle; called by the runtime as the object dies.
  void MarkDead() { _cell->target = nullptr; }
  bool _destroyRequested = false;

 private:
  friend class Runtime;
  std::shared_ptr<LifeCell> _cell;
  int _instanceId;
};

}  // namespace engine
