// The time edit: every second of a day through its text and back, the
// typing corrections, stepping by item with the AM/PM toggle and wrap, the
// date part and its sign kept, 12-hour times under a locale without
// designators, damaged values shown empty, and a picture.
#include "ui/editors_ext/time_edit.h"

#include <cmath>
#include <string>

#include "platform/rtl/datetext.h"
#include "platform/user/keys.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/filter_edit_helper.h"
#include "ui/editors/repository.h"
#include "ui/editors_ext/repository_items.h"
#include "ui/editors_ext/tests/number_edit_test_support.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors::testing {
namespace {

using namespace platform;

// Follows a time through its three forms: the edit value as a fraction of a day, Value as whole
// seconds, and the text under the mask. The conversion tests ask the properties directly, while
// the typing and stepping tests focus the editor, place the caret and read DisplayText. The caret
// decides which item a digit or a step changes, so it is set before each of them. Leaving for sink
// settles the text before the edit value is read.
class TimeEditTest : public NumberEditTest {
protected:
    void SetUp() override {
        NumberEditTest::SetUp();
        BuildTimeMasks();
        edit = new TcxTimeEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 150, 21);
    }
    // Puts a bare caret in front of the character to be typed over. In "12:34:56 AM" the hours are
    // at 0, the minutes at 3, the seconds at 6 and the designator at 9. The editor must already
    // have the focus.
    void TypeAt(int caret, const std::string& text) {
        edit->SetSelection(caret, 0);
        Type(text);
    }
    TcxTimeEdit* edit = nullptr;
};

TEST_F(TimeEditTest, EverySecondOfTheDayComesBackFromItsText) {
    for (bool use24 : {true, false}) {
        edit->Properties()->SetUse24HourFormat(use24);
        TcxCustomTimeEditProperties* props = edit->Properties();
        // 86400 seconds in both formats; asserting stops at the first second that fails instead of
        // reporting thousands.
        for (int s = 0; s < 86400; ++s) {
            const std::string text = edit->ValueToText(s);
            ASSERT_EQ(props->TextToSeconds(text), s) << text;
            // The time is a fraction of a day that binary cannot hold exactly, so it is rounded to
            // the nearest second.
            ASSERT_EQ(std::lround(props->TextToTime(text) * 86400), s) << text;
        }
    }
}

// A digit that makes its item impossible changes the other digit too. Typing 3 over the tens of 10
// would give 30, so the hour becomes 03; typing 2 over those of 19 would give 29, so it becomes
// 20; typing 5 over the units of 23 would give 25, so it becomes 05. On a 12-hour clock 1 over 09
// would give 19 and becomes 10. Digits that fit leave their neighbour alone, as 9 in 12:34 gives
// 12:39.
TEST_F(TimeEditTest, TypedDigitsAreCorrectedIntoTheirItemsRange) {
    struct Case {
        bool use24;
        const char* before;
        int caret;
        const char* typed;
        const char* after;
    } cases[] = {
        {true, "10:00:00", 0, "3", "03:00:00"},
        {true, "19:00:00", 0, "2", "20:00:00"},
        {true, "19:00:00", 0, "0", "09:00:00"},
        {true, "23:00:00", 1, "5", "05:00:00"},
        {true, "23:00:00", 1, "0", "20:00:00"},
        {true, "12:34:56", 3, "7", "12:07:56"},
        {true, "12:34:56", 4, "9", "12:39:56"},
        {true, "12:34:56", 6, "6", "12:34:06"},
        {false, "10:00:00 AM", 0, "3", "03:00:00 AM"},
        {false, "01:00:00 PM", 0, "1", "11:00:00 PM"},
        {false, "09:15:00 AM", 0, "1", "10:15:00 AM"},
        {false, "12:00:00 AM", 1, "5", "05:00:00 AM"},
        {false, "01:00:00 AM", 9, "P", "01:00:00 PM"},
        {false, "01:00:00 PM", 9, "a", "01:00:00 AM"},
    };
    for (const Case& c : cases) {
        edit->Properties()->SetUse24HourFormat(c.use24);
        Focus(edit);
        edit->SetEditValue(Variant::FromDate(0));
        // Longer than the longest text, so the whole of it is replaced by the starting time.
        edit->SetSelection(0, 20);
        Type(c.before);
        // Makes sure that the row starts from the intended text, since the start is typed and goes
        // through the same corrections.
        ASSERT_EQ(edit->DisplayText(), c.before);
        TypeAt(c.caret, c.typed);
        EXPECT_EQ(edit->DisplayText(), c.after) << c.before << " + " << c.typed << " at " << c.caret;
        Focus(sink);
    }
}

TEST_F(TimeEditTest, StepsMoveTheItemUnderTheCaretAndTheDesignatorToggles) {
    Focus(edit);
    edit->SetEditValue(Variant::FromDate(EncodeTime(10, 20, 30, 0)));
    // The caret stands between the minute digits. After the step the selection starts at 3, the
    // beginning of the item, so a further key steps the minutes again.
    edit->SetSelection(4, 0);
    Press(VK_UP);
    EXPECT_EQ(edit->DisplayText(), "10:21:30");
    EXPECT_EQ(edit->SelStart(), 3) << "the minute item is selected again";
    edit->SetSelection(0, 0);
    Press(VK_DOWN);
    EXPECT_EQ(edit->DisplayText(), "09:21:30");

    edit->Properties()->SetUse24HourFormat(false);
    edit->SetEditValue(Variant::FromDate(EncodeTime(9, 0, 0, 0)));
    edit->SetSelection(10, 0);
    // On the designator a step in either direction swaps AM and PM and moves the time by twelve
    // hours: 9 becomes 21, and Value counts it in seconds.
    Press(VK_UP);
    EXPECT_EQ(edit->DisplayText(), "09:00:00 PM");
    EXPECT_EQ(edit->Value(), 21 * 3600);
    EXPECT_EQ(edit->SelLength(), 2);
    edit->SetSelection(10, 0);
    Press(VK_UP);
    EXPECT_EQ(edit->DisplayText(), "09:00:00 AM");
    edit->SetSelection(10, 0);
    Press(VK_DOWN);
    EXPECT_EQ(edit->DisplayText(), "09:00:00 PM");
}

TEST_F(TimeEditTest, AHeldSpinButtonStepsTheItemAndRepeats) {
    Focus(edit);
    edit->SetEditValue(Variant::FromDate(EncodeTime(10, 20, 30, 0)));
    edit->SetSelection(4, 0);
    TPoint up{-1, -1};
    // Searches from the right edge for a pixel that hits the increment button, so the test does
    // not depend on the button layout. Both loops end as soon as up is set.
    for (int x = edit->Width() - 1; x > 0 && up.X < 0; --x)
        for (int y = 1; y < edit->Height() - 1 && up.X < 0; ++y)
            if (edit->SpinButtonAt({x, y}) == skIncrement) up = {x, y};
    ASSERT_GE(up.X, 0);
    const TPoint p = edit->ClientToScreen(up);
    screen->MouseDown(p.X, p.Y);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(edit->DisplayText(), "10:21:30");
    // The minutes step at once, after 400 ms and again 100 ms later; the caret's item stays the
    // target during the repeats.
    Advance(400);
    EXPECT_EQ(edit->DisplayText(), "10:22:30");
    Advance(100);
    EXPECT_EQ(edit->DisplayText(), "10:23:30");
    screen->MouseUp(p.X, p.Y);
    HeadlessBackend::ProcessMessages();
    Advance(500);
    EXPECT_EQ(edit->DisplayText(), "10:23:30");
}

TEST_F(TimeEditTest, AStepPastMidnightWrapsOnlyWhenCircular) {
    Focus(edit);
    edit->SetEditValue(Variant::FromDate(EncodeTime(23, 30, 0, 0)));
    edit->SetSelection(0, 0);
    // One hour after 23:30 lies beyond the day. Without wrapping the step is dropped and the time
    // is not clamped to the end of the day; with it the hour becomes 00 and the minutes stay.
    Press(VK_UP);
    EXPECT_EQ(edit->DisplayText(), "23:30:00");
    edit->Properties()->SetCircular(true);
    edit->SetSelection(0, 0);
    Press(VK_UP);
    EXPECT_EQ(edit->DisplayText(), "00:30:00");
}

TEST_F(TimeEditTest, EditingTheTimeKeepsTheDateAndItsSign) {
    const TDateTime day = EncodeDate(2010, 5, 3);
    for (const double date : {day, -day}) {
        const double time = 14.0 / 24;
        // The fraction counts away from zero on both sides. For day -40301, 14 hours give
        // -40301.583; adding them instead would land in day -40300.
        edit->SetEditValue(Variant::FromDate(date < 0 ? date - time : date + time));
        EXPECT_DOUBLE_EQ(edit->DatePart(), date);
        Focus(edit);
        TypeAt(0, "08");
        Focus(sink);
        const double value = edit->EditValue().ToDouble();
        // Truncation goes towards zero, so it returns the signed day for both signs, and the rest
        // without its sign is the time.
        EXPECT_DOUBLE_EQ(std::trunc(value), date);
        EXPECT_NEAR(std::fabs(value - std::trunc(value)), 8.0 / 24, 1e-9) << "sign of the date kept";
        EXPECT_NEAR(edit->Time(), 8.0 / 24, 1e-9);
    }
}

TEST_F(TimeEditTest, UnfocusedTextsFollowShowDateAndTheTimeFormatOption) {
    TcxCustomTimeEditProperties* props = edit->Properties();
    const TDateTime value = EncodeDate(2010, 5, 3) + EncodeTime(14, 5, 0, 0);
    // The second argument tells whether the text is for editing. It leaves the date out even with
    // ShowDate on, as the checks below show.
    EXPECT_EQ(props->TimeText(value, false), "14:05:00");
    EXPECT_EQ(props->TimeText(value, true), "14:05:00");
    props->SetShowDate(true);
    EXPECT_EQ(props->TimeText(value, false), "03.05.2010 14:05:00");
    EXPECT_EQ(props->TimeText(value, true), "14:05:00") << "editing shows the time only";
    EXPECT_EQ(props->TimeText(EncodeTime(14, 5, 0, 0), false), "14:05:00") << "no date on day 0";
    props->SetShowDate(false);
    props->SetTimeFormat(tfHourMin);
    EXPECT_EQ(props->TimeText(value, false), "14:05");
    // With the option off, the hour and minute format no longer applies to the unfocused text.
    props->SetUseTimeFormatWhenUnfocused(false);
    EXPECT_EQ(props->TimeText(value, false), "14:05:00") << "the locale's long time";
}

TEST_F(TimeEditTest, AnHourOnlyTextReadsAsThatHour) {
    edit->Properties()->SetTimeFormat(tfHour);
    // A text without minutes and seconds is read as the full hour.
    EXPECT_NEAR(edit->Properties()->TextToTime("07"), 7.0 / 24, 1e-9);
    edit->Properties()->SetUse24HourFormat(false);
    EXPECT_NEAR(edit->Properties()->TextToTime("11 PM"), 23.0 / 24, 1e-9) << "both hour digits are read";
}

// The Russian settings have no designators: 12-hour times used to read
// 12 hours late and no designator could be typed.
TEST_F(TimeEditTest, WithoutLocaleDesignatorsTwelveHourTimesUseAmAndPm) {
    // The test rests on settings with an empty designator; with others it would not exercise the
    // fallback to AM and PM.
    ASSERT_TRUE(FormatSettings().TimePMString.empty());
    edit->Properties()->SetUse24HourFormat(false);
    TcxCustomTimeEditProperties* props = edit->Properties();
    EXPECT_EQ(props->EditMask(), "00:00:00 cc;1;0");
    EXPECT_NEAR(props->TextToTime("01:00:00 AM"), 1.0 / 24, 1e-9);
    EXPECT_NEAR(props->TextToTime("01:00:00 PM"), 13.0 / 24, 1e-9);
    EXPECT_EQ(edit->ValueToText(13 * 3600), "01:00:00 PM");
    Focus(edit);
    // One hour shows as 01:00:00 AM, so position 9 is the first letter of the designator. The
    // small p is completed to PM and adds twelve hours.
    edit->SetEditValue(Variant::FromDate(1.0 / 24));
    TypeAt(9, "p");
    EXPECT_EQ(edit->DisplayText(), "01:00:00 PM");
    Focus(sink);
    EXPECT_NEAR(edit->Time(), 13.0 / 24, 1e-9);
}

TEST_F(TimeEditTest, AValueThatCannotBeReadShowsEmptyNotTheCurrentTime) {
    TcxCustomTimeEditProperties* props = edit->Properties();
    Variant text;
    // For display an unreadable value gives an empty text; for editing it gives midnight, which
    // fills the mask. An array is not treated as damaged but raises a conversion error.
    props->EditToDisplayValue(Variant(std::string("damaged")), text, false);
    EXPECT_EQ(text.ToString(), "");
    props->EditToDisplayValue(Variant(std::string("damaged")), text, true);
    EXPECT_EQ(text.ToString(), "00:00:00");
    props->EditToDisplayValue(Variant(std::nan("")), text, false);
    EXPECT_EQ(text.ToString(), "");
    EXPECT_THROW(props->EditToDisplayValue(Variant::ArrayOf({Variant(1)}), text, false), EConvertError);
}

TEST_F(TimeEditTest, TheRepositoryItemAndTheFilterHelperServeTheKind) {
    TcxEditRepository repository(nullptr);
    // The repository returns a general item; the cast holds because the class asked for is the one
    // cast to.
    auto* item = static_cast<TcxEditRepositoryTimeItem*>(repository.MakeItem(ClassOf<TcxEditRepositoryTimeItem>()));
    TcxTimeEditProperties source(nullptr);
    source.SetTimeFormat(tfHourMin);
    source.SetUse24HourFormat(false);
    source.SetCircular(true);
    item->SetProperties(&source);
    EXPECT_EQ(item->Properties()->TimeFormat(), tfHourMin);
    EXPECT_FALSE(item->Properties()->Use24HourFormat());
    EXPECT_TRUE(item->Properties()->Circular());
    // The item builds its mask from the settings it was given: no seconds, and two places for the
    // designator.
    EXPECT_EQ(item->Properties()->EditMask(), "00:00 cc;1;0");

    // The registry is shared, so the registration is undone at the end of the test. The checks in
    // between do not abort, so a failing one still lets the test reach that call.
    RegisterTimeEditProperties();
    EXPECT_EQ(FilterEditHelperRegistry()->HelperClassFor(TcxTimeEditProperties::StaticClass()),
              TcxFilterTimeEditHelper::Class());
    edit->SetEditValue(Variant::FromDate(0.75));
    // Preparing the editor for a filter resets its time: 0.75, which is 18:00, becomes 0.
    TcxFilterTimeEditHelper::Class()->InitializeEdit(edit, &source);
    EXPECT_EQ(edit->Time(), 0);
    UnregisterTimeEditProperties();
    EXPECT_NE(FilterEditHelperRegistry()->HelperClassFor(TcxTimeEditProperties::StaticClass()),
              TcxFilterTimeEditHelper::Class());
}

TEST_F(TimeEditTest, PictureOfTimeEditsInTheFourLooks) {
    form->SetBounds(0, 0, 560, 150);
    const foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    for (int l = 0; l < 4; ++l) {
        for (int row = 0; row < 3; ++row) {
            auto* e = new TcxTimeEdit(form);
            e->SetParent(form);
            // Columns are 136 apart and rows 28, so the last editor ends at 544 by 117, inside the
            // form of 560 by 150.
            e->SetBounds(8 + l * 136, 40 + row * 28, 128, 21);
            e->GetStyle()->GetLookAndFeel()->SetKind(looks[l]);
            // The middle row shows 12-hour times and the last one leaves the seconds out.
            e->Properties()->SetUse24HourFormat(row != 1);
            e->Properties()->SetTimeFormat(row == 2 ? tfHourMin : tfHourMinSec);
            e->SetEditValue(Variant::FromDate(EncodeTime(13 + row, 5 * row, 30, 0)));
        }
    }
    // The focus goes to the fixture's editor, so the twelve in the grid are pictured unfocused.
    Focus(edit);
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/time_edits.png"));
}

}  // namespace
}  // namespace editors::testing
