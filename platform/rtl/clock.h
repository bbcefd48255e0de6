// The current date and time as the program reads them: the local wall clock,
// or a fixed "now" that a test sets for a scope.
#pragma once

#include "platform/base/datetime.h"

namespace platform {

// A source of the current date and time.
class TClock {
public:
    virtual ~TClock() = default;
    virtual TDateTime Now() const = 0;
};

// The local wall clock, read directly.
TDateTime WallClockNow();

// The source Now(), Date() and Time() ask; the wall clock unless one was
// installed. Main thread only.
const TClock& CurrentClock();
// Installs `clock` (nullptr restores the wall clock) and returns the one it
// replaces. The caller keeps the clock alive while it is installed.
const TClock* SetClock(const TClock* clock);

// Installs itself for its lifetime with a settable "now"; the clock it
// replaced comes back when it ends.
class TFixedClock final : public TClock {
public:
    explicit TFixedClock(TDateTime now);
    ~TFixedClock() override;
    TFixedClock(const TFixedClock&) = delete;
    TFixedClock& operator=(const TFixedClock&) = delete;

    TDateTime Now() const override { return now_; }
    void Set(TDateTime now) { now_ = now; }
    void Advance(TDateTime days) { now_ += days; }

private:
    TDateTime now_;
    const TClock* previous_;
};

}  // namespace platform
