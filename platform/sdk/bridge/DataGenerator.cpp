/*
 * Supplies ready-made login, wake-up and other SDK results, steered by a settings record kept as
 * JSON text on disk. The first call to Instance() builds the generator, whose constructor loads
 * that record and fills in the sample results. LoginData() and WakeupData() then consult the
 * public states member on every call, so a change to it shows in the next result even if Update()
 * has not saved it. The remaining getters return copies of what the constructor set, whatever
 * states holds.
 */
#ifdef BRISEL_DEVELOPER

#include "platform/sdk/bridge/DataGenerator.h"

#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/json/RecordWriter.h"
#include "engine/storage/Files.h"
#include "platform/sdk/records/PelmConstants.h"

namespace Pelm {

namespace {

// A function-local static is created on the first call, so the slot is ready even when used during
// another file's static initialisation.
std::unique_ptr<DataGenerator>& Slot() {
  static std::unique_ptr<DataGenerator> generator;
  return generator;
}

}  // namespace

std::filesystem::path CallbackStates::FilePath() {
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing.
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return std::filesystem::path(here.string() + "/Assets/Pelm/Editor/Resources/CallbackSettings.txt");
}

std::optional<CallbackStates> CallbackStates::Load() {
  const std::filesystem::path path = FilePath();
  if (!engine::Files::Exists(path)) {
    engine::Log::Info("No callback settings at '" + path.string() + "'");
    return std::nullopt;
  }
  std::string text;
  if (!engine::Files::ReadAllText(path, text)) return std::nullopt;
  sdk_json::Failure failure;
  boost::json::value value;
  CallbackStates states;
  std::string where;
  // Parse, shape and field failures all fall through to the one log line below. A record that
  // ReadRecord filled only partly is dropped, so callers get a whole record or none.
  if (sdk_json::ParseText(text, value, failure)) {
    if (!value.is_object())
      failure.message = "the callback settings are not an object";
    else if (sdk_json::ReadRecord(value.get_object(), states, where, failure))
      return states;
  }
  engine::Log::Info(failure.message);
  return std::nullopt;
}

bool CallbackStates::Update() const {
  const std::filesystem::path path = FilePath();
  if (!engine::Files::WriteAllText(path, engine::ToJson(*this))) {
    engine::Log::Error("Could not write the callback settings to '" + path.string() + "'");
    return false;
  }
  return true;
}

DataGenerator& DataGenerator::Instance() {
  std::unique_ptr<DataGenerator>& slot = Slot();
  // The constructor is private, which std::make_unique could not reach; a member function can call
  // new directly.
  if (!slot) slot.reset(new DataGenerator());
  return *slot;
}

// Destroys the generator, so references taken earlier from Instance() dangle and must be fetched
// again. Changes to states not written with Update() are lost.
void DataGenerator::ResetRunState() { Slot().reset(); }

DataGenerator::DataGenerator() : states(CallbackStates::Load().value_or(CallbackStates{})) {
  _loginSuccess = LoginRet();
  _loginSuccess.flag = eFlag::eFlag_Succ;
  _loginSuccess.platform = ePlatform_Kavo;
  _loginSuccess.desc = "Login success";
  _loginSuccess.open_id = "sample-open-id-0001";
  _loginSuccess.user_id = "sample-user-0001";
  _loginSuccess.pf = "sample-pf";
  _loginSuccess.pf_key = "sample-pf-key";
  _loginSuccess.token = {TokenRet(eTokenType::eToken_Kavo_Access, "sample-access-token", 7200),
                         TokenRet(eTokenType::eToken_Kavo_Pay, "sample-pay-token", 7200)};

  _loginFailure = LoginRet();
  _loginFailure.flag = eFlag::eFlag_Error;
  _loginFailure.desc = "Login fail";
  _loginFailure.platform = ePlatform_Kavo;

  _wakeup = WakeupRet();
  _wakeup.flag = eFlag::eFlag_NeedSelectAccount;
  _wakeup.platform = ePlatform_Kavo;
  _wakeup.open_id = "sample-open-id-0002";
  _wakeup.media_tag_name = "sample-media-tag";
  _wakeup.extInfo = {KVPair("source", "sample"), KVPair("scene", "wakeup")};

  _auth.flag = eFlag::eFlag_Succ;
  _auth.platform = ePlatform_Kavo;
  _share.flag = eFlag::eFlag_Succ;
  _share.platform = ePlatform_Kavo;
  _relation.flag = eFlag::eFlag_Succ;
  _relation.platform = ePlatform_Kavo;
  PersonInfo friendInfo;
  friendInfo.nickName = "Sample Friend";
  friendInfo.openId = "sample-open-id-0003";
  _relation.persons = {friendInfo};
  _group.flag = eFlag::eFlag_Succ;
  _group.platform = ePlatform_Kavo;
  _group.mKavoGroupInfo.groupName = "Sample Group";
  _card.flag = eFlag::eFlag_Succ;
  _card.platform = ePlatform_Orlume;
  _location.flag = eFlag::eFlag_Succ;
  _location.longitude = 12.5;
  _location.latitude = 41.9;
  // Copied by value, so this must come after _relation is complete.
  _nearby = _relation;
  _cleanLocation.flag = eFlag::eFlag_Succ;
  _webview.flag = eFlag::eFlag_Succ;
  _webview.msgData = "sample";
}

int DataGenerator::ParseConfig(std::string_view value) {
  if (value.empty() || !value.starts_with("eFlag")) return 0;
  if (const std::optional<int> code = eFlag::FromName(value)) return *code;
  engine::Log::Warning("There is no eFlag constant named '" + std::string(value) + "'");
  return 0;
}

LoginRet DataGenerator::LoginData() {
  const int flag = ParseConfig(states.loginState);
  if (flag == 0) return _loginSuccess;
  // Replaces the flag set in the constructor; the other failure fields stay as they were. An empty
  // loginState parses to 0 and never gets here.
  _loginFailure.flag = flag;
  return _loginFailure;
}

std::optional<WakeupRet> DataGenerator::WakeupData() {
  // Tested here because a 0 from ParseConfig cannot tell "not configured" from "unknown name". An
  // empty state gives no record, while an unknown name starting with "eFlag" still gives one, with
  // flag 0.
  if (states.wakeupState.empty() || !states.wakeupState.starts_with("eFlag")) return std::nullopt;
  _wakeup.flag = ParseConfig(states.wakeupState);
  return _wakeup;
}

}  // namespace Pelm

#endif  // BRISEL_DEVELOPER
