#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to a runtime object (or to an interface such an object implements).
// Reads as none once the target is destroyed; never owns it. Converts to T* (null when none),
// so comparisons and tests read as they do for pointers.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): handles read like pointers
  Ref(T* target) { Reset(target); }  // NOLINT(google-explicit-constructor)
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {  // NOLINT(google-explicit-constructor)
    Reset(other.get());
  }

  T* get() const { return _cell && _cell->target ? _ptr : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }  // NOLINT(google-explicit-constructor)

  void Reset(T* target = nullptr) {
    _ptr = target;
    if (target == nullptr) {
      _cell.reset();
      return;
    }
    const Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
      object = target;
    else
      object = dynamic_cast<const Object*>(target);
    if (object != nullptr && object->IsAlive())
      _cell = object->lifeCell();
    else {
      _cell.reset();
      _ptr = nullptr;
    }
  }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<LifeCell> _cell;
};

}  // namespace engine
