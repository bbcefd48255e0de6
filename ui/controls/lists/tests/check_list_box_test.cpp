// The check list box: edit values in each format and back, toggling per
// AllowGrayed and format, checks under the mouse (press, release, partly
// shown items, double clicks, hot and pressed checks), item heights, the
// 64-item limit of the integer format, grayed items dropped by a switch to
// it, updates that keep the top and selected lines, the read-only rules,
// and both lists in the four looks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/units.h"
#include "platform/user/keys.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/forms/control_messages.h"
#include "ui/controls/lists/check_list_box.h"
#include "ui/data/values/data_binding.h"
#include "ui/editors/units.h"
#include "ui/foundation/controls/tests/controls_test_support.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/image_list.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

namespace controls {
namespace {

using namespace platform;
using namespace foundation;
using editors::cbsChecked;
using editors::cbsGrayed;
using editors::cbsUnchecked;
using editors::TcxCheckBoxState;

// Drives a TcxCheckListBox on a test form through its items, edit value, mouse and keyboard, then
// compares states, values and repaint areas. The fixture builds the form and one list before a
// test and deletes the form after it; Fill adds numbered items and ScreenPointOfCheck tells where
// to aim the mouse. Pump runs between simulated input and the checks that depend on it. The
// binding below plays the data source: the list reads `stored` and writes to `written`, two
// separate fields, so a test can tell loading from saving.
class TValueBinding : public data::TcxCustomDataBinding {
public:
    using TcxCustomDataBinding::TcxCustomDataBinding;
    Variant GetStoredValue() const override { return stored; }
    void StoreValue(const Variant& value) override { written = value; }
    Variant stored;
    Variant written;
};

class TBoundCheckListBox : public TcxCheckListBox {
public:
    explicit TBoundCheckListBox(TComponent* owner) : TcxCheckListBox(owner) {
        // The raw pointer is taken before ownership moves to the list; afterwards the unique_ptr
        // is empty. `bound` is therefore valid only as long as the list keeps this binding.
        auto binding = std::make_unique<TValueBinding>(this, this);
        bound = binding.get();
        ReplaceDataBinding(std::move(binding));
    }
    TValueBinding* bound;
};

class CheckListBoxTest : public foundation::testing::ControlsTest {
protected:
    // The editor units are added before InitializeUnits runs, and both steps come before the first
    // control is created.
    void SetUp() override {
        ControlsTest::SetUp();
        editors::AddEditorUnits();
        InitializeUnits();
        form = MakeForm();
        list = MakeList(10, 10, 160, 120);
    }
    // The form is the owner of the lists, so deleting it frees them too. This has to happen while
    // the base fixture is still set up.
    void TearDown() override {
        delete form;
        ControlsTest::TearDown();
    }
    TcxCheckListBox* MakeList(int left, int top, int width, int height) {
        auto* l = new TcxCheckListBox(form);
        l->SetParent(form);
        l->SetBounds(left, top, width, height);
        return l;
    }
    // Captions count from 1 and indexes from 0, so item 0 is "Остановка 1". The items are added in
    // one update batch and start out unchecked, which the tests rely on.
    void Fill(TcxCheckListBox* l, int count) {
        l->Items()->BeginUpdate();
        for (int i = 0; i < count; ++i) l->Items()->Add()->SetCaption("Остановка " + std::to_string(i + 1));
        l->Items()->EndUpdate();
    }
    std::vector<TcxCheckBoxState> States() const { return list->Items()->States(); }
    // Gives the centre of a check in screen coordinates. CheckRect is in the inner list's client
    // coordinates, so the inner list, not the outer one, must do the conversion.
    TPoint ScreenPointOfCheck(int index) {
        const TRect r = list->InnerCheckListBox()->CheckRect(index);
        return list->InnerCheckListBox()->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    TForm* form = nullptr;
    TcxCheckListBox* list = nullptr;
};

TEST_F(CheckListBoxTest, FiveItemsRoundTripThroughTheIntegerValue) {
    Fill(list, 5);
    const std::vector<TcxCheckBoxState> pattern{cbsChecked, cbsUnchecked, cbsChecked, cbsUnchecked, cbsUnchecked};
    for (int i = 0; i < 5; ++i) list->Items()->Items(i)->SetState(pattern[static_cast<std::size_t>(i)]);
    EXPECT_EQ(list->EditValue().VarType(), varInt64);
    // Item i is bit i of the value: items 0 and 2 are checked, so 1 + 4 = 5.
    EXPECT_EQ(list->EditValue().ToInt64(), 5);
    EXPECT_TRUE(list->EditValueFromChecks());
    // Clearing everything first proves that the later 5 sets the states itself and does not just
    // find them unchanged.
    list->SetEditValue(Variant(0LL));
    EXPECT_EQ(States(), std::vector<TcxCheckBoxState>(5, cbsUnchecked));
    list->SetEditValue(Variant(5LL));
    EXPECT_EQ(States(), pattern);
}

TEST_F(CheckListBoxTest, EveryFormatRoundTrips) {
    Fill(list, 3);
    // One item in each state, so a format that mixes up two states or loses the grayed one fails.
    const std::vector<TcxCheckBoxState> states{cbsChecked, cbsUnchecked, cbsGrayed};
    struct Case {
        editors::TcxCheckStatesValueFormat format;
        // The states string has a digit per item: 1 checked, 0 unchecked, 2 grayed. The other two
        // texts name the grayed item 2 ahead of the checked item 0. A caption follows its length
        // in characters, not bytes: 9 letters, a space and a digit make 11.
        std::string text;
    } cases[] = {{editors::cvfStatesString, "102"},
                 {editors::cvfIndices, "2;0"},
                 {editors::cvfCaptions, "11:Остановка 3;11:Остановка 1"}};
    for (const Case& c : cases) {
        list->SetEditValueFormat(c.format);
        for (int i = 0; i < 3; ++i) list->Items()->Items(i)->SetState(states[static_cast<std::size_t>(i)]);
        EXPECT_EQ(list->EditValue().ToString(), c.text);
        list->SetEditValue(Variant(std::string()));
        // The states must really be cleared in between, or the next step could pass without
        // reading the text.
        EXPECT_EQ(States(), std::vector<TcxCheckBoxState>(3, cbsUnchecked));
        list->SetEditValue(Variant(c.text));
        EXPECT_EQ(States(), states) << c.text;
    }
    // Custom conversions replace the format when both are assigned.
    list->OnCheckStatesToEditValue = [](TObject*, const editors::TcxCheckStates& s, Variant& value) {
        value = Variant(static_cast<int>(s.size()) * 100);
    };
    // The handler fills the states it is given and keeps their number, one per item.
    list->OnEditValueToCheckStates = [](TObject*, const Variant&, editors::TcxCheckStates& s) {
        s.assign(s.size(), cbsChecked);
    };
    // The value itself does not matter, as the handler ignores it and checks all three items.
    list->SetEditValue(Variant(1));
    EXPECT_EQ(States(), std::vector<TcxCheckBoxState>(3, cbsChecked));
    list->Items()->Items(0)->SetState(cbsGrayed);
    // Three states times 100. The captions format is still set and would give a text, so the
    // number can only come from the handler.
    EXPECT_EQ(list->EditValue().ToInteger(), 300);
}

// Toggling goes from unchecked to checked and back, or with grayed allowed from unchecked to
// grayed, checked and unchecked again. The integer format has a single bit per item and no room
// for grayed, so there AllowGrayed changes nothing.
TEST_F(CheckListBoxTest, ToggleSequencesByAllowGrayedAndFormat) {
    Fill(list, 1);
    struct Case {
        bool allowGrayed;
        editors::TcxCheckStatesValueFormat format;
        std::vector<TcxCheckBoxState> sequence;
    } cases[] = {
        {false, editors::cvfInteger, {cbsChecked, cbsUnchecked, cbsChecked}},
        {true, editors::cvfInteger, {cbsChecked, cbsUnchecked, cbsChecked}},
        {false, editors::cvfStatesString, {cbsChecked, cbsUnchecked, cbsChecked}},
        {true, editors::cvfStatesString, {cbsGrayed, cbsChecked, cbsUnchecked, cbsGrayed}},
        {true, editors::cvfIndices, {cbsGrayed, cbsChecked, cbsUnchecked}},
    };
    for (const Case& c : cases) {
        list->SetEditValueFormat(c.format);
        list->SetAllowGrayed(c.allowGrayed);
        // The item is shared by the cases, so it goes back to unchecked before a sequence starts.
        list->Items()->Items(0)->SetState(cbsUnchecked);
        std::vector<TcxCheckBoxState> seen;
        for (std::size_t i = 0; i < c.sequence.size(); ++i) {
            list->InnerCheckListBox()->Toggle(0);
            seen.push_back(list->Items()->Items(0)->State());
        }
        EXPECT_EQ(seen, c.sequence) << c.allowGrayed << " " << c.format;
    }
}

TEST_F(CheckListBoxTest, ClickCheckReportsAndDisabledOrReadOnlyItemsStay) {
    Fill(list, 3);
    std::vector<std::string> clicks;
    list->InnerCheckListBox()->OnClickCheck = [&](TObject* sender, int index, TcxCheckBoxState from,
                                                  TcxCheckBoxState to) {
        // The event is assigned on the inner list but must name the outer list as its sender.
        EXPECT_EQ(sender, list);
        clicks.push_back(std::to_string(index) + ":" + std::to_string(from) + ">" + std::to_string(to));
    };
    list->InnerCheckListBox()->Toggle(1);
    list->Items()->Items(2)->SetEnabled(false);
    list->InnerCheckListBox()->Toggle(2);
    // Index 7 is beyond the three items and must be ignored without an error or a click report.
    list->InnerCheckListBox()->Toggle(7);
    list->SetReadOnly(true);
    list->InnerCheckListBox()->Toggle(0);
    // Of the four toggles just the first gets through: item 1 from state 0 to state 1. The
    // disabled item, the index out of range and the read-only list report nothing.
    EXPECT_EQ(clicks, std::vector<std::string>{"1:0>1"});
    EXPECT_EQ(States(), (std::vector<TcxCheckBoxState>{cbsUnchecked, cbsChecked, cbsUnchecked}));
}

TEST_F(CheckListBoxTest, SpaceTogglesTheCurrentItem) {
    Fill(list, 3);
    list->SetItemIndex(2);
    // The inner list is the window that takes the keys, so the focus goes there. Space then acts
    // on the item index set above.
    list->InnerCheckListBox()->SetFocus();
    Pump();
    ASSERT_TRUE(screen->TypeText(" "));
    Pump();
    EXPECT_EQ(list->Items()->Items(2)->State(), cbsChecked);
}

TEST_F(CheckListBoxTest, AVisibleItemTogglesOnReleaseOverTheSameCheck) {
    Fill(list, 4);
    Pump();
    const TPoint check = ScreenPointOfCheck(1);
    screen->MoveMouse(check.X, check.Y);
    Pump();
    EXPECT_EQ(list->InnerCheckListBox()->HotCheckIndex(), 1);
    screen->MouseDown(check.X, check.Y);
    Pump();
    EXPECT_EQ(list->InnerCheckListBox()->PressedCheckIndex(), 1);
    // For a fully shown item the press only marks the check; the state waits for the release.
    EXPECT_EQ(list->Items()->Items(1)->State(), cbsUnchecked);
    screen->MouseUp(check.X, check.Y);
    Pump();
    EXPECT_EQ(list->Items()->Items(1)->State(), cbsChecked);
    // -1 means no check is pressed.
    EXPECT_EQ(list->InnerCheckListBox()->PressedCheckIndex(), -1);

    // Released on another check: nothing toggles.
    screen->Advance(1000);
    const TPoint other = ScreenPointOfCheck(2);
    screen->MouseDown(check.X, check.Y);
    screen->MoveMouse(other.X, other.Y);
    Pump();
    // While one check is held, moving onto another does not make that other one hot.
    EXPECT_EQ(list->InnerCheckListBox()->HotCheckIndex(), -1);
    screen->MouseUp(other.X, other.Y);
    Pump();
    // Item 1 keeps the check from the first click, and neither the pressed nor the released-on
    // check has changed.
    EXPECT_EQ(States(), (std::vector<TcxCheckBoxState>{cbsUnchecked, cbsChecked, cbsUnchecked, cbsUnchecked}));
    // A press beside the checks only selects.
    screen->Advance(1000);
    // An x of 80 lies to the right of the checks, on the text.
    const TPoint text = list->InnerCheckListBox()->ClientToScreen(TPoint{80, (list->ItemRect(3).Top + list->ItemRect(3).Bottom) / 2 - 2});
    screen->Click(text.X, text.Y);
    Pump();
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(list->Items()->Items(3)->State(), cbsUnchecked);
}

TEST_F(CheckListBoxTest, HotAndPressedChangesRepaintOnlyTheirChecks) {
    Fill(list, 4);
    Pump();
    TcxCustomInnerCheckListBox* inner = list->InnerCheckListBox();
    // Returns the bounding rectangle of what awaits painting, then validates the window so that
    // the next call sees new changes only. No Pump may come in between, or painting would empty
    // the area before it is read.
    auto pendingRepaint = [&] {
        TRect r{};
        GetUpdateRect(inner->Handle(), &r, false);
        ValidateRect(inner->Handle(), nullptr);
        return r;
    };
    // Throws away whatever is still pending from the setup.
    pendingRepaint();
    const TRect first = inner->CheckRect(1), second = inner->CheckRect(2);
    // The message goes straight to the window procedure, without the queue, so its effect can be
    // read at once.
    inner->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(first.Left + 2, first.Top + 2));
    EXPECT_EQ(pendingRepaint(), first);
    inner->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(second.Left + 2, second.Top + 2));
    TRect both{};
    // Both checks repaint, the one left and the one entered. GetUpdateRect reports one rectangle
    // around them, hence the union.
    UnionRect(&both, &first, &second);
    EXPECT_EQ(pendingRepaint(), both);
    // One pixel further on the same check: the hot check stays the same, so nothing may be
    // repainted.
    inner->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(second.Left + 3, second.Top + 3));
    EXPECT_EQ(pendingRepaint(), TRect{});
    inner->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(pendingRepaint(), second);
    EXPECT_EQ(inner->HotCheckIndex(), -1);
}

TEST_F(CheckListBoxTest, APartlyShownItemTogglesOnPress) {
    Fill(list, 20);
    Pump();
    TcxCustomInnerCheckListBox* inner = list->InnerCheckListBox();
    // The list shows seven and a quarter lines.
    list->SetBounds(list->Left(), list->Top(), list->Width(), 4 + 7 * inner->ItemHeight() + inner->ItemHeight() / 2);
    Pump();
    const int partly = 7;
    const TRect line = inner->ItemRect(partly), box = inner->CheckRect(partly);
    // These conditions guard the test itself: the line must start inside the window and end below
    // it, and part of its check must show, or the press would not test a partly shown item.
    ASSERT_LT(line.Top, inner->ClientHeight());
    ASSERT_GT(line.Bottom, inner->ClientHeight());
    ASSERT_LT(box.Top, inner->ClientHeight());
    // The point lies halfway between the top of the check and the lower edge of the window, so it
    // hits the visible part even when the centre of the check is hidden.
    const TPoint check = inner->ClientToScreen(TPoint{(box.Left + box.Right) / 2, (box.Top + inner->ClientHeight()) / 2});
    screen->MouseDown(check.X, check.Y);
    Pump();
    // Here the press already toggles, unlike for a fully shown item. The release afterwards must
    // not toggle it back.
    EXPECT_EQ(list->Items()->Items(partly)->State(), cbsChecked);
    screen->MouseUp(check.X, check.Y);
    Pump();
    EXPECT_EQ(list->Items()->Items(partly)->State(), cbsChecked);
}

TEST_F(CheckListBoxTest, DoubleClicksToggleOnChecksOrWhenAllowed) {
    Fill(list, 3);
    Pump();
    const TRect line = list->InnerCheckListBox()->ItemRect(0);
    // Also on the text, well to the right of the check.
    const TPoint text = list->InnerCheckListBox()->ClientToScreen(TPoint{80, (line.Top + line.Bottom) / 2});
    screen->DoubleClick(text.X, text.Y);
    Pump();
    EXPECT_EQ(list->Items()->Items(0)->State(), cbsChecked);
    // With the option off, a double click on the text leaves the state as it was.
    list->SetAllowDblClickToggle(false);
    screen->Advance(1000);
    screen->DoubleClick(text.X, text.Y);
    Pump();
    EXPECT_EQ(list->Items()->Items(0)->State(), cbsChecked);
    // On the check the press and the double click each toggle.
    screen->Advance(1000);
    const TPoint check = ScreenPointOfCheck(0);
    screen->DoubleClick(check.X, check.Y);
    Pump();
    // Two toggles lead from checked to unchecked and back to checked. The option is still off, so
    // it does not hold back double clicks on the check itself.
    EXPECT_EQ(list->Items()->Items(0)->State(), cbsChecked);
}

TEST_F(CheckListBoxTest, ItemHeightTakesTheTallestPart) {
    TcxCustomInnerCheckListBox* inner = list->InnerCheckListBox();
    const int text = inner->TextExtent("Zg").cy;
    // A check needs its own height plus 2 pixels; the taller of this and the text decides.
    const int check = CheckBoxSize().cy + 2;
    EXPECT_EQ(inner->CalcItemHeight(), std::max(text, check));
    EXPECT_EQ(inner->ItemHeight(), inner->CalcItemHeight());
    TcxImageList images(nullptr, 16, 30);
    list->SetImages(&images);
    // The image is 30 high and also gets 2 pixels more, which makes it the tallest part: 32.
    EXPECT_EQ(inner->CalcItemHeight(), 32);
    EXPECT_EQ(inner->ItemHeight(), 32);
    // One pixel, the check, two pixels, the image's 16 and two more. A check 13 wide would give 1
    // + 13 + 2 + 16 + 2 = 34.
    EXPECT_EQ(inner->CheckAreaWidth(), 1 + CheckBoxSize().cx + 2 + 16 + 2);
    // The image list is a local variable and the list box lives until TearDown, so it is detached
    // before it goes out of scope.
    list->SetImages(nullptr);
    list->SetShowChecks(false);
    EXPECT_EQ(inner->CalcItemHeight(), text);
    EXPECT_EQ(inner->CheckAreaWidth(), 0);
}

// The integer format gives an item one bit of a 64-bit number, so item 63 takes the last one and a
// 65th has no place.
TEST_F(CheckListBoxTest, The65thItemIsRefusedUnderTheIntegerFormat) {
    Fill(list, 64);
    list->Items()->Items(63)->SetState(cbsChecked);
    const std::int64_t value = list->EditValue().ToInt64();
    std::string error;
    try {
        list->Items()->Add();
    } catch (const EdxException& e) {
        error = e.Message();
    }
    // The space between "number" and "of" is a no-break space, and the comparison is exact.
    EXPECT_EQ(error, "The number\u00A0of items cannot be greater than 64, if the EditValueFormat is cvfInteger");
    EXPECT_EQ(list->Items()->Count(), 64);
    // The refused item must leave no trace: not in the collection, not in the window's lines, not
    // in the value.
    EXPECT_EQ(list->ItemCount(), 64);
    EXPECT_EQ(list->EditValue().ToInt64(), value);

    list->SetEditValueFormat(editors::cvfStatesString);
    list->Items()->Add()->SetCaption("65");
    EXPECT_EQ(list->ItemCount(), 65);
    // Going back to integer with 65 items must fail and leave the current format in force.
    EXPECT_THROW(list->SetEditValueFormat(editors::cvfInteger), EdxException);
    EXPECT_EQ(list->EditValueFormat(), editors::cvfStatesString);
    // 65 digits: 63 zeros, then 1 for item 63, checked at the start, and 0 for the added item.
    EXPECT_EQ(list->EditValue().ToString(), std::string(63, '0') + "10");
}

TEST_F(CheckListBoxTest, SwitchingToIntegerUnchecksGrayedItems) {
    Fill(list, 3);
    list->SetEditValueFormat(editors::cvfStatesString);
    // One digit per item: checked, grayed, unchecked. Graying item 2 as well turns it into "122".
    list->SetEditValue(Variant("120"));
    list->Items()->Items(2)->SetState(cbsGrayed);
    EXPECT_EQ(list->EditValue().ToString(), "122");
    list->SetEditValueFormat(editors::cvfInteger);
    EXPECT_EQ(States(), (std::vector<TcxCheckBoxState>{cbsChecked, cbsUnchecked, cbsUnchecked}));
    // The grayed items became unchecked, which leaves bit 0 alone.
    EXPECT_EQ(list->EditValue().ToInt64(), 1);
    list->Items()->Items(1)->SetState(cbsGrayed);
    // Under the integer format a request for grayed also ends as unchecked.
    EXPECT_EQ(list->Items()->Items(1)->State(), cbsUnchecked);
}

TEST_F(CheckListBoxTest, UpdatesKeepTheTopAndSelectedLines) {
    Fill(list, 30);
    Pump();
    list->SetTopIndex(10);
    list->SetItemIndex(12);
    // A change outside an update batch has to reach the inner list's strings right away.
    list->Items()->Items(5)->SetCaption("Новая");
    EXPECT_EQ(list->InnerCheckListBox()->Items()->Get(5), "Новая");
    list->Items()->BeginUpdate();
    list->Items()->Add()->SetCaption("Конечная");
    list->Items()->Items(0)->SetEnabled(false);
    list->Items()->EndUpdate();
    EXPECT_EQ(list->ItemCount(), 31);
    EXPECT_EQ(list->TopIndex(), 10);
    // Adding and disabling items refreshes the lines, yet the list must neither scroll back nor
    // lose its selection.
    EXPECT_EQ(list->ItemIndex(), 12);
}

TEST_F(CheckListBoxTest, SortedItemsAndObjects) {
    Fill(list, 3);
    TObject marker;
    list->Items()->Items(1)->SetItemObject(&marker);
    list->Items()->Items(1)->SetState(cbsChecked);
    list->SetSorted(true);
    // "Я" sorts after "Остановка", so the renamed item moves from first to last. The order becomes
    // "Остановка 2", "Остановка 3", "Я", and the marked item goes from index 1 to 0.
    list->Items()->Items(0)->SetCaption("Я");
    EXPECT_EQ(list->Items()->Caption(2), "Я");
    EXPECT_EQ(list->Items()->IndexOfObject(&marker), 0);
    // Looking for null finds the first item without an object, now at index 1.
    EXPECT_EQ(list->Items()->IndexOfObject(nullptr), 1);
    EXPECT_EQ(list->InnerCheckListBox()->Items()->Get(0), "Остановка 2");
}

TEST_F(CheckListBoxTest, TheBindingCarriesTheValueOrTheSelectedText) {
    auto* bound = new TBoundCheckListBox(form);
    bound->SetParent(form);
    bound->SetBounds(200, 10, 150, 100);
    bound->Items()->Add()->SetCaption("А");
    bound->Items()->Add()->SetCaption("Б");
    bound->Items()->Add()->SetCaption("В");
    bound->bound->stored = Variant(6LL);
    // DataChanged makes the list load `stored`. The value 6 is 2 + 4, so items 1 and 2 are
    // checked.
    bound->DataBinding()->DataChanged(0, 0);
    EXPECT_EQ(bound->Items()->States(), (std::vector<TcxCheckBoxState>{cbsUnchecked, cbsChecked, cbsChecked}));
    bound->Items()->Items(0)->SetState(cbsChecked);
    bound->DataBinding()->UpdateData();
    // Checking item 0 adds 1 to the 6. UpdateData hands the result to StoreValue.
    EXPECT_EQ(bound->bound->written.ToInt64(), 7);

    // Without checks the bound value is the text of the selected item, in both directions.
    bound->SetShowChecks(false);
    bound->bound->stored = Variant("В");
    bound->DataBinding()->DataChanged(0, 0);
    EXPECT_EQ(bound->ItemIndex(), 2);
    bound->SetItemIndex(1);
    bound->DataBinding()->UpdateData();
    EXPECT_EQ(bound->bound->written.ToString(), "Б");
}

TEST_F(CheckListBoxTest, ReadOnlyWithoutChecksKeepsTheSelection) {
    Fill(list, 4);
    list->SetShowChecks(false);
    list->SetItemIndex(1);
    // Read-only is set after the selection, because from here on neither the arrow key nor a click
    // may move it.
    list->SetReadOnly(true);
    list->InnerCheckListBox()->SetFocus();
    Pump();
    screen->PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(list->ItemIndex(), 1);
    const TRect line = list->InnerCheckListBox()->ItemRect(3);
    const TPoint p = list->InnerCheckListBox()->ClientToScreen(TPoint{40, (line.Top + line.Bottom) / 2});
    screen->Click(p.X, p.Y);
    Pump();
    EXPECT_EQ(list->ItemIndex(), 1);
}

TEST_F(CheckListBoxTest, SizesForItemsAndNoRectangleOutside) {
    Fill(list, 3);
    // Index 3 is just past the last item and -1 is before the first; both give an empty rectangle.
    EXPECT_EQ(list->ItemRect(3), TRect{});
    EXPECT_EQ(list->ItemRect(-1), TRect{});
    // A point below the last line belongs to no item.
    EXPECT_EQ(list->ItemAtPoint(TPoint{30, list->Height() - 4}, true), -1);
    const TRect borders{2, 2, 2, 2};
    EXPECT_GT(list->WidthToFitItems(), list->InnerCheckListBox()->CheckAreaWidth() + 3);
    // The captions differ in their last digit only, so the first item is as wide as the widest.
    EXPECT_EQ(list->WidthForItem(0), list->WidthToFitItems());
    // The standard look with a 3D border has 2 pixels on each side, which gives the fixed numbers
    // below.
    list->GetStyle()->GetLookAndFeel()->SetKind(lfStandard);
    list->GetStyle()->SetBorderStyle(cbs3D);
    const int line = list->InnerCheckListBox()->CalcItemHeight();
    EXPECT_EQ(list->HeightForItems(3), 3 * line + borders.Top + borders.Bottom);
    list->SetIntegralHeight(true);
    // Room for three and a half lines; whole lines only cut the half off. With lines of 16, the
    // requested 60 becomes 52.
    list->SetBounds(list->Left(), list->Top(), list->Width(), 4 + 3 * line + line / 2);
    EXPECT_EQ(list->Height(), 4 + 3 * line);
}

TEST_F(CheckListBoxTest, BothListsInTheFourLooks) {
    // The fixture's list makes way for the grid. `list` is not valid afterwards, so States and
    // ScreenPointOfCheck must not be used in this test.
    delete list;
    // Four columns of 170, one per look, and two rows of 150, check lists above plain lists, plus
    // a margin of 10.
    form->SetClientSize(4 * 170 + 10, 2 * 150 + 10);
    auto images = std::make_unique<TcxImageList>(nullptr, 16, 16);
    const TColor colours[] = {clRed, clGreen, clBlue};
    for (TColor colour : colours) {
        TBitmap b;
        b.SetPixelFormat(pf24bit);
        b.SetSize(16, 16);
        b.Canvas()->Brush()->SetColor(clFuchsia);
        b.Canvas()->FillRect(TRect{0, 0, 16, 16});
        b.Canvas()->Brush()->SetColor(colour);
        b.Canvas()->FillRect(TRect{3, 3, 13, 13});
        // Fuchsia is the mask colour, so only the inner 10 by 10 square of each image shows.
        images->AddMasked(&b, clFuchsia);
    }
    const TcxLookAndFeelKind kinds[] = {lfFlat, lfStandard, lfUltraFlat, lfOffice11};
    std::vector<TcxCheckListBox*> lists;
    for (int k = 0; k < 4; ++k) {
        TcxCheckListBox* l = MakeList(10 + k * 170, 10, 160, 140);
        l->GetStyle()->GetLookAndFeel()->SetKind(kinds[k]);
        l->SetEditValueFormat(editors::cvfStatesString);
        l->SetAllowGrayed(true);
        Fill(l, 8);
        // The text needs the states format and the eight items in place. Items 2 and 5 become
        // grayed and items 1, 4 and 6 checked, so all three states appear in the pictures.
        l->SetEditValue(Variant("01201210"));
        l->Items()->Items(3)->SetEnabled(false);
        l->SetItemIndex(2);
        // The second and fourth lists carry images, one before and one after the checks; the other
        // two show checks alone.
        if (k % 2 == 1) {
            l->SetImages(images.get());
            l->SetImageLayout(k == 1 ? ilBeforeChecks : ilAfterChecks);
            for (int i = 0; i < 8; ++i) l->Items()->Items(i)->SetImageIndex(i % 3);
        }
        lists.push_back(l);
        auto* plain = new TcxListBox(form);
        plain->SetParent(form);
        plain->GetStyle()->GetLookAndFeel()->SetKind(kinds[k]);
        plain->SetBounds(10 + k * 170, 160, 160, 140);
        for (int i = 0; i < 8; ++i) plain->Items()->Add("Остановка " + std::to_string(i + 1));
        plain->SetItemIndex(k);
    }
    Pump();
    // The mouse over a check of the ultra-flat list makes it hot; then a
    // press on a check of the Office 11 list, held, makes that one pressed.
    TcxCustomInnerCheckListBox* ultraFlat = lists[2]->InnerCheckListBox();
    const TRect hot = ultraFlat->CheckRect(5);
    const TPoint over = ultraFlat->ClientToScreen(TPoint{hot.Left + 3, hot.Top + 3});
    screen->MoveMouse(over.X, over.Y);
    Pump();
    EXPECT_EQ(ultraFlat->HotCheckIndex(), 5);
    // The picture is saved for viewing; the test asks only that saving works.
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("check_list_box_looks.png")));
    TcxCustomInnerCheckListBox* office11 = lists[3]->InnerCheckListBox();
    const TRect pressed = office11->CheckRect(6);
    const TPoint down = office11->ClientToScreen(TPoint{pressed.Left + 3, pressed.Top + 3});
    // The mouse moves onto the check before the press, which also takes it off the ultra-flat
    // list.
    screen->MoveMouse(down.X, down.Y);
    screen->MouseDown(down.X, down.Y);
    Pump();
    EXPECT_EQ(office11->PressedCheckIndex(), 6);
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("check_list_box_pressed.png")));
    // The button is held until the second picture is saved, then released so that the press does
    // not last into TearDown.
    screen->MouseUp(down.X, down.Y);
    Pump();
}

}  // namespace
}  // namespace controls
