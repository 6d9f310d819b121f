#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdk/native/PelmAdapterAbi.h"

// How tests and developer tools steer the desktop stand-in of "PelmAdapter": the outcomes it answers with,
// what it was asked, and the answers it sends unasked. Developer builds only, since they can fake a login.
// The stand-in's own C functions are declared at the end; the game reaches them by name like every entry.
#ifdef BRISEL_DEVELOPER

namespace Pelm {

class PelmAdapterControl {
 public:
  // Applies a JSON object of outcomes; false (nothing applied) when the text does not fit or the library
  // is not there. Members, each optional:
  //   "installed": [platform, ...]      apps the device has (default: the chat service 1 and the messenger 2)
  //   "loginFlag": {"<platform>": flag} the flag a login on that channel answers with (default 0)
  //   "openId": {"<platform>": "id"}     the account a login on that channel takes
  //   "shareFlag": flag                 the flag of every share's outcome (default 0)
  //   "realNameFlag": flag              the flag of a well-formed real-name check (default 0)
  //   "switchUserResult": int           what SwitchUser returns (default 1)
  //   "answerDelayMs": ms               how long the library's thread waits before each answer (default 0)
  static bool Configure(std::string_view json);
  // What the library was asked and answered since the last reset, as a JSON array of
  // {"entry": name, "args": [...]} (texts as strings or null; bytes with their count as one argument
  // {"bytes": whether a pointer came, "count": count}; bools as the integer that crossed) and
  // {"answered": method, "answer": text} for the answers it received.
  static std::string Journal();
  // Waits until every answer the library has queued has been delivered; false after the timeout.
  static bool WaitIdle(int timeoutMs = 5000);
  // Forgets the login, the outcomes and the journal, once the pending answers are delivered.
  static void Reset();
  // Another app opens the game with this account: the library answers "OnWakeupNotify".
  static void Wakeup(std::int32_t platform, std::string_view openId);
  // The crash reporter asks for the game's extra message and data, from the library's thread.
  static void AskCrashReport();
};

}  // namespace Pelm

PELM_ABI_BEGIN
int32_t PelmStandIn_Configure(const char* json);
char* PelmStandIn_Journal(void);
int32_t PelmStandIn_WaitIdle(int32_t timeoutMs);
void PelmStandIn_Reset(void);
void PelmStandIn_Wakeup(int32_t platform, const char* openId);
void PelmStandIn_AskCrashReport(void);
PELM_ABI_END

#endif  // BRISEL_DEVELOPER
