// Feeds any text to the SDK bridge as the adapter would: the flat reading and the consumer on the
// calling side, the dispatch of what was queued, and every result record's reader and text form.
#include <boost/json/value.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "engine/scene/Runtime.h"
#include "platform/sdk/bridge/MessageCenter.h"
#include "platform/sdk/records/ResultRecords.h"
#include "platform/sdk/records/SecretMask.h"

namespace {

Pelm::MessageCenter* Bridge() {
  static Pelm::MessageCenter* bridge = [] {
    engine::Runtime::Current().CreateScene("Fuzz");
    return Pelm::MessageCenter::Instance();
  }();
  return bridge;
}

bool IsJson(std::string_view text, boost::json::value& out) {
  std::string error;
  return engine::ParseJson(text, out, error);
}

bool IsMask(const boost::json::value& v) { return v.is_string() && (v.get_string() == "***" || v.get_string().empty()); }

// In a text that reads as JSON, what the mask left must hide every secret: each secret member, and the
// value of each pair whose key names a secret, is "***" or was empty; JSON held in the strings of members
// and lists likewise.
// `held` tells a string inside a list or object, which the mask looks into, from a text that is one string.
void ExpectMasked(const boost::json::value& v, int nesting, bool held) {
  if (v.is_array()) {
    for (const auto& item : v.get_array()) ExpectMasked(item, nesting, true);
  } else if (v.is_object()) {
    const boost::json::object& object = v.get_object();
    bool secretPair = false;
    for (const auto& member : object) {
      const std::string_view key(member.key().data(), member.key().size());
      if ((key == "key" || key == "_key") && member.value().is_string() &&
          Pelm::IsSecretKey(std::string_view(member.value().get_string().data(), member.value().get_string().size())))
        secretPair = true;
    }
    for (const auto& member : object) {
      const std::string_view key(member.key().data(), member.key().size());
      if (Pelm::IsSecretKey(key) || (secretPair && (key == "value" || key == "_value"))) {
        if (!IsMask(member.value())) std::abort();
      } else {
        ExpectMasked(member.value(), nesting, true);
      }
    }
  } else if (v.is_string() && held && nesting < 4) {
    const std::string_view inner(v.get_string().data(), v.get_string().size());
    boost::json::value nested;
    const auto first = inner.find_first_not_of(" \t\n\r");
    if (first != std::string_view::npos && (inner[first] == '{' || inner[first] == '[') && IsJson(inner, nested))
      ExpectMasked(nested, nesting + 1, false);
  }
}

template <class Record>
void Read(const std::string& text) {
  const Record record = Record::ParseJson(text);
  (void)record.ToString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;  // the lines of one input, dropped with it
  const std::string text(reinterpret_cast<const char*>(data), size);

  (void)Pelm::MessageCenter::simpleParseJson(text);
  (void)Pelm::MessageCenter::MessageConsumer(text.c_str());
  Bridge()->Update();
  Bridge()->Update();  // a routing failure queues its own text as well

  Read<Pelm::LoginRet>(text);
  Read<Pelm::WakeupRet>(text);
  Read<Pelm::ShareRet>(text);
  Read<Pelm::RelationRet>(text);
  Read<Pelm::LocationRet>(text);
  Read<Pelm::CountryFromIPRet>(text);
  Read<Pelm::GetIPInfoRet>(text);
  Read<Pelm::CheckULRet>(text);
  Read<Pelm::RealNameAuthRet>(text);
  Read<Pelm::CardRet>(text);
  Read<Pelm::GroupRet>(text);
  Read<Pelm::WebviewRet>(text);
  Read<Pelm::ADRet>(text);
  for (const Pelm::NoticeInfo& notice : Pelm::NoticeInfoList::ParseJson(text)) (void)notice.ToString();
  const std::string masked = Pelm::MaskSecrets(text);
  boost::json::value original;
  if (IsJson(text, original)) {
    boost::json::value shown;
    if (!IsJson(masked, shown)) std::abort();  // masking keeps a JSON text JSON
    ExpectMasked(shown, 0, false);
  }
  (void)Pelm::MessageCenter::ConsumerFailureText(text);
  return 0;
}
