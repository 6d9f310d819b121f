#pragma once

#include "core/services/ComponentRegisterService.h"

class IDynamicRegister {
 public:
  virtual ~IDynamicRegister() = default;
  virtual void OnEnable() = 0;
  virtual void OnDisable() = 0;
};

// A component that lists itself with the component register while it is enabled. Subclasses call these
// entries first and then register under their own type the same way (see RegisterAs / UnregisterAs).
class DynamicRegister : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 protected:
  template <class T>
  static void RegisterAs(T* self) {
    if (auto* service = ComponentRegisterService::Service::Instance()) service->RegisterComponent<T>(self);
  }
  template <class T>
  static void UnregisterAs(T* self) {
    if (ComponentRegisterService::IsValid()) ComponentRegisterService::Instance()->UnregisterComponent<T>(self);
  }
};
