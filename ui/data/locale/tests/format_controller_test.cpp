// The format controller: parsing formats into items, the masks and display
// formats derived from them, the currency format and the listeners.
#include "ui/data/locale/format_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/data/locale/format_masks.h"
#include "ui/data/locale/tests/locale_test_settings.h"

namespace data {
namespace {

using platform::TFormatSettings;
using namespace data::testing;

// Items as "kind:text" joined by spaces; kinds by their first letters.
std::string Describe(const TcxDateTimeFormatInfo& info) {
    // The array is indexed by the item's kind, so its order must match TcxDateTimeFormatItemKind;
    // a kind inserted there has to be added at the same place here.
    static const char* names[] = {"lit", "year", "month", "day", "hour", "min",
                                  "sec", "msec", "ampm", "dsep", "tsep"};
    std::string out;
    for (const auto& item : info.Items) {
        if (!out.empty()) out += ' ';
        out += names[item.Kind];
        // Separators carry no text of their own, so they appear as a bare "dsep" or "tsep".
        if (!item.Data.empty()) out += ":" + item.Data;
    }
    return out;
}

struct ParseCase {
    const char* format;
    const char* items;
};

TEST(DateTimeFormat, ParsesFormatsIntoItems) {
    const TFormatSettings ru = RussianSettings();
    // The letters depend on their surroundings: mm after an hour is minutes (NN), and an hour is
    // 12H only if a designator is present. Neighbouring literals join into one item. In "HH:nn tt"
    // the tt expands to the long time format; its hour and minutes are repeats and are skipped but
    // their separators stay, hence "tsep tsep sec:SS".
    const ParseCase cases[] = {
        {"dd.MM.yyyy", "day:DD lit:. month:MM lit:. year:YYYY"},
        {"h:mm:ss AM/PM", "hour:12H tsep min:NN tsep sec:SS lit:  ampm:AM/PM"},
        {"hh:mm a/p", "hour:12HH tsep min:NN lit:  ampm:a/p"},
        {"HH:nn tt", "hour:24HH tsep min:NN lit:  tsep tsep sec:SS"},
        {"h ampm", "hour:12H lit:  ampm:AMPM"},
        // A designator without an hour is dropped.
        {"dd/MM/yy AM/PM", "day:DD dsep month:MM dsep year:YY lit: "},
        // The era letter makes the format unusable.
        {"dd.MM.yyyy gg", ""},
        {"G", ""},
        // Expansions by the settings' formats; a second day item is skipped.
        {"ddddd", "day:DD lit:. month:MM lit:. year:YYYY"},
        {"", "day:DD lit:. month:MM lit:. year:YYYY lit:  hour:24H tsep min:NN tsep sec:SS"},
        {"aaaa d MMMM", "day:DDDD lit:   month:MMMM"},
        {"d mmm yyyy", "day:D lit:  month:MMM lit:  year:YYYY"},
        {"\"at\" h 'o''clock", "lit:at  hour:24H lit: oclock"},
        {"hh:mm:ss.zzz", "hour:24HH tsep min:NN tsep sec:SS lit:. msec:ZZZ"},
        {"Год: yy", "lit:Год tsep lit:  year:YY"},
        {"eeee/m/d", "year:YYYY dsep month:M dsep day:D"},
    };
    for (const ParseCase& c : cases) {
        // Each case gets a fresh result, so one format cannot affect the next; the test below
        // reuses a single object on purpose.
        TcxDateTimeFormatInfo info;
        cxParseDateTimeFormat(c.format, ru, info);
        EXPECT_EQ(Describe(info), c.items) << c.format;
    }
}

TEST(DateTimeFormat, FlagsFollowTheItems) {
    // One object goes through three parses, so each must clear the items and flags of the one
    // before.
    TcxDateTimeFormatInfo info;
    cxParseDateTimeFormat("dd/MM/yy AM/PM", RussianSettings(), info);
    EXPECT_TRUE(info.Defines(dtikDay));
    EXPECT_TRUE(info.Defines(dtikDateSeparator));
    // The designator was dropped for want of an hour, and its flag must not be left set.
    EXPECT_FALSE(info.Defines(dtikTimeSuffix));
    EXPECT_FALSE(info.Defines(dtikHour));
    cxParseDateTimeFormat("h:mm:ss AM/PM", RussianSettings(), info);
    // The designator turns the plain "h" into a 12-hour item.
    EXPECT_TRUE(info.Uses12HourClock());
    EXPECT_TRUE(info.Defines(dtikTimeSuffix));
    cxParseDateTimeFormat("dd.MM.yyyy g", RussianSettings(), info);
    // The era letter comes last, after the day, month and year were already read, so these must be
    // thrown away along with their flags.
    EXPECT_TRUE(info.Items.empty());
    for (bool defined : info.DefinedItems) EXPECT_FALSE(defined);
}

struct MaskCase {
    TFormatSettings settings;
    const char* dateEditFormat;
    const char* dateMask;
    const char* dateTimeMask;
    const char* maskedDate;
    const char* maskedDateTime;
};

TEST(FormatMasks, StandardMasksAndDisplayFormatsOfEachSettingsSet) {
    // Dots and hyphens in these formats are literals: escaped in the mask, quoted in the display
    // format. The English slash is the date separator and stays bare in both. Single-letter days
    // and months are widened to two places, and the English time adds "cc" for the two letters of
    // AM or PM.
    const MaskCase cases[] = {
        {RussianSettings(), "dd.MM.yyyy", "!99\\.99\\.9999;1; ", "!99\\.99\\.9999\\ 99:99:99;1; ", "dd'.'mm'.'yyyy",
         "dd'.'mm'.'yyyy' 'hh:nn:ss"},
        {EnglishSettings(), "MM/dd/yyyy", "!99/99/9999;1; ", "!99/99/9999\\ 99:99:99\\ cc;1; ", "mm/dd/yyyy",
         "mm/dd/yyyy' 'hh:nn:ss' 'am/pm"},
        {IsoSettings(), "yyyy-MM-dd", "!9999\\-99\\-99;1; ", "!9999\\-99\\-99\\ 99:99:99;1; ", "yyyy'-'mm'-'dd",
         "yyyy'-'mm'-'dd' 'hh:nn:ss"},
    };
    for (const MaskCase& c : cases) {
        // Entering the scope is enough for the global controller to derive its formats again from
        // the new settings.
        TcxFormatSettingsScope scope(c.settings);
        const TcxFormatController& fc = *GlobalFormatController();
        // The loop runs the same checks for each set, so the trace puts the set's date format into
        // a failure message.
        SCOPED_TRACE(c.settings.ShortDateFormat);
        EXPECT_EQ(fc.DateEditFormat(), c.dateEditFormat);
        EXPECT_EQ(fc.DateEditMask(), c.dateMask);
        EXPECT_EQ(fc.StandardDateEditMask(), c.dateMask);
        EXPECT_EQ(fc.StandardDateTimeEditMask(), c.dateTimeMask);
        EXPECT_EQ(fc.MaskedDateEditFormat(), c.maskedDate);
        EXPECT_EQ(fc.MaskedDateTimeEditFormat(), c.maskedDateTime);
    }
}

TEST(FormatMasks, TimeModeMaskAndNamedItems) {
    const TFormatSettings en = EnglishSettings();
    TcxDateTimeFormatInfo info;
    cxParseDateTimeFormat("h:mm:ss AM/PM", en, info);
    // A time mask uses 0 for its digits and for the blank, and has no leading "!", unlike the date
    // masks below.
    EXPECT_EQ(cxStandardMask(info, mmTime, en), "00:00:00\\ cc;1;0");
    cxParseDateTimeFormat("hh:mm a/p", en, info);
    EXPECT_EQ(cxStandardMask(info, mmTime, en), "00:00\\ c;1;0");
    cxParseDateTimeFormat("h:mm AMPM", en, info);
    TFormatSettings longMarkers = en;
    // AMPM stands for the locale's own markers, and the mask reserves room for the longer: six
    // letters in "вечера" give six c's. It counts characters, not bytes.
    longMarkers.TimePMString = "вечера";
    EXPECT_EQ(cxStandardMask(info, mmTime, longMarkers), "00:00\\ cccccc;1;0");
    cxParseDateTimeFormat("ddd, MMMM yy", en, info);
    // Names get three letter places whether short or full, so MMMM is cut to mmm in the display
    // format to fit the mask.
    EXPECT_EQ(cxStandardMask(info, mmDate, en), "!lll\\,\\ lll\\ 99;1; ");
    EXPECT_EQ(cxMaskedDisplayFormat(info), "ddd', 'mmm' 'yy");
    cxParseDateTimeFormat("dd\"'\"MM", en, info);  // a literal apostrophe
    EXPECT_EQ(cxStandardMask(info, mmDate, en), "!99\\'99;1; ");
    // Literals normally stand in single quotes, so an apostrophe is put in double quotes instead.
    EXPECT_EQ(cxMaskedDisplayFormat(info), "dd\"'\"mm");
    // In the regular expression the apostrophe would open a quoted text, so it is escaped with a
    // backslash.
    EXPECT_EQ(cxRegExprDateMask(info, en).substr(0, 30), "([012]?[1-9]|[123]0|31)\\'((0?[");
    cxParseDateTimeFormat("dd.MM.yyyy G", en, info);
    // A format made unusable by the era letter has no items, and both functions answer with an
    // empty text.
    EXPECT_EQ(cxStandardMask(info, mmDate, en), "");
    EXPECT_EQ(cxMaskedDisplayFormat(info), "");
}

TEST(FormatMasks, RegularExpressionMasks) {
    {
        TcxFormatSettingsScope scope(RussianSettings());
        const std::string mask = GlobalFormatController()->RegExprDateEditMask();
        // The cut before the smart words leaves the date part alone. Its day pattern is split in
        // three so that 0 and 00 are refused: 1 to 29 without 10 and 20, then 10, 20 and 30, then
        // 31.
        EXPECT_EQ(mask.substr(0, mask.find(")|('today'")),
                  "(([012]?[1-9]|[123]0|31)'.'((0?[1-9]|1[012])|('янв'|'фев'|'мар'|'апр'|'май'|'июн'|'июл'|'авг'|"
                  "'сен'|'окт'|'ноя'|'дек'))'.'\\d\\d\\d\\d");
        EXPECT_EQ(mask.find("'now'"), std::string::npos);
        // "now" has a time, so it is offered by the date-time mask but not by the date mask.
        EXPECT_NE(GlobalFormatController()->RegExprDateTimeEditMask().find("|'eom'|'now')"), std::string::npos);
    }
    TcxFormatSettingsScope scope(EnglishSettings());
    const std::string mask = GlobalFormatController()->RegExprDateTimeEditMask();
    // The time stands in an optional group after the date, so a date alone still matches, and the
    // designator is optional within that group. The hours run from 1 to 12 because the English
    // format has a designator.
    EXPECT_EQ(mask.substr(0, mask.find(")|('today'")),
              "(((0?[1-9]|1[012])|('Jan'|'Feb'|'Mar'|'Apr'|'May'|'Jun'|'Jul'|'Aug'|'Sep'|'Oct'|'Nov'|'Dec'))"
              "\\/([012]?[1-9]|[123]0|31)\\/\\d\\d\\d\\d' '((0?[1-9]|1[012])\\:[0-5]?\\d\\:[0-5]?\\d' '(AM|PM)?)?");
    const std::string tail = "'now')((\\+|-)\\d(\\d(\\d\\d?)?)?)?";
    EXPECT_EQ(mask.substr(mask.size() - tail.size()), tail);

    TFormatSettings spaced = EnglishSettings();
    // A blank as separator has to be quoted, not escaped like the slash, and an empty AM marker
    // must leave PM as the single alternative instead of an empty one.
    spaced.DateSeparator = ' ';
    spaced.TimeAMString = "";
    TcxDateTimeFormatInfo info;
    cxParseDateTimeFormat("dd/MMMM hh:mm AMPM", spaced, info);
    // The date mask leaves out the time items but keeps the literals around them: the blank before
    // the hour and the one before the designator give the two quoted blanks at the end.
    EXPECT_EQ(cxRegExprDateMask(info, spaced),
              "([012]?[1-9]|[123]0|31)' '((0?[1-9]|1[012])|('January'|'February'|'March'|'April'|'May'|'June'|"
              "'July'|'August'|'September'|'October'|'November'|'December'))' '' '");
    EXPECT_EQ(cxRegExprTimeMask(info, spaced), "' '(0?[1-9]|1[012])\\:[0-5]?\\d' '('PM')?");
    cxParseDateTimeFormat("HH:mm", spaced, info);
    // Without a designator the hours run from 0 to 23: up to 19 by the first alternative, 20 to 23
    // by the second.
    EXPECT_EQ(cxRegExprTimeMask(info, spaced), "([01]?\\d|2[0-3])\\:[0-5]?\\d");
}

TEST(FormatMasks, CurrencyFormatOfEveryNegativeOrder) {
    TFormatSettings s = RussianSettings();
    // The positive half stays fixed while the loop goes through the negative orders.
    s.CurrencyFormat = 3;
    // The index is the value of NegCurrFormat, so the order of the rows matters: 0 gives
    // parentheses with the symbol first, 8 a leading minus and the symbol after a blank. The dot
    // of the symbol is quoted so that it is not taken for the decimal point.
    const char* negatives[16] = {
        "(р'.',0.00)",  "-р'.',0.00",    "р'.'-,0.00",    "р'.',0.00-",    "(,0.00р'.')",    "-,0.00р'.'",
        ",0.00-р'.'",   ",0.00р'.'-",    "-,0.00 р'.'",   "-р'.' ,0.00",   ",0.00 р'.'-",    "р'.' ,0.00-",
        "р'.' -,0.00",  ",0.00- р'.'",   "(р'.' ,0.00)",  "(,0.00 р'.')",
    };
    for (int order = 0; order < 16; ++order) {
        s.NegCurrFormat = order;
        EXPECT_EQ(cxCurrencyFormat(s), std::string(",0.00 р'.';") + negatives[order]) << order;
    }
    const char* positives[4] = {"р'.',0.00", ",0.00р'.'", "р'.' ,0.00", ",0.00 р'.'"};
    // Now the negative half is fixed and the four positive orders change.
    s.NegCurrFormat = 8;
    for (int order = 0; order < 4; ++order) {
        s.CurrencyFormat = order;
        EXPECT_EQ(cxCurrencyFormat(s), std::string(positives[order]) + ";-,0.00 р'.'") << order;
    }
    TFormatSettings whole = EnglishSettings();
    whole.CurrencyDecimals = 0;
    // With no decimals the format still ends in a point, with no digit places after it.
    EXPECT_EQ(cxCurrencyFormat(whole), "$,0.;($,0.)");
}

TEST(DateTimeFormat, ItemWidthsAndTheItemAtAPosition) {
    const TFormatSettings en = EnglishSettings();
    TcxDateTimeFormatInfo info;
    cxParseDateTimeFormat("M/d/yyyy h:mm:ss AM/PM", en, info);
    // Single-letter parts count with their full two digits: 2+1+2+1+4 for the date, 1 for the
    // blank, 8 for the time, 1 more blank and 2 for the designator make 22.
    EXPECT_EQ(cxFormatWidth(info, en), 22);
    struct {
        int position;
        TcxDateTimeFormatItemKind kind;
        // Positions count from 1, and a hit anywhere in an item reports the item's start: position
        // 10 is the last digit of the year, which starts at 7.
        int start, width;
    } cases[] = {{1, dtikMonth, 1, 2},  {2, dtikMonth, 1, 2},  {3, dtikDateSeparator, 3, 1},
                 {10, dtikYear, 7, 4},  {11, dtikString, 11, 1}, {12, dtikHour, 12, 2},
                 {21, dtikTimeSuffix, 21, 2}, {22, dtikTimeSuffix, 21, 2}};
    for (const auto& c : cases) {
        TcxDateTimeFormatItemKind kind{};
        int start = 0, width = 0;
        // It starts with a different kind from the expected one, so the check below proves that
        // the call sets it.
        TcxTimeSuffixKind suffix = tskAP;
        ASSERT_TRUE(cxFindFormatItemAtPos(info, c.position, en, kind, start, width, suffix)) << c.position;
        EXPECT_EQ(kind, c.kind) << c.position;
        EXPECT_EQ(start, c.start) << c.position;
        EXPECT_EQ(width, c.width) << c.position;
        if (kind == dtikTimeSuffix) {
            EXPECT_EQ(suffix, tskAMPM);
        }
    }
    TcxDateTimeFormatItemKind kind{};
    int start = 0, width = 0;
    TcxTimeSuffixKind suffix = tskAP;
    // The text covers positions 1 to 22; both neighbours are misses, and so is any position in a
    // format without items.
    EXPECT_FALSE(cxFindFormatItemAtPos(info, 0, en, kind, start, width, suffix));
    EXPECT_FALSE(cxFindFormatItemAtPos(info, 23, en, kind, start, width, suffix));
    EXPECT_FALSE(cxFindFormatItemAtPos(TcxDateTimeFormatInfo{}, 1, en, kind, start, width, suffix));
    // Locale markers are as wide as the longer one, in characters.
    TFormatSettings ru = RussianSettings();
    ru.TimeAMString = "утра";
    ru.TimePMString = "вечера";
    cxParseDateTimeFormat("h AMPM", ru, info);
    // Two digits, a blank and the six letters of "вечера" make 9; "утра" has four letters and does
    // not count.
    EXPECT_EQ(cxFormatWidth(info, ru), 9);
    ASSERT_TRUE(cxFindFormatItemAtPos(info, 9, ru, kind, start, width, suffix));
    EXPECT_EQ(suffix, tskAMPMString);
}

TEST(FormatController, AssignedValuesOutliveRecomputation) {
    TcxFormatSettingsScope scope(RussianSettings());
    TcxFormatController& fc = *GlobalFormatController();
    // Both values are set by hand while the Russian settings are active; the nested scope then
    // forces a recomputation.
    fc.SetCurrencyFormat("0.00 'руб'");
    fc.SetStandardDateTimeEditMask("!99.99.9999;1;_");
    {
        TcxFormatSettingsScope english(EnglishSettings());
        EXPECT_EQ(fc.CurrencyFormat(), "0.00 'руб'");
        EXPECT_EQ(fc.StandardDateTimeEditMask(), "!99.99.9999;1;_");
        // A mask that was not assigned follows the new settings, so the assigned one above it was
        // kept, not merely left stale.
        EXPECT_EQ(fc.StandardDateEditMask(), "!99/99/9999;1; ");
        // Taking the assignment back brings the derived format for the settings now in force, the
        // English ones.
        fc.SetAssignedCurrencyFormat(false);
        EXPECT_EQ(fc.CurrencyFormat(), "$,0.00;($,0.00)");
        fc.SetAssignedStandardDateTimeEditMask(false);
    }
    EXPECT_FALSE(fc.AssignedStandardDateTimeEditMask());
    // The Russian settings are back, and with the assignment gone the mask is derived from them
    // again.
    EXPECT_EQ(fc.StandardDateTimeEditMask(), "!99\\.99\\.9999\\ 99:99:99;1; ");
    EXPECT_EQ(fc.CurrencyFormat(), ",0.00р'.';-,0.00р'.'");
}

TEST(FormatController, TheFirstControllerBecomesTheGlobalOne) {
    TcxFormatSettingsScope scope(RussianSettings());
    // An existing global controller would keep its place, so it has to go before the test can
    // create the first one.
    FreeGlobalFormatController();
    {
        TcxFormatController first;
        TcxFormatController second;
        // The second controller does not displace the first.
        EXPECT_EQ(GlobalFormatController(), &first);
    }
    // Both local controllers are gone, so the call makes a new one and keeps it: the next call
    // returns the same pointer, already filled from the current settings.
    TcxFormatController* made = GlobalFormatController();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GlobalFormatController(), made);
    EXPECT_EQ(made->DateEditFormat(), "dd.MM.yyyy");
}

class Listener : public IcxFormatControllerListener {
public:
    explicit Listener(const TcxFormatController& controller) : controller(controller) {}
    void FormatChanged() override {
        ++formatChanges;
        // The value is read during the notification, so the tests can tell that the controller
        // derived its formats before calling its listeners.
        shortDate = controller.DateEditFormat();
        // The throw comes after the counting, so a failing call still shows in formatChanges.
        if (fail) throw std::runtime_error("listener failed");
    }
    const TcxFormatController& controller;
    int formatChanges = 0;
    std::string shortDate;
    bool fail = false;
};

// Time changes go through a second interface. The controller is given the object through the first
// one and must find out for itself whether it has the second; plain listeners hear nothing of the
// time.
class TimedListener : public Listener, public IcxFormatControllerListener2 {
public:
    using Listener::Listener;
    void TimeChanged() override {
        ++timeChanges;
        if (onTime) onTime();
    }
    int timeChanges = 0;
    // Lets a test change the listener list in the middle of a notification.
    std::function<void()> onTime;
};

class FormatControllerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        screen = std::make_unique<platform::HeadlessBackend>(320, 240);
        // The backend has to be in place before the forms start, and in TearDown it is taken away
        // after they end. The fixture owns it, so the platform must not keep the pointer.
        platform::SetBackend(screen.get());
        platform::InitializeForms();
        // Errors that reach the application would open a message box; this records their text
        // instead.
        platform::TApplication::SetMessageBoxProc(&RecordBox);
        errorBoxes.clear();
    }
    void TearDown() override {
        platform::TApplication::SetMessageBoxProc(nullptr);
        platform::FinalizeForms();
        platform::SetBackend(nullptr);
    }
    static int RecordBox(platform::HWND, const std::string& text, const std::string&, platform::UINT) {
        errorBoxes.push_back(text);
        return 1;
    }
    std::unique_ptr<platform::HeadlessBackend> screen;
    // Static because RecordBox is handed over as a plain function without an object; SetUp empties
    // it for each test.
    static inline std::vector<std::string> errorBoxes;
};

TEST_F(FormatControllerWindow, RegionalSettingsAndTimeChangesReachTheListeners) {
    // The settings message rewrites the global format settings, so they are guarded here for the
    // tests that follow.
    platform::TFormatSettingsGuard keep(RussianSettings());
    // Held in an optional so that the Russian locale can be dropped before the English one is
    // installed in the middle of the test.
    std::optional<platform::TLocaleSettingsGuard> russian(std::in_place, RussianSettings());
    TcxFormatController fc;
    Listener plain(fc);
    TimedListener timed(fc);
    // The controller has no window until the first listener arrives.
    EXPECT_EQ(fc.Window(), nullptr);
    fc.AddListener(&plain);
    // Adding the same listener twice counts once, and it will be told once.
    fc.AddListener(&plain);
    fc.AddListener(&timed);
    EXPECT_EQ(fc.ListenerCount(), 2);
    ASSERT_NE(fc.Window(), nullptr);

    russian.reset();
    platform::TLocaleSettingsGuard locale(EnglishSettings());
    // The message names the changed area in its last parameter. For any other area than "intl" the
    // formats stay as they are, although the locale is already English.
    static const char other[] = "Policy";
    platform::SendMessage(fc.Window(), platform::WM_SETTINGCHANGE, 0, reinterpret_cast<platform::LPARAM>(other));
    EXPECT_EQ(plain.formatChanges, 0);
    EXPECT_EQ(fc.DateEditFormat(), "dd.MM.yyyy");

    static const char intl[] = "intl";
    EXPECT_EQ(platform::SendMessage(fc.Window(), platform::WM_SETTINGCHANGE, 0,
                                    reinterpret_cast<platform::LPARAM>(intl)),
              0);
    // The global settings are read again first, then the controller's own formats, then the
    // listeners are told; the next checks follow that order.
    EXPECT_EQ(platform::FormatSettings().ShortDateFormat, "M/d/yyyy");
    EXPECT_EQ(plain.formatChanges, 1);
    EXPECT_EQ(timed.formatChanges, 1);
    EXPECT_EQ(plain.shortDate, "MM/dd/yyyy");

    // The time-change message: it reaches the timed listener and leaves the format counts alone.
    platform::SendMessage(fc.Window(), 0x001E);
    EXPECT_EQ(timed.timeChanges, 1);
    EXPECT_EQ(plain.formatChanges, 1);

    // A failing listener does not stop the window; the error goes to the
    // application's handler.
    plain.fail = true;
    platform::SendMessage(fc.Window(), platform::WM_SETTINGCHANGE, 0, reinterpret_cast<platform::LPARAM>(intl));
    EXPECT_EQ(plain.formatChanges, 2);
    // The application shows the exception's text and adds the closing full stop.
    EXPECT_EQ(errorBoxes, std::vector<std::string>{"listener failed."});

    fc.RemoveListener(&plain);
    // The window lives as long as one listener is left and goes with the last.
    EXPECT_NE(fc.Window(), nullptr);
    fc.RemoveListener(&timed);
    EXPECT_EQ(fc.Window(), nullptr);
}

TEST_F(FormatControllerWindow, AListenerThatLeavesDuringATimeChangeIsNotToldOfIt) {
    platform::TFormatSettingsGuard keep(RussianSettings());
    platform::TLocaleSettingsGuard locale(RussianSettings());
    TcxFormatController fc;
    TimedListener first(fc), removed(fc);
    // Kept on the heap so that it can be destroyed while the controller is still going through its
    // listeners.
    auto freed = std::make_unique<TimedListener>(fc);
    // Each listener is removed before it is destroyed. The controller must check that a listener
    // is still registered before calling it; a plain copy of the list would lead it to a freed
    // object.
    first.onTime = [&] {
        fc.RemoveListener(&removed);
        fc.RemoveListener(freed.get());
        freed.reset();
    };
    // The order matters: the first one added is told first and removes the others before their
    // turn.
    fc.AddListener(&first);
    fc.AddListener(&removed);
    fc.AddListener(freed.get());
    platform::SendMessage(fc.Window(), 0x001E);
    EXPECT_EQ(first.timeChanges, 1);
    EXPECT_EQ(removed.timeChanges, 0);
    fc.RemoveListener(&first);
}

TEST_F(FormatControllerWindow, LockedControllerIgnoresTranslationChanges) {
    platform::TFormatSettingsGuard keep(RussianSettings());
    platform::TLocaleSettingsGuard locale(RussianSettings());
    TcxFormatController fc;
    Listener listener(fc);
    fc.AddListener(&listener);
    fc.Lock();
    // A change under the lock is dropped, not saved up: the count is still 1 after the unlock and
    // a second change.
    fc.TranslationChanged();
    EXPECT_EQ(listener.formatChanges, 0);
    fc.Unlock();
    fc.TranslationChanged();
    EXPECT_EQ(listener.formatChanges, 1);
    fc.RemoveListener(&listener);
}

}  // namespace
}  // namespace data
