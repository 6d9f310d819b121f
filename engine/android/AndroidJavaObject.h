#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A value handed to a platform-side constructor or method.
using JavaArgument = std::variant<bool, std::int32_t, std::int64_t, std::string>;

// One thing the game asked of the Android class bridge.
struct AndroidBridgeCall {
  enum class Kind { Make, Call, Release };
  Kind kind = Kind::Make;
  std::uint64_t object = 0;  // the object's id, the same across its make, calls and release
  std::string className;
  std::string method;  // calls only
  std::vector<JavaArgument> args;
};

// An object of a platform-side class, made by class name and called by method name. This machine has no
// platform side: the stand-in answers every call with nothing and records what it was asked, and a class
// can be marked missing to meet what a device without it does. Main thread only.
class AndroidJavaObject {
 public:
  // None, with the reason, when the class cannot be found.
  static std::unique_ptr<AndroidJavaObject> Make(std::string_view className, std::vector<JavaArgument> args,
                                                 std::string& failure);
  // Releases the platform object.
  ~AndroidJavaObject();
  AndroidJavaObject(const AndroidJavaObject&) = delete;
  AndroidJavaObject& operator=(const AndroidJavaObject&) = delete;

  // Calls a method that returns nothing; false, with the reason, when it cannot be called.
  bool Call(std::string_view method, std::vector<JavaArgument> args, std::string& failure);

  const std::string& className() const { return _className; }
  std::uint64_t id() const { return _id; }

 private:
  AndroidJavaObject(std::string className, std::uint64_t id) : _className(std::move(className)), _id(id) {}

  std::string _className;
  std::uint64_t _id;
};

// The stand-in's record and its one fault.
class AndroidBridge {
 public:
  static const std::vector<AndroidBridgeCall>& calls();
  // Making an object of that class fails from now on, as on a device without it.
  static void SetClassMissing(std::string_view className, bool missing = true);
  // Forgets every call and missing class (tests, a new run).
  static void Reset();
};

}  // namespace engine
