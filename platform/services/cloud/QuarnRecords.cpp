/*
 * Turns result codes and results into readable text.
 */
#include "platform/services/cloud/QuarnRecords.h"

#include <boost/describe/enum_to_string.hpp>

namespace Quarn {

std::string ErrorCodeName(QuarnErrorCode code) {
  // The null default marks a code without a name: 3 gives "Timeout", while 99 falls through to
  // "99".
  const char* name = boost::describe::enum_to_string(code, nullptr);
  return name != nullptr ? name : std::to_string(static_cast<std::int32_t>(code));
}

std::string QuarnResult::ToString() const {
  return ErrorCodeName(ErrorCode) + ", " + std::to_string(ExtCode) + ", " + std::to_string(ExtCode2) + ", " + Reason;
}

}  // namespace Quarn
