#pragma once

#include "core/Prelude.h"
#include "core/logging/D.h"
#include "core/logging/LogFilters.h"

// Base of the scene-wide services: one slot per service class, set when an instance wakes and cleared when
// the instance it holds is destroyed. Never finds or creates an instance.
template <class T>
class Service : public Component {
 public:
  static T* Instance() {
    if (T* instance = _instance.get()) return instance;
    D::Error(Keelset::LogFilters::QuillonCommon, "Service is null!", TypeOf<T>());
    return nullptr;
  }
  // For callers that may run where the service is absent; logs nothing.
  static bool IsValid() { return _instance.get() != nullptr; }

  // Subclasses that override these call the base first.
  void Awake() override { _instance = static_cast<T*>(this); }
  void OnDestroy() override {
    // A second instance going away must not empty the slot the live one holds.
    if (_instance.get() == this) _instance = nullptr;
  }

 protected:
  // The slot as it is, without the missing-service log.
  static T* Slot() { return _instance.get(); }
  static void SetSlot(T* instance) { _instance = instance; }

 private:
  static inline Ref<T> _instance;
};
