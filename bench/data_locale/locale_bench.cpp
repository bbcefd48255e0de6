// Times the date texts and the calendar tables and prints each as a ratio to
// the platform's function doing the same work: cxDateToText against
// FormatDateTime, the Gregorian split and join against DecodeDate and
// EncodeDate, the Hijri and Hebrew splits against the Gregorian one, and
// cxTextToDate against TryStrToDate.
#include "bench/common/bench_timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/rtl/clock.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/formatsettings.h"
#include "ui/data/locale/date_text.h"
#include "ui/data/locale/date_utils.h"
#include "ui/data/locale/format_controller.h"

using namespace data;

namespace {

// Builds one list of a million dates and runs each pair of competing functions over that same
// list, so the two times differ only by the functions called. A slice of the list, turned into
// texts, later feeds the two parsers. Every timed loop adds up something from its results and
// stores the sum in this volatile, which keeps the compiler from dropping the calls as unused.
volatile std::size_t sink;

}  // namespace

int main() {
    // A fixed setting and clock: the Russian default for both the platform
    // and the locale.
    const platform::TFormatSettings settings = platform::DefaultFormatSettings();
    TcxFormatSettingsScope scope(settings);
    platform::TFixedClock clock(platform::EncodeDate(2024, 5, 15));

    std::vector<TcxDateTime> dates;
    const TcxDateTime first = platform::EncodeDate(1990, 1, 1);
    // 7919 shares no factor with 20000, so each 20000 consecutive steps visit every day from 1990
    // into 2044 once, in scattered order. Every third date also gets noon: i = 0 gives 1 January
    // 1990 12:00, i = 1 gives day 7919 at midnight. The product passes 32 bits, hence the long
    // long counter.
    for (long long i = 0; i < 1000000; ++i) dates.push_back(first + static_cast<double>((i * 7919) % 20000) + (i % 3 == 0 ? 0.5 : 0.0));

    const double toText = bench::BestMilliseconds(5, [&] {
        std::size_t n = 0;
        for (TcxDateTime d : dates) n += cxDateToText(false, false, false, d).size();
        sink = n;
    });
    const double formatDateTime = bench::BestMilliseconds(5, [&] {
        std::size_t n = 0;
        // The platform needs its format chosen per date: whole days take the date alone, the
        // others date and time.
        for (TcxDateTime d : dates) n += platform::FormatDateTime(d == std::floor(d) ? "ddddd" : "c", d).size();
        sink = n;
    });
    bench::ReportRatio("cxDateToText, 1M dates", toText, "FormatDateTime", formatDateTime, 1.3);

    const TcxCustomCalendarTable& gregorian = *CalendarTableOfType(1);
    const TcxCustomCalendarTable& hijri = *CalendarTableOfType(6);
    const TcxCustomCalendarTable& hebrew = *CalendarTableOfType(8);
    const double splitJoin = bench::BestMilliseconds(5, [&] {
        double n = 0;
        for (TcxDateTime d : dates) n += gregorian.JoinDateTime(gregorian.SplitDateTime(d));
        sink = static_cast<std::size_t>(n);
    });
    const double decodeEncode = bench::BestMilliseconds(5, [&] {
        double n = 0;
        for (TcxDateTime d : dates) {
            int y, m, day;
            platform::DecodeDate(d, y, m, day);
            // Only year, month and day come back from DecodeDate, so a noon date is rebuilt here
            // as its midnight.
            n += platform::EncodeDate(y, m, day);
        }
        sink = static_cast<std::size_t>(n);
    });
    bench::ReportRatio("Gregorian split + join, 1M", splitJoin, "DecodeDate + EncodeDate", decodeEncode, 1.5);

    const auto splitTime = [&](const TcxCustomCalendarTable& table) {
        return bench::BestMilliseconds(5, [&] {
            long long n = 0;
            for (TcxDateTime d : dates) n += table.SplitDateTime(d).Day;
            sink = static_cast<std::size_t>(n);
        });
    };
    // Measured once and used as the base of both ratios below, so Hijri and Hebrew are held
    // against the same figure.
    const double gregorianSplit = splitTime(gregorian);
    bench::ReportRatio("Hijri split, 1M", splitTime(hijri), "Gregorian split", gregorianSplit, 4);
    bench::ReportRatio("Hebrew split, 1M", splitTime(hebrew), "Gregorian split", gregorianSplit, 4);

    std::vector<std::string> texts;
    for (int i = 0; i < 100000; ++i) texts.push_back(platform::FormatDateTime("dd.MM.yyyy", dates[static_cast<std::size_t>(i)]));
    const double textToDate = bench::BestMilliseconds(5, [&] {
        double n = 0;
        TcxDateTime v;
        // v is read only after a successful parse; a text that fails adds 0.
        for (const std::string& t : texts) n += cxTextToDate(t, v) ? v : 0;
        sink = static_cast<std::size_t>(n);
    });
    const double tryStrToDate = bench::BestMilliseconds(5, [&] {
        double n = 0;
        TcxDateTime v;
        for (const std::string& t : texts) n += platform::TryStrToDate(t, v) ? v : 0;
        sink = static_cast<std::size_t>(n);
    });
    bench::ReportRatio("cxTextToDate, 100k texts", textToDate, "TryStrToDate", tryStrToDate, 3);
    return 0;
}
