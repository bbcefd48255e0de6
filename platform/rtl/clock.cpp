// The clock source behind Now(): the wall clock or an installed fixed clock.
#include "platform/rtl/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace platform {

namespace {

class TWallClock final : public TClock {
public:
    TDateTime Now() const override { return WallClockNow(); }
};

const TWallClock wallClock;
const TClock* installed = nullptr;

}  // namespace

TDateTime WallClockNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    TDateTime date = 0, time = 0;
    TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
    // A leap second reads as the last second of its minute.
    TryEncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), ms, time);
    return date + time;
}

const TClock& CurrentClock() { return installed ? *installed : wallClock; }

const TClock* SetClock(const TClock* clock) {
    const TClock* previous = installed;
    installed = clock;
    return previous;
}

TFixedClock::TFixedClock(TDateTime now) : now_(now), previous_(SetClock(this)) {}

TFixedClock::~TFixedClock() { SetClock(previous_); }

}  // namespace platform
