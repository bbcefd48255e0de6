// Times the date texts and the calendar tables and prints each as a ratio to
// the platform's function doing the same work: cxDateToText against
// FormatDateTime, the Gregorian split and join against DecodeDate and
// EncodeDate, the Hijri and Hebrew splits against the Gregorian one, and
// cxTextToDate against TryStrToDate.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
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

// The best of several runs, in milliseconds.
double Time(int reps, const std::function<void()>& f) {
    f();
    double best = 1e30;
    for (int i = 0; i < reps; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return best;
}

void Report(const char* name, double ours, const char* refName, double ref, double limit) {
    std::printf("%-34s %9.2f ms   %-30s %9.2f ms   ratio %5.2f (at most %.1f)\n", name, ours, refName, ref,
                ref > 0 ? ours / ref : 0.0, limit);
}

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
    for (long long i = 0; i < 1000000; ++i) dates.push_back(first + static_cast<double>((i * 7919) % 20000) + (i % 3 == 0 ? 0.5 : 0.0));

    const double toText = Time(5, [&] {
        std::size_t n = 0;
        for (TcxDateTime d : dates) n += cxDateToText(false, false, false, d).size();
        sink = n;
    });
    const double formatDateTime = Time(5, [&] {
        std::size_t n = 0;
        for (TcxDateTime d : dates) n += platform::FormatDateTime(d == std::floor(d) ? "ddddd" : "c", d).size();
        sink = n;
    });
    Report("cxDateToText, 1M dates", toText, "FormatDateTime", formatDateTime, 1.3);

    const TcxCustomCalendarTable& gregorian = *CalendarTableOfType(1);
    const TcxCustomCalendarTable& hijri = *CalendarTableOfType(6);
    const TcxCustomCalendarTable& hebrew = *CalendarTableOfType(8);
    const double splitJoin = Time(5, [&] {
        double n = 0;
        for (TcxDateTime d : dates) n += gregorian.JoinDateTime(gregorian.SplitDateTime(d));
        sink = static_cast<std::size_t>(n);
    });
    const double decodeEncode = Time(5, [&] {
        double n = 0;
        for (TcxDateTime d : dates) {
            int y, m, day;
            platform::DecodeDate(d, y, m, day);
            n += platform::EncodeDate(y, m, day);
        }
        sink = static_cast<std::size_t>(n);
    });
    Report("Gregorian split + join, 1M", splitJoin, "DecodeDate + EncodeDate", decodeEncode, 1.5);

    const auto splitTime = [&](const TcxCustomCalendarTable& table) {
        return Time(5, [&] {
            long long n = 0;
            for (TcxDateTime d : dates) n += table.SplitDateTime(d).Day;
            sink = static_cast<std::size_t>(n);
        });
    };
    const double gregorianSplit = splitTime(gregorian);
    Report("Hijri split, 1M", splitTime(hijri), "Gregorian split", gregorianSplit, 4);
    Report("Hebrew split, 1M", splitTime(hebrew), "Gregorian split", gregorianSplit, 4);

    std::vector<std::string> texts;
    for (int i = 0; i < 100000; ++i) texts.push_back(platform::FormatDateTime("dd.MM.yyyy", dates[static_cast<std::size_t>(i)]));
    const double textToDate = Time(5, [&] {
        double n = 0;
        TcxDateTime v;
        for (const std::string& t : texts) n += cxTextToDate(t, v) ? v : 0;
        sink = static_cast<std::size_t>(n);
    });
    const double tryStrToDate = Time(5, [&] {
        double n = 0;
        TcxDateTime v;
        for (const std::string& t : texts) n += platform::TryStrToDate(t, v) ? v : 0;
        sink = static_cast<std::size_t>(n);
    });
    Report("cxTextToDate, 100k texts", textToDate, "TryStrToDate", tryStrToDate, 3);
    return 0;
}
