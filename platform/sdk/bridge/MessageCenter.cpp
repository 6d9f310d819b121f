/*
 * Carries SDK messages from whatever thread delivers them to handlers on the main thread.
 * MessageConsumer reads a message flatly, just far enough to find its method, then answers a crash
 * query or queues the text. Update later takes the oldest text, and Dispatch parses it in full,
 * finds the handler and calls it. The queue behind its lock joins the two sides, while the
 * component references belong to the main thread. Failures while routing are queued as text too,
 * so that Dispatch logs them.
 */
#include "platform/sdk/bridge/MessageCenter.h"

#include <boost/json/value.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>

#include "engine/json/JsonText.h"
#include "platform/sdk/bridge/DataGenerator.h"
#include "platform/sdk/bridge/PelmUtil.h"
#include "platform/sdk/events/PelmEvent.h"
#include "platform/sdk/records/SecretMask.h"

namespace Pelm {

namespace {

// Made with the class, before any component: messages that arrive before the bridge runs wait here.
// The queue has no bound; the SDK sends a handful of results per request.
struct CallbackQueue {
  // Re-entrant: the flat reading queues its failure while the consumer already holds the lock.
  std::recursive_mutex queueLock;
  std::deque<std::string> resultQueue;
};

// Built on the first call, which C++ guards against races, so an SDK thread may be the first to
// come.
CallbackQueue& Queue() {
  static CallbackQueue queue;
  return queue;
}

constexpr std::string_view kMethodMember = "PelmMethod";

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Quotes go before the trim, so blanks just inside them go too: " abc " with its quotes gives abc.
std::string Unquoted(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '"') out += c;
  return std::string(Trim(out));
}

}  // namespace

// Makes only what is missing: if the object is still there but its component is gone, the new
// component is added to the same object.
MessageCenter* MessageCenter::Instance() {
  if (MessageCenter* live = instance.get()) return live;
  engine::GameObject* bridge = bridgeSceneObject.get();
  if (bridge == nullptr) {
    bridge = engine::GameObject::Create(BRIDGE_OBJECT_NAME);
    bridgeSceneObject = bridge;
  }
  engine::DontDestroyOnLoad(bridge);
  instance = bridge->AddComponent<MessageCenter>();
  return instance.get();
}

void MessageCenter::Init() { PelmUtil::Log("Init PELMCallbackBridge"); }

void MessageCenter::OnDestroy() {
  PelmUtil::Log(gameObject()->name + " MessageCenter was destroyed");
  // A second component being destroyed must not clear the reference to the live one.
  if (instance.get() == this) instance.Reset();
}

void MessageCenter::ResetRunState() {
  CallbackQueue& queue = Queue();
  std::lock_guard lock(queue.queueLock);
  queue.resultQueue.clear();
  instance.Reset();
  bridgeSceneObject.Reset();
}

// The leading :: picks the global C function; the static member of the same name returns a
// std::string and does not fit BridgeCallback.
MessageCenter::BridgeCallback MessageCenter::NativeCallback() { return &::MessageConsumer; }

std::string MessageCenter::ConsumerFailureText(std::string_view failure) {
  std::string text = "{'MessageComsumerExpInfo':'";
  for (char c : failure) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test for control
    // characters, which would break UTF-8 text.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'' || c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      text += escaped;
    } else {
      text += c;
    }
  }
  text += "'}";
  return text;
}

std::map<std::string, std::string> MessageCenter::simpleParseJson(std::string_view json) {
  std::map<std::string, std::string> pairs;
  if (json.empty()) return pairs;
  try {
    if (json.starts_with('{')) json.remove_prefix(json.find('{') + 1);
    if (json.ends_with('}')) json = json.substr(0, json.rfind('}'));
    std::size_t start = 0;
    // The last piece sets start to size + 1 and ends the loop; an empty piece, as from {}, has no
    // colon and is skipped.
    while (start <= json.size()) {
      std::size_t comma = json.find(',', start);
      if (comma == std::string_view::npos) comma = json.size();
      const std::string_view piece = json.substr(start, comma - start);
      start = comma + 1;
      // The key is before the first ":" and the value up to the next; the rest is lost.
      const std::size_t colon = piece.find(':');
      if (colon == std::string_view::npos) continue;
      // For {"PelmMethod":"OnWebClose","t":"12:30"} the pairs are PelmMethod = OnWebClose and t =
      // 12, as the second colon ends the value.
      const std::size_t next = piece.find(':', colon + 1);
      const std::string_view value =
          piece.substr(colon + 1, next == std::string_view::npos ? std::string_view::npos : next - colon - 1);
      pairs.try_emplace(Unquoted(piece.substr(0, colon)), Unquoted(value));
    }
  } catch (const std::exception& e) {
    CallbackQueue& queue = Queue();
    std::lock_guard lock(queue.queueLock);
    queue.resultQueue.push_back(ConsumerFailureText(e.what()));
  }
  return pairs;
}

std::string MessageCenter::MessageConsumer(const char* jsonStr) noexcept {
  CallbackQueue& queue = Queue();
  try {
    // Held to the end, crash-report answers included: their subscribers must not wait for the main thread.
    std::lock_guard lock(queue.queueLock);
    if (jsonStr == nullptr || *jsonStr == '\0') return std::string();
    const std::string_view text(jsonStr);
    try {
      const auto pairs = simpleParseJson(text);
      const auto method = pairs.find(std::string(kMethodMember));
      if (method == pairs.end() || method->second.empty()) return std::string();
      if (method->second == "OnCrashExtMessageNotify") return PelmEvent::Instance().HandleCrashMessageNotify();
      if (method->second == "OnCrashExtDataNotify") {
        const auto bytes = PelmEvent::Instance().HandleCrashDataNotify();
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
      }
      // The whole text is queued, not the pairs, because the flat reading can cut values short and
      // the handlers need them complete.
      queue.resultQueue.emplace_back(text);
    } catch (const std::exception& e) {
      queue.resultQueue.push_back(ConsumerFailureText(e.what()));
    } catch (...) {
      queue.resultQueue.push_back(ConsumerFailureText("unknown failure"));
    }
  } catch (...) {
    // Not even the failure could be queued (no memory left); the native caller still gets its answer.
  }
  return std::string();
}

void MessageCenter::OnPELMMessage(std::string result) {
  PelmUtil::Log("OnPELMMessage receiev succeed");
  MessageConsumer(result.c_str());
}

void MessageCenter::Update() {
  std::string message;
  {
    // The lock covers only the move out of the queue; a handler running under it would hold up SDK
    // threads in MessageConsumer.
    CallbackQueue& queue = Queue();
    std::lock_guard lock(queue.queueLock);
    if (!queue.resultQueue.empty()) {
      message = std::move(queue.resultQueue.front());
      queue.resultQueue.pop_front();
    }
  }
  // Empty means nothing was waiting, since MessageConsumer never queues an empty text.
  if (!message.empty()) Dispatch(message);
}

bool MessageCenter::ReadMethod(const std::string& message, std::string& method, std::string& failure) {
  boost::json::value document;
  std::string error;
  if (!engine::ParseJson(message, document, error)) {
    failure = "the message is not JSON (" + error + ")";
    return false;
  }
  const boost::json::value* member =
      document.is_object() ? document.get_object().if_contains(kMethodMember) : nullptr;
  if (member == nullptr) {
    failure = "the message has no member 'PelmMethod'";
    return false;
  }
  if (!member->is_string()) {
    failure = "'PelmMethod' holds " + std::string(engine::JsonKindName(*member)) + ", want string";
    return false;
  }
  method.assign(member->get_string().data(), member->get_string().size());
  return true;
}

void MessageCenter::Dispatch(const std::string& message) {
  std::string shown;
  try {
    // Masked inside the try and before any logging: if masking throws, shown stays empty and the
    // raw message is not printed.
    shown = MaskSecrets(message);
    std::string method;
    std::string failure;
    if (ReadMethod(message, method, failure)) {
      if (method.empty()) {
        PelmUtil::Log("Process message error! PelmMethod is null.");
        PelmUtil::Log(shown);
        return;
      }
      PelmUtil::Log("MessageCenter receive : " + shown);
      // The handler gets the original text, as its record needs the values that were masked for
      // the log.
      if (const Handler handler = FindHandler(method)) {
        (this->*handler)(message);
        return;
      }
      failure = "no handler is named '" + method + "'";
    }
    PelmUtil::Log("update json parse exception");
    PelmUtil::Log(shown);
    PelmUtil::Log(failure);
  } catch (const std::exception& e) {
    // Also reached when the handler itself throws, not just on bad JSON.
    PelmUtil::Log("update json parse exception");
    PelmUtil::Log(shown);
    PelmUtil::Log(e.what());
  }
}

#ifdef BRISEL_DEVELOPER
// Goes straight to the event hub, past the queue and the parsing.
void MessageCenter::NotifyLogin() { PelmEvent::Instance().HandleLoginNotify(DataGenerator::Instance().LoginData()); }

void MessageCenter::NotifyWakeup() {
  if (const std::optional<WakeupRet> wakeup = DataGenerator::Instance().WakeupData())
    PelmEvent::Instance().HandleWakeupNofify(*wakeup);
  else
    PelmUtil::Log("NotifyWakeup: no wake-up state is configured");
}
#endif

}  // namespace Pelm

extern "C" char* MessageConsumer(const char* jsonStr) noexcept {
  const std::string answer = Pelm::MessageCenter::MessageConsumer(jsonStr);
  // One byte more for the terminator, so an empty answer still gets a buffer and null means just
  // that malloc failed.
  auto* copy = static_cast<char*>(std::malloc(answer.size() + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, answer.c_str(), answer.size() + 1);
  return copy;
}
