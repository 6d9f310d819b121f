#pragma once

#include <functional>
#include <utility>
#include <vector>

// A multicast callback: subscribers are called in the order they subscribed; removal is by the id that
// subscribing gave.
template <class... Args>
class Multicast {
 public:
  using Handler = std::function<void(Args...)>;

  int Subscribe(Handler handler) {
    _handlers.emplace_back(_nextId, std::move(handler));
    return _nextId++;
  }
  void Unsubscribe(int id) {
    std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
  }
  void Clear() { _handlers.clear(); }
  bool HasSubscribers() const { return !_handlers.empty(); }
  // A handler may unsubscribe while being called.
  void Invoke(Args... args) const {
    const auto handlers = _handlers;
    for (const auto& [id, handler] : handlers) handler(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> _handlers;
  int _nextId = 1;
};
