/*
 * Converts between seconds held in a double and nanosecond dates, rounding to the nearest
 * nanosecond: 1.5 becomes 1500000000.
 */
#include "core/util/DateTimeUtil.h"

#include <cmath>

namespace DateTimeUtil {

DateTime ConvertFromTimestampToDateTime(double timestamp) {
  const auto nanos = std::chrono::nanoseconds(static_cast<long long>(std::llround(timestamp * 1e9)));
  return DateTime(nanos);
}

// A double near 1.7e9 seconds steps by about 240 ns, so finer digits are lost.
double ConvertFromDateTimeToTimestamp(DateTime date) {
  return std::chrono::duration<double>(date.time_since_epoch()).count();
}

}  // namespace DateTimeUtil
