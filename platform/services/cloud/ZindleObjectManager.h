#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/Prelude.h"

namespace Quarn {

class ZindleObject;

// Keeps the objects the cloud-profile library can call back, hands the library its callback entries and
// updates the objects once per frame (the client pumps the library then, so every reply arrives inside
// this component's update, on the main thread). It sits on a kept object made on first use.
//
// The registry is process-wide, like the objects in it: a manager rebuilt after its object was destroyed
// still reaches every one of them.
class ZindleObjectManager : public Component {
 public:
  static ZindleObjectManager* Instance();

  static void AddObject(ZindleObject* object);
  static void RemoveObject(ZindleObject* object);
  static void AddAcceptUpdatedObject(ZindleObject* object);
  static void RemoveAcceptUpdatedObject(ZindleObject* object);
  static ZindleObject* FindObject(std::uint64_t objectId);

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The callback entries the library calls. A reply reaches only a handler in the named object's table;
  // anything a handler throws ends that delivery and is logged here, so nothing crosses back into the library.
  static void OnMessage(std::uint64_t objectId, const char* method, const char* text) noexcept;
  static void OnStruct(std::uint64_t objectId, const char* method, const void* data) noexcept;
  static void OnResult(std::uint64_t objectId, const char* method, std::int32_t result) noexcept;
  static void OnResultStruct(std::uint64_t objectId, const char* method, const void* data,
                             std::int32_t length) noexcept;
  static void OnBuffer(std::uint64_t objectId, const char* method, const std::uint8_t* data,
                       std::int32_t length) noexcept;
  static void OnResultBuffer(std::uint64_t objectId, const char* method, std::int32_t result,
                             const std::uint8_t* data, std::int32_t length) noexcept;
  static void OnResultStructBuffer(std::uint64_t objectId, const char* method, const void* data,
                                   std::int32_t length, const std::uint8_t* buffer,
                                   std::int32_t bufferLength) noexcept;
  static void OnVoidMethod(std::uint64_t objectId, std::int32_t methodId) noexcept;

  // A new run in the same process: the manager's object goes and the registry empties.
  static void ResetForNewRun();

 private:
  struct Registry {
    std::map<std::uint64_t, ZindleObject*> dictObjectCollection;
    std::vector<ZindleObject*> acceptUpdatedObjectList;
    std::vector<ZindleObject*> removedUpdatableList;
    std::vector<ZindleObject*> removedReflectibleList;
  };
  static Registry& registry();
  static inline Ref<ZindleObjectManager> _instance;
};

}  // namespace Quarn
