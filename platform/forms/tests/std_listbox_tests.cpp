// List boxes: items and selection before, in and after the window, sorting,
// multiple selection, rows found by position, and owner drawing with fixed
// and measured rows and the focus rectangle a descendant may leave out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "platform/forms/form.h"
#include "platform/forms/std_listbox.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/keys.h"
#include "platform/user/listbox.h"
#include "platform/user/message_loop.h"

namespace platform::testing {
namespace {

// Fills list boxes, drives them with mouse and keys and checks what their methods, handlers and
// painted pixels show. Tests add items before or after ShowForm, so both a list not yet shown and
// one already on screen are covered. MakeList builds the form and the list; ClickRow turns a row's
// client rectangle into a screen point, so it needs the form shown and the row in view. Input goes
// through the shared screen, and Pump follows it before results are read.
class StdListBoxTest : public FormsTest {
protected:
    TListBox* MakeList() {
        form = new TForm(Application);
        form->SetBounds(50, 50, 300, 250);
        auto* list = new TListBox(form);
        list->SetBounds(10, 10, 150, 120);
        list->SetParent(form);
        return list;
    }
    void ShowForm() {
        form->Show();
        Pump();
    }
    void ClickRow(TListBox* list, int index) {
        const TRect r = list->ItemRect(index);
        const TPoint p = list->ClientToScreen({r.Left + 5, r.Top + r.Height() / 2});
        screen->Click(p.X, p.Y);
        Pump();
    }
    TForm* form = nullptr;
};

TEST_F(StdListBoxTest, ItemsAndTheSelectionMadeBeforeTheWindowReachIt) {
    TListBox* list = MakeList();
    // Only the address of this object matters: the list carries it beside the text and the test
    // compares pointers.
    TObject tag;
    list->Items()->Add("Первый");
    list->Items()->AddObject("Второй", &tag);
    list->Items()->Add("Третий");
    list->Items()->Add("Четвёртый");
    list->SetItemIndex(1);
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    ShowForm();
    // Asks the window itself, not the component, so the four strings added earlier must have
    // reached the native control.
    EXPECT_EQ(SendMessage(list->Handle(), LB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(list->Items()->GetObject(1), &tag);
    EXPECT_EQ(list->Items()->Get(3), "Четвёртый");
    ClickRow(list, 2);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    // Moving the selection with the keyboard counts as a click too: Down goes from row 2 to row 3
    // and OnClick runs a second time.
    screen->PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(clicks, 2);
    // Replacing a text keeps the row's object and the selection.
    list->SetItemIndex(1);
    list->Items()->Put(1, "Другой");
    EXPECT_EQ(list->Items()->GetObject(1), &tag);
    EXPECT_EQ(list->ItemIndex(), 1);
    // Four items have the indices 0 to 3, so 4 is the first one out of range. The strings and the
    // list report it with different exception types.
    EXPECT_THROW(list->Items()->Get(4), EStringListError);
    EXPECT_THROW(list->Selected(4), EListError);
}

TEST_F(StdListBoxTest, ARecreatedWindowKeepsItemsObjectsAndSelection) {
    TListBox* list = MakeList();
    TObject tags[20];
    // Twenty rows are more than a list 120 pixels high can show, so it can scroll and a top index
    // of 5 is possible.
    for (int i = 0; i < 20; ++i) list->Items()->AddObject("Строка " + std::to_string(i), &tags[i]);
    ShowForm();
    list->SetItemIndex(12);
    list->SetTopIndex(5);
    list->SetBorderStyle(bsNone);  // makes the window again
    EXPECT_EQ(list->Count(), 20);
    EXPECT_EQ(list->Items()->Get(19), "Строка 19");
    // Compared by address: the new window's row 7 must carry the same object, not just the same
    // text.
    EXPECT_EQ(list->Items()->GetObject(7), &tags[7]);
    EXPECT_EQ(list->ItemIndex(), 12);
    EXPECT_EQ(list->TopIndex(), 5);
}

// One run of the sorting test. withWindow tells whether the form is shown before the items are
// added or only after sorting, and name becomes the suffix of the test's name.
struct SortCase {
    const char* name;
    bool withWindow;
};

// GoogleTest finds this function through the argument's namespace and prints the name in its
// messages instead of the struct's raw bytes.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class StdListBoxSortTest : public StdListBoxTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(StdListBoxSortTest, ASortedListOrdersItemsIgnoringCaseAndKeepsTheSelection) {
    TListBox* list = MakeList();
    if (GetParam().withWindow) ShowForm();
    list->Items()->Add("яблоко");
    list->Items()->Add("Банан");
    list->SetItemIndex(0);
    // Sorting swaps the two items, so the selected "яблоко" goes from index 0 to 1; the two items
    // added below then push it to 3.
    list->SetSorted(true);
    list->Items()->Add("апельсин");
    // On a sorted list Add returns the place the item took, not the end: "вишня" goes after
    // "апельсин" and "Банан" and before "яблоко".
    EXPECT_EQ(list->Items()->Add("вишня"), 2);
    ShowForm();
    // The order shows that case is ignored: by plain character codes the capital of "Банан" would
    // come before every small letter and put it first.
    EXPECT_EQ(list->Items()->ToVector(), (std::vector<std::string>{"апельсин", "Банан", "вишня", "яблоко"}));
    // The selected item stays selected wherever sorting moved it.
    EXPECT_EQ(list->ItemIndex(), 3);
}

INSTANTIATE_TEST_SUITE_P(Sorting, StdListBoxSortTest,
                         ::testing::Values(SortCase{"BeforeTheWindow", false}, SortCase{"InTheWindow", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StdListBoxTest, MultipleSelectionSurvivesARecreatedWindow) {
    TListBox* list = MakeList();
    for (const char* s : {"a", "b", "c", "d", "e"}) list->Items()->Add(s);
    // Comes before the SetSelected calls, because two rows can be selected together only in a
    // multiple selection list.
    list->SetMultiSelect(true);
    list->SetSelected(1, true);
    list->SetSelected(3, true);
    ShowForm();
    EXPECT_EQ(list->SelCount(), 2);
    // A Windows list box takes its extended selection style when it is created, so this change
    // calls for a new window, in which rows 1 and 3 must be selected again.
    list->SetExtendedSelect(false);
    EXPECT_TRUE(list->Selected(1));
    EXPECT_FALSE(list->Selected(2));
    EXPECT_TRUE(list->Selected(3));
    // Without extended selection each click toggles its row.
    ClickRow(list, 4);
    ClickRow(list, 1);
    // Row 4 joined rows 1 and 3, and row 1 left them, so rows 3 and 4 remain: the "d" and "e" that
    // DeleteSelected then removes.
    EXPECT_EQ(list->SelCount(), 2);
    list->DeleteSelected();
    EXPECT_EQ(list->Items()->ToVector(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(StdListBoxTest, ItemAtPosFindsTheRowOrTellsThereIsNone) {
    TListBox* list = MakeList();
    for (const char* s : {"a", "b", "c"}) list->Items()->Add(s);
    ShowForm();
    const TRect second = list->ItemRect(1);
    EXPECT_EQ(list->ItemAtPos({5, second.Top + 1}, true), 1);
    // A point 5 pixels below the last row hits nothing. With true the answer is -1; with false it
    // is the item count, 3, the index one past the last row.
    EXPECT_EQ(list->ItemAtPos({5, list->ItemRect(2).Bottom + 5}, true), -1);
    EXPECT_EQ(list->ItemAtPos({5, list->ItemRect(2).Bottom + 5}, false), 3);
}

TEST_F(StdListBoxTest, OwnerDrawnRowsAreDrawnByOnDrawItemWithTheirState) {
    TListBox* list = MakeList();
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(22);
    for (const char* s : {"Открыть", "Сохранить", "Закрыть"}) list->Items()->Add(s);
    list->SetItemIndex(1);
    // One OnDrawItem call as the handler received it. The calls are kept and checked after the
    // repaint, since one row may be drawn more than once.
    struct Call {
        int index;
        TRect rect;
        TOwnerDrawState state;
        TColor brush;
    };
    std::vector<Call> calls;
    list->OnDrawItem = [&](TWinControl* control, int index, TRect rect, TOwnerDrawState state) {
        EXPECT_EQ(control, list);
        // The brush is read before anything is drawn, because its colour is what the list prepared
        // for the handler: the highlight for the selected row, the list's own colour for the
        // others.
        calls.push_back({index, rect, state, list->Canvas()->Brush()->Color()});
        list->Canvas()->FillRect(rect);
        list->Canvas()->TextOut(rect.Left + 2, rect.Top + 2, list->Items()->Get(index));
    };
    ShowForm();
    list->Repaint();
    // With no calls recorded the loop below would check nothing, so the test stops here.
    ASSERT_FALSE(calls.empty());
    std::vector<int> painted;
    for (const Call& c : calls) {
        painted.push_back(c.index);
        EXPECT_EQ(c.rect.Height(), 22);
        // The list is not scrolled and the rows are 22 pixels high, so row 2 starts at 44.
        EXPECT_EQ(c.rect.Top, 22 * c.index);
        EXPECT_EQ((c.state & odSelected) != 0, c.index == 1);
        EXPECT_EQ(c.brush, c.index == 1 ? clHighlight : list->Color());
    }
    // The loop accepts whichever rows were drawn; this makes sure that painting got as far as the
    // last one.
    EXPECT_NE(std::find(painted.begin(), painted.end(), 2), painted.end());
}

// A list whose descendant may draw the focused line's focus itself.
class TFocusOwnListBox : public Derive<TFocusOwnListBox, TListBox> {
public:
    using Derive::Derive;
    // Returned by DrawsFocusRect, so it has to be set before the list paints.
    bool drawsFocusRect = true;

protected:
    bool DrawsFocusRect() override { return drawsFocusRect; }
};

TEST_F(StdListBoxTest, TheFocusedOwnerDrawnLineGetsTheFocusRectangleUnlessTheListDrawsItsOwn) {
    // Both answers go through the same steps on a form of their own, so the only difference
    // between the passes is the flag.
    for (bool drawsFocusRect : {true, false}) {
        SCOPED_TRACE(drawsFocusRect ? "focus rectangle over the drawing" : "the drawing alone");
        form = new TForm(Application);
        form->SetBounds(50, 50, 300, 250);
        auto* list = new TFocusOwnListBox(form);
        list->SetBounds(10, 10, 150, 120);
        list->SetParent(form);
        list->drawsFocusRect = drawsFocusRect;
        list->SetStyle(lbOwnerDrawFixed);
        list->SetItemHeight(20);
        for (const char* s : {"a", "b", "c"}) list->Items()->Add(s);
        // The handler covers the whole row in one colour and writes no text, so a pixel of another
        // colour in the row must come from the list's own drawing.
        list->OnDrawItem = [list](TWinControl*, int, TRect rect, TOwnerDrawState) {
            list->Canvas()->Brush()->SetColor(clYellow);
            list->Canvas()->FillRect(rect);
        };
        ShowForm();
        // The focus rectangle belongs to the focused line, so the list needs the keyboard focus as
        // well as a current row.
        list->SetFocus();
        list->SetItemIndex(1);
        list->Repaint();
        Pump();
        const std::vector<std::uint32_t> pixels = WindowPixels(list);
        // The pixels lie row after row and are addressed as y * width + x, so width has to be the
        // client width, not the 150 pixels of the control's bounds.
        const int width = list->ClientWidth();
        const TRect row = list->ItemRect(1);
        // Counts the pixels along the row's top edge that differ from the one in the middle of the
        // row, which lies away from the frame and keeps the handler's colour.
        int framed = 0;
        for (int x = row.Left; x < row.Right; ++x)
            framed += pixels[static_cast<std::size_t>(row.Top * width + x)] !=
                      pixels[static_cast<std::size_t>((row.Top + row.Height() / 2) * width + width / 2)];
        // A dotted line changes about every other pixel, so asking for more than a third of the
        // width proves the frame without relying on where the dots fall.
        if (drawsFocusRect)
            EXPECT_GT(framed, row.Width() / 3) << "the dotted frame runs along the line's top";
        else
            EXPECT_EQ(framed, 0) << "the line is as its drawing left it";
        // The form owns the list, so both go here and the next pass starts with no window left
        // from this one.
        delete form;
        form = nullptr;
    }
}

// Without a handler the list writes each line itself, the selected one in
// the highlight colours.
TEST_F(StdListBoxTest, WithoutAHandlerTheSelectedLineIsWrittenInTheHighlightColours) {
    TListBox* list = MakeList();
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(20);
    for (const char* s : {"Открыть", "Сохранить", "Закрыть"}) list->Items()->Add(s);
    list->SetItemIndex(1);
    ShowForm();
    list->Repaint();
    Pump();
    const std::vector<std::uint32_t> pixels = WindowPixels(list);
    const int width = list->ClientWidth();
    // Pixels of a line near the colour (smoothed glyph edges fall between).
    auto count = [&](int index, TColor color) {
        const TRect row = list->ItemRect(index);
        // The list's colours are system colours such as clHighlight, so they are turned into real
        // RGB values before comparing.
        const COLORREF rgb = ColorToRGB(color);
        int n = 0;
        for (int y = row.Top; y < row.Bottom; ++y)
            for (int x = row.Left; x < row.Right; ++x) {
                // A pixel holds red in bits 16 to 23 and blue in the lowest byte, while COLORREF
                // has red lowest. The channels are therefore taken out and compared one by one.
                const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
                // Each channel may be off by at most 47: against 255, a value of 208 still counts
                // and 207 does not.
                n += std::abs(static_cast<int>((p >> 16) & 0xFF) - GetRValue(rgb)) < 48 &&
                     std::abs(static_cast<int>((p >> 8) & 0xFF) - GetGValue(rgb)) < 48 &&
                     std::abs(static_cast<int>(p & 0xFF) - GetBValue(rgb)) < 48;
            }
        return n;
    };
    EXPECT_GT(count(1, clHighlightText), 20) << "the selected line's text";
    // The zero counts matter as much as the large ones: the selected row holds no ordinary text
    // colour, and an unselected row holds no highlight.
    EXPECT_EQ(count(1, clWindowText), 0);
    EXPECT_GT(count(0, clWindowText), 20) << "another line's text";
    EXPECT_EQ(count(0, clHighlight), 0);
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("list_box_owner_drawn_lines.png")));
}

TEST_F(StdListBoxTest, MeasuredRowsTakeTheHeightOnMeasureItemGives) {
    TListBox* list = MakeList();
    list->SetStyle(lbOwnerDrawVariable);
    // Gives each row a height of its own, 10, 15, 20 and 25 for the indices 0 to 3, so a height
    // applied to the wrong row would show.
    list->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 10 + 5 * index; };
    list->OnDrawItem = [](TWinControl*, int, TRect, TOwnerDrawState) {};
    for (const char* s : {"a", "b", "c"}) list->Items()->Add(s);
    ShowForm();
    // Added once the window is up, so this row is measured on its own: 10 + 5 * 3 = 25.
    list->Items()->Add("d");
    std::vector<int> heights;
    for (int i = 0; i < 4; ++i) heights.push_back(list->ItemRect(i).Height());
    EXPECT_EQ(heights, (std::vector<int>{10, 15, 20, 25}));
}

}  // namespace
}  // namespace platform::testing
