// The date edit under the Russian settings on a settable clock: typed and
// picked dates with the saved time, what unreadable text becomes, limits,
// emptying, two-digit years, every month's first day through the editing
// text in each input kind, the popup's keys and picking, the options'
// defaults, the filter helper and repository item, and a picture.
#include "ui/editors_ext/date_edit.h"

#include <cmath>
#include <string>

#include "platform/rtl/clock.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/keys.h"
#include "ui/data/locale/date_utils.h"
#include "ui/data/locale/format_controller.h"
#include "ui/data/locale/tests/locale_test_settings.h"
#include "ui/editors/edit_popup_window.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/filter_edit_helper.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors/repository.h"
#include "ui/editors_ext/calendar_month_list.h"
#include "ui/editors_ext/repository_items.h"
#include "ui/editors_ext/tests/number_edit_test_support.h"
#include "ui/editors_ext/time_edit.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/core/resource_strings.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors::testing {
namespace {

using namespace platform;

TDateTime DateOn(int y, int m, int d) { return EncodeDate(y, m, d); }
// The time as a fraction of a day, to be added to a DateOn value: 10:30 is 0.4375. For days before
// 30.12.1899 the day number is negative and the fraction must be subtracted instead.
TDateTime At(int h, int n) { return EncodeTime(h, n, 0, 0); }

class DateEditTest : public NumberEditTest {
protected:
    // The format settings are put in force before the edit is created, and they stay so until
    // TearDown.
    void SetUp() override {
        NumberEditTest::SetUp();
        scope = std::make_unique<data::TcxFormatSettingsScope>(DefaultFormatSettings());
        edit = new TcxDateEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 180, 21);
    }
    // The form goes first, taking the edit it owns with it, while the format settings are still in
    // force. The pointer is cleared so that the base tear-down does not meet a deleted form.
    void TearDown() override {
        delete form;
        form = nullptr;
        scope.reset();
        NumberEditTest::TearDown();
    }
    // Types over the whole text and validates; the error's text or "".
    std::string Enter(const std::string& text) {
        Focus(edit);
        edit->SelectAllText();
        // An empty text has no keys to type, so Delete removes the selected text instead.
        if (text.empty()) Press(VK_DELETE);
        else Type(text);
        try {
            // A refusal without an exception gets a text of its own, so it can't pass for success,
            // which is the empty string.
            return edit->ValidateAndPost(true) ? std::string() : std::string("refused");
        } catch (const Exception& e) {
            return e.Message();
        }
    }
    // Null is mapped to NullDate, so a test can compare both an empty editor and a dated one with
    // a plain double.
    double Value() { return edit->EditValue().IsNull() ? NullDate : edit->EditValue().ToDouble(); }
    // Must return void, since the ASSERT macros leave the function with a plain return.
    void Open() {
        Focus(edit);
        Press(VK_F4);
        ASSERT_TRUE(edit->DroppedDown());
        ASSERT_NE(edit->Calendar(), nullptr);
    }

    // Held by pointer so that TearDown can end it after the form is deleted and before the base
    // tear-down.
    std::unique_ptr<data::TcxFormatSettingsScope> scope;
    // Built before SetUp runs. Tests that expect today or now count on this moment: 15 May 2024,
    // 10:30.
    TFixedClock clock{DateOn(2024, 5, 15) + At(10, 30)};
    TcxDateEdit* edit = nullptr;
};

TEST_F(DateEditTest, TypedTextBecomesTheValueTheKindAndOptionsAsk) {
    const std::string invalid = foundation::ResolveResString(cxSDateError);
    const std::string bounds = foundation::ResolveResString(cxSEditValueOutOfBounds);
    // Each row gives the options, the value before, the typed text, and the value and error
    // expected after. With saved time, 02.05.2024 typed over 1 May 10:30 gives 2 May 10:30. For
    // 1800 the time is subtracted, as the day number is negative. Refused texts leave the old
    // value in place, while deNull and deToday replace it without an error.
    struct Case {
        const char* name;
        TcxCalendarKind kind;
        bool saveTime;
        TDateOnError onError;
        // Zero means no limit, not day zero: the 1800 row has a negative day number and still
        // passes. Where the minimum lies after the maximum, neither is applied, so 2030 is
        // accepted.
        double min, max;
        double before;
        const char* typed;
        double after;
        std::string error;
    } cases[] = {
        {"saved time", ckDate, true, deNoChange, 0, 0, DateOn(2024, 5, 1) + At(10, 30), "02.05.2024",
         DateOn(2024, 5, 2) + At(10, 30), ""},
        {"no saved time", ckDate, false, deNoChange, 0, 0, DateOn(2024, 5, 1) + At(10, 30), "02.05.2024", DateOn(2024, 5, 2), ""},
        {"negative date", ckDate, true, deNoChange, 0, 0, DateOn(1800, 5, 1) - At(10, 30), "02.05.1800",
         DateOn(1800, 5, 2) - At(10, 30), ""},
        {"no such day", ckDate, true, deNoChange, 0, 0, DateOn(2024, 5, 1), "31.02.2024", DateOn(2024, 5, 1), invalid},
        {"unreadable stays", ckDate, true, deNoChange, 0, 0, DateOn(2024, 5, 1), "abc", DateOn(2024, 5, 1), invalid},
        {"unreadable empties", ckDate, true, deNull, 0, 0, DateOn(2024, 5, 1), "abc", NullDate, ""},
        {"unreadable is today", ckDate, false, deToday, 0, 0, DateOn(2024, 5, 1), "abc", DateOn(2024, 5, 15), ""},
        {"unreadable is now", ckDateTime, false, deToday, 0, 0, DateOn(2024, 5, 1), "abc", DateOn(2024, 5, 15) + At(10, 30),
         ""},
        {"above the maximum", ckDate, false, deNoChange, 0, DateOn(2024, 12, 31), DateOn(2024, 5, 1), "01.01.2025",
         DateOn(2024, 5, 1), bounds},
        {"within the maximum", ckDate, false, deNoChange, 0, DateOn(2024, 12, 31), DateOn(2024, 5, 1), "01.01.1900",
         DateOn(1900, 1, 1), ""},
        {"crossed limits are none", ckDate, false, deNoChange, DateOn(2025, 1, 1), DateOn(2024, 12, 31), DateOn(2024, 5, 1),
         "01.01.2030", DateOn(2030, 1, 1), ""},
        {"date and time", ckDateTime, true, deNoChange, 0, 0, DateOn(2024, 5, 1), "03.05.2024 07:15:00",
         DateOn(2024, 5, 3) + At(7, 15), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxDateEditProperties* props = edit->Properties();
        props->SetKind(c.kind);
        // Plain input, so that a text such as abc reaches the validation as typed. It is set again
        // for each row, after the kind.
        props->SetInputKind(ikStandard);
        props->SetSaveTime(c.saveTime);
        props->SetDateOnError(c.onError);
        props->SetMinDate(c.min);
        props->SetMaxDate(c.max);
        edit->SetEditValue(Variant::FromDate(c.before));
        Focus(sink);
        EXPECT_EQ(Enter(c.typed), c.error);
        // The tolerance is under a hundredth of a second, enough for rounding in day plus fraction
        // while a time wrong by one second, about 1.2e-5 of a day, still fails.
        EXPECT_NEAR(Value(), c.after, 1e-7);
        // Escape is pressed while the edit still has the focus, to drop a refused text before the
        // focus leaves for the next row.
        Press(VK_ESCAPE);
        Focus(sink);
    }
}

// Emptying a date editor whose value had a time used to store that time on
// 30.12.1899; now the value is Null and the time waits for the next date.
TEST_F(DateEditTest, EmptyingADateWithATimeGivesNullAndKeepsTheTimeForTheNextDate) {
    edit->Properties()->SetInputKind(ikStandard);
    edit->SetEditValue(Variant::FromDate(DateOn(2024, 5, 1) + At(10, 30)));
    int changes = 0;
    edit->Properties()->OnEditValueChanged = [&](TObject*) { ++changes; };
    EXPECT_EQ(Enter(""), "");
    EXPECT_TRUE(edit->EditValue().IsNull());
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(edit->SavedTime(), At(10, 30), 1e-9);
    // The typed text has no time in it. The 10:30 must come from SavedTime, which outlived the
    // Null value.
    EXPECT_EQ(Enter("07.06.2024"), "");
    EXPECT_NEAR(Value(), DateOn(2024, 6, 7) + At(10, 30), 1e-7);

    edit->SetEditValue(Variant::Null());
    // Reset after SetEditValue, so that only changes made by the typed emptying are counted.
    changes = 0;
    EXPECT_EQ(Enter(""), "");
    EXPECT_EQ(changes, 0) << "no change from Null to Null";
}

// With "dd/MM/yy" entering and leaving a 1925 date stored 2025.
TEST_F(DateEditTest, AnOldDateKeepsItsCenturyThroughATwoDigitYearFormat) {
    TFormatSettings british = DefaultFormatSettings();
    british.DateSeparator = '/';
    british.ShortDateFormat = "dd/MM/yy";
    // Laid over the fixture's settings for this test only. As a local it ends before TearDown
    // releases the outer scope.
    data::TcxFormatSettingsScope uk(british);
    edit->Properties()->SetInputKind(ikStandard);
    edit->SetDate(DateOn(1925, 5, 1));
    Focus(edit);
    // 01/05/25 would read back as 2025, so the editing text goes to four digits for this date. The
    // last check shows that 2024 keeps the two-digit form, since 24 reads back correctly.
    EXPECT_EQ(edit->DisplayText(), "01/05/1925");
    // Nothing was typed, so the edit is marked as modified to make leaving it convert the text
    // back into a value.
    edit->SetEditModified(true);
    Focus(sink);
    EXPECT_DOUBLE_EQ(Value(), DateOn(1925, 5, 1));
    EXPECT_EQ(edit->DateToEditingText(DateOn(2024, 5, 1)), "01/05/24") << "short where it reads back";
}

TEST_F(DateEditTest, TheFirstOfEveryMonthComesBackThroughTheEditingTextInEachInputKind) {
    // Value to editing text and back, without the focus: 9900 years of 12 months in 3 input kinds,
    // 356400 round trips. The ASSERTs stop at the first mismatch, so a broken conversion does not
    // flood the log.
    for (TcxInputKind kind : {ikStandard, ikMask, ikRegExpr}) {
        edit->Properties()->SetInputKind(kind);
        TcxCustomDateEditProperties* props = edit->ActiveProperties();
        for (int year = 100; year <= 9999; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const double date = DateOn(year, month, 1);
                Variant text, value;
                props->EditToDisplayValue(Variant::FromDate(date), text, true);
                edit->DisplayToEditValue(text, value);
                ASSERT_FALSE(value.IsNull()) << kind << " " << text.ToString();
                ASSERT_DOUBLE_EQ(value.ToDouble(), date) << kind << " " << text.ToString();
            }
        }
    }
    // And through the control's focus for a few of them.
    for (TcxInputKind kind : {ikStandard, ikMask, ikRegExpr}) {
        edit->Properties()->SetInputKind(kind);
        // The two ends of the year range tried above and a date from the previous century, which a
        // two-digit year would get wrong.
        for (const double date : {DateOn(100, 1, 1), DateOn(1925, 5, 1), DateOn(9999, 12, 1)}) {
            edit->SetDate(date);
            Focus(edit);
            edit->SetEditModified(true);
            Focus(sink);
            EXPECT_DOUBLE_EQ(Value(), date) << kind << " " << edit->DisplayText();
        }
    }
}

TEST_F(DateEditTest, ButtonsAndInputKindFollowTheKindUntilAssigned) {
    TcxDateEditProperties* props = edit->Properties();
    EXPECT_EQ(props->DateButtons(), CalendarButtonBit(btnClear) | CalendarButtonBit(btnToday));
    EXPECT_EQ(props->InputKind(), ikRegExpr);
    EXPECT_EQ(props->MaskKind(), emkRegExprEx);
    // Only the kind is set here. The buttons, input kind and mask kind were never assigned, so
    // they must switch to the defaults for a date with a time.
    props->SetKind(ckDateTime);
    EXPECT_EQ(props->DateButtons(), CalendarButtonBit(btnClear) | CalendarButtonBit(btnNow));
    EXPECT_EQ(props->InputKind(), ikMask);
    EXPECT_EQ(props->MaskKind(), emkStandard);
    EXPECT_EQ(props->EditMask(), data::GlobalFormatController()->StandardDateTimeEditMask());

    // The assigned set is filtered: btnOk is dropped and btnToday alone is kept.
    props->SetDateButtons(CalendarButtonBit(btnToday) | CalendarButtonBit(btnOk));
    EXPECT_EQ(props->DateButtons(), CalendarButtonBit(btnToday)) << "OK never belongs";
    props->SetInputKind(ikStandard);
    // Back to the first kind, whose defaults would be Clear with Today and ikRegExpr. The assigned
    // values must win over both.
    props->SetKind(ckDate);
    EXPECT_EQ(props->DateButtons(), CalendarButtonBit(btnToday));
    EXPECT_EQ(props->InputKind(), ikStandard);
    EXPECT_EQ(props->EditMask(), "");

    // Assign has to carry the assigned flag along with the value; otherwise the copy would fall
    // back to ikRegExpr, the default of its kind.
    TcxDateEditProperties copy(nullptr);
    copy.Assign(props);
    EXPECT_TRUE(copy.AssignedValues()->InputKind());
    EXPECT_EQ(copy.InputKind(), ikStandard);
    // After the reset the input kind follows the kind again, which is ckDate by now.
    props->AssignedValues()->ResetAssignedValues();
    EXPECT_EQ(props->InputKind(), ikRegExpr);
}

TEST_F(DateEditTest, ADateAndTimeMaskShowsMidnightAndCorrectsTypedHours) {
    TcxDateEditProperties* props = edit->Properties();
    props->SetKind(ckDateTime);
    edit->SetEditValue(Variant::Null());
    Focus(edit);
    const std::string empty = props->GetEmptyDateText(true);
    EXPECT_EQ(edit->DisplayText(), empty);
    // The last eight characters are the time, which reads as midnight even when there is no date.
    EXPECT_EQ(empty.substr(empty.size() - 8), "00:00:00");
    edit->SetEditValue(Variant::FromDate(DateOn(2024, 5, 3) + At(19, 0)));
    // Leaving and returning makes the edit build its editing text anew from the value just set.
    Focus(sink);
    Focus(edit);
    const std::string text = edit->DisplayText();
    // The date 3 May 2024 has no 19 in it, so the match is the hour. A failed search becomes -1 in
    // the cast and is caught by the ASSERT below.
    const int hour = static_cast<int>(text.find("19"));
    ASSERT_GT(hour, 0) << text;
    edit->SetSelection(hour, 0);
    // Typing 2 over the first digit of 19 would give 29, which is not an hour, so the mask must
    // correct it to 20.
    Type("2");
    EXPECT_NE(edit->DisplayText().find("20:00:00"), std::string::npos) << edit->DisplayText();
}

TEST_F(DateEditTest, PickingInThePopupKeepsTheOpeningTimeAndClosesAccepted) {
    edit->Properties()->SetInputKind(ikStandard);
    edit->SetEditValue(Variant::FromDate(DateOn(2024, 5, 1) + At(10, 30)));
    Open();
    TcxPopupCalendar* calendar = edit->Calendar();
    EXPECT_TRUE(calendar->Visible());
    // The calendar works with the whole day, while PopupDate keeps the time the editor had on
    // opening. That time is what the picked day gets back below.
    EXPECT_EQ(calendar->SelectDate(), DateOn(2024, 5, 1));
    EXPECT_DOUBLE_EQ(edit->PopupDate(), DateOn(2024, 5, 1) + At(10, 30));
    // 3 May 2024 is a Friday: row 0 runs from 29 April.
    const TRect cell = calendar->CellRect(0, 4);
    ASSERT_EQ(calendar->DateAtPos({cell.Left + 2, cell.Top + 2}), DateOn(2024, 5, 3));
    // Two pixels inside the cell's corner, turned into screen coordinates because the click is
    // sent through the screen.
    const TPoint p = calendar->ClientToScreen({cell.Left + 2, cell.Top + 2});
    screen->Click(p.X, p.Y);
    // The click is only handled once the queued messages are processed, so this must come before
    // the checks.
    HeadlessBackend::ProcessMessages();
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->CloseReason(), crAccepted);
    EXPECT_NEAR(edit->Date(), DateOn(2024, 5, 3) + At(10, 30), 1e-7);
    EXPECT_TRUE(edit->EditModified());

    // The flag is cleared so that the second opening can show whether accepting the same day sets
    // it again. The calendar pointer from the first opening is used on.
    edit->SetEditModified(false);
    Open();
    calendar->SetSelectDate(DateOn(2024, 5, 3));
    Press(VK_RETURN);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_FALSE(edit->EditModified()) << "the date already shown changes nothing";
}

TEST_F(DateEditTest, PopupKeysCloseWithTheirReasons) {
    // The editor has no value here, and neither Escape nor F4 gives it one. The third opening
    // therefore still starts from the clock's 15 May, and one step right gives the 16th.
    Open();
    Press(VK_ESCAPE);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->CloseReason(), crCancelled);
    Open();
    Press(VK_F4);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->CloseReason(), crToggled);
    Open();
    Press(VK_RIGHT);
    Press(VK_RETURN);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->CloseReason(), crAccepted);
    EXPECT_DOUBLE_EQ(edit->Date(), DateOn(2024, 5, 16)) << "today and one day on";
}

TEST_F(DateEditTest, TabPostsThePopupDateOnlyWhenAsked) {
    edit->Properties()->SetInputKind(ikStandard);
    edit->SetEditValue(Variant::FromDate(DateOn(2024, 5, 1)));
    // The order matters: the pass without posting must leave 1 May in the editor, so that the
    // second pass starts from the same day and ends on 2 May.
    for (bool post : {false, true}) {
        SCOPED_TRACE(post ? "posting" : "not posting");
        edit->Properties()->SetPostPopupValueOnTab(post);
        Open();
        Press(VK_RIGHT);
        Press(VK_TAB);
        EXPECT_FALSE(edit->DroppedDown());
        EXPECT_TRUE(sink->Focused()) << "the focus moves on";
        EXPECT_DOUBLE_EQ(edit->Date(), post ? DateOn(2024, 5, 2) : DateOn(2024, 5, 1));
    }
}

TEST_F(DateEditTest, DraggingOffTheCalendarSelectsTheEditorsDateAgain) {
    edit->SetEditValue(Variant::FromDate(DateOn(2024, 5, 1)));
    Open();
    TcxPopupCalendar* calendar = edit->Calendar();
    // The third cell of the third row: with row 0 starting on 29 April, 16 days on is 15 May.
    const TRect cell = calendar->CellRect(2, 2);
    const TPoint p = calendar->ClientToScreen({cell.Left + 2, cell.Top + 2});
    screen->MouseDown(p.X, p.Y);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(calendar->SelectDate(), DateOn(2024, 5, 15));
    // Twenty pixels beyond the right edge, at the height of the pressed cell. The button is still
    // down, so this is a drag, and the calendar falls back from 15 May to the editor's 1 May.
    const TPoint outside = calendar->ClientToScreen({calendar->Width() + 20, cell.Top});
    screen->MoveMouse(outside.X, outside.Y);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(calendar->SelectDate(), DateOn(2024, 5, 1));
    screen->MouseUp(outside.X, outside.Y);
    HeadlessBackend::ProcessMessages();
    EXPECT_DOUBLE_EQ(edit->Date(), DateOn(2024, 5, 1)) << "released outside: nothing picked";
}

TEST_F(DateEditTest, EscapeGoesToAChangedTimeEditFirst) {
    edit->Properties()->SetKind(ckDateTime);
    Open();
    TcxTimeEdit* time = edit->Calendar()->TimeEdit();
    ASSERT_TRUE(time->Visible());
    time->SetFocus();
    HeadlessBackend::ProcessMessages();
    time->SetSelection(0, 0);
    // One typed digit is enough to mark the time edit as modified, which decides who gets Escape.
    Type("1");
    ASSERT_TRUE(time->EditModified());
    auto* window = dynamic_cast<TcxDateEditPopupWindow*>(edit->PopupWindow());
    ASSERT_NE(window, nullptr);
    // IsCalendarKey tells whether the popup takes a key itself. While the time edit holds a
    // change, Escape is left to it, but F4 and Alt+Down still belong to the popup.
    EXPECT_FALSE(window->IsCalendarKey(VK_ESCAPE, {}));
    EXPECT_TRUE(window->IsCalendarKey(VK_F4, {}));
    EXPECT_TRUE(window->IsCalendarKey(VK_DOWN, ssAlt));
    // With the change gone, Escape belongs to the popup again and closes it as cancelled.
    time->SetEditModified(false);
    EXPECT_TRUE(window->IsCalendarKey(VK_ESCAPE, {}));
    Press(VK_ESCAPE);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->CloseReason(), crCancelled);
}

TEST_F(DateEditTest, DateWritesAndReadsThroughTheSavedTime) {
    edit->SetEditValue(Variant::FromDate(DateOn(2024, 5, 1) + At(10, 30)));
    // A whole day is written, but the 10:30 of the earlier value is added to it on the way in.
    edit->SetDate(DateOn(2024, 6, 1));
    EXPECT_NEAR(edit->Date(), DateOn(2024, 6, 1) + At(10, 30), 1e-9);
    edit->SetDate(NullDate);
    EXPECT_TRUE(edit->EditValue().IsNull());
    EXPECT_EQ(edit->Date(), NullDate);
    // A date held as text is converted on reading, and the earlier 10:30 is not added to it.
    edit->SetEditValue(Variant(std::string("07.08.2024")));
    EXPECT_DOUBLE_EQ(edit->Date(), DateOn(2024, 8, 7));
    EXPECT_TRUE(cxIsNullDateValue(Variant(NullDate)));
    // A string does not count as the null date, whatever number it spells.
    EXPECT_FALSE(cxIsNullDateValue(Variant(std::string("-700000"))));
    Variant text;
    // For display, unreadable text raises an exception, while IsValueValid below just answers
    // false for abc. An empty text is valid.
    EXPECT_THROW(edit->Properties()->EditToDisplayValue(Variant(std::string("no date")), text, false), EConvertError);
    edit->Properties()->SetInputKind(ikStandard);
    for (const char* typed : {"", "07.08.2024", "abc"}) {
        Variant value{std::string(typed)};
        EXPECT_EQ(edit->Properties()->IsValueValid(value), std::string(typed) != "abc") << typed;
    }
}

TEST_F(DateEditTest, TheFilterHelperTheItemAndTheUnitServeTheKind) {
    // Paired with the unregister call further down, so that the registration does not last into
    // other tests.
    RegisterDateEditProperties();
    EXPECT_EQ(FilterEditHelperRegistry()->HelperClassFor(TcxDateEditProperties::StaticClass()),
              TcxFilterDateEditHelper::Class());
    // The third argument decides on the extended operators: fcoYesterday is offered only when it
    // is true. Comparisons and the blanks test are in the basic set, fcoLike is not.
    const TcxFilterControlOperators basic = TcxFilterDateEditHelper::Class()->GetOfferedOperators(nullptr, nullptr, false);
    EXPECT_TRUE(basic & FilterOperatorBit(fcoLess));
    EXPECT_TRUE(basic & FilterOperatorBit(fcoBlanks));
    EXPECT_FALSE(basic & FilterOperatorBit(fcoLike));
    EXPECT_FALSE(basic & FilterOperatorBit(fcoYesterday));
    EXPECT_TRUE(TcxFilterDateEditHelper::Class()->GetOfferedOperators(nullptr, nullptr, true) &
                FilterOperatorBit(fcoYesterday));
    TcxDateEditProperties target(nullptr), source(nullptr);
    source.SetKind(ckDateTime);
    // The source has the date and time kind, yet the target must end up with the input kind and
    // buttons of a plain date, and with unreadable text turning into Null.
    TcxFilterDateEditHelper::Class()->PrepareValueProperties(&target, &source, true);
    EXPECT_EQ(target.DateOnError(), deNull);
    EXPECT_EQ(target.InputKind(), ikRegExpr);
    EXPECT_EQ(target.DateButtons(), CalendarButtonBit(btnClear) | CalendarButtonBit(btnToday));
    UnregisterDateEditProperties();

    TcxEditRepository repository(nullptr);
    auto* item = static_cast<TcxEditRepositoryDateItem*>(repository.MakeItem(ClassOf<TcxEditRepositoryDateItem>()));
    source.SetWeekNumbers(true);
    // The item's properties are filled from source, so its kind and week numbers must both arrive
    // there.
    item->SetProperties(&source);
    EXPECT_EQ(item->Properties()->Kind(), ckDateTime);
    EXPECT_TRUE(item->Properties()->WeekNumbers());
}

TEST_F(DateEditTest, PictureOfDateEditsClosedAndOpen) {
    form->SetBounds(0, 0, 700, 420);
    const foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    // One column for each look, one row for each kind. Columns are 170 apart for edits 160 wide,
    // so the last ends at 678, inside the form's 700.
    for (int l = 0; l < 4; ++l) {
        for (int row = 0; row < 2; ++row) {
            auto* e = new TcxDateEdit(form);
            e->SetParent(form);
            e->SetBounds(8 + l * 170, 330 + row * 28, 160, 21);
            e->GetStyle()->GetLookAndFeel()->SetKind(looks[l]);
            e->Properties()->SetKind(row == 0 ? ckDate : ckDateTime);
            e->SetEditValue(Variant::FromDate(DateOn(2024, 5, 3) + (row == 0 ? 0 : At(14, 20))));
        }
    }
    edit->SetEditValue(Variant::FromDate(DateOn(2024, 5, 3)));
    edit->Properties()->SetWeekNumbers(true);
    Open();
    EXPECT_TRUE(screen->SaveScreenshot(std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/date_edit_open.png"));
    const TRect month = edit->Calendar()->MonthTextRect();
    const TPoint p = edit->Calendar()->ClientToScreen({(month.Left + month.Right) / 2, (month.Top + month.Bottom) / 2});
    // The press in the middle of the month text opens the month list. The button is held down
    // until the picture is taken, and released after it.
    screen->MouseDown(p.X, p.Y);
    HeadlessBackend::ProcessMessages();
    EXPECT_TRUE(edit->Calendar()->MonthList()->IsOpen());
    EXPECT_TRUE(screen->SaveScreenshot(std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/date_edit_month_list.png"));
    screen->MouseUp(p.X, p.Y);
    HeadlessBackend::ProcessMessages();
    Press(VK_ESCAPE);

    auto* dateTime = new TcxDateEdit(form);
    dateTime->SetParent(form);
    dateTime->SetBounds(360, 10, 200, 21);
    dateTime->Properties()->SetKind(ckDateTime);
    dateTime->GetStyle()->GetLookAndFeel()->SetKind(foundation::lfOffice11);
    dateTime->SetEditValue(Variant::FromDate(DateOn(2024, 5, 3) + At(14, 20)));
    // This second editor is focused and opened by hand, because Open works on the fixture's own
    // edit.
    Focus(dateTime);
    Press(VK_F4);
    ASSERT_TRUE(dateTime->DroppedDown());
    EXPECT_TRUE(screen->SaveScreenshot(std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/date_edit_open_date_time.png"));
    // The popup is closed first, since the last picture is of the form's window with its editors
    // closed.
    Press(VK_ESCAPE);
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/date_edits.png"));
}

}  // namespace
}  // namespace editors::testing
