/*
 * Stands in for the Android class bridge by appending each make, call and release to one shared
 * list, in the order they happen. An object carries the id it was given when made, which ties its
 * later entries together. Classes marked missing fail at Make, before anything is recorded.
 */
#include "engine/android/AndroidJavaObject.h"

#include <algorithm>

namespace engine {

namespace {

struct BridgeState {
  std::vector<AndroidBridgeCall> calls;
  std::vector<std::string> missingClasses;
  std::uint64_t nextId = 1;
};

BridgeState& State() {
  static BridgeState state;
  return state;
}

}  // namespace

std::unique_ptr<AndroidJavaObject> AndroidJavaObject::Make(std::string_view className, std::vector<JavaArgument> args,
                                                           std::string& failure) {
  BridgeState& state = State();
  if (std::find(state.missingClasses.begin(), state.missingClasses.end(), className) != state.missingClasses.end()) {
    failure = "class not found: " + std::string(className);
    return nullptr;
  }
  // Taken after the missing-class check, so a failed make uses up no id.
  const std::uint64_t id = state.nextId++;
  state.calls.push_back({AndroidBridgeCall::Kind::Make, id, std::string(className), {}, std::move(args)});
  return std::unique_ptr<AndroidJavaObject>(new AndroidJavaObject(std::string(className), id));
}

AndroidJavaObject::~AndroidJavaObject() {
  State().calls.push_back({AndroidBridgeCall::Kind::Release, _id, _className, {}, {}});
}

// Every method of a class that exists answers: there is nothing on the other side to refuse it.
bool AndroidJavaObject::Call(std::string_view method, std::vector<JavaArgument> args, std::string& /*failure*/) {
  State().calls.push_back({AndroidBridgeCall::Kind::Call, _id, _className, std::string(method), std::move(args)});
  return true;
}

const std::vector<AndroidBridgeCall>& AndroidBridge::calls() { return State().calls; }

void AndroidBridge::SetClassMissing(std::string_view className, bool missing) {
  std::vector<std::string>& missingClasses = State().missingClasses;
  // Erasing first keeps a name in the list at most once, and is all that clearing the mark takes.
  std::erase(missingClasses, className);
  if (missing) missingClasses.emplace_back(className);
}

// The id counter runs on, so an object that outlives a reset cannot share its id with a newer one;
// its release lands in the fresh list.
void AndroidBridge::Reset() {
  BridgeState& state = State();
  state.calls.clear();
  state.missingClasses.clear();
}

}  // namespace engine
