#pragma once

#include <chrono>

// A UTC date with sub-second precision.
using DateTime = std::chrono::sys_time<std::chrono::nanoseconds>;

namespace DateTimeUtil {

// 1970-01-01 00:00:00 UTC plus the seconds given (fractions kept).
DateTime ConvertFromTimestampToDateTime(double timestamp);
// Seconds (with fraction) from 1970-01-01 00:00:00 to the date; no time-zone conversion.
double ConvertFromDateTimeToTimestamp(DateTime date);

}  // namespace DateTimeUtil
