/*
 * Runs the shared start of the SDK. Both SDK calls go through JxPlatform::Instance(), so the
 * platform object must be in place first.
 */
#include "platform/sdk/facade/JxPlatformCommon.h"

#include "platform/sdk/bridge/MessageCenter.h"
#include "platform/sdk/bridge/PelmUtil.h"
#include "platform/sdk/facade/JxPlatform.h"
#include "platform/sdk/records/PelmConstants.h"

namespace Pelm {

std::string JxPlatformCommon::VersionLine() {
  return std::string(PelmUtil::LogTag) + " Version : " + JxPlatform::pelmBridgeVersion;
}

PelmStatus JxPlatformCommon::Init() {
  const std::string line = VersionLine();
  PelmUtil::Log(line);
  // Through the platform object, which is the one being started.
  PelmStatus status = JxPlatform::Instance().JxFennicLog(eFennicLogLevel_D, line);
  MessageCenter::Instance()->Init();
  PelmStatus permission = JxPlatform::Instance().JxSetPermission(ePermission::eOPEN_ALL);
  // The earlier failure wins: if both calls fail, the caller sees the log call's error.
  if (status.ok()) status = std::move(permission);
  return status;
}

}  // namespace Pelm
