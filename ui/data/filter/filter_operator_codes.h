// The operator codes of filter conditions, one byte in the binary form.
#pragma once

#include <cstdint>

namespace data {

using TcxFilterOperatorCode = std::uint8_t;
enum : TcxFilterOperatorCode {
    foEqual, foNotEqual, foLess, foLessEqual, foGreater, foGreaterEqual, foLike, foNotLike,
    foBetween, foNotBetween, foInList, foNotInList,
    foYesterday, foToday, foTomorrow, foLast7Days, foLastWeek, foLast14Days, foLastTwoWeeks,
    foLast30Days, foLastMonth, foLastYear, foInPast, foThisWeek, foThisMonth, foThisYear,
    foNext7Days, foNextWeek, foNext14Days, foNextTwoWeeks, foNext30Days, foNextMonth, foNextYear,
    foInFuture,
};
inline constexpr TcxFilterOperatorCode cxLastFilterOperatorCode = foInFuture;  // 33

}  // namespace data
