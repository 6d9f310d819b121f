#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Pelm {

namespace delegate_detail {
// One address per bound operation, so two bindings of the same operation compare equal.
template <auto Method>
inline constexpr char kMethodTag = 0;
}  // namespace delegate_detail

template <class Signature>
class Delegate;

// A callback that can be compared, so that unsubscribing removes the one that was added: an object's
// operation equals every binding of that operation to that object; any other callable equals only its
// own copies.
template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && std::is_invocable_r_v<R, F&, Args...>)
  Delegate(F&& call)  // NOLINT(google-explicit-constructor): subscribing reads like adding a callable
      : _call(std::make_shared<const std::function<R(Args...)>>(std::forward<F>(call))) {}

  template <auto Method, class C>
  static Delegate Bind(C* object) {
    Delegate bound([object](Args... args) -> R { return (object->*Method)(std::forward<Args>(args)...); });
    bound._target = object;
    bound._method = &delegate_detail::kMethodTag<Method>;
    return bound;
  }

  R operator()(Args... args) const { return (*_call)(std::forward<Args>(args)...); }

  bool operator==(const Delegate& other) const {
    if (_method != nullptr || other._method != nullptr) return _target == other._target && _method == other._method;
    return _call == other._call;
  }

 private:
  std::shared_ptr<const std::function<R(Args...)>> _call;
  const void* _target = nullptr;
  const char* _method = nullptr;
};

// A shared pointer read and replaced atomically. The lock is held only to copy or swap the pointer, never
// while a list is built or called. (The standard library's atomic shared pointer on this toolchain unlocks
// a load with relaxed ordering, which ThreadSanitizer rightly reports as a race.)
template <class T>
class SharedSlot {
 public:
  std::shared_ptr<T> Load() const {
    std::lock_guard lock(_mutex);
    return _value;
  }
  void Store(std::shared_ptr<T> value) {
    std::lock_guard lock(_mutex);
    _value.swap(value);
  }
  // Replaces the pointer when it is still `expected`; otherwise `expected` becomes the current one.
  bool CompareExchange(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    std::lock_guard lock(_mutex);
    if (_value == expected) {
      _value.swap(desired);
      return true;
    }
    expected = _value;
    return false;
  }

 private:
  mutable std::mutex _mutex;
  std::shared_ptr<T> _value;
};

template <class Signature>
class Event;

// An ordered list of subscribers that may change on any thread. Every change builds a new list aside and
// swaps it in with a compare-and-swap, retried until nothing else came in between, so a raise works on
// the list it took and never sees a half-made change.
template <class R, class... Args>
class Event<R(Args...)> {
 public:
  using DelegateType = Delegate<R(Args...)>;
  using List = std::vector<DelegateType>;

  // The same callback added twice is called twice.
  void Add(DelegateType callback) {
    Change([&](const List* old) -> std::optional<List> {
      List next = old != nullptr ? *old : List{};
      next.push_back(callback);
      return next;
    });
  }

  // Removes the last occurrence of an equal callback; nothing when there is none.
  void Remove(const DelegateType& callback) {
    Change([&](const List* old) -> std::optional<List> {
      if (old == nullptr) return std::nullopt;
      for (auto it = old->rbegin(); it != old->rend(); ++it)
        if (*it == callback) {
          List next = *old;
          next.erase(next.begin() + (old->rend() - it - 1));
          return next;
        }
      return std::nullopt;
    });
  }

  // The subscribers now; none when nobody subscribes.
  std::shared_ptr<const List> Snapshot() const { return _list.Load(); }

  void Clear() { _list.Store(nullptr); }

 private:
  template <class Edit>
  void Change(Edit edit) {
    std::shared_ptr<const List> current = _list.Load();
    while (true) {
      std::optional<List> next = edit(current.get());
      if (!next) return;
      std::shared_ptr<const List> replacement =
          next->empty() ? nullptr : std::make_shared<const List>(std::move(*next));
      if (_list.CompareExchange(current, std::move(replacement))) return;
    }
  }

  SharedSlot<const List> _list;
};

}  // namespace Pelm
