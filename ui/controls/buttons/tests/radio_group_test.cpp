// The radio group: effective columns, the button layout, value <-> item,
// ItemIndex clamping and loading, grid keys, the item index kept with its
// item when items come and go, a group without items, the registrations
// and the filter helper; the radio button's state rules and margins; a
// picture of radio groups.
#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/component.h"
#include "platform/rtl/units.h"
#include "platform/user/keys.h"
#include "ui/controls/buttons/radio_group.h"
#include "ui/controls/buttons/radio_group_filter.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/filter_edit_helper.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors/units.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/controls/buttons/tests/buttons_fixture.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace controls::testing {
namespace {

using namespace platform;

// Drives radio groups and single radio buttons on a live form and checks what they compute, hold
// and paint. A group is reached through its properties object, which holds the items, columns and
// default value, while the group keeps one button for each item and ties the edit value to the
// item index. Tests that need input or pixels first repaint the form and pump messages, then send
// clicks through the screen, call key and mouse methods directly or read pixels back. The form,
// the screen and the helpers for pumping, pixels and output paths come from the base fixture.
class RadioGroupTest : public ButtonsTest {
protected:
    // The base fixture goes first. This runs before each test, so within one process the unit
    // registrations are called again and again and have to bear repetition.
    void SetUp() override {
        ButtonsTest::SetUp();
        editors::AddEditorUnits();
        AddButtonsUnits();
        InitializeUnits();
    }
    // The form owns the group, so a test need not delete it. Every group gets the same bounds, so
    // a test that shows several must move them, and one that builds them in a loop deletes each
    // before the next. Items are added after the parent is set, so the group has to build its
    // buttons as items arrive. The items get captions but no values.
    TcxRadioGroup* MakeGroup(const std::vector<std::string>& captions, int columns = 1) {
        auto* group = new TcxRadioGroup(form);
        group->SetParent(form);
        group->SetBounds(10, 10, 200, 120);
        group->SetCaption("Вид маршрута");
        group->RadioProperties()->SetColumns(columns);
        for (const std::string& caption : captions) group->RadioProperties()->AddItem(caption);
        return group;
    }
};

// The properties objects here stand alone on the stack with a null owner, so the column arithmetic
// is tested without a control or a window.
TEST_F(RadioGroupTest, EffectiveColumnsBalanceAButtonGroupButNotARadioGroup) {
    TcxRadioGroupProperties radio(nullptr);
    radio.SetColumns(5);
    for (const char* c : {"a", "b", "c"}) radio.AddItem(c);
    // Five columns are asked for, but three items can fill only three.
    EXPECT_EQ(radio.EffectiveColumnCount(), 3);
    // A column count of zero is stored as 1, and a group without items also reports one column, so
    // code that divides by the count never meets zero here.
    radio.SetColumns(0);
    EXPECT_EQ(radio.Columns(), 1);
    TcxRadioGroupProperties empty(nullptr);
    EXPECT_EQ(empty.EffectiveColumnCount(), 1);

    TcxCustomButtonGroupProperties plain(nullptr);
    plain.SetColumns(3);
    for (int i = 0; i < 4; ++i) plain.Items()->Add()->SetCaption("x");
    // Four items in three columns need two rows, since 4 / 3 rounds up to 2. Two rows hold four
    // items in two columns, so the third column would stand empty and is dropped.
    EXPECT_EQ(plain.EffectiveColumnCount(), 2);
    EXPECT_EQ(plain.RowCount(), 2);
    // The whole mask is compared, so any flag added or dropped shows up here.
    EXPECT_EQ(plain.GetFeatureFlags(), 0x5AF);
    // The blank copy takes over the column setting of 3 but not the four items captioned x. It
    // comes with three items of its own, the last captioned C.
    auto blank = plain.CreateBlankCopy();
    ASSERT_EQ(blank->Items()->Count(), 3);
    EXPECT_EQ(blank->Items()->Items(2)->Caption(), "C");
    EXPECT_EQ(blank->Columns(), 3);
}

TEST_F(RadioGroupTest, ButtonsFillColumnsTopToBottom) {
    TcxButtonGroupMetrics m;
    m.leftPadding = 6;
    m.widthCorrection = -6;
    // The arguments after the two rectangles are two columns, three rows and five buttons, so the
    // last cell of the second column stays empty.
    const auto bounds = CalculateButtonBounds(TRect{0, 0, 206, 105}, TRect{2, 20, 2, 2}, 2, 3, 5, m);
    ASSERT_EQ(bounds.size(), 5u);
    // Width (206 - 6 - 4) / 2 = 98; height 83 in rows of 27 with 2 left over.
    EXPECT_EQ(bounds[0], (TRect{8, 21, 106, 48}));
    // The first row starts at 21, the top border of 20 plus one of the two spare pixels, and the
    // third row at 21 + 2 * 27 = 75. The left edge is the border of 2 plus the padding of 6.
    EXPECT_EQ(bounds[2], (TRect{8, 75, 106, 102}));
    // The fourth button opens the second column at 8 + 98 = 106 and ends at 204, which is the
    // width of 206 less the right border of 2.
    EXPECT_EQ(bounds[3], (TRect{106, 21, 204, 48}));
    EXPECT_EQ(bounds[4], (TRect{106, 48, 204, 75}));
    // No columns, rows or buttons must give an empty list, without a division by zero on the way.
    EXPECT_TRUE(CalculateButtonBounds(TRect{0, 0, 10, 10}, TRect{}, 0, 0, 0, m).empty());

    // The same order must hold in a live group: button i stands at the i-th calculated place and
    // carries the caption of item i. Only left and top are compared, not the size.
    TcxRadioGroup* group = MakeGroup({"Городской", "Пригородный", "Междугородный"});
    const auto placed = group->ButtonBounds();
    ASSERT_EQ(group->ButtonCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(group->Button(i)->Left(), placed[static_cast<std::size_t>(i)].Left);
        EXPECT_EQ(group->Button(i)->Top(), placed[static_cast<std::size_t>(i)].Top);
        EXPECT_EQ(group->Button(i)->Caption(), group->RadioProperties()->Item(i)->Caption());
    }
}

// An item added without a value is matched by its caption, with case respected. Two items share
// the value 1 to show that the first one wins. Null matches nothing, not even the item that has no
// value of its own.
TEST_F(RadioGroupTest, ValuesMapToTheFirstMatchingItem) {
    TcxRadioGroup* group = MakeGroup({});
    TcxCustomRadioGroupProperties* props = group->RadioProperties();
    props->AddItem("Alpha");
    props->AddItem("One", 1);
    props->AddItem("Uno", 1);
    EXPECT_EQ(props->IndexOfValue(Variant("Alpha")), 0);
    EXPECT_EQ(props->IndexOfValue(Variant("alpha")), -1);
    EXPECT_EQ(props->IndexOfValue(Variant(1)), 1);
    EXPECT_EQ(props->IndexOfValue(Variant::Null()), -1);
    group->SetEditValue(Variant("Alpha"));
    EXPECT_EQ(group->ItemIndex(), 0);
    // A value that fits no item is accepted by the group; it only leaves the index at -1.
    group->SetEditValue(Variant("ALPHA"));
    EXPECT_EQ(group->ItemIndex(), -1);
    group->SetEditValue(Variant(1));
    EXPECT_EQ(group->ItemIndex(), 1);
    // Display texts and values.
    props->SetDefaultCaption("(none)");
    std::u16string text;
    // No item holds 7, so the default caption is shown in place of an item's caption.
    props->GetDisplayTextOfValue(Variant(7), text, false);
    EXPECT_EQ(text, u"(none)");
    props->GetDisplayTextOfValue(Variant(1), text, false);
    EXPECT_EQ(text, u"One");
    // An integer and a floating-point number of equal value count as the same display value.
    EXPECT_TRUE(props->CompareDisplayValues(Variant(1), Variant(1.0)));
    // An exactly equal value is no change.
    int changes = 0;
    props->OnPropertiesChanged = [&](TObject*) { ++changes; };
    // Item 1 already holds the value 1, so the handler must not run.
    props->Item(1)->SetValue(1);
    EXPECT_EQ(changes, 0);
}

// An index above the range goes to the last item, so 7 becomes 2, and any index below zero becomes
// -1. As the items have no values of their own, choosing item 2 makes its caption the edit value.
TEST_F(RadioGroupTest, ItemIndexIsClampedAndMinusOneGivesTheDefaultValue) {
    TcxRadioGroup* group = MakeGroup({"a", "b", "c"});
    // No item matches 99, so after the index goes to -1 the edit value can be 99 while no button
    // is checked.
    group->RadioProperties()->SetDefaultValue(Variant(99));
    group->SetItemIndex(7);
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_EQ(group->EditValue().ToString(), "c");
    group->SetItemIndex(-5);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(group->EditValue().ToInteger(), 99);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(group->RadioButton(i)->Checked());
}

TEST_F(RadioGroupTest, AnIndexStoredBeforeTheItemsAppliesWhenLoadingEnds) {
    TcxRadioGroup* group = nullptr;
    {
        // The bracket marks the form as loading until the inner scope ends. The group is created
        // inside it, so its index is set under loading rules.
        TLoadingBracket loading(form);
        group = new TcxRadioGroup(form);
        group->SetParent(form);
        group->SetItemIndex(1);
        // The index reads back as 1 although there are no items yet. Outside loading it would be
        // clamped to -1, as the test of a group without items shows, and the stored choice would
        // be lost.
        EXPECT_EQ(group->ItemIndex(), 1);
        for (const char* c : {"a", "b", "c"}) group->RadioProperties()->AddItem(c);
    }
    EXPECT_EQ(group->ButtonCount(), 3);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_TRUE(group->RadioButton(1)->Checked());
}

// Items fill the columns from top to bottom, so the first column holds 0, 1, 2 and the second 3,
// 4. Up and down move by one within a column, left and right by the three rows.
TEST_F(RadioGroupTest, ArrowKeysMoveInTheGridAndADisabledNeighbourBlocks) {
    // Five items in two columns: three rows, the second column one short.
    TcxRadioGroup* group = MakeGroup({"0", "1", "2", "3", "4"}, 2);
    form->Repaint();
    Pump();
    struct Case {
        int from;
        std::uint16_t key;
        int to;
    };
    // The edges do not wrap: down from 2 stays at 2 and does not go on to 3 in the next column.
    // Right from 2 stays too, as the third cell of the second column is empty, while right from 0
    // lands on 0 + 3 = 3.
    const Case cases[] = {
        {0, VK_DOWN, 1}, {2, VK_DOWN, 2}, {4, VK_DOWN, 4}, {3, VK_DOWN, 4}, {1, VK_UP, 0},  {0, VK_UP, 0},
        {0, VK_RIGHT, 3}, {2, VK_RIGHT, 2}, {3, VK_RIGHT, 3}, {4, VK_LEFT, 1}, {0, VK_LEFT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " key " << c.key);
        group->Button(c.from)->SetFocus();
        ASSERT_EQ(group->FocusedButtonIndex(), c.from);
        // The handler takes the key by reference and may clear it, so each case works on its own
        // copy.
        std::uint16_t key = c.key;
        group->ButtonKeyDown(key, 0);
        EXPECT_EQ(group->FocusedButtonIndex(), c.to);
        // A key that moved the focus is set to 0, which marks it as used. A key that moved nothing
        // keeps its code, so the caller can still act on it.
        EXPECT_EQ(key == 0, c.to != c.from);
    }
    // With item 1 disabled, down from 0 does not jump over it to item 2: the focus stays and the
    // key is left unused.
    group->RadioProperties()->Item(1)->SetEnabled(false);
    group->Button(0)->SetFocus();
    std::uint16_t key = VK_DOWN;
    group->ButtonKeyDown(key, 0);
    EXPECT_EQ(group->FocusedButtonIndex(), 0);
    EXPECT_EQ(key, VK_DOWN);
}

// The index follows the checked item and not its old position. With c checked at 2, deleting item
// 0 moves it to 1 and inserting at 0 moves it to 3. Deleting c itself gives -1, yet the edit value
// stays "c". The user's value does not change in any of the cases, so OnChange must stay silent.
TEST_F(RadioGroupTest, TheCheckedItemKeepsItsCheckWhenSingleItemsComeAndGo) {
    struct Case {
        const char* name;
        bool insert;
        int at;
        int expectedIndex;
        const char* expectedValue;
    };
    const Case cases[] = {
        {"delete before", false, 0, 1, "c"},
        {"delete the checked item", false, 2, -1, "c"},
        {"delete after", false, 3, 2, "c"},
        {"insert before", true, 0, 3, "c"},
        {"insert after", true, 3, 2, "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxRadioGroup* group = MakeGroup({"a", "b", "c", "d"});
        group->SetItemIndex(2);
        int changes = 0;
        // The handler is set after the index, so the first selection is not counted. It refers to
        // a counter local to this pass, which is one reason why the group is deleted before the
        // pass ends.
        group->RadioProperties()->OnChange = [&](TObject*) { ++changes; };
        if (c.insert) group->RadioProperties()->Items()->Insert(c.at)->SetCaption("new");
        else group->RadioProperties()->Items()->Delete(c.at);
        EXPECT_EQ(group->ItemIndex(), c.expectedIndex);
        EXPECT_EQ(group->EditValue().ToString(), c.expectedValue);
        EXPECT_EQ(changes, 0);
        int checked = 0;
        // Counting the checked buttons finds a stale check left on a neighbour, which the item
        // index alone would not show.
        for (int i = 0; i < group->ButtonCount(); ++i) checked += group->RadioButton(i)->Checked();
        EXPECT_EQ(checked, c.expectedIndex < 0 ? 0 : 1);
        delete group;
    }
    // A caption change keeps the index.
    TcxRadioGroup* group = MakeGroup({"a", "b"});
    group->SetItemIndex(1);
    // The item has no value of its own and captions are matched with case, so a fresh search for
    // the old value "b" would find nothing. The index must stay at 1 all the same.
    group->RadioProperties()->Item(1)->SetCaption("B");
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(group->RadioButton(1)->Caption(), "B");
}

TEST_F(RadioGroupTest, AGroupWithoutItemsFocusesNothingAndHasTheSizeOfNoItems) {
    TcxRadioGroup* group = MakeGroup({});
    EXPECT_EQ(group->ItemIndex(), -1);
    // With no items there is no last item to clamp to, so any index ends as -1.
    group->SetItemIndex(3);
    EXPECT_EQ(group->ItemIndex(), -1);
    // Activation has no button to give the focus to and must simply return.
    group->ActivateInPlace();
    const TSize free = group->CalculateContentSize(-1);
    // Without items a given width of 150 changes nothing: the width stays 0, and the height is the
    // same positive one as without a width. The first item added below makes the content grow in
    // both respects.
    const TSize given = group->CalculateContentSize(150);
    EXPECT_EQ(free.cx, 0);
    EXPECT_EQ(given, free);
    EXPECT_GT(free.cy, 0);
    group->RadioProperties()->AddItem("x");
    EXPECT_GT(group->CalculateContentSize(-1).cx, 0);
    EXPECT_GT(group->CalculateContentSize(150).cy, free.cy);
}

TEST_F(RadioGroupTest, AClickChecksItsItemAndRunsOnClick) {
    TcxRadioGroup* group = MakeGroup({"a", "b", "c"});
    // The index seen in the click starts at -2, which is neither an item nor the -1 of no item, so
    // a handler that never ran cannot pass for one that did. The handler reads the index to prove
    // that the new item is in place before OnClick runs.
    int clicks = 0, changes = 0, indexInClick = -2;
    group->OnClick = [&](TObject*) {
        ++clicks;
        indexInClick = group->ItemIndex();
    };
    std::vector<TPoint> presses;
    group->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { presses.push_back({x, y}); };
    group->RadioProperties()->OnChange = [&](TObject*) { ++changes; };
    form->Repaint();
    Pump();
    TWinControl* b = group->Button(1);
    // The point lies 5 pixels in from the button's left edge at half its height and is turned into
    // screen coordinates, as the simulated mouse works on the whole screen.
    const TPoint p = b->ClientToScreen(TPoint{5, b->Height() / 2});
    screen->Click(p.X, p.Y);
    Pump();
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(group->EditValue().ToString(), "b");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(indexInClick, 1);
    EXPECT_EQ(changes, 1);
    // The press reached the group in its own coordinates.
    ASSERT_EQ(presses.size(), 1u);
    // The mouse went down on the child button, so its position has to be shifted by the button's
    // left and top before the group reports it.
    EXPECT_EQ(presses[0].X, b->Left() + 5);
    EXPECT_EQ(presses[0].Y, b->Top() + b->Height() / 2);
    // Activation by the mouse presses the button under the point.
    group->ActivateByMouse(ssLeft, TPoint{group->Left() + group->Button(0)->Left() + 2,
                                          group->Top() + group->Button(0)->Top() + 2});
    // The second call, with no mouse button held, stands for the release that completes the click.
    // The points are in the form's coordinates, hence the sum of the group's and the button's
    // offsets.
    group->ActivateByMouse(0, TPoint{group->Left() + group->Button(0)->Left() + 2,
                                     group->Top() + group->Button(0)->Top() + 2});
    Pump();
    EXPECT_EQ(group->ItemIndex(), 0);
    // A read-only group refuses the click.
    group->RadioProperties()->SetReadOnly(true);
    // The click goes to item 2 while item 0 is checked, so a click let through would show as a
    // changed index.
    const TPoint q = group->Button(2)->ClientToScreen(TPoint{5, 5});
    screen->Click(q.X, q.Y);
    Pump();
    EXPECT_EQ(group->ItemIndex(), 0);
}

// The click changes the item in both passes; only what follows differs. Without immediate posting
// the group stays modified and not validated.
TEST_F(RadioGroupTest, ImmediatePostPostsTheClickedValueOfAFocusedGroup) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate);
        TcxRadioGroup* group = MakeGroup({"a", "b"});
        group->RadioProperties()->SetImmediatePost(immediate);
        form->Repaint();
        Pump();
        // The group must hold the focus before the click, as this test is about a group being
        // edited. The click then goes to the other button.
        group->Button(0)->SetFocus();
        const TPoint p = group->Button(1)->ClientToScreen(TPoint{5, 5});
        screen->Click(p.X, p.Y);
        Pump();
        EXPECT_EQ(group->ItemIndex(), 1);
        // Posting validates the value and ends the modification.
        EXPECT_EQ(group->Validated(), immediate);
        EXPECT_EQ(group->EditModified(), !immediate);
        delete group;
    }
}

TEST_F(RadioGroupTest, TheKindAndItsFilterHelperAreRegistered) {
    foundation::TcxRegisteredClasses* kinds = editors::EditPropertiesRegistry();
    const int index = kinds->IndexOf(TcxRadioGroupProperties::StaticClass());
    // An index of -1 must stop the test here, before it is used to read the description.
    ASSERT_GE(index, 0);
    EXPECT_EQ(kinds->DescriptionAt(index), "RadioGroup");
    EXPECT_EQ(editors::FilterEditHelperRegistry()->HelperClassFor(TcxRadioGroupProperties::StaticClass()),
              TcxFilterRadioGroupHelper::Class());

    TcxRadioGroupProperties props(nullptr);
    // The first item has the value 0 and the second none, to tell a real zero from a missing
    // value.
    props.AddItem("Городской", 0);
    props.AddItem("Пригородный");
    props.SetDefaultCaption("нет");
    props.SetDefaultValue(Variant(-1));
    EXPECT_EQ(TcxFilterRadioGroupHelper::FilterItems(&props),
              (std::vector<std::string>{"Городской", "Пригородный"}));
    std::string text;
    Variant value;
    TcxFilterRadioGroupHelper::FilterValueOfIndex(&props, 0, text, value);
    EXPECT_EQ(text, "Городской");
    EXPECT_EQ(value.ToInteger(), 0);
    // An item without a value gives the filter a null value, although the search by value further
    // down still finds the same item by its caption.
    TcxFilterRadioGroupHelper::FilterValueOfIndex(&props, 1, text, value);
    EXPECT_TRUE(value.IsNull());
    // The index -1 stands for no item and gives the default caption with the default value.
    TcxFilterRadioGroupHelper::FilterValueOfIndex(&props, -1, text, value);
    EXPECT_EQ(text, "нет");
    EXPECT_EQ(value.ToInteger(), -1);
    EXPECT_EQ(TcxFilterRadioGroupHelper::FilterIndexOfValue(&props, Variant("Пригородный")), 1);

    editors::TcxCustomFilterEditHelperClass helper = TcxFilterRadioGroupHelper::Class();
    // Without the last argument the set is compared exactly, so no further operator may appear.
    // With it, only the presence of the in-list operator is checked.
    const auto basic = helper->GetOfferedOperators(&props, nullptr, false);
    EXPECT_EQ(basic, editors::FilterOperatorBit(editors::fcoEqual) | editors::FilterOperatorBit(editors::fcoNotEqual) |
                         editors::FilterOperatorBit(editors::fcoBlanks) |
                         editors::FilterOperatorBit(editors::fcoNonBlanks));
    EXPECT_TRUE(helper->GetOfferedOperators(&props, nullptr, true) & editors::FilterOperatorBit(editors::fcoInList));
    EXPECT_TRUE(helper->PrefersDisplayText());
}

TEST_F(RadioGroupTest, RadioButtonStateAndTextMargins) {
    auto* b = new TcxRadioButton(form);
    b->SetParent(form);
    b->SetBounds(10, 200, 120, 20);
    b->SetCaption("Отдельно");
    form->Repaint();
    Pump();
    EXPECT_EQ(b->State(), rbsNormal);
    b->UpdateState(0, TPoint{5, 5});
    EXPECT_EQ(b->State(), rbsHot);
    // The left button is held over the control, but the press did not begin on it, so the state is
    // normal and not hot.
    b->UpdateState(ssLeft, TPoint{5, 5});
    EXPECT_EQ(b->State(), rbsNormal);
    b->UpdateState(0, TPoint{-1, -1});
    EXPECT_EQ(b->State(), rbsNormal);
    b->SetEnabled(false);
    EXPECT_EQ(b->State(), rbsDisabled);
    // The button is enabled again so that the margins below are taken in its ordinary state.
    b->SetEnabled(true);

    struct Case {
        TAlignment alignment;
        bool wordWrap, native;
        TRect expected;
    };
    const TRect r{0, 0, 100, 20};
    // The top is always moved up by 1 and the bottom stays. Native drawing starts 2 pixels further
    // left, 0 for 2 and 3 for 5. Wrapping takes more from the right: with left alignment 5 pixels
    // in the library's own looks, 99 to 94, but only 2 natively, 99 to 97.
    const Case cases[] = {
        {taLeftJustify, false, false, {2, -1, 99, 20}},  {taRightJustify, false, false, {5, -1, 100, 20}},
        {taLeftJustify, true, false, {2, -1, 94, 20}},   {taRightJustify, true, false, {5, -1, 98, 20}},
        {taLeftJustify, false, true, {0, -1, 99, 20}},   {taRightJustify, false, true, {3, -1, 100, 20}},
        {taLeftJustify, true, true, {0, -1, 97, 20}},    {taRightJustify, true, true, {3, -1, 100, 20}},
    };
    for (const Case& c : cases) {
        b->SetAlignment(c.alignment);
        b->SetWordWrap(c.wordWrap);
        // The rectangle is adjusted in place, so each case starts from a fresh copy.
        TRect adjusted = r;
        b->AdjustTextRect(adjusted, c.native);
        EXPECT_EQ(adjusted, c.expected) << c.alignment << c.wordWrap << c.native;
    }
}

// The focused button frames its caption; focus coming and going, and each
// repaint, give the same pixels again: the caption never darkens.
TEST_F(RadioGroupTest, FocusFramesTheCaptionAndRepaintsGiveTheSamePixels) {
    TcxRadioGroup* kinds = MakeGroup({"Городской", "Пригородный", "Междугородный"});
    kinds->SetItemIndex(1);
    auto* other = new TcxRadioButton(form);
    other->SetParent(form);
    other->SetBounds(10, 200, 160, 20);
    other->SetCaption("Другое");
    form->Repaint();
    Pump();
    TcxCustomRadioGroupButton* button = kinds->RadioButton(1);
    // Reads the button's client area row by row, so the pixel at x, y has the index y * width + x,
    // which the count below relies on. The device context is given back on every call.
    auto pixels = [&] {
        const TRect r{0, 0, button->Width(), button->Height()};
        std::vector<TColor> out;
        platform::HDC dc = platform::GetDC(button->Handle());
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) out.push_back(platform::GetPixel(dc, x, y));
        platform::ReleaseDC(button->Handle(), dc);
        return out;
    };
    const std::vector<TColor> unfocused = pixels();
    button->SetFocus();
    Pump();
    ASSERT_TRUE(button->Focused());
    const std::vector<TColor> focused = pixels();
    // Beside the glyph only the frame's dots differ.
    const TRect text = button->TextRect();
    int framed = 0;
    // Only the columns of the text rectangle are counted, over the full height, so a change in the
    // glyph beside it cannot pass for a frame.
    for (int x = text.Left; x < text.Right; ++x)
        for (int y = 0; y < button->Height(); ++y) {
            const std::size_t i = static_cast<std::size_t>(y * button->Width() + x);
            framed += focused[i] != unfocused[i];
        }
    EXPECT_GT(framed, 10) << "a focus rectangle around the caption";
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("radio_group_focused.png")));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Moving the focus to the other button must remove every dot of the frame.
        other->SetFocus();
        Pump();
        EXPECT_EQ(pixels(), unfocused);
        button->SetFocus();
        Pump();
        // This repaints a button that is focused already. A frame or caption laid over the old
        // pixels without clearing them first would differ from the first picture.
        button->Invalidate();
        Pump();
        EXPECT_EQ(pixels(), focused);
    }
}

// A transparent button shows its parent's colour round its glyph, in every
// look (the custom filter dialog's AND and OR buttons are such).
TEST_F(RadioGroupTest, ATransparentButtonsGlyphCornersShowTheParent) {
    // An uncommon colour, so that a corner filled with a look's own background would stand out.
    const TColor back = static_cast<TColor>(RGB(200, 220, 240));
    form->SetColor(back);
    auto* button = new TcxRadioButton(form);
    button->SetParent(form);
    button->SetBounds(10, 10, 80, 17);
    button->SetCaption("И");
    button->SetTransparent(true);
    for (auto kind : {foundation::lfStandard, foundation::lfFlat, foundation::lfUltraFlat, foundation::lfOffice11}) {
        SCOPED_TRACE(kind);
        button->LookAndFeel()->SetKind(kind);
        PixelOf(button, 0, 0);
        const TRect g = button->GlyphRect();
        // The corners of the glyph's rectangle lie outside the round mark, so the parent must show
        // there. Right and bottom are exclusive, hence the - 1 for the last pixel.
        EXPECT_EQ(PixelOf(button, g.Left, g.Top), ColorToRGB(back));
        EXPECT_EQ(PixelOf(button, g.Right - 1, g.Bottom - 1), ColorToRGB(back));
    }
}

// Nothing is compared here: the test passes once the picture is saved, and its content is for the
// eye. It puts plain, two-column, flat and disabled groups beside two single buttons.
TEST_F(RadioGroupTest, PictureOfRadioGroups) {
    form->SetClientSize(520, 300);
    TcxRadioGroup* kinds = MakeGroup({"Городской", "Пригородный-ручной", "Междугородный"});
    kinds->SetItemIndex(1);
    TcxRadioGroup* columns = MakeGroup({"1", "2", "3", "4", "5"}, 2);
    // Five items in two columns give three rows, so the checked item 3 heads the second column and
    // the disabled item 4 stands below it.
    columns->SetBounds(220, 10, 200, 120);
    columns->SetItemIndex(3);
    columns->RadioProperties()->Item(4)->SetEnabled(false);
    TcxRadioGroup* flat = MakeGroup({"Flat", "Look"});
    flat->SetBounds(10, 140, 200, 80);
    flat->GetStyle()->GetLookAndFeel()->SetKind(foundation::lfFlat);
    flat->SetItemIndex(0);
    TcxRadioGroup* disabled = MakeGroup({"Disabled", "Group"});
    disabled->SetBounds(220, 140, 200, 80);
    disabled->SetItemIndex(1);
    disabled->SetEnabled(false);
    auto* single = new TcxRadioButton(form);
    single->SetParent(form);
    single->SetBounds(10, 230, 160, 20);
    single->SetCaption("И");
    single->SetChecked(true);
    auto* other = new TcxRadioButton(form);
    other->SetParent(form);
    other->SetBounds(10, 254, 160, 20);
    other->SetCaption("ИЛИ");
    form->Repaint();
    Pump();
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("radio_groups.png")));
}

}  // namespace
}  // namespace controls::testing
