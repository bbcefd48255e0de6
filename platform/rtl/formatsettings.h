// The process-wide format settings (separators, date, time and currency
// formats, month and day names) read from the process locale, with a fixed
// Russian default for every value the locale does not give.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {

struct TFormatSettings {
    char DecimalSeparator = ',';
    std::string ThousandSeparator;  // UTF-8; may be empty
    char DateSeparator = '.';
    char TimeSeparator = ':';
    char ListSeparator = ';';
    std::string ShortDateFormat;  // the platform's letters: d, M, y, h, n/m, s, z
    std::string LongDateFormat;
    std::string ShortTimeFormat;
    std::string LongTimeFormat;
    std::string TimeAMString;
    std::string TimePMString;
    std::string CurrencyString;
    int CurrencyFormat = 1;   // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int NegCurrFormat = 5;    // the sixteen orders of the platform
    int CurrencyDecimals = 2;
    std::array<std::string, 12> ShortMonthNames;
    std::array<std::string, 12> LongMonthNames;
    // The names a day number governs ("20 января" beside "Январь 2005");
    // an empty entry is the long name itself.
    std::array<std::string, 12> GenitiveMonthNames;
    std::array<std::string, 7> ShortDayNames;  // [0] is Sunday
    std::array<std::string, 7> LongDayNames;
    int FirstDayOfWeek = 0;   // 0 = Monday ... 6 = Sunday
    int FirstWeekOfYear = 0;  // 0 week of 1 January, 1 first full week, 2 first four-day week
    int TwoDigitYearCenturyWindow = 50;
};

// The fixed settings used where the locale gives none (Russian, as the
// program's users have it).
const TFormatSettings& DefaultFormatSettings();

// The settings of the locale named by the environment (LC_ALL, LC_* and LANG),
// filled from the default where the locale is "C"/"POSIX" or lacks a value.
TFormatSettings LocaleFormatSettings();

// The settings every formatting and conversion function uses by default.
// Main thread only; tests may assign to it.
TFormatSettings& FormatSettings();

// Whether a date picture shows the day of the month as a number (a d or dd
// outside quotes): its month names then take the form a day number governs.
bool PictureShowsDayNumber(std::string_view picture);

// The long name of a month (1 to 12) in a picture that shows the day as a
// number or not.
const std::string& LongMonthName(const TFormatSettings& settings, int month, bool withDayNumber);

// Re-reads FormatSettings() from the locale.
void GetFormatSettings();

// Sets FormatSettings() for its lifetime and puts the previous settings
// back when it ends, also when an exception passes.
class TFormatSettingsGuard {
public:
    explicit TFormatSettingsGuard(const TFormatSettings& settings);
    ~TFormatSettingsGuard();
    TFormatSettingsGuard(const TFormatSettingsGuard&) = delete;
    TFormatSettingsGuard& operator=(const TFormatSettingsGuard&) = delete;

private:
    TFormatSettings saved_;
};

// Stands in for the process locale for its lifetime: LocaleFormatSettings()
// and the locale functions built on it answer `settings`, so that code which
// asks the locale can be run under a known one. Guards nest.
class TLocaleSettingsGuard {
public:
    explicit TLocaleSettingsGuard(const TFormatSettings& settings);
    ~TLocaleSettingsGuard();
    TLocaleSettingsGuard(const TLocaleSettingsGuard&) = delete;
    TLocaleSettingsGuard& operator=(const TLocaleSettingsGuard&) = delete;

private:
    TFormatSettings settings_;
    const TFormatSettings* previous_;
};

// Converts a C-library date/time format ("%d.%m.%Y") into the platform's
// letters ("dd.MM.yyyy").
std::string PosixToPlatformFormat(const std::string& posix);

}  // namespace platform
