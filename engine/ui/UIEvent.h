#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/Value.h"

namespace engine {

class GameObject;

// What a stored listener passes: nothing, the event's own value, or a fixed value of one kind.
enum class UICallArgument { None = 0, Dynamic = 1, Int = 2, Float = 3, String = 4, Bool = 5 };

// A listener stored with the scene: the named operation is sent to the target object (every component of it
// that has an operation of that name and arity runs it).
struct UIPersistentCall {
  Ref<GameObject> target;
  std::string method;
  UICallArgument argument = UICallArgument::None;
  int intArgument = 0;
  float floatArgument = 0.0f;
  std::string stringArgument;
  bool boolArgument = false;
};

// The stored listeners of an interface event; each runs in list order when the event fires, before the
// listeners added in code. A listener whose target is gone or has no such operation is logged and skipped.
class UIEventBase {
 public:
  std::vector<UIPersistentCall> persistentCalls;

 protected:
  void InvokePersistent(const Value& dynamic) const;
};

template <class... A>
class UIEventOf : public UIEventBase {
 public:
  using Listener = std::function<void(A...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    _listeners.emplace_back(_nextId, std::move(listener));
    return _nextId++;
  }
  void RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
  }
  void RemoveAllListeners() { _listeners.clear(); }
  int listenerCount() const { return static_cast<int>(_listeners.size()); }

  void Invoke(A... args) {
    if constexpr (sizeof...(A) == 1)
      InvokePersistent(ToValue(args...));
    else
      InvokePersistent(Value());
    // A copy: a listener may add or remove listeners while they run.
    const auto listeners = _listeners;
    for (const auto& entry : listeners) entry.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> _listeners;
  int _nextId = 1;
};

using UIEvent = UIEventOf<>;
using UIEventBool = UIEventOf<bool>;
using UIEventFloat = UIEventOf<float>;
using UIEventString = UIEventOf<std::string>;
using UIEventVector2 = UIEventOf<Vector2>;

BOOST_DESCRIBE_ENUM(UICallArgument, None, Dynamic, Int, Float, String, Bool)
BOOST_DESCRIBE_STRUCT(UIPersistentCall, (),
                      (target, method, argument, intArgument, floatArgument, stringArgument, boolArgument))
BOOST_DESCRIBE_STRUCT(UIEventBase, (), (persistentCalls))
BOOST_DESCRIBE_STRUCT(UIEvent, (UIEventBase), ())
BOOST_DESCRIBE_STRUCT(UIEventBool, (UIEventBase), ())
BOOST_DESCRIBE_STRUCT(UIEventFloat, (UIEventBase), ())
BOOST_DESCRIBE_STRUCT(UIEventString, (UIEventBase), ())
BOOST_DESCRIBE_STRUCT(UIEventVector2, (UIEventBase), ())

}  // namespace engine
