#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

// A reply's bytes as the library handed them; none when it handed no buffer at all.
using ReplyBytes = std::vector<std::uint8_t>;

// Base of every object the cloud-profile library can reach. A reflectible object takes the next process-wide
// id and is registered with the library under its full type name; replies reach it by that id and the name
// of one of its reply handlers, never any other method.
class ZindleObject {
 public:
  // Reflectible, without per-frame updates.
  explicit ZindleObject(std::string fullTypeName);
  ZindleObject(std::string fullTypeName, bool reflectible, bool acceptUpdates);
  virtual ~ZindleObject();
  ZindleObject(const ZindleObject&) = delete;
  ZindleObject& operator=(const ZindleObject&) = delete;

  std::uint64_t ObjectId() const { return _objectId; }
  const std::string& FullTypeName() const { return _fullTypeName; }
  bool Reflectible() const { return _reflectible; }
  bool AcceptUpdates() const { return _acceptUpdates; }
  bool Removable() const { return _removable; }
  // The manager drops the object on its next update.
  void Destroy() { _removable = true; }

  // Seconds until OnTimeOut; -1 when no time-out is armed.
  float UpdateTimeLeft = -1.0f;

  // Called by the manager once per frame.
  void Update(float frameTime);

  virtual void OnUpdate(float /*frameTime*/) {}
  virtual void OnTimeOut() {}
  virtual void PerformVoidMethodWithId(std::int32_t /*methodId*/) {}
  virtual void OnAppQuit() {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnHostDisabled() {}

  // The reply handlers, by kind of callback. False when the object has no handler of that name and kind.
  virtual bool DeliverBuffer(std::string_view /*method*/, const ReplyBytes* /*bytes*/) { return false; }
  virtual bool DeliverResultBuffer(std::string_view /*method*/, std::int32_t /*value*/, const ReplyBytes* /*bytes*/) {
    return false;
  }

 private:
  void init();

  std::uint64_t _objectId = 0;
  std::string _fullTypeName;
  bool _reflectible = true;
  bool _acceptUpdates = false;
  bool _removable = false;
};

// One entry of an object's table of reply handlers.
template <class T>
struct BufferReply {
  std::string_view method;
  void (T::*handler)(const ReplyBytes*);
};
template <class T>
struct ResultBufferReply {
  std::string_view method;
  void (T::*handler)(std::int32_t, const ReplyBytes*);
};

template <class T, class Entry, std::size_t N, class... Args>
bool DeliverReply(T& self, const std::array<Entry, N>& table, std::string_view method, Args... args) {
  for (const Entry& entry : table)
    if (entry.method == method) {
      (self.*entry.handler)(args...);
      return true;
    }
  return false;
}

// A process-wide sequence that nothing reads; kept for the records' protocol.
struct QuarnCommon {
  static constexpr std::uint32_t MsgVersion = 1;
  // Grows by 2 on every read and gives the new value.
  static std::uint32_t MsgSeq();
};

}  // namespace Quarn
