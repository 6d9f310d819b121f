/*
 * Routes the cloud-profile library's callbacks to live objects and runs those objects each frame.
 * Registration files an object under its id and announces it to the library; a callback later
 * brings back that id, which is looked up here before anything is delivered. The registry holds
 * plain pointers and owns none of the objects, so each one has to leave it before its memory goes,
 * which its destructor sees to. No locks are taken, so registration, updates and callbacks must
 * share one thread.
 */
#include "platform/services/cloud/ZindleObjectManager.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "core/logging/D.h"
#include "platform/services/cloud/ZindleObject.h"
#include "platform/services/cloud/library/QuarnLibrary.h"

namespace Quarn {

namespace {

constexpr const char* kTag = "china-quarn";

// A native buffer as the handlers take it: a copy, or none when there was no buffer.
std::optional<ReplyBytes> Copy(const std::uint8_t* data, std::int32_t length) {
  // Null data or a negative length gives none, while length 0 with a non-null pointer gives an
  // empty vector, so handlers can tell an empty reply from a missing one.
  if (data == nullptr || length < 0) return std::nullopt;
  return ReplyBytes(data, data + length);
}

// Keeps a null name out of the log call; OnVoidMethod passes null because its callback carries
// only a numeric method id.
const char* Named(const char* method) { return method != nullptr ? method : "(none)"; }

// Runs one delivery; whatever it throws stops there.
template <class Fn>
void Guarded(const char* kind, const char* method, Fn&& deliver) noexcept {
  // This function is noexcept, so an exception that got out would end the process through
  // std::terminate. The logging calls have their own try blocks because they run outside this one
  // and could throw as well.
  try {
    deliver();
  } catch (const std::exception& e) {
    try {
      D::Error(kTag, "a", kind, "reply", Named(method), "threw:", e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      D::Error(kTag, "a", kind, "reply", Named(method), "threw");
    } catch (...) {
    }
  }
}

void Unhandled(const char* kind, std::uint64_t objectId, const char* method) {
  D::Warn(kTag, "no", kind, "reply handler", Named(method), "on object", objectId);
}

}  // namespace

// Built on the first call, so it does not depend on the order in which the statics of different
// files are initialised.
ZindleObjectManager::Registry& ZindleObjectManager::registry() {
  // Never destroyed: objects owned by other statics leave it as the process ends.
  static Registry* instance = new Registry();
  return *instance;
}

ZindleObjectManager* ZindleObjectManager::Instance() {
  if (ZindleObjectManager* manager = _instance.get()) return manager;
  GameObject* host = GameObject::Create("GameObject", Runtime::Current().keptScene());
  _instance = host->AddComponent<ZindleObjectManager>();
  return _instance.get();
}

void ZindleObjectManager::Awake() {
  // These are static functions, so the library holds no pointer to this component, and a rebuilt
  // manager just sets the same entries again.
  lbase_setZindleSendMessageCallback(&OnMessage);
  lbase_setZindleSendStructCallback(&OnStruct);
  lbase_setZindleSendResultCallback(&OnResult);
  lbase_setZindleSendResultStructCallback(&OnResultStruct);
  lbase_setZindleSendBufferCallback(&OnBuffer);
  lbase_setZindleSendResultBufferCallback(&OnResultBuffer);
  lbase_setZindleSendResultStructBufferCallback(&OnResultStructBuffer);
  lbase_setZindleSendVoidMethodCallback(&OnVoidMethod);
}

void ZindleObjectManager::AddObject(ZindleObject* object) {
  Instance();  // the library has the callbacks before it knows any object
  Registry& reg = registry();
  // Only an id that is new to the map is announced. If the id is already filed, the earlier object
  // keeps it and the library hears nothing.
  if (!reg.dictObjectCollection.emplace(object->ObjectId(), object).second) return;
  lbase_addPlatformObject(object->ObjectId(), object->FullTypeName().c_str());
}

void ZindleObjectManager::RemoveObject(ZindleObject* object) {
  Registry& reg = registry();
  const auto found = reg.dictObjectCollection.find(object->ObjectId());
  // A missing entry is normal: Update drops an object marked by Destroy, and its destructor calls
  // here again later. Comparing the pointer stops an object from removing another one filed under
  // the same id.
  if (found == reg.dictObjectCollection.end() || found->second != object) return;
  reg.dictObjectCollection.erase(found);
  std::erase(reg.removedReflectibleList, object);
  lbase_removePlatformObject(object->ObjectId());
}

void ZindleObjectManager::AddAcceptUpdatedObject(ZindleObject* object) {
  Instance();
  std::vector<ZindleObject*>& list = registry().acceptUpdatedObjectList;
  // One entry per object, so adding it twice does not update it twice in a frame. The order of
  // adding is the order of updating.
  if (std::find(list.begin(), list.end(), object) == list.end()) list.push_back(object);
}

void ZindleObjectManager::RemoveAcceptUpdatedObject(ZindleObject* object) {
  std::erase(registry().acceptUpdatedObjectList, object);
  // An object queued in Update can be destroyed by a later object's update before the queue is
  // worked through, so its pointer has to leave the queue too.
  std::erase(registry().removedUpdatableList, object);
}

ZindleObject* ZindleObjectManager::FindObject(std::uint64_t objectId) {
  const Registry& reg = registry();
  const auto found = reg.dictObjectCollection.find(objectId);
  return found != reg.dictObjectCollection.end() ? found->second : nullptr;
}

void ZindleObjectManager::Update() {
  Registry& reg = registry();
  // A copy: objects made during a reply join the list for the next frame.
  const std::vector<ZindleObject*> updating = reg.acceptUpdatedObjectList;
  for (ZindleObject* object : updating) {
    if (std::find(reg.acceptUpdatedObjectList.begin(), reg.acceptUpdatedObjectList.end(), object) ==
        reg.acceptUpdatedObjectList.end())
      continue;  // removed by an earlier object's update
    // A marked object gets no further updates. One that marks itself inside its own Update leaves
    // the id map at the end of this frame, but stays in the update list until this check sees it
    // in the next.
    if (object->Removable())
      reg.removedUpdatableList.push_back(object);
    else
      object->Update(Time::deltaTime());
  }
  for (ZindleObject* object : reg.removedUpdatableList) std::erase(reg.acceptUpdatedObjectList, object);
  reg.removedUpdatableList.clear();
  // Collected first and removed afterwards, because RemoveObject erases from this map and would
  // invalidate the iterator of a loop over it.
  for (const auto& [id, object] : reg.dictObjectCollection)
    if (object->Removable()) reg.removedReflectibleList.push_back(object);
  // Moved into a local because RemoveObject also erases from removedReflectibleList, which must
  // not change under the loop. Removal only unregisters: nothing here deletes the object.
  const std::vector<ZindleObject*> removing = std::move(reg.removedReflectibleList);
  reg.removedReflectibleList.clear();
  for (ZindleObject* object : removing) RemoveObject(object);
}

void ZindleObjectManager::OnDisable() {
  // Loops over a copy, so a hook that adds an object does not invalidate the iteration. Only
  // objects that accept updates are told, here and in the pause and quit hooks below.
  for (ZindleObject* object : std::vector<ZindleObject*>(registry().acceptUpdatedObjectList)) object->OnHostDisabled();
}

void ZindleObjectManager::OnApplicationPause(bool paused) {
  for (ZindleObject* object : std::vector<ZindleObject*>(registry().acceptUpdatedObjectList))
    object->OnAppPause(paused);
}

void ZindleObjectManager::OnApplicationQuit() {
  for (ZindleObject* object : std::vector<ZindleObject*>(registry().acceptUpdatedObjectList)) object->OnAppQuit();
}

void ZindleObjectManager::ResetForNewRun() {
  if (ZindleObjectManager* manager = _instance.get()) DestroyImmediate(manager->gameObject());
  _instance = nullptr;
  Registry& reg = registry();
  // Emptied directly, without telling the library about each object. Objects that outlive the
  // reset find no entry when their destructors run. The id counter is not reset, so a late reply
  // to an old id does not land on a new object.
  reg.dictObjectCollection.clear();
  reg.acceptUpdatedObjectList.clear();
  reg.removedUpdatableList.clear();
  reg.removedReflectibleList.clear();
}

// --- callback entries

void ZindleObjectManager::OnBuffer(std::uint64_t objectId, const char* method, const std::uint8_t* data,
                                   std::int32_t length) noexcept {
  Guarded("buffer", method, [&] {
    ZindleObject* object = FindObject(objectId);
    // An unknown id, such as that of an object already destroyed, or a null name ends the delivery
    // without a log line; a live object without a matching handler gets a warning.
    if (object == nullptr || method == nullptr) return;
    // The copy lives only until this delivery ends, so a handler that needs the bytes later must
    // keep its own.
    const std::optional<ReplyBytes> bytes = Copy(data, length);
    if (!object->DeliverBuffer(method, bytes ? &*bytes : nullptr)) Unhandled("buffer", objectId, method);
  });
}

void ZindleObjectManager::OnResultBuffer(std::uint64_t objectId, const char* method, std::int32_t result,
                                         const std::uint8_t* data, std::int32_t length) noexcept {
  Guarded("result-buffer", method, [&] {
    ZindleObject* object = FindObject(objectId);
    if (object == nullptr || method == nullptr) return;
    const std::optional<ReplyBytes> bytes = Copy(data, length);
    // The result is passed on even when there is no buffer: the handler then gets the value with a
    // null pointer for the bytes.
    if (!object->DeliverResultBuffer(method, result, bytes ? &*bytes : nullptr))
      Unhandled("result-buffer", objectId, method);
  });
}

void ZindleObjectManager::OnVoidMethod(std::uint64_t objectId, std::int32_t methodId) noexcept {
  Guarded("void-method", nullptr, [&] {
    // PerformVoidMethodWithId returns nothing, so a method id the object does not know goes
    // unreported here, unlike an unknown name in the buffer entries.
    if (ZindleObject* object = FindObject(objectId)) object->PerformVoidMethodWithId(methodId);
  });
}

// No object of this layer takes these kinds of reply; they are refused the same way as an unknown name.
void ZindleObjectManager::OnMessage(std::uint64_t objectId, const char* method, const char*) noexcept {
  Guarded("message", method, [&] {
    if (FindObject(objectId) != nullptr && method != nullptr) Unhandled("message", objectId, method);
  });
}

void ZindleObjectManager::OnStruct(std::uint64_t objectId, const char* method, const void*) noexcept {
  Guarded("struct", method, [&] {
    if (FindObject(objectId) != nullptr && method != nullptr) Unhandled("struct", objectId, method);
  });
}

void ZindleObjectManager::OnResult(std::uint64_t objectId, const char* method, std::int32_t) noexcept {
  Guarded("result", method, [&] {
    if (FindObject(objectId) != nullptr && method != nullptr) Unhandled("result", objectId, method);
  });
}

void ZindleObjectManager::OnResultStruct(std::uint64_t objectId, const char* method, const void*,
                                         std::int32_t) noexcept {
  Guarded("result-struct", method, [&] {
    if (FindObject(objectId) != nullptr && method != nullptr) Unhandled("result-struct", objectId, method);
  });
}

void ZindleObjectManager::OnResultStructBuffer(std::uint64_t objectId, const char* method, const void*,
                                               std::int32_t, const std::uint8_t*, std::int32_t) noexcept {
  // Guarded although no handler runs: the warning itself could throw, and this entry is noexcept
  // too.
  Guarded("result-struct-buffer", method, [&] {
    if (FindObject(objectId) != nullptr && method != nullptr) Unhandled("result-struct-buffer", objectId, method);
  });
}

}  // namespace Quarn
