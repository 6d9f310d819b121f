// Feeds any text to the SDK bridge as the adapter would: the flat reading and the consumer on the
// calling side, the dispatch of what was queued, and every result record's reader and text form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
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
  (void)Pelm::MaskSecrets(text);
  (void)Pelm::MessageCenter::ConsumerFailureText(text);
  return 0;
}
