#pragma once

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/sdk/native/PelmAdapterAbi.h"

// The desktop stand-in of the publisher's adapter library: the accounts, shares and pages of a phone that
// has the publisher's apps, answered from a thread of its own through the registered callback, as the real
// library does. Nothing leaves the machine and nothing is logged; developer builds can set the outcomes
// and read back what was asked.
namespace PelmStandIn {

// The result codes the stand-in answers with, the SDK's own numbers.
namespace flag {
inline constexpr int kSuccess = 0;
inline constexpr int kError = -1;
inline constexpr int kIllegalParams = -10;
inline constexpr int kMessengerNotInstalled = 1004;
inline constexpr int kMessengerContentEmpty = 1010;
inline constexpr int kChatNotInstalled = 2000;
inline constexpr int kNeedLogin = 3001;
inline constexpr int kNeedSelectAccount = 3003;
inline constexpr int kInvalidLoginChannel = 6003;
inline constexpr int kInvalidParamCode = 100;  // a real-name check's errorCode for a malformed record
}  // namespace flag

inline constexpr int kChat = 1;       // the chat service's platform number
inline constexpr int kMessenger = 2;  // the messenger's
inline constexpr int kGuest = 5;
inline constexpr int kApple = 7;

struct Outcomes {
  std::set<int> installed{kChat, kMessenger};
  std::map<int, int> loginFlag;  // absent: success
  std::map<int, std::string> openId;
  int shareFlag = flag::kSuccess;
  int realNameFlag = flag::kSuccess;
  int switchUserResult = 1;
  int answerDelayMs = 0;
};

class Adapter {
 public:
  // The one adapter of the process; never destroyed, since its thread outlives every static.
  static Adapter& Get();

  void SetBridge(PelmAbi::PelmBridgeCallback callback);

  // A login on that channel; `ignoreInstalled` for a login by scanned code, which needs no app.
  void Login(int platform, bool ignoreInstalled);
  void AnswerWithLogin(const char* method);
  char* LoginRecordText();
  bool Logout();
  int SwitchUser(bool isSwitch);
  void Wakeup(int platform, const std::string& openId);
  // The real-name check reads the record where it is and keeps nothing of it.
  void RealNameAuth(const char* authInfo);
  // A share's outcome on that channel; `content` false when the picture it needs is missing.
  void Share(int platform, bool content = true);
  bool IsInstalled(int platform);
  // The login's member, malloc'd; null without a login.
  char* LoginText(const char* member);
  void AskCrashReport();
  void Answer(boost::json::object message);

  bool Configure(const char* json);
  void Journal(boost::json::object call);
  char* JournalText();
  bool WaitIdle(int timeoutMs);
  void Reset();

 private:
  Adapter() = default;
  void Run();
  boost::json::object MakeLogin(int platform, const std::string& openId);
  std::string OpenIdFor(int platform) const;

  std::mutex _lock;  // everything below
  std::condition_variable _changed;
  PelmAbi::PelmBridgeCallback _bridge = nullptr;
  std::deque<std::string> _answers;
  bool _busy = false;  // the thread is delivering an answer
  bool _running = false;
  Outcomes _outcomes;
  std::optional<boost::json::object> _login;
  std::optional<std::pair<int, std::string>> _wakeup;  // the account another app opened the game with
  boost::json::array _journal;
};

// A malloc'd copy the caller frees; null when no memory is left.
char* Copy(const std::string& text);

}  // namespace PelmStandIn
