#pragma once

#include <boost/json/object.hpp>
#include <optional>
#include <string>

#include "platform/services/cloud/QuarnRecords.h"

namespace Quarn {

// The platform SDK's login record seen generically, so this layer depends on no type of the SDK: the
// record's type name and its readable properties by name ("flag", "open_id", "token", ... for "LoginRet";
// "Pf", "OpenId", "ChannelInfo", ... for "PELMLoginRet").
struct PlatformLoginRecord {
  std::string typeName;
  boost::json::object properties;
};

// The record as the library takes it, or none (logged) when the record lacks what the conversion needs.
// Token values and pf keys are never logged.
std::optional<QuarnLoginRet> ConvertPlatformLoginRet(const PlatformLoginRecord& record);

}  // namespace Quarn
