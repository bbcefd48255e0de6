// The memo: first lines of long texts in cells, line breaks of inserted
// texts, the draw-text flags, the visible-line count and its auto-size, the
// maximum length when inserting, Enter in place, the key that opens a cell,
// Ctrl+A, Tab with and without WantTabs, the drawn scroll bars, the menu's
// Delete and Cut, a text set on the inner memo, a text pasted from another
// program, dragging the memo by its text, and a picture of memos in the four
// looks.
#include "ui/editors_ext/memo.h"

#include <climits>
#include <memory>

#include "platform/base/codepage.h"
#include "platform/forms/application.h"
#include "platform/forms/drag_objects.h"
#include "platform/forms/form.h"
#include "platform/forms/std_edit.h"
#include "platform/user/clipboard.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/filter_edit_helper.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors_ext/memo_text.h"
#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/screen_canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors::testing {
namespace {

using namespace platform;

// Counts pieces, not bytes: 300 times "ж" is 600 bytes of UTF-8. A count of 0 gives an empty
// string.
std::string Repeat(const std::string& piece, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += piece;
    return s;
}

// The limit of 250 counts UTF-16 units, not bytes, so 250 letters "ж" pass although they take 500
// bytes. The bus sign takes two units: after 249 letters it would end at 251 and is dropped whole,
// while after 248 it ends at exactly 250 and stays.
TEST(MemoTextTest, FirstLineStopsAtTheFirstBreakAndAt250Characters) {
    struct Case {
        std::string text;
        std::string first;
    };
    const Case cases[] = {
        {"", ""},
        {"Рейс 12\r\nОстановка", "Рейс 12"},
        {"a\nb", "a"},
        {"a\rb", "a"},
        {"\r\nb", ""},
        {Repeat("x", 300), Repeat("x", 250)},
        {Repeat("ж", 300), Repeat("ж", 250)},
        {Repeat("ж", 250) + "\r\n", Repeat("ж", 250)},
        // A pair of UTF-16 units is never cut in half.
        {Repeat("x", 249) + "\xF0\x9F\x9A\x8C", Repeat("x", 249)},
        {Repeat("x", 248) + "\xF0\x9F\x9A\x8C" + "y", Repeat("x", 248) + "\xF0\x9F\x9A\x8C"},
    };
    for (const Case& c : cases) EXPECT_EQ(cxMemoFirstLine(c.text), c.first) << c.text.substr(0, 20);
    // A limit of 0 switches the cut off; the text still ends at its first line break.
    EXPECT_EQ(cxMemoFirstLine(Repeat("x", 300), 0), Repeat("x", 300)) << "no limit";
}

// A line feed followed by a carriage return becomes two full breaks, and other characters stay as
// they are. In "a\r\n\rb" the line feed already belongs to the break before it, so nothing
// changes. In "a\n\r\nb" the first two characters form the pair, and the line feed left over stays
// bare.
TEST(MemoTextTest, LineFeedCarriageReturnPairsBecomeTwoBreaks) {
    struct Case {
        const char* text;
        const char* normalized;
    };
    const Case cases[] = {
        {"", ""},
        {"a\r\nb", "a\r\nb"},
        {"a\n\rb", "a\r\n\r\nb"},
        {"a\r\n\rb", "a\r\n\rb"},
        {"a\n\r\nb", "a\r\n\r\n\nb"},
        {"a\nb", "a\nb"},
        {"\n\r\n\r", "\r\n\r\n\r\n\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(cxNormalizeMemoLineBreaks(c.text), c.normalized) << c.text;
}

TEST(MemoTextTest, LineHeightsOfHugeLineCountsStayWithinTheLargestWindow) {
    // Four lines of 16 pixels and 4 extra pixels give 68. A negative count is taken as no lines,
    // which leaves the 4 extra pixels.
    EXPECT_EQ(cxMemoLinesHeight(4, 16, 4), 68);
    EXPECT_EQ(cxMemoLinesHeight(INT_MAX, 16, 4), 32767);
    EXPECT_EQ(cxMemoLinesHeight(268435456, 16, 4), 32767) << "268435456 × 16 wraps to 0 in 32 bits";
    EXPECT_EQ(cxMemoLinesHeight(-3, 16, 4), 4);
}

// A form with a memo and a plain edit named sink. The sink takes the focus away from the memo,
// which lets a test set a value while nothing is being edited, and it is where Tab and a drag end
// up.
class MemoTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        AddMemoUnit();
        // The tests press keys by letter, such as Ctrl+V or a menu entry's letter, so the keyboard
        // layout must not depend on the machine.
        SetKeyboardLayout(KeyboardLayout::UsEnglish);
        form = new TForm(Application);
        form->SetBounds(20, 20, 640, 420);
        sink = new TEdit(form);
        sink->SetParent(form);
        sink->SetBounds(10, 380, 80, 22);
        memo = new TcxMemo(form);
        memo->SetParent(form);
        memo->SetBounds(10, 10, 200, 90);
    }
    void TearDown() override {
        // The form owns the sink, the memo and the cells that tests add, so deleting it frees them
        // all. This happens before the base fixture takes the environment down.
        delete form;
        EditorsTest::TearDown();
    }
    void Focus(TWinControl* control) {
        // A control cannot take the focus while its form is hidden, so the form is shown first.
        // The messages are then run, so that the change of focus is complete on return.
        form->Show();
        control->SetFocus();
        HeadlessBackend::ProcessMessages();
    }
    // Holds the modifiers around the key and releases them in reverse order. The messages are run
    // before returning, so a test can check the result at once.
    void Press(UINT vk, bool ctrl = false, bool shift = false) {
        if (ctrl) screen->KeyDown(VK_CONTROL);
        if (shift) screen->KeyDown(VK_SHIFT);
        screen->PressKey(vk);
        if (shift) screen->KeyUp(VK_SHIFT);
        if (ctrl) screen->KeyUp(VK_CONTROL);
        HeadlessBackend::ProcessMessages();
    }

    TForm* form = nullptr;
    TEdit* sink = nullptr;
    TcxMemo* memo = nullptr;
};

TEST_F(MemoTest, PropertiesDefaultsAndRegistration) {
    TcxMemoProperties* p = memo->Properties();
    EXPECT_EQ(p->ScrollBars(), ssNone);
    EXPECT_TRUE(p->WantReturns());
    EXPECT_FALSE(p->WantTabs());
    EXPECT_TRUE(p->WordWrap());
    EXPECT_FALSE(p->AutoSelect());
    EXPECT_EQ(p->Alignment()->Vert(), taTopJustify);
    // A memo without an owner or a parent shows the size it has by default, untouched by the
    // fixture's SetBounds.
    TcxMemo fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 185);
    EXPECT_EQ(fresh.Height(), 89);
    // A negative count is stored as 0, which means no automatic height.
    p->SetVisibleLineCount(-3);
    EXPECT_EQ(p->VisibleLineCount(), 0);

    TcxCustomFilterEditHelperClass helper = FilterEditHelperRegistry()->HelperClassFor(TcxMemoProperties::StaticClass());
    ASSERT_NE(helper, nullptr);
    // A memo's column can be filtered by pattern and by blanks, but not by equality or order.
    EXPECT_EQ(helper->GetOfferedOperators(p, nullptr, true),
              FilterOperatorBit(fcoLike) | FilterOperatorBit(fcoNotLike) | FilterOperatorBit(fcoBlanks) |
                  FilterOperatorBit(fcoNonBlanks));

    TcxMemoProperties copy(nullptr);
    // Each property gets a value other than its default, so a property that Assign forgets would
    // show up in the copy.
    p->SetScrollBars(ssBoth);
    p->SetVisibleLineCount(3);
    p->SetWantReturns(false);
    p->SetWantTabs(true);
    p->SetWordWrap(false);
    copy.Assign(p);
    EXPECT_EQ(copy.ScrollBars(), ssBoth);
    EXPECT_EQ(copy.VisibleLineCount(), 3);
    EXPECT_FALSE(copy.WantReturns());
    EXPECT_TRUE(copy.WantTabs());
    EXPECT_FALSE(copy.WordWrap());
}

// The wrapping flags appear only if word wrap is on and there is no horizontal scroll bar, so
// ssHorizontal and ssBoth turn wrapping off whatever WordWrap says. Centring adds 1, right
// alignment 2 and left alignment nothing.
TEST_F(MemoTest, DrawTextFlagsFollowWrapScrollBarsAndAlignment) {
    struct Case {
        bool wordWrap;
        TScrollStyle scrollBars;
        TAlignment alignment;
        unsigned flags;
    };
    constexpr unsigned base = 0x4000 | 0x40000 | 0x400, wrap = 0x100 | 0x20000;
    const Case cases[] = {
        {true, ssNone, taLeftJustify, base | wrap},      {true, ssVertical, taLeftJustify, base | wrap},
        {true, ssHorizontal, taLeftJustify, base},       {true, ssBoth, taLeftJustify, base},
        {false, ssNone, taLeftJustify, base},            {false, ssVertical, taCenter, base | 1},
        {true, ssNone, taRightJustify, base | wrap | 2}, {true, ssNone, taCenter, base | wrap | 1},
    };
    for (const Case& c : cases) {
        TcxMemoProperties p(nullptr);
        p.SetWordWrap(c.wordWrap);
        p.SetScrollBars(c.scrollBars);
        p.Alignment()->SetHorz(c.alignment);
        TcxCustomMemoViewData viewData(&p, nullptr, false);
        EXPECT_EQ(viewData.GetDrawTextFlags(), c.flags) << c.wordWrap << " " << c.scrollBars << " " << c.alignment;
    }
    TcxMemoProperties p(nullptr);
    // Standalone, the text area keeps 3 units free at its last edge; in place, where the last
    // constructor argument is true, it keeps 1 on each side.
    EXPECT_EQ(TcxCustomMemoViewData(&p, nullptr, false).GetTextAreaInsets(), (TRect{1, 1, 1, 3}));
    EXPECT_EQ(TcxCustomMemoViewData(&p, nullptr, true).GetTextAreaInsets(), (TRect{1, 1, 1, 1}));
}

TEST_F(MemoTest, UnfocusedCellsShowTheFirstLineOnly) {
    TcxMemoProperties p(nullptr);
    struct Case {
        std::string value;
        std::string unfocused;
    };
    const Case cases[] = {
        {"Рейс 12\r\nОстановка Вокзал", "Рейс 12"},
        {Repeat("ж", 300), Repeat("ж", 250)},
        {"одна строка", "одна строка"},
    };
    for (const Case& c : cases) {
        std::u16string text;
        // The last argument tells whether the text is for a focused editor. Without the focus a
        // cell gets the first line, cut to 250 characters.
        p.GetDisplayTextOfValue(Variant(c.value), text, false);
        EXPECT_EQ(Utf16ToUtf8(text), c.unfocused);
        p.GetDisplayTextOfValue(Variant(c.value), text, true);
        EXPECT_EQ(Utf16ToUtf8(text), c.value) << "the focused editor gets the whole text";
        TcxCustomMemoViewData viewData(&p, nullptr, true);
        EXPECT_EQ(viewData.GetValueDisplayText(Variant(c.value)), c.unfocused);
    }
}

TEST_F(MemoTest, VisibleLineCountSizesTheEditorToItsLines) {
    Focus(sink);
    memo->Properties()->SetVisibleLineCount(4);
    foundation::TcxCanvas* canvas = foundation::SharedScreenCanvas();
    // The canvas is shared and may hold another font. The memo's has to be set before the text is
    // measured, or the line height would be wrong.
    canvas->AssignFont(memo->Font());
    const int zg = canvas->Canvas()->TextHeight("Zg");
    const int inner = memo->InnerMemo()->Height();
    // The inner memo has room for four whole lines and some margin, but not for a fifth.
    EXPECT_GE(inner, 4 * zg);
    EXPECT_LT(inner, 5 * zg);
    memo->Properties()->SetVisibleLineCount(2);
    EXPECT_GE(memo->InnerMemo()->Height(), 2 * zg);
    EXPECT_LT(memo->InnerMemo()->Height(), 3 * zg);
    // A count whose height overflows 32 bits gives the largest window, not a
    // negative or tiny one.
    memo->Properties()->SetVisibleLineCount(INT_MAX);
    // Only the range is checked, since the exact height depends on the font; the upper bound is
    // the largest window height.
    EXPECT_GT(memo->Height(), 1000);
    EXPECT_LE(memo->Height(), 32767);
    TcxEditSizeProperties sizes;
    sizes.Width = 100;
    TcxCustomMemoViewData viewData(memo->Properties(), nullptr, false);
    const TSize cell = viewData.GetContentSize(canvas, Variant(std::string("a")), sizes);
    EXPECT_GT(cell.cy, 1000);
    EXPECT_LE(cell.cy, 32767);
    // The count goes back to 0 before the bounds are set, because with a count the memo would work
    // out its own height instead of keeping 90.
    memo->Properties()->SetVisibleLineCount(0);
    memo->SetBounds(10, 10, 200, 90);
    EXPECT_EQ(memo->Height(), 90) << "without a line count the memo keeps its size";
}

// The text around the selection is kept whole, and only the inserted text is cut to the room left.
// With "abcde" full and nothing selected there is no room: the text stays and the memo beeps. With
// one character selected, four remain and only "X" fits. In the last row "a" and "e" leave three
// units: one bus sign takes two, and the second is dropped rather than split.
TEST_F(MemoTest, InsertingKeepsTheTextAroundTheSelectionWithinTheMaximumLength) {
    struct Case {
        int selStart;
        int selLength;
        const char* inserted;
        const char* result;
        bool beep;
    };
    const Case cases[] = {
        {2, 0, "XY", "abcde", true},
        {2, 1, "XY", "abXde", false},
        {2, 2, "XY", "abXYe", false},
        {0, 5, "ЖЖЖЖЖЖЖ", "ЖЖЖЖЖ", false},
        {1, 3, "\xF0\x9F\x9A\x8C\xF0\x9F\x9A\x8C", "a\xF0\x9F\x9A\x8C" "e", false},
    };
    memo->Properties()->SetMaxLength(5);
    for (const Case& c : cases) {
        // The value is set while the sink has the focus, so each row starts from a memo that is
        // not being edited.
        Focus(sink);
        memo->SetEditValue(Variant(std::string("abcde")));
        Focus(memo);
        memo->SetSelection(c.selStart, c.selLength);
        // The screen counts beeps from its start, so the count is taken just before the insertion.
        const int beeps = screen->beeps();
        memo->ReplaceSelection(c.inserted);
        EXPECT_EQ(memo->DisplayText(), c.result) << c.inserted;
        EXPECT_EQ(screen->beeps() > beeps, c.beep) << c.inserted;
    }
}

TEST_F(MemoTest, InsertedLineFeedCarriageReturnPairsArriveAsTwoBreaks) {
    Focus(sink);
    memo->SetEditValue(Variant(std::string()));
    // ReplaceSelection has to normalize the text itself: the line feed and carriage return arrive
    // as two breaks, not one.
    memo->ReplaceSelection("a\n\rb");
    EXPECT_EQ(memo->EditValue().ToString(), "a\r\n\r\nb");
}

TEST_F(MemoTest, TextPastedFromAnotherProgramArrivesAsLines) {
    // The clipboard text has bare line feeds. Unless they are converted when pasted, the memo
    // would not break its lines there.
    screen->SetClipboardText("Остановка 1\nОстановка 2\nОстановка 3");
    Focus(memo);
    Press('V', true);
    EXPECT_EQ(memo->DisplayText(), "Остановка 1\r\nОстановка 2\r\nОстановка 3");
    // The control's own line count shows that the breaks really separate lines and are not just
    // characters in the text.
    EXPECT_EQ(SendMessage(memo->InnerMemo()->Handle(), EM_GETLINECOUNT, 0, 0), 3);
    // Copying gives the other program its bare line feeds back.
    Press('A', true);
    Press('C', true);
    std::string shared;
    ASSERT_TRUE(screen->GetClipboardText(shared));
    EXPECT_EQ(shared, "Остановка 1\nОстановка 2\nОстановка 3");
}

TEST_F(MemoTest, EnterInPlaceBreaksTheLineOrEndsTheEditingAsWantReturnsSays) {
    // The second argument makes an in-place memo, the kind a grid puts over a cell.
    auto* cell = new TcxMemo(form, true);
    cell->SetParent(form);
    cell->SetBounds(250, 10, 200, 60);
    int hostEnters = 0;
    // Plays the grid: it counts the Enter keys that the memo passes on to its host.
    struct Host {
        int* count;
        void KeyDown(TObject*, std::uint16_t& key, TShiftState) {
            if (key == VK_RETURN) ++*count;
        }
    } host{&hostEnters};
    cell->OnKeyDown = TKeyEvent(&host, &Host::KeyDown);
    struct Case {
        bool wantReturns;
        bool ctrl;
        bool lineBreak;
    };
    // Ctrl reverses WantReturns, so the line breaks exactly when wantReturns and ctrl differ.
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        cell->Properties()->SetWantReturns(c.wantReturns);
        Focus(sink);
        cell->SetEditValue(Variant(std::string("ab")));
        Focus(cell);
        cell->SetSelection(1, 0);
        hostEnters = 0;
        Press(VK_RETURN, c.ctrl);
        // An Enter goes to one side only. If it breaks the line the host never sees it, and if it
        // does not the host sees it once.
        EXPECT_EQ(hostEnters, c.lineBreak ? 0 : 1) << c.wantReturns << c.ctrl;
        // Otherwise the host ends the editing on the key it saw.
        if (c.lineBreak) {
            EXPECT_EQ(cell->DisplayText(), "a\r\nb") << c.wantReturns << c.ctrl;
        }
    }
    // Standalone, a Return the memo does not want types nothing.
    memo->Properties()->SetWantReturns(false);
    Focus(memo);
    memo->SetSelection(0, 0);
    Press(VK_RETURN);
    // The memo has been empty since SetUp, so an Enter that was typed would show as a line break
    // here.
    EXPECT_EQ(memo->DisplayText(), "");
}

// A host starts the editing of a cell with the key the user pressed; the
// memo types every key but the Enter that opened it.
TEST_F(MemoTest, TheKeyThatOpensACellIsTypedUnlessItIsEnter) {
    struct Case {
        char16_t key;
        const char* text;
    };
    const Case cases[] = {{u'7', "7"}, {13, ""}};
    for (const Case& c : cases) {
        // Each key gets a new cell, so that nothing is left over from the editing before. The cell
        // is deleted at the end of the pass.
        auto* cell = new TcxMemo(form, true);
        cell->SetParent(form);
        cell->SetBounds(250, 10, 200, 60);
        Focus(sink);
        cell->SetEditValue(Variant(std::string()));
        cell->SetFocus();
        cell->ActivateByKey(c.key);
        // The text is checked only once the posted messages have run, so that a key still on its
        // way is counted too.
        RunPostedMessages();
        EXPECT_EQ(cell->DisplayText(), c.text) << static_cast<int>(c.key);
        delete cell;
    }
}

TEST_F(MemoTest, CtrlASelectsAllButCtrlShiftADoesNot) {
    Focus(sink);
    memo->SetEditValue(Variant(std::string("Рейс 12\r\nВокзал")));
    Focus(memo);
    memo->SetSelection(0, 0);
    // Ctrl+Shift+A is tried first, while nothing is selected, so that a selection it made would be
    // noticed.
    Press('A', true, true);
    EXPECT_EQ(memo->SelLength(), 0);
    Press('A', true);
    EXPECT_EQ(memo->SelStart(), 0);
    // A line break counts as two characters: 7 + 2 + 6 = 15.
    EXPECT_EQ(memo->SelLength(), 15);
}

TEST_F(MemoTest, TabIsTypedOnlyWhenWantedAndThenKeepsTheFocus) {
    struct Case {
        bool wantTabs;
        const char* text;
        bool keepsFocus;
    };
    const Case cases[] = {{true, "a\tb", true}, {false, "ab", false}};
    for (const Case& c : cases) {
        memo->Properties()->SetWantTabs(c.wantTabs);
        // The focus goes to the sink before each row, because the row before may have left it in
        // the memo.
        Focus(sink);
        memo->SetEditValue(Variant(std::string("ab")));
        Focus(memo);
        memo->SetSelection(1, 0);
        Press(VK_TAB);
        EXPECT_EQ(memo->DisplayText(), c.text) << c.wantTabs;
        // The keyboard focus sits on the inner memo's window, not on the outer control's, so that
        // is the handle to compare.
        EXPECT_EQ(GetFocus() == memo->InnerMemo()->Handle(), c.keepsFocus) << c.wantTabs;
        EXPECT_EQ(GetFocus() == sink->Handle(), !c.keepsFocus) << c.wantTabs;
    }
}

TEST_F(MemoTest, TheDrawnBarsScrollTheLinesByArrowAndByWheel) {
    memo->Properties()->SetScrollBars(ssBoth);
    // With word wrap on, the long lines would be broken and there would be nothing to scroll
    // sideways.
    memo->Properties()->SetWordWrap(false);
    std::string text;
    for (int i = 1; i <= 30; ++i) text += "Остановка " + std::to_string(i) + " — Центральный рынок, северный выход\r\n";
    memo->SetEditValue(Variant(text));
    Focus(sink);
    RunPostedMessages();
    foundation::TcxControlScrollBar* bar = memo->VScrollBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->Visible());
    ASSERT_TRUE(memo->HScrollBar()->Visible());
    EXPECT_TRUE(memo->SizeGripVisible()) << "the square between the two bars";
    const HWND inner = memo->InnerMemo()->Handle();
    // Asks the control for the index of its top line, counted from 0. The drawn bar is compared
    // with this number, so both have to move together.
    auto firstLine = [&] { return static_cast<int>(SendMessage(inner, EM_GETFIRSTVISIBLELINE, 0, 0)); };
    ASSERT_EQ(firstLine(), 0);
    // The lower arrow of the drawn bar, clicked twice.
    const TPoint arrow = bar->ClientToScreen({bar->Width() / 2, bar->Height() - 3});
    for (int i = 0; i < 2; ++i) {
        screen->Click(arrow.X, arrow.Y);
        RunPostedMessages();
    }
    EXPECT_EQ(firstLine(), 2);
    EXPECT_EQ(bar->Position(), 2) << "the bar follows the lines";
    // The wheel over the text scrolls by lines too, and the bar follows.
    const TPoint middle = memo->ClientToScreen({60, 30});
    screen->MoveMouse(middle.X, middle.Y);
    // -120 is one notch of the wheel towards the user. How many lines a notch scrolls is left
    // open, so the check asks only for more than the 2 reached by the clicks.
    screen->Wheel(middle.X, middle.Y, -120);
    RunPostedMessages();
    EXPECT_GT(firstLine(), 2);
    EXPECT_EQ(bar->Position(), firstLine());
}

// The timer below takes a plain function, and a lambda that captures anything does not convert to
// one. The screen is handed over through this variable instead.
HeadlessBackend* menuScreen = nullptr;

TEST_F(MemoTest, TheMenusDeleteAndCutLeaveAnUndoableText) {
    struct Case {
        UINT entry;
        const char* clipboard;
    };
    // Delete leaves the clipboard as it was, while Cut puts the removed "12" there.
    const Case cases[] = {{'D', "kept"}, {'T', "12"}};
    for (const Case& c : cases) {
        screen->SetClipboardText("kept");
        Focus(sink);
        memo->SetEditValue(Variant(std::string("Рейс 12\r\nВокзал")));
        Focus(memo);
        // Selects the "12" that follows the five characters of "Рейс ".
        memo->SetSelection(5, 2);
        // An entry that is grayed leaves the menu open: a while later the
        // virtual clock closes it.
        auto menu = [&](UINT entry) {
            menuScreen = screen.get();
            const std::uintptr_t guard = SetTimer(nullptr, 0, 5000, [](HWND, UINT, std::uintptr_t, DWORD) {
                menuScreen->PressKey(VK_ESCAPE);
            });
            // Shift+F10 opens the context menu from the keyboard, and the letter then picks the
            // entry.
            screen->KeyDown(VK_SHIFT);
            screen->PressKey(VK_F10);
            screen->KeyUp(VK_SHIFT);
            screen->PressKey(entry);
            HeadlessBackend::ProcessMessages();
            // The guard is removed once the menu is done, so that it does not press Escape during
            // a later step.
            KillTimer(nullptr, guard);
        };
        menu(c.entry);
        EXPECT_EQ(memo->DisplayText(), "Рейс \r\nВокзал") << c.entry;
        std::string shared;
        ASSERT_TRUE(screen->GetClipboardText(shared));
        EXPECT_EQ(shared, c.clipboard) << c.entry;
        // Undo is picked from the same menu and has to bring back the whole text, which shows that
        // the removal went through the control's undo buffer.
        menu('U');
        EXPECT_EQ(memo->DisplayText(), "Рейс 12\r\nВокзал") << c.entry;
    }
}

TEST_F(MemoTest, ATextSetOnTheInnerMemoBecomesTheValueAndItsLinesStartAtTheEdges) {
    Focus(sink);
    memo->SetEditValue(Variant(std::string("старое")));
    // The text is set past the outer memo, which has to take it over as its value. The lines below
    // check the other direction.
    memo->InnerMemo()->SetText("Рейс 7\r\nВокзал");
    EXPECT_EQ(memo->EditValue().ToString(), "Рейс 7\r\nВокзал");
    memo->SetEditValue(Variant(std::string("новое")));
    EXPECT_EQ(memo->InnerMemo()->Text(), "новое");
    const HWND inner = memo->InnerMemo()->Handle();
    // The answer holds the left margin in its low half and the right one in its high half, so 0
    // means that neither side has a margin.
    EXPECT_EQ(SendMessage(inner, EM_GETMARGINS, 0, 0), 0);
    memo->SetBounds(10, 10, 260, 120);
    memo->Font()->SetSize(14);
    RunPostedMessages();
    EXPECT_EQ(SendMessage(inner, EM_GETMARGINS, 0, 0), 0) << "after a new size and font";
}

// A memo set to drag itself is what a press on its text drags, and what
// the place it is dropped on is given.
TEST_F(MemoTest, APressOnTheTextDragsTheMemo) {
    memo->SetEditValue(Variant(std::string("Рейс 12\r\nВокзал")));
    memo->SetDragMode(dmAutomatic);
    // The memo hands out a drag object of its own, which lives while the
    // drag does.
    auto dragged = [](TObject* source) -> TObject* {
        auto* object = dynamic_cast<TBaseDragControlObject*>(source);
        return object ? object->Control() : source;
    };
    TObject* over = nullptr;
    TObject* dropped = nullptr;
    sink->OnDragOver = [&](TObject*, TObject* source, int, int, TDragState, bool& accept) {
        over = dragged(source);
        // The target has to accept the drag here, or the drop would not reach it.
        accept = true;
    };
    sink->OnDragDrop = [&](TObject*, TObject* source, int, int) { dropped = dragged(source); };
    // The form has to be visible before the points are converted and the mouse is pressed.
    Focus(sink);
    const TPoint from = memo->ClientToScreen({40, 20});
    const TPoint to = sink->ClientToScreen({10, 10});
    screen->Drag({from.X, from.Y}, {to.X, to.Y}, 8);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(over, memo);
    EXPECT_EQ(dropped, memo);
}

TEST_F(MemoTest, MemosInTheFourLooks) {
    // The fixture's memo lies where the first ones of the table go, so it is hidden.
    memo->SetVisible(false);
    const foundation::TcxLookAndFeelKind kinds[] = {foundation::lfFlat, foundation::lfStandard,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    const std::string text =
        "Маршрут 12: Вокзал — Рынок — Больница — Завод — Школа №5 — Парк культуры\r\nОтправление 06:15\r\n"
        "Прибытие 07:02\r\nВодитель: Иванов\r\nПримечание: по выходным не ходит";
    // One row for each look and one column for each setup: plain, a vertical bar, both bars and a
    // height of three lines.
    for (int k = 0; k < 4; ++k)
        for (int v = 0; v < 4; ++v) {
            auto* m = new TcxMemo(form);
            m->SetParent(form);
            m->GetStyle()->GetLookAndFeel()->SetKind(kinds[k]);
            // The last column ends at 6 + 3 * 156 + 150 = 624 and the last row at 6 + 3 * 92 + 86
            // = 368, inside the form's 640 and above the sink at 380.
            m->SetBounds(6 + v * 156, 6 + k * 92, 150, 86);
            if (v == 1) m->Properties()->SetScrollBars(ssVertical);
            if (v == 2) m->Properties()->SetScrollBars(ssBoth);
            if (v == 3) m->Properties()->SetVisibleLineCount(3);
            m->SetEditValue(Variant(text));
        }
    Focus(sink);
    RunPostedMessages();
    // The picture is for looking at: the test checks only that it was saved, not what it shows.
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), EDITORS_EXT_TEST_OUTPUT_DIR "/memo_looks.png"));
}

}  // namespace
}  // namespace editors::testing
