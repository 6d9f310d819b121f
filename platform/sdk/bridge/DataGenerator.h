#pragma once

#ifdef BRISEL_DEVELOPER

#include <boost/describe/class.hpp>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/records/ResultRecords.h"

// Canned SDK results for the bridge's test entry points. Developer builds only: they fake a login.
namespace Pelm {

// Which result each canned getter reports: the name of an eFlag constant, or "" for the default.
struct CallbackStates {
  std::string loginState;
  std::string authState;
  std::string shareState;
  std::string relationState;
  std::string wakeupState;
  std::string groupState;
  std::string cardState;
  std::string locationState;
  std::string nearbyState;

  // The process's working directory followed by "/Assets/Pelm/Editor/Resources/CallbackSettings.txt".
  static std::filesystem::path FilePath();
  // None, with an information line, when the file is missing or does not read.
  static std::optional<CallbackStates> Load();
  // Writes the record over the file; false, with an error line, when it cannot.
  bool Update() const;
};
BOOST_DESCRIBE_STRUCT(CallbackStates, (),
                      (loginState, authState, shareState, relationState, wakeupState, groupState, cardState,
                       locationState, nearbyState))

class DataGenerator {
 public:
  // Made on first use from the stored callback states.
  static DataGenerator& Instance();
  // Forgets the instance, so the next use reads the states again (tests).
  static void ResetRunState();

  // 0 for "" or a text not starting with "eFlag"; else the code of that name (0, with a warning, when
  // there is none).
  static int ParseConfig(std::string_view value);

  // The successful login, or the failed one carrying the configured flag.
  LoginRet LoginData();
  // None unless a wake-up flag is configured.
  std::optional<WakeupRet> WakeupData();
  RealNameAuthRet AuthData() const { return _auth; }
  ShareRet ShareData() const { return _share; }
  RelationRet RelationData() const { return _relation; }
  GroupRet GroupData() const { return _group; }
  CardRet CardData() const { return _card; }
  LocationRet LocationData() const { return _location; }
  RelationRet nearbyData() const { return _nearby; }
  LocationRet cleanLocationData() const { return _cleanLocation; }
  WebviewRet openwebviewRet() const { return _webview; }

  CallbackStates states;

 private:
  DataGenerator();

  LoginRet _loginSuccess;
  LoginRet _loginFailure;
  WakeupRet _wakeup;
  RealNameAuthRet _auth;
  ShareRet _share;
  RelationRet _relation;
  GroupRet _group;
  CardRet _card;
  LocationRet _location;
  RelationRet _nearby;
  LocationRet _cleanLocation;
  WebviewRet _webview;
};

}  // namespace Pelm

#endif  // BRISEL_DEVELOPER
