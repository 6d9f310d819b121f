#pragma once

#include <memory>

namespace Keelset {

// A plain object created on first access and kept for the run.
template <class T>
class Singleton {
 public:
  static T* Instance() {
    if (!_instance) _instance = std::make_unique<T>();
    return _instance.get();
  }

 protected:
  Singleton() = default;
  virtual ~Singleton() = default;

 private:
  static inline std::unique_ptr<T> _instance;
};

}  // namespace Keelset
