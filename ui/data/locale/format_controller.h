// The library-wide holder of the locale-dependent formats: the currency
// display format, the date edit format and masks, the masked display
// formats and the parsed date, time and date-time formats; it recomputes
// them when the regional settings or the library's texts change and tells
// its listeners.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/rtl/formatsettings.h"
#include "platform/user/types.h"
#include "ui/data/locale/date_time_format.h"
#include "ui/foundation/core/interfaces.h"
#include "ui/foundation/core/resource_strings.h"

namespace platform {
struct TMessage;
}

namespace data {

class IcxFormatControllerListener {
public:
    virtual void FormatChanged() = 0;

protected:
    ~IcxFormatControllerListener() = default;
};

// What a listener that also cares for system time changes implements.
class IcxFormatControllerListener2 {
public:
    virtual void TimeChanged() = 0;

protected:
    ~IcxFormatControllerListener2() = default;
};

// The rule for week numbers; the values are those of cxWeekNumber.
enum TcxFirstWeekOfYear { fwySystem, fwyJan1, fwyFirstFullWeek, fwyFirstFourDays };

class TcxFormatController : public platform::Derive<TcxFormatController, foundation::TcxIUnknownObject>,
                            public foundation::IdxLocalizerListener {
public:
    TcxFormatController();
    ~TcxFormatController() override;

    // Adding a listener twice keeps one entry; the hidden window lives while
    // there are listeners.
    void AddListener(IcxFormatControllerListener* listener);
    void RemoveListener(IcxFormatControllerListener* listener);
    int ListenerCount() const { return static_cast<int>(slots_.size()); }
    platform::HWND Window() const { return window_; }

    // 0 = Sunday .. 6 = Saturday: the one set here, else the locale's.
    int FirstWeekDay() const;
    // -1 goes back to the locale's day.
    void SetFirstWeekDay(int day) { firstWeekDay_ = day; }
    TcxFirstWeekOfYear FirstWeekOfYear() const { return firstWeekOfYear_; }
    void SetFirstWeekOfYear(TcxFirstWeekOfYear value) { firstWeekOfYear_ = value; }
    // Date texts are made and read by the platform's format strings instead
    // of the locale functions.
    bool UsePlatformDateTimeFormats() const { return usePlatformFormats_; }
    void SetUsePlatformDateTimeFormats(bool value) { usePlatformFormats_ = value; }

    // While locked, changed translations do not recompute.
    void Lock() { ++lockCount_; }
    void Unlock() { --lockCount_; }

    const TcxDateTimeFormatInfo& DateFormatInfo() const { return dateInfo_; }
    const TcxDateTimeFormatInfo& TimeFormatInfo() const { return timeInfo_; }
    const TcxDateTimeFormatInfo& DateTimeFormatInfo() const { return dateTimeInfo_; }

    // Values a program assigns are kept by recomputation until unassigned.
    const std::string& CurrencyFormat() const { return currencyFormat_.value; }
    void SetCurrencyFormat(const std::string& value) { currencyFormat_.Assign(value); }
    bool AssignedCurrencyFormat() const { return currencyFormat_.assigned; }
    void SetAssignedCurrencyFormat(bool value) { Unassign(currencyFormat_, value); }
    const std::string& StandardDateEditMask() const { return standardDateMask_.value; }
    void SetStandardDateEditMask(const std::string& value) { standardDateMask_.Assign(value); }
    bool AssignedStandardDateEditMask() const { return standardDateMask_.assigned; }
    void SetAssignedStandardDateEditMask(bool value) { Unassign(standardDateMask_, value); }
    const std::string& StandardDateTimeEditMask() const { return standardDateTimeMask_.value; }
    void SetStandardDateTimeEditMask(const std::string& value) { standardDateTimeMask_.Assign(value); }
    bool AssignedStandardDateTimeEditMask() const { return standardDateTimeMask_.assigned; }
    void SetAssignedStandardDateTimeEditMask(bool value) { Unassign(standardDateTimeMask_, value); }
    const std::string& RegExprDateEditMask() const { return regExprDateMask_.value; }
    void SetRegExprDateEditMask(const std::string& value) { regExprDateMask_.Assign(value); }
    bool AssignedRegExprDateEditMask() const { return regExprDateMask_.assigned; }
    void SetAssignedRegExprDateEditMask(bool value) { Unassign(regExprDateMask_, value); }
    const std::string& RegExprDateTimeEditMask() const { return regExprDateTimeMask_.value; }
    void SetRegExprDateTimeEditMask(const std::string& value) { regExprDateTimeMask_.Assign(value); }
    bool AssignedRegExprDateTimeEditMask() const { return regExprDateTimeMask_.assigned; }
    void SetAssignedRegExprDateTimeEditMask(bool value) { Unassign(regExprDateTimeMask_, value); }

    // The locale's settings and its short date format (with the year widened
    // to four digits, too), read at each recomputation.
    const platform::TFormatSettings& LocaleSettings() const { return locale_; }
    // The locale's calendar type (1 Gregorian), read with them.
    int CalendarType() const { return calendarType_; }
    const std::string& LocaleShortDateFormat(bool fourDigitYear) const {
        return fourDigitYear ? localeShortDate4_ : locale_.ShortDateFormat;
    }

    const std::string& DateEditFormat() const { return dateEditFormat_; }
    const std::string& DateEditMask() const { return dateEditMask_; }
    const std::string& MaskedDateEditFormat() const { return maskedDateFormat_; }
    const std::string& MaskedDateTimeEditFormat() const { return maskedDateTimeFormat_; }

    // Parsing and measuring by the current format settings.
    static void ParseDateTimeFormat(const std::string& format, TcxDateTimeFormatInfo& info);
    static int ItemWidth(const TcxDateTimeFormatItem& item);
    static int FormatWidth(const TcxDateTimeFormatInfo& info);
    static int SectionWidth(const TcxDateTimeFormatInfo& info) { return FormatWidth(info); }
    static bool FindFormatItemAtPos(const TcxDateTimeFormatInfo& info, int position, TcxDateTimeFormatItemKind& kind,
                                    int& start, int& width, TcxTimeSuffixKind& suffixKind);

    // Recomputes every value not assigned from FormatSettings().
    void UpdateFormats();
    // Grows with every recomputation (for values derived from the formats).
    unsigned Generation() const { return generation_; }
    void NotifyListeners();
    void TranslationChanged() override;

private:
    struct Assignable {
        std::string value;
        bool assigned = false;
        void Assign(const std::string& text) {
            value = text;
            assigned = true;
        }
    };
    void Unassign(Assignable& field, bool assigned);
    void WndProc(platform::TMessage& message);

    template <class Tell>
    void TellListeners(Tell tell);

    // In the order they joined; one that left leaves a null until the list is
    // packed, so that joining and leaving cost the same for the thousandth
    // editor as for the first.
    std::vector<IcxFormatControllerListener*> listeners_;
    std::unordered_map<IcxFormatControllerListener*, std::size_t> slots_;
    platform::HWND window_ = nullptr;
    int firstWeekDay_ = -1;
    TcxFirstWeekOfYear firstWeekOfYear_ = fwySystem;
    bool usePlatformFormats_ = false;
    int lockCount_ = 0;
    unsigned generation_ = 0;
    int calendarType_ = 1;
    TcxDateTimeFormatInfo dateInfo_, timeInfo_, dateTimeInfo_;
    Assignable currencyFormat_, standardDateMask_, standardDateTimeMask_, regExprDateMask_, regExprDateTimeMask_;
    std::string dateEditFormat_, dateEditMask_, maskedDateFormat_, maskedDateTimeFormat_;
    platform::TFormatSettings locale_;
    std::string localeShortDate4_;
};

// Sets FormatSettings() and the locale's settings for its lifetime and has
// the global controller recompute its formats on entry and again when the
// previous settings come back, as a change of the regional settings would.
class TcxFormatSettingsScope {
public:
    explicit TcxFormatSettingsScope(const platform::TFormatSettings& settings)
        : TcxFormatSettingsScope(settings, settings) {}
    TcxFormatSettingsScope(const platform::TFormatSettings& settings, const platform::TFormatSettings& locale);
    ~TcxFormatSettingsScope();
    TcxFormatSettingsScope(const TcxFormatSettingsScope&) = delete;
    TcxFormatSettingsScope& operator=(const TcxFormatSettingsScope&) = delete;

private:
    std::optional<platform::TLocaleSettingsGuard> locale_;
    std::optional<platform::TFormatSettingsGuard> guard_;
};

// The global controller, created on first use.
TcxFormatController* GlobalFormatController();
// Frees the global controller (unit shut-down).
void FreeGlobalFormatController();
// The first day of the week of the global controller (0 = Sunday).
int cxFirstWeekDay();

// `format` with a two-letter year ("yy" without "yyy", any case) widened to
// four letters.
std::string cxFourDigitYearFormat(const std::string& format);

}  // namespace data
