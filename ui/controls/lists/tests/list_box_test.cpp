// The framed list box: the read-only rules, integral height (fixed,
// with a horizontal scroll bar, measured lines, lines measured as 0), the
// bound value selecting its line, a failed write on exit keeping the
// focus, rectangles and points of lines that are not there, the list
// messages passed through, the own scroll bars over the native ones in the
// frame's look, and the list in the four looks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/std_edit.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/keys.h"
#include "platform/user/listbox.h"
#include "platform/user/message_loop.h"
#include "platform/user/scrollbar.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/controls/lists/list_box.h"
#include "ui/data/values/data_binding.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/controls/tests/controls_test_support.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace controls {
namespace {

using namespace platform;
using namespace foundation;

// Hands the list a stored value and a data flag the tests can set, and records in counters and in
// written what the list asks of it. The tests read those fields directly, so each one follows what
// a single call did.
class TTestBinding : public data::TcxCustomDataBinding {
public:
    using TcxCustomDataBinding::TcxCustomDataBinding;
    Variant GetStoredValue() const override { return stored; }
    bool HasData() const override { return hasData; }
    void Reset() override { ++resets; }
    void StoreValue(const Variant& value) override { written = value.ToString(); }
    // UpdateData comes first, so the value has already reached StoreValue when the throw happens.
    // A failed write therefore still leaves its text in written, which the focus test relies on.
    void WriteData() override {
        UpdateData();
        ++writes;
        if (failWrite) throw EdxException("Запись не удалась");
    }
    // The increment comes before the comparison, so one expression counts the call and reports the
    // action as handled from the first call on.
    bool ExecuteAction(TObject*) override { return ++actions > 0; }
    bool UpdateAction(TObject*) override { return ++updates > 0; }
    Variant stored = Variant(std::string("Бор"));
    bool hasData = true;
    bool failWrite = false;
    int resets = 0, writes = 0, actions = 0, updates = 0;
    // Starts as a dash because an empty string is a real result: it is what arrives when no line
    // is selected.
    std::string written = "-";
};

class TBoundListBox : public TcxListBox {
public:
    explicit TBoundListBox(TComponent* owner) : TcxListBox(owner) {
        auto binding = std::make_unique<TTestBinding>(this, this);
        // The raw pointer is taken before the move, since the unique_ptr is null afterwards. The
        // list then owns the binding, and bound is valid just as long as that binding stays in
        // place.
        bound = binding.get();
        ReplaceDataBinding(std::move(binding));
    }
    TTestBinding* bound;
};

class ListBoxTest : public foundation::testing::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        form = MakeForm();
        box = new TBoundListBox(form);
        box->SetParent(form);
        box->SetBounds(10, 10, 160, 120);
        after = new TEdit(form);
        after->SetParent(form);
        after->SetBounds(200, 10, 80, 22);
        // The container utilities find the scroll-bar information the own
        // bars are laid by, as in the program.
        AddContainerUtilityUnits();
        Pump();
    }
    // The exception handler is dropped first because a test's lambda may hold references to locals
    // that are already gone. Deleting the form also frees the box and the edit, which it owns, and
    // this happens before the base fixture is taken down.
    void TearDown() override {
        Application->OnException = nullptr;
        delete form;
        ControlsTest::TearDown();
    }
    // Gives five lines, indices 0 to 4. Station (3) and Stop (4) start with a Latin s, so typing
    // that letter has a line to jump to.
    void Fill() {
        for (const char* item : {"Автовокзал", "Бор", "Березовка", "Station", "Stop"}) box->Items()->Add(item);
    }
    // Works from the rectangle the outer box reports, so the conversion to screen coordinates also
    // goes through the outer box. The line must exist: an empty rectangle would yield the box's
    // own corner.
    TPoint ScreenPointOfLine(int index) {
        const TRect r = box->ItemRect(index);
        return box->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    TForm* form = nullptr;
    TBoundListBox* box = nullptr;
    TEdit* after = nullptr;
};

TEST_F(ListBoxTest, ReadOnlyKeepsTheSelectionAndEscapeResetsTheBinding) {
    Fill();
    box->SetItemIndex(1);
    box->SetReadOnly(true);
    box->InnerBox()->SetFocus();
    Pump();
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    for (UINT key : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_END, VK_HOME, VK_LEFT, VK_RIGHT}) {
        screen->PressKey(key);
        Pump();
        EXPECT_EQ(box->ItemIndex(), 1) << key;
    }
    ASSERT_TRUE(screen->TypeText("s"));
    Pump();
    EXPECT_EQ(box->ItemIndex(), 1);
    // Focus is moved away first, so that the click below has to bring it back. A read-only list
    // still takes the focus, but neither moves its selection nor reports a click.
    after->SetFocus();
    Pump();
    const TPoint line3 = ScreenPointOfLine(3);
    screen->Click(line3.X, line3.Y);
    Pump();
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_TRUE(box->Focused());
    EXPECT_EQ(clicks, 0);
    screen->PressKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(box->bound->resets, 1);

    // Writable again: the same keys and clicks move the selection.
    box->SetReadOnly(false);
    screen->PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(box->ItemIndex(), 2);
    // The same point was clicked earlier. A second on the clock separates the two presses, so they
    // do not pair up as a double click.
    screen->Advance(1000);
    screen->Click(line3.X, line3.Y);
    Pump();
    EXPECT_EQ(box->ItemIndex(), 3);
    EXPECT_GE(clicks, 1);
    screen->PressKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(box->bound->resets, 2);
}

// Pins down everything the height depends on: the look and border give a frame of 4 pixels in all,
// and a fixed line takes 17. A fitted height is therefore 4 + 17 * n.
class IntegralHeightTest : public ListBoxTest {
protected:
    void SetUp() override {
        ListBoxTest::SetUp();
        box->GetStyle()->GetLookAndFeel()->SetKind(lfStandard);
        box->GetStyle()->SetBorderStyle(cbs3D);
        box->SetListStyle(lbOwnerDrawFixed);
        box->SetItemHeight(17);
        box->SetIntegralHeight(true);
    }
    // Reads the height back after SetBounds, so the result is what the box settled on and not what
    // was asked for.
    int HeightFor(int requested) {
        box->SetBounds(box->Left(), box->Top(), box->Width(), requested);
        return box->Height();
    }
};

TEST_F(IntegralHeightTest, WholeLinesFit) {
    // For 60, (60 - 4) / 17 leaves room for 3 whole lines, giving 4 + 51 = 55. For 200 it is 11
    // lines, 191. Asking for 10 is less than one line, and the box still keeps one: 21. Heights
    // that already fit stay as they are.
    const struct {
        int requested, fitted;
    } cases[] = {{60, 55}, {55, 55}, {10, 21}, {21, 21}, {38, 38}, {200, 191}};
    for (const auto& c : cases) EXPECT_EQ(HeightFor(c.requested), c.fitted) << c.requested;
    // Alignment wins over whole lines: the box fills the client height without rounding.
    box->SetAlign(alClient);
    EXPECT_EQ(box->Height(), form->ClientHeight());
}

TEST_F(IntegralHeightTest, AHorizontalScrollBarIsCounted) {
    Fill();
    // Far wider than the box's 160 pixels, so the horizontal bar is needed and takes its share of
    // the height.
    box->SetScrollWidth(1000);
    const int bar = GetSystemMetrics(SM_CYHSCROLL);
    // The bar's height comes from the system, so the expected count is worked out here. With a bar
    // of 17, two lines need 4 + 34 + 17 = 55, while three would need 72 and pass 60.
    int lines = 1;
    while (4 + (lines + 1) * 17 + bar <= 60) ++lines;
    EXPECT_EQ(HeightFor(60), 4 + lines * 17 + bar);
    EXPECT_EQ(HeightFor(4 + 3 * 17 + bar), 4 + 3 * 17 + bar);
    box->SetScrollWidth(0);
    EXPECT_EQ(HeightFor(60), 55);
}

TEST_F(IntegralHeightTest, MeasuredLinesAndLinesMeasuredAsNothing) {
    Fill();
    box->SetListStyle(lbOwnerDrawVariable);
    box->SetOnMeasureItem([](TcxListBox*, int index, int& height) { height = 10 + 5 * index; });
    // 4 + 10 + 15 + 20 = 49; the fourth line (25) would pass 60.
    EXPECT_EQ(HeightFor(60), 49);
    // 4 + 10 + 15 is exactly 29, so a height that ends on a line boundary is not cut by another
    // line.
    EXPECT_EQ(HeightFor(29), 29);
    // Lines that measure 0 still take a pixel each, so the fit ends.
    box->SetOnMeasureItem([](TcxListBox*, int, int& height) { height = 0; });
    EXPECT_EQ(HeightFor(60), 60);
    // A negative measure is treated like 0, at one pixel a line: 4 + 4 = 8.
    box->SetOnMeasureItem([](TcxListBox*, int, int& height) { height = -5; });
    EXPECT_EQ(HeightFor(8), 8);
}

TEST_F(ListBoxTest, TheBoundValueSelectsItsLine) {
    TStringList items;
    for (const char* item : {"Автовокзал", "Бор", "Березовка"}) items.Add(item);
    box->SetItems(&items);
    EXPECT_EQ(box->ItemIndex(), 1);
    box->bound->stored = Variant(std::string("Березовка"));
    box->DataBinding()->DataChanged(0, 0);
    EXPECT_EQ(box->ItemIndex(), 2);
    box->bound->hasData = false;
    box->DataBinding()->DataChanged(0, 0);
    EXPECT_EQ(box->ItemIndex(), -1);
}

TEST_F(ListBoxTest, AFailedWriteOnExitKeepsTheFocus) {
    Fill();
    std::string error;
    Application->OnException = [&](TObject*, Exception* e) { error = e->Message(); };
    box->SetItemIndex(3);
    box->InnerBox()->SetFocus();
    Pump();
    box->bound->failWrite = true;
    // Leaving the list triggers the write. Its exception reaches the application handler, and the
    // focus stays in the list.
    after->SetFocus();
    Pump();
    EXPECT_EQ(error, "Запись не удалась");
    EXPECT_EQ(box->bound->written, "Station");
    EXPECT_TRUE(box->Focused());
    box->bound->failWrite = false;
    // With nothing selected the exit writes an empty string, which replaces the Station left by
    // the failed attempt.
    box->SetItemIndex(-1);
    after->SetFocus();
    Pump();
    EXPECT_TRUE(after->Focused());
    EXPECT_EQ(box->bound->written, "");
}

TEST_F(ListBoxTest, LinesThatAreNotThereHaveNoRectangleAndNoPoint) {
    EXPECT_EQ(box->ItemRect(0), TRect{});
    // The flag asks for an existing line. On an empty list both settings give -1; once filled, a
    // point below the last line gives -1 with true, but the line count, 5, with false.
    EXPECT_EQ(box->ItemAtPoint(TPoint{20, 20}, false), -1);
    EXPECT_EQ(box->ItemAtPoint(TPoint{20, 20}, true), -1);
    Fill();
    Pump();
    EXPECT_EQ(box->ItemRect(5), TRect{});
    EXPECT_EQ(box->ItemRect(-1), TRect{});
    const TRect second = box->ItemRect(1);
    EXPECT_FALSE(IsRectEmpty(&second));
    EXPECT_EQ(box->ItemAtPoint(TPoint{second.Left + 2, second.Top + 1}, true), 1);
    EXPECT_EQ(box->ItemAtPoint(TPoint{20, box->Height() - 4}, true), -1);
    EXPECT_EQ(box->ItemAtPoint(TPoint{20, box->Height() - 4}, false), 5);
    box->SetItemIndex(7);
    EXPECT_EQ(box->ItemIndex(), -1);
}

TEST_F(ListBoxTest, ActionsTheListDoesNotTakeGoToTheBinding) {
    TAction action(form);
    EXPECT_TRUE(box->ExecuteAction(&action));
    EXPECT_TRUE(box->InnerBox()->UpdateAction(&action));
    EXPECT_TRUE(box->InnerBox()->ExecuteAction(&action));
    // One execution came through the outer box and one through the inner list, while the update
    // came through the inner list alone.
    EXPECT_EQ(box->bound->actions, 2);
    EXPECT_EQ(box->bound->updates, 1);
}

TEST_F(ListBoxTest, ListMessagesReachTheInnerList) {
    Fill();
    EXPECT_EQ(SendMessage(box->Handle(), LB_GETCOUNT, 0, 0), 5);
    SendMessage(box->Handle(), LB_SETCURSEL, 2, 0);
    EXPECT_EQ(box->ItemIndex(), 2);
    EXPECT_EQ(SendMessage(box->Handle(), LB_GETCURSEL, 0, 0), 2);
}

TEST_F(ListBoxTest, FourLooks) {
    // The fixture's controls would overlap the row of lists. Deleting them here also takes them
    // off the form, so TearDown does not free them twice.
    delete box;
    delete after;
    form->SetClientSize(4 * 130 + 10, 150);
    const TcxLookAndFeelKind kinds[] = {lfFlat, lfStandard, lfUltraFlat, lfOffice11};
    for (int k = 0; k < 4; ++k) {
        auto* list = new TcxListBox(form);
        list->SetParent(form);
        list->GetStyle()->GetLookAndFeel()->SetKind(kinds[k]);
        list->SetBounds(10 + k * 130, 10, 120, 130);
        for (int i = 0; i < 12; ++i) list->Items()->Add("Остановка " + std::to_string(i + 1));
        list->SetItemIndex(k + 1);
        if (k == 3) list->SetEnabled(false);
    }
    Pump();
    // Checks that the picture could be saved; its pixels are not compared.
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("list_box_looks.png")));
}

// The list's own bars lie over the native ones on the frame, drawn by the
// frame's look, and are disabled with it.
TEST_F(ListBoxTest, TheOwnBarsLieOverTheNativeOnesInTheFramesLook) {
    Fill();
    // Makes 25 lines in a box 120 pixels high, so the vertical bar has something to scroll.
    for (int i = 0; i < 20; ++i) box->Items()->Add("Остановка " + std::to_string(i + 1));
    for (TcxLookAndFeelKind kind : {lfFlat, lfStandard, lfUltraFlat, lfOffice11}) {
        SCOPED_TRACE(static_cast<int>(kind));
        box->GetStyle()->GetLookAndFeel()->SetKind(kind);
        Pump();
        TcxScrollBar* bar = box->InnerBox()->VScrollBar();
        ASSERT_TRUE(bar->Visible());
        // The bar is a child of the outer box, not of the inner list, which lets it lie over the
        // list's native bar.
        EXPECT_EQ(bar->Parent(), box);
        EXPECT_EQ(bar->Painter(), box->GetStyle()->GetLookAndFeel()->ActivePainter());
        SCROLLBARINFO info;
        ASSERT_TRUE(CallGetScrollBarInfo(box->InnerBox()->Handle(), OBJID_VSCROLL, info));
        // The system reports the native bar in screen coordinates, so the corner of the own bar is
        // converted before the two are compared.
        EXPECT_EQ(bar->ClientToScreen({0, 0}), (TPoint{info.rcScrollBar.Left, info.rcScrollBar.Top}));
        EXPECT_FALSE(box->InnerBox()->HScrollBar()->Visible());
    }
    box->SetEnabled(false);
    Pump();
    EXPECT_FALSE(box->InnerBox()->VScrollBar()->Enabled());
}

}  // namespace
}  // namespace controls
