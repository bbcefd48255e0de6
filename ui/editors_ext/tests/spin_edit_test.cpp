// The spin edit: the step arithmetic by table (clamping, wrapping, rounding
// to the value type and saturation at the 64-bit extremes), keys, wheel,
// the repeat of a held button on the virtual clock, typed characters, and a
// picture of the button arrangements in the four looks.
#include "ui/editors_ext/spin_edit.h"

#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/user/keys.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/editors/text_edit_view.h"
#include "ui/editors_ext/repository_items.h"
#include "ui/editors_ext/tests/number_edit_test_support.h"
#include "ui/foundation/containers/container_style.h"

namespace editors::testing {
namespace {

using namespace platform;

// Exercises the spin edit at two levels. The table tests call the properties object directly,
// while the key, wheel and mouse tests feed a simulated screen and read the outcome back through
// Value, EditValue and DisplayText. Input goes to the focused control, so those tests focus the
// editor first, and moving the focus to sink is what makes it settle its typed text. The sheet
// picture and the measuring test need no editor: they build view data from bare properties and a
// style, and let it fill a view info.
constexpr std::int64_t kIntMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<std::int64_t>::min();
constexpr double kNone = 1E300;  // no limit assigned

class SpinEditTest : public NumberEditTest {
protected:
    // The base SetUp has to come first, because the form that the editor is made on and placed in
    // is used right after it.
    void SetUp() override {
        NumberEditTest::SetUp();
        spin = new TcxSpinEdit(form);
        spin->SetParent(form);
        spin->SetBounds(10, 10, 120, 21);
    }
    // Reads Value, which follows keys and button presses while the editor still has the focus; the
    // tests that look at the result after leaving read EditValue instead.
    std::int64_t IntValue() { return spin->Value().ToInt64(); }

    TcxSpinEdit* spin = nullptr;
};

TEST_F(SpinEditTest, ComputeSpinValueTable) {
    // One row is a complete setup: the limits, the start value, the kind of step with both step
    // sizes, and the outcome. When ok is false the step must be refused, and expected is then a
    // filler that is not compared.
    struct Case {
        const char* name;
        TcxSpinEditValueType type;
        double min, max;
        bool circular;
        double value;
        int kind;
        double increment, large;
        bool ok;
        double expected;
    };
    // Larger than the 64-bit top of about 9.22E18, so a single step has to saturate instead of
    // being converted.
    const double big = 1E19;
    // An integer wrap counts both limits as positions: 0 to 5 has six, so 3 + 10 = 13 gives 13 - 2
    // * 6 = 1, and 2 - 10 = -8 gives -8 + 12 = 4. A float wrap uses the plain length: 0.9 + 0.25 =
    // 1.15 over 0 to 1 gives 0.15. A start already outside is not taken modulo: 15 + 1 with
    // wrapping gives the bottom 0, not 5. Halves round to the even neighbour, so 2.5 steps by 2
    // and 3.5 by 4.
    const Case cases[] = {
        {"increment on the top wraps", vtInt, 0, 10, true, 10, skIncrement, 1, 10, true, 0},
        {"increment on the top stays", vtInt, 0, 10, false, 10, skIncrement, 1, 10, true, 10},
        {"wrap keeps the remainder", vtInt, 0, 10, true, 9, skIncrement, 3, 10, true, 1},
        {"outside above: increment fails", vtInt, 0, 10, false, 15, skIncrement, 1, 10, false, 0},
        {"outside above: circular goes to the bottom", vtInt, 0, 10, true, 15, skIncrement, 1, 10, true, 0},
        {"outside above: decrement gives the top", vtInt, 0, 10, false, 15, skDecrement, 1, 10, true, 10},
        {"outside below: decrement fails", vtInt, 0, 10, false, -3, skDecrement, 1, 10, false, 0},
        {"outside below: increment gives the bottom", vtInt, 0, 10, false, -3, skIncrement, 1, 10, true, 0},
        {"integer increment 2.5 steps by 2", vtInt, kNone, kNone, false, 0, skIncrement, 2.5, 10, true, 2},
        {"integer increment 3.5 steps by 4", vtInt, kNone, kNone, false, 0, skIncrement, 3.5, 10, true, 4},
        {"large wrap is taken modulo the range", vtInt, 0, 5, true, 3, skLargeIncrement, 1, 10, true, 1},
        {"large wrap downwards too", vtInt, 0, 5, true, 2, skLargeDecrement, 1, 10, true, 4},
        {"a wrap several times round", vtInt, 0, 5, true, 0, skLargeIncrement, 1, 25, true, 1},
        {"clamp at the bottom", vtInt, 0, 5, false, 2, skLargeDecrement, 1, 10, true, 0},
        {"an increment beyond 64 bits steps up", vtInt, kNone, kNone, false, 0, skIncrement, big, 10, true,
         static_cast<double>(kIntMax)},
        {"a decrement beyond 64 bits steps down", vtInt, kNone, kNone, false, 0, skDecrement, big, 10, true,
         static_cast<double>(kIntMin)},
        {"a maximum beyond 64 bits is the top", vtInt, 0, 1E20, false, 5, skIncrement, 1, 10, true, 6},
        {"the integer top clamps", vtInt, kNone, kNone, false, static_cast<double>(kIntMax), skIncrement, 1, 10,
         true, static_cast<double>(kIntMax)},
        {"float steps", vtFloat, kNone, kNone, false, 0.5, skIncrement, 0.25, 10, true, 0.75},
        {"float clamp", vtFloat, 0, 1, false, 0.9, skIncrement, 0.25, 10, true, 1},
        {"float wrap", vtFloat, 0, 1, true, 0.9, skIncrement, 0.25, 10, true, 0.15},
    };
    TcxSpinEditProperties* p = spin->Properties();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one properties object, so the limits of the previous row are dropped
        // here; a row with kNone would otherwise inherit them.
        p->AssignedValues()->ResetAssignedValues();
        p->SetValueType(c.type);
        // The comparison with kNone is exact because the row holds the same constant. Skipping the
        // setter leaves the limit unassigned, which is a different state from a very large limit.
        if (c.min != kNone) p->SetMinValue(c.min);
        if (c.max != kNone) p->SetMaxValue(c.max);
        p->SetCircular(c.circular);
        p->SetIncrement(c.increment);
        p->SetLargeIncrement(c.large);
        // As a double the 64-bit top rounds up to 2^63, one more than the integer can hold. The
        // start value is therefore handed over as an integer, so that the step begins exactly on
        // the top.
        const Variant value = c.type == vtInt && c.value == static_cast<double>(kIntMax)
                                  ? Variant(static_cast<long long>(kIntMax))
                                  : Variant(c.value);
        Variant result;
        ASSERT_EQ(p->ComputeSpinValue(value, c.kind, result), c.ok);
        // A refused step has no value to compare, so whatever is in result is ignored.
        if (!c.ok) continue;
        if (c.type == vtInt) {
            // The number alone is not enough: an integer editor must give back an integer variant,
            // not a double that happens to be whole.
            ASSERT_TRUE(result.IsOrdinal());
            // Casting 2^63 back to a 64-bit integer is undefined in C++, so the top is recognised
            // by its double and compared with the integer constant. The bottom, -2^63, is exact as
            // a double.
            if (c.expected == static_cast<double>(kIntMax))
                EXPECT_EQ(result.ToInt64(), kIntMax);
            else if (c.expected == static_cast<double>(kIntMin))
                EXPECT_EQ(result.ToInt64(), kIntMin);
            else
                EXPECT_EQ(result.ToInt64(), static_cast<std::int64_t>(c.expected));
        } else {
            // Allows a few units in the last place, since 0.9, 0.15 and 1.15 have no exact binary
            // form.
            EXPECT_DOUBLE_EQ(result.ToDouble(), c.expected);
        }
    }
}

// Checks the helpers behind the table one by one: the limits as integers, the rounding to the
// value type, and the step size of a kind.
TEST_F(SpinEditTest, IntegerLimitsBeyond64BitsSaturateBySign) {
    TcxSpinEditProperties* p = spin->Properties();
    p->SetValueType(vtInt);
    p->SetMinValue(-1E20);
    p->SetMaxValue(1E20);
    // The limits saturate by sign: 1E20 becomes the largest integer and -1E20 the smallest.
    EXPECT_EQ(p->RangeMaxValue().ToInt64(), kIntMax);
    EXPECT_EQ(p->RangeMinValue().ToInt64(), kIntMin);
    EXPECT_EQ(p->RoundToValueType(1E19), static_cast<double>(kIntMax));
    EXPECT_EQ(p->RoundToValueType(-1E19), static_cast<double>(kIntMin));
    // Ties go to the even neighbour on both sides of zero, so 2.5 falls to 2 while -3.5 goes out
    // to -4.
    EXPECT_EQ(p->RoundToValueType(2.5), 2);
    EXPECT_EQ(p->RoundToValueType(-3.5), -4);
    // Had a limit wrapped round to the other sign, 42 would lie outside the range and be clamped
    // away.
    spin->SetValue(Variant(42));
    EXPECT_EQ(IntValue(), 42) << "a value inside the saturated range is kept";
    // A kind that GetIncrement does not know raises an exception instead of giving some step size.
    EXPECT_THROW(p->GetIncrement(4), foundation::EdxException);
}

TEST_F(SpinEditTest, AStandaloneEditorCountsInIntegers) {
    EXPECT_EQ(spin->Properties()->ValueType(), vtInt);
    EXPECT_EQ(spin->Properties()->Buttons()->Count(), 2);
    // The button collection is rebuilt from these options: the two step buttons become four with
    // the fast pair, and hiding them empties it although the fast option is still on.
    spin->Properties()->SpinButtons()->SetShowFastButtons(true);
    EXPECT_EQ(spin->Properties()->Buttons()->Count(), 4);
    spin->Properties()->SpinButtons()->SetVisible(false);
    EXPECT_EQ(spin->Properties()->Buttons()->Count(), 0);
}

// Uses the default steps of 1 for the arrows and 10 for the page keys, none being set here: 0, 1,
// 11, 10, 0.
TEST_F(SpinEditTest, ArrowAndPageKeysStep) {
    Focus(spin);
    Press(VK_UP);
    EXPECT_EQ(IntValue(), 1);
    EXPECT_EQ(spin->DisplayText(), "1");
    Press(VK_PRIOR);
    EXPECT_EQ(IntValue(), 11);
    Press(VK_DOWN);
    Press(VK_NEXT);
    EXPECT_EQ(IntValue(), 0);
    // Leaving must keep the stepped value, so the edit value is read once the focus is gone.
    Focus(sink);
    EXPECT_EQ(spin->EditValue().ToInt64(), 0);
}

// A typed text that is no number is offered to the editor's own OnGetValue
// handler, then to the one of the repository item that supplies its
// properties; the last word is the item's.
TEST_F(SpinEditTest, ATextThatIsNoNumberGoesToTheEditorsHandlerThenTheItems) {
    // The item lives on the stack of this test and the editor in the fixture, so the item is
    // detached at the end, before it is destroyed.
    TcxEditRepositorySpinItem item(form);
    std::vector<std::string> asked;
    // Set while no item is attached, so this handler lands on the editor's own properties. The two
    // handlers answer 5 and 10, which lets the final value show whose answer won.
    spin->Properties()->OnGetValue = [&](TObject*, const std::string& text, Variant& value, std::string&, bool&) {
        asked.push_back("editor " + text);
        value = Variant(5);
    };
    item.Properties()->OnGetValue = [&](TObject*, const std::string& text, Variant& value, std::string&, bool&) {
        asked.push_back("item " + text);
        value = Variant(10);
    };
    spin->SetRepositoryItem(&item);
    Focus(spin);
    // The letters get into the text here, as both handlers receive "ten", whereas the typed
    // character test, which sets no handler, has an integer editor refuse an "a".
    Type("ten");
    Focus(sink);
    EXPECT_EQ(asked, (std::vector<std::string>{"editor ten", "item ten"}));
    EXPECT_EQ(spin->EditValue().ToInt64(), 10);
    spin->SetRepositoryItem(nullptr);
}

TEST_F(SpinEditTest, WithUseCtrlIncrementOnlyCtrlArrowsStep) {
    spin->Properties()->SetUseCtrlIncrement(true);
    Focus(spin);
    // The bare arrow must leave the value at 0; the same key steps to 1 once Ctrl is down.
    Press(VK_UP);
    EXPECT_EQ(IntValue(), 0);
    screen->KeyDown(VK_CONTROL);
    Press(VK_UP);
    screen->KeyUp(VK_CONTROL);
    // Lets the queued release of Ctrl be handled before the value is read.
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(IntValue(), 1);
}

TEST_F(SpinEditTest, TheWheelSteps) {
    Focus(spin);
    const TPoint at = spin->ClientToScreen(TPoint{20, 10});
    // The wheel is given in screen coordinates, and 120 is one notch.
    screen->Wheel(at.X, at.Y, 120);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(IntValue(), 1);
    screen->Wheel(at.X, at.Y, -240);
    HeadlessBackend::ProcessMessages();
    // Two notches down only have to bring the value below 1; how many steps they make is left
    // open.
    EXPECT_LT(IntValue(), 1);
}

TEST_F(SpinEditTest, AHeldButtonStepsAtOnceThenAfter400AndEvery100Ms) {
    Focus(spin);
    const TPoint local{spin->Width() - 4, 4};
    // Guards the chosen point: near the right edge and the top it must hit the increment button,
    // or the timings below would measure something else.
    ASSERT_EQ(spin->SpinButtonAt(local), skIncrement);
    const TPoint at = spin->ClientToScreen(local);
    screen->MouseDown(at.X, at.Y);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(IntValue(), 1) << "at 0 ms";
    EXPECT_EQ(spin->PressedButton(), skIncrement);
    // Stops one millisecond short of the first repeat, so that the next advance of 1 ms pins the
    // delay to exactly 400 ms.
    Advance(399);
    EXPECT_EQ(IntValue(), 1) << "at 399 ms";
    Advance(1);
    EXPECT_EQ(IntValue(), 2) << "at 400 ms";
    Advance(100);
    EXPECT_EQ(IntValue(), 3) << "at 500 ms";
    Advance(100);
    EXPECT_EQ(IntValue(), 4) << "at 600 ms";
    screen->MouseUp(at.X, at.Y);
    HeadlessBackend::ProcessMessages();
    EXPECT_FALSE(spin->IsSpinning());
    // Three more repeats would fit into this time if the release had not stopped the timer.
    Advance(300);
    EXPECT_EQ(IntValue(), 4) << "released";

    // The same column near the bottom edge holds the decrement button, so one short press takes 4
    // back to 3.
    const TPoint down = spin->ClientToScreen(TPoint{spin->Width() - 4, spin->Height() - 4});
    screen->MouseDown(down.X, down.Y);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(IntValue(), 3);
    screen->MouseUp(down.X, down.Y);
    HeadlessBackend::ProcessMessages();
}

TEST_F(SpinEditTest, TypedCharactersFollowTheValueType) {
    struct Case {
        TcxSpinEditValueType type;
        const char* typed;
        const char* shown;
        int beeps;
    };
    // A refused character beeps and leaves the text alone: "1a2.5" loses the letter and the point
    // and beeps twice. An "e" passes even in an integer editor, leaving "-3e" as it was typed. In
    // a float editor a typed point turns into the decimal comma of the settings.
    const Case cases[] = {
        {vtInt, "1a2.5", "125", 2},
        {vtInt, "-3e", "-3e", 0},
        {vtFloat, "1.5", "1,5", 0},
        {vtFloat, "2x", "2", 1},
    };
    for (const Case& c : cases) {
        spin->Properties()->SetValueType(c.type);
        // The value is cleared while the editor is not focused, and the text is deleted after
        // focusing, so nothing typed in the previous row is left over.
        Focus(sink);
        spin->SetEditValue(Variant::Null());
        Focus(spin);
        spin->SelectAllText();
        Press(VK_DELETE);
        // The screen counts beeps without a reset, so a row compares the difference. The count is
        // taken after the delete, to leave out any beep of the preparation.
        const int beeps = screen->beeps();
        ASSERT_TRUE(screen->TypeText(c.typed));
        HeadlessBackend::ProcessMessages();
        EXPECT_EQ(spin->DisplayText(), c.shown) << c.typed;
        EXPECT_EQ(screen->beeps() - beeps, c.beeps) << c.typed;
    }
    // With editing off the delete may leave the old text standing, so the check is that no 7 got
    // in rather than that the text is empty.
    spin->Properties()->SetCanEdit(false);
    spin->SelectAllText();
    Press(VK_DELETE);
    ASSERT_TRUE(screen->TypeText("7"));
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(spin->DisplayText().find('7'), std::string::npos);
}

TEST_F(SpinEditTest, PictureOfTheArrangementsInTheFourLooks) {
    foundation::TcxContainerStyles styles(nullptr, &foundation::NewContainerStyle<TcxEditStyle>);
    // The cast holds because the factory given to styles makes a TcxEditStyle.
    auto* style = static_cast<TcxEditStyle*>(styles.NormalStyle());
    style->SetBorderStyle(foundation::cbsSingle);
    style->SetColor(clWindow);
    TcxSpinEditProperties props(nullptr);
    const TcxEditButtonStyle looks[] = {bts3D, btsFlat, btsUltraFlat, btsOffice11};
    const TcxSpinEditButtonsPosition positions[] = {sbpVert, sbpHorzRight, sbpHorzLeftRight};
    const int cellW = 130, cellH = 26;
    // Four looks side by side, and three positions with three rows each below one another: 520 by
    // 234 pixels.
    CanvasSurface sheet(4 * cellW, 3 * 3 * cellH);
    for (int l = 0; l < 4; ++l) {
        style->SetButtonStyle(looks[l]);
        for (int a = 0; a < 3; ++a) {
            props.SpinButtons()->SetPosition(positions[a]);
            for (int row = 0; row < 3; ++row) {
                // Plain, with fast buttons, and with fast buttons and the
                // increment held down.
                props.SpinButtons()->SetShowFastButtons(row > 0);
                TcxSpinEditViewData data(&props, style, false);
                // -1 stands for no held button; the third row shows the increment as pressed
                // without any mouse input.
                data.ButtonPressedByCode = row == 2 ? skIncrement : -1;
                TcxSpinEditViewInfo info;
                // Look 2, position 1, row 2 starts at x = 2 * 130 + 3 = 263 and y = (3 + 2) * 26 +
                // 2 = 132. The cell is 124 by 22, which leaves a gap to its neighbours.
                const int x = l * cellW + 3, y = (a * 3 + row) * cellH + 2;
                data.CalculateLayout(sheet.canvas(), {x, y, x + cellW - 6, y + 22}, {-1, -1}, false, &info, false);
                ASSERT_EQ(info.Buttons.size(), row > 0 ? 4u : 2u);
                // Written as i + 1 < size so that an empty list cannot underflow the unsigned
                // size.
                for (std::size_t i = 0; i + 1 < info.Buttons.size(); ++i)
                    for (std::size_t j = i + 1; j < info.Buttons.size(); ++j) {
                        TRect common{};
                        // The rectangles exclude their right and bottom edges, so buttons that
                        // merely touch do not count as overlapping.
                        EXPECT_FALSE(IntersectRect(&common, &info.Buttons[i]->Bounds, &info.Buttons[j]->Bounds))
                            << "buttons overlap";
                    }
                info.Paint(sheet.canvas());
            }
        }
    }
    EXPECT_TRUE(sheet.Save("spin_edit_arrangements.png"));
}

// Measuring lays the buttons out in a probe as tall as half the integer
// range: their widths, derived from that height, must not overflow, and
// the measured size is that of an editor laid out at its real height.
TEST_F(SpinEditTest, MeasuringWithEveryArrangementGivesTheSizeOfARealLayout) {
    foundation::TcxContainerStyles styles(nullptr, &foundation::NewContainerStyle<TcxEditStyle>);
    auto* style = static_cast<TcxEditStyle*>(styles.NormalStyle());
    style->SetBorderStyle(foundation::cbsSingle);
    TcxSpinEditProperties props(nullptr);
    CanvasSurface surface(10, 10);
    TcxTextEditProperties plain(nullptr);
    // The yardstick is a plain text edit with the same style and value but no buttons.
    const TSize text = TcxCustomTextEditViewData(&plain, style, false).GetEditSize(surface.canvas(), Variant::Null(),
                                                                                  TcxEditSizeProperties{});
    for (TcxSpinEditButtonsPosition position : {sbpVert, sbpHorzRight, sbpHorzLeftRight}) {
        for (bool fast : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "position " << position << (fast ? ", fast buttons" : ""));
            props.SpinButtons()->SetPosition(position);
            props.SpinButtons()->SetShowFastButtons(fast);
            TcxSpinEditViewData data(&props, style, false);
            const TSize size = data.GetEditSize(surface.canvas(), Variant::Null(), TcxEditSizeProperties{});
            // Buttons may add width but no height. The limit of 200 pixels catches a width that
            // was derived from the probe's height instead of the real one.
            EXPECT_EQ(size.cy, text.cy);
            EXPECT_GT(size.cx, text.cx);
            EXPECT_LT(size.cx, text.cx + 200);
            const TRect probe{0, 0, INT_MAX / 2, INT_MAX / 2};
            TcxSpinEditViewInfo info;
            data.CalculateLayout(surface.canvas(), probe, {-1, -1}, false, &info, false);
            for (const auto& button : info.Buttons) {
                // An overflowing width would turn a button inside out or push it past an edge of
                // the probe.
                EXPECT_LE(button->Bounds.Left, button->Bounds.Right);
                EXPECT_GE(button->Bounds.Left, probe.Left);
                EXPECT_LE(button->Bounds.Right, probe.Right);
            }
        }
    }
}

TEST_F(SpinEditTest, ATypedValueOutsideTheRangeIsClampedOnLeaving) {
    spin->Properties()->SetMinValue(0);
    spin->Properties()->SetMaxValue(10);
    struct Case {
        const char* typed;
        std::int64_t value;
        const char* shown;
    };
    // The range does not restrict the typing itself: "-7" is entered although the minimum is 0,
    // and becomes 0 when the focus leaves.
    const Case cases[] = {{"50", 10, "10"}, {"-7", 0, "0"}, {"4", 4, "4"}};
    for (const Case& c : cases) {
        Focus(spin);
        spin->SelectAllText();
        Press(VK_DELETE);
        Type(c.typed);
        Focus(sink);
        EXPECT_EQ(spin->EditValue().ToInt64(), c.value) << c.typed;
        EXPECT_EQ(spin->DisplayText(), c.shown) << c.typed;
    }
}

TEST_F(SpinEditTest, PictureOfSpinEditsOnAForm) {
    const TcxSpinEditButtonsPosition positions[] = {sbpVert, sbpHorzRight, sbpHorzLeftRight};
    // The first entry is the fixture's own editor, moved and widened by the loop like the two new
    // ones.
    TcxSpinEdit* edits[3] = {spin, new TcxSpinEdit(form), new TcxSpinEdit(form)};
    for (int i = 0; i < 3; ++i) {
        edits[i]->SetParent(form);
        edits[i]->SetBounds(10, 10 + 30 * i, 150, 21);
        edits[i]->Properties()->SpinButtons()->SetPosition(positions[i]);
        edits[i]->Properties()->SpinButtons()->SetShowFastButtons(i > 0);
        edits[i]->SetValue(Variant(100 * (i + 1)));
    }
    // The step goes to the focused editor alone: 200 becomes 201 while its neighbour stays at 300.
    Focus(edits[1]);
    Press(VK_UP);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(edits[1]->DisplayText(), "201");
    EXPECT_EQ(edits[2]->DisplayText(), "300");
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), std::string(EDITORS_EXT_TEST_OUTPUT_DIR) +
                                                                 "/spin_edit_form.png"));
}

}  // namespace
}  // namespace editors::testing
