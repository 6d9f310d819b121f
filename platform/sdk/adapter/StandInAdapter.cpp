/*
 * Keeps one simulated login, one pending wakeup account and a set of adjustable outcomes, and
 * turns requests into JSON messages whose PelmMethod member names the notification. A request
 * builds its message under _lock, releases the lock and passes the message to Answer, which queues
 * its text. A single detached thread in Run takes the texts in order and hands them to the
 * registered bridge. The mutex is not recursive, so code that holds it must not call Answer or
 * another locking method.
 */
#include "platform/sdk/adapter/StandInAdapter.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <random>
#include <thread>

namespace PelmStandIn {

namespace {

const char* ChannelName(int platform) {
  switch (platform) {
    case kChat:
      return "chat";
    case kMessenger:
      return "messenger";
    case kGuest:
      return "guest";
    case kApple:
      return "apple";
  }
  return "none";
}

bool IsLoginChannel(int platform) {
  return platform == kChat || platform == kMessenger || platform == kGuest || platform == kApple;
}

// A fresh secret for each login: nothing in the game may rely on its value.
std::string Secret() {
  // One generator per thread, so logins on different threads need no lock here.
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string secret;
  for (int i = 0; i < 32; ++i) secret += kHex[generator() % 16];
  return secret;
}

// The expiration is an absolute time in seconds: a two-hour token made at time 1000 carries 1000 +
// 7200 = 8200.
boost::json::object Token(int type, std::int64_t lifetime) {
  return {
      {"type", type}, {"value", Secret()}, {"expiration", static_cast<std::int64_t>(std::time(nullptr)) + lifetime}};
}

// The token types each channel's login carries.
boost::json::array Tokens(int platform) {
  constexpr std::int64_t kHours2 = 2 * 3600;
  constexpr std::int64_t kDays30 = 30 * 24 * 3600;
  switch (platform) {
    case kChat:
      return {Token(3, kHours2), Token(5, kDays30)};
    case kMessenger:
      return {Token(1, kHours2), Token(2, kHours2), Token(7, kDays30)};
    case kGuest:
      return {Token(6, kDays30)};
    case kApple:
      return {Token(8, kHours2), Token(9, kDays30)};
  }
  return {};
}

boost::json::object Outcome(const char* method, int platform, int code, const char* desc) {
  return {{"PelmMethod", method}, {"flag", code}, {"desc", desc}, {"platform", platform}};
}

// Members of a configuration object, each checked before anything is applied.
bool ReadInt(const boost::json::value& value, int& out) {
  if (!value.is_int64()) return false;
  const std::int64_t number = value.get_int64();
  if (number < INT32_MIN || number > INT32_MAX) return false;
  out = static_cast<int>(number);
  return true;
}

// The whole key must be a number: for "5x" stoi stops after one of two characters, so used differs
// from the size and the key is refused. Text without a number, or a number too large for int,
// throws and is refused as well.
bool ReadPlatformKey(boost::json::string_view key, int& platform) {
  try {
    std::size_t used = 0;
    const std::string text(key);
    platform = std::stoi(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

char* Copy(const std::string& text) {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

Adapter& Adapter::Get() {
  static Adapter* adapter = new Adapter;
  return *adapter;
}

void Adapter::SetBridge(PelmAbi::PelmBridgeCallback callback) {
  std::lock_guard guard(_lock);
  _bridge = callback;
}

// Must be called without _lock held. The text is made before locking, which keeps the locked part
// short, and the first answer starts the delivery thread.
void Adapter::Answer(boost::json::object message) {
  std::string text = boost::json::serialize(message);
  std::lock_guard guard(_lock);
  if (!_running) {
    // Detached: it may still wait for work while the process exits; it holds nothing that needs freeing.
    std::thread([this] { Run(); }).detach();
    // Set after the thread exists: if its creation throws, the flag stays false and the next
    // answer tries again.
    _running = true;
  }
  _answers.push_back(std::move(text));
  // Both Run and WaitIdle wait on this condition, so waking just one waiter could miss the
  // delivery thread.
  _changed.notify_all();
}

void Adapter::Run() {
  std::unique_lock guard(_lock);
  for (;;) {
    _changed.wait(guard, [this] { return !_answers.empty(); });
    std::string message = std::move(_answers.front());
    _answers.pop_front();
    // Set under the same lock as the pop, so WaitIdle cannot see an empty queue while this message
    // is still undelivered.
    _busy = true;
    const PelmAbi::PelmBridgeCallback bridge = _bridge;
    const int delay = _outcomes.answerDelayMs;
    // The delay and the callback run unlocked, so the game may call back into the adapter from its
    // handler without a deadlock.
    guard.unlock();
    if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    // Before the game registers its callback nobody can hear an answer: it is lost, as on a device.
    char* answer = bridge != nullptr ? bridge(message.c_str()) : nullptr;
    guard.lock();
#ifdef BRISEL_DEVELOPER
    try {
      const boost::json::value parsed = boost::json::parse(message);
      const boost::json::string& method = parsed.as_object().at("PelmMethod").as_string();
      // Only the two crash questions expect a reply worth keeping; a null reply is recorded as
      // empty text.
      if (method == "OnCrashExtMessageNotify" || method == "OnCrashExtDataNotify")
        _journal.push_back(boost::json::object{{"answered", method}, {"answer", answer != nullptr ? answer : ""}});
    } catch (...) {
      // Out of memory: the answer goes unrecorded.
    }
#endif
    // The callback's reply belongs to this thread, so it must be null or come from malloc. It is
    // freed after the journal has copied it.
    std::free(answer);
    _busy = false;
    _changed.notify_all();
  }
}

// Reads _outcomes, so the caller holds _lock. Without a configured entry, platform 5 gives
// "desktop-guest-player".
std::string Adapter::OpenIdFor(int platform) const {
  const auto configured = _outcomes.openId.find(platform);
  if (configured != _outcomes.openId.end()) return configured->second;
  return std::string("desktop-") + ChannelName(platform) + "-player";
}

// The same id serves as open_id and user_id, while pf_key and the token values are drawn anew on
// each call.
boost::json::object Adapter::MakeLogin(int platform, const std::string& openId) {
  return {{"flag", flag::kSuccess}, {"desc", ""},        {"platform", platform}, {"open_id", openId},
          {"user_id", openId},      {"pf", "desktop"},   {"pf_key", Secret()},   {"token", Tokens(platform)},
          {"solvane_ext", ""},      {"extra_json", "{}"}};
}

// The checks run in order: unknown channel, missing app, configured flag. With the messenger not
// installed, platform 2 therefore answers 1004 even if loginFlag holds another code for it. A
// failed login leaves an earlier one in place.
void Adapter::Login(int platform, bool ignoreInstalled) {
  boost::json::object message;
  {
    std::lock_guard guard(_lock);
    int code = flag::kSuccess;
    if (!IsLoginChannel(platform)) {
      code = flag::kInvalidLoginChannel;
    } else if (!ignoreInstalled && (platform == kChat || platform == kMessenger) &&
               _outcomes.installed.count(platform) == 0) {
      code = platform == kChat ? flag::kChatNotInstalled : flag::kMessengerNotInstalled;
    } else if (const auto configured = _outcomes.loginFlag.find(platform); configured != _outcomes.loginFlag.end()) {
      code = configured->second;
    }
    if (code == flag::kSuccess) {
      _login = MakeLogin(platform, OpenIdFor(platform));
      // PelmMethod goes into the copy, so the stored record stays free of it and can be sent again
      // under another method name.
      message = *_login;
      message["PelmMethod"] = "OnLoginNotify";
    } else {
      message = Outcome("OnLoginNotify", platform, code, "the login did not succeed");
    }
  }
  Answer(std::move(message));
}

// Repeats the stored record with its existing tokens; without a login the answer is flag 3001 for
// platform 0.
void Adapter::AnswerWithLogin(const char* method) {
  boost::json::object message;
  {
    std::lock_guard guard(_lock);
    if (_login) {
      message = *_login;
      message["PelmMethod"] = method;
    } else {
      message = Outcome(method, 0, flag::kNeedLogin, "no account is logged in");
    }
  }
  Answer(std::move(message));
}

char* Adapter::LoginRecordText() {
  std::lock_guard guard(_lock);
  return _login ? Copy(boost::json::serialize(*_login)) : nullptr;
}

// Also null when the member is absent or not a string: "platform" holds a number, so asking for it
// gives null.
char* Adapter::LoginText(const char* member) {
  std::lock_guard guard(_lock);
  if (!_login) return nullptr;
  const boost::json::value* value = _login->if_contains(member);
  return value != nullptr && value->is_string() ? Copy(std::string(value->get_string())) : nullptr;
}

// Succeeds without a login too. It queues no notification and leaves a pending wakeup alone.
bool Adapter::Logout() {
  std::lock_guard guard(_lock);
  _login.reset();
  return true;
}

// Compares open ids only, not platforms: no login gives 3001, the same id 0, a different id 3003.
// The login itself is not changed; the account is kept for SwitchUser to take up.
void Adapter::Wakeup(int platform, const std::string& openId) {
  boost::json::object message;
  {
    std::lock_guard guard(_lock);
    int code = flag::kNeedLogin;
    if (_login) {
      const boost::json::value* current = _login->if_contains("open_id");
      code = current != nullptr && current->is_string() && current->get_string() == openId ? flag::kSuccess
                                                                                           : flag::kNeedSelectAccount;
    }
    // emplace replaces an account still pending, so the latest wakeup wins.
    _wakeup.emplace(platform, openId);
    message = Outcome("OnWakeupNotify", platform, code, "");
    message["open_id"] = openId;
    message["media_tag_name"] = "";
    message["messageExt"] = "";
    message["lang"] = "zh_CN";
    message["country"] = "CN";
    message["extInfo"] = boost::json::array();
  }
  Answer(std::move(message));
}

// The result is the configured one, whether or not an account was switched. A login notification
// follows only when a switch was asked for and a wakeup was pending.
int Adapter::SwitchUser(bool isSwitch) {
  std::optional<boost::json::object> message;
  int result = 0;
  {
    std::lock_guard guard(_lock);
    result = _outcomes.switchUserResult;
    if (isSwitch && _wakeup) {
      _login = MakeLogin(_wakeup->first, _wakeup->second);
      message = *_login;
      (*message)["PelmMethod"] = "OnLoginNotify";
    }
    // The pending account is used up even when the switch is declined.
    _wakeup.reset();
  }
  if (message) Answer(std::move(*message));
  return result;
}

// A well-formed record is a JSON object with non-empty strings in "name" and "identityNum".
// Anything else, null included, answers flag -1 with errorCode 100; a well-formed one answers the
// configured flag with errorCode 0.
void Adapter::RealNameAuth(const char* authInfo) {
  bool wellFormed = false;
  if (authInfo != nullptr) {
    boost::system::error_code error;
    const boost::json::value record = boost::json::parse(authInfo, error);
    if (!error && record.is_object()) {
      const boost::json::object& fields = record.get_object();
      const boost::json::value* name = fields.if_contains("name");
      const boost::json::value* number = fields.if_contains("identityNum");
      wellFormed = name != nullptr && name->is_string() && !name->get_string().empty() && number != nullptr &&
                   number->is_string() && !number->get_string().empty();
    }
  }
  boost::json::object message;
  {
    std::lock_guard guard(_lock);
    const int code = wellFormed ? _outcomes.realNameFlag : flag::kError;
    message =
        Outcome("OnRealNameAuthNotify", _login ? static_cast<int>(_login->at("platform").as_int64()) : 0, code, "");
    message["errorCode"] = wellFormed ? 0 : flag::kInvalidParamCode;
  }
  Answer(std::move(message));
}

bool Adapter::IsInstalled(int platform) {
  std::lock_guard guard(_lock);
  return _outcomes.installed.count(platform) != 0;
}

// A missing app outranks missing content, and both outrank the configured flag. With the apps
// installed and content false, platform 1 answers -10 and platform 2 answers 1010.
void Adapter::Share(int platform, bool content) {
  int code = flag::kSuccess;
  {
    std::lock_guard guard(_lock);
    if (_outcomes.installed.count(platform) == 0)
      code = platform == kChat ? flag::kChatNotInstalled : flag::kMessengerNotInstalled;
    else if (!content)
      code = platform == kChat ? flag::kIllegalParams : flag::kMessengerContentEmpty;
    else
      code = _outcomes.shareFlag;
  }
  boost::json::object message = Outcome("OnShareNotify", platform, code, "");
  message["extInfo"] = "";
  Answer(std::move(message));
}

void Adapter::AskCrashReport() {
  Answer({{"PelmMethod", "OnCrashExtMessageNotify"}});
  Answer({{"PelmMethod", "OnCrashExtDataNotify"}});
}

// All or nothing: changes go into a copy that replaces the outcomes only after every member has
// been accepted. An unknown member name refuses the whole document.
bool Adapter::Configure(const char* json) {
  if (json == nullptr) return false;
  boost::system::error_code error;
  const boost::json::value document = boost::json::parse(json, error);
  if (error || !document.is_object()) return false;
  std::lock_guard guard(_lock);
  Outcomes next = _outcomes;
  for (const auto& member : document.get_object()) {
    const boost::json::value& value = member.value();
    if (member.key() == "installed") {
      if (!value.is_array()) return false;
      // This list replaces the earlier one, whereas loginFlag and openId entries are merged:
      // {"loginFlag":{"1":-1}} keeps a code set before for platform 2.
      next.installed.clear();
      for (const boost::json::value& item : value.get_array()) {
        int platform = 0;
        if (!ReadInt(item, platform)) return false;
        next.installed.insert(platform);
      }
    } else if (member.key() == "loginFlag" || member.key() == "openId") {
      if (!value.is_object()) return false;
      for (const auto& entry : value.get_object()) {
        int platform = 0;
        if (!ReadPlatformKey(entry.key(), platform)) return false;
        if (member.key() == "loginFlag") {
          int code = 0;
          if (!ReadInt(entry.value(), code)) return false;
          next.loginFlag[platform] = code;
        } else {
          if (!entry.value().is_string()) return false;
          next.openId[platform] = std::string(entry.value().get_string());
        }
      }
    } else if (member.key() == "shareFlag") {
      if (!ReadInt(value, next.shareFlag)) return false;
    } else if (member.key() == "realNameFlag") {
      if (!ReadInt(value, next.realNameFlag)) return false;
    } else if (member.key() == "switchUserResult") {
      if (!ReadInt(value, next.switchUserResult)) return false;
    } else if (member.key() == "answerDelayMs") {
      if (!ReadInt(value, next.answerDelayMs) || next.answerDelayMs < 0) return false;
    } else {
      return false;
    }
  }
  _outcomes = std::move(next);
  return true;
}

void Adapter::Journal([[maybe_unused]] boost::json::object call) {
#ifdef BRISEL_DEVELOPER
  std::lock_guard guard(_lock);
  _journal.push_back(std::move(call));
#endif
}

char* Adapter::JournalText() {
  std::lock_guard guard(_lock);
  return Copy(boost::json::serialize(_journal));
}

// True once nothing is queued or being delivered, false on timeout. Called from within the bridge
// callback it can only time out, because _busy stays set until that callback returns.
bool Adapter::WaitIdle(int timeoutMs) {
  std::unique_lock guard(_lock);
  return _changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return _answers.empty() && !_busy; });
}

// The wait comes before the lock because WaitIdle takes the lock itself. The bridge and the
// delivery thread are kept, so answers still work afterwards.
void Adapter::Reset() {
  WaitIdle(5000);
  std::lock_guard guard(_lock);
  _answers.clear();
  _outcomes = Outcomes();
  _login.reset();
  _wakeup.reset();
  _journal.clear();
}

}  // namespace PelmStandIn
