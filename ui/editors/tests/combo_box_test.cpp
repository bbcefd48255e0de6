// The combo box on the headless screen: a list-only box opened by a click
// on its text, incremental search, Escape leaving the value, a click on an
// item accepting it (and, in a read-only box, cancelling with the value
// kept), the number of rows, scroll bars, measured rows snapped to whole
// rows, Revertable cycling, an empty list, the focused item framed only
// in a list-only box, and pictures in the four looks.
#include "ui/editors/combo_box.h"

#include <functional>

#include "platform/gdi/gdi.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/clipboard.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/listbox.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/editors/combo_box_list.h"
#include "ui/editors/edit_popup_window.h"
#include "ui/editors/text_edit.h"
#include "ui/editors/tests/drop_down_test_support.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors::testing {
namespace {

using namespace platform;

class ComboBoxTest : public DropDownTest {
protected:
    TcxComboBox* AddCombo(std::initializer_list<const char*> items, int top = 10) {
        auto* combo = new TcxComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(10, top, 160, 21);
        for (const char* item : items) combo->Properties()->Items()->Add(item);
        combo->Properties()->OnEditValueChanged = [this](TObject*) { ++valueChanges; };
        combo->Properties()->OnCloseUp = [this, combo](TObject*) { reasons.push_back(combo->CloseReason()); };
        return combo;
    }
    TcxComboBox* RoundingCombo() {
        TcxComboBox* combo = AddCombo({"До 1р", "До 10р", "До 50р", "До 100р"});
        combo->Properties()->SetDropDownListStyle(lsFixedList);
        return combo;
    }
    static TcxComboBoxListBox* ListOf(TcxComboBox* combo) { return combo->ComboLookupData()->ComboList(); }
    // Clicks the item's row in the open list.
    void ClickItem(TcxComboBox* combo, int index) {
        TcxComboBoxListBox* list = ListOf(combo);
        const TRect r = list->ItemRect(index);
        ClickAt(list, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    // A shown bar takes its room from the client area of the borderless list.
    static bool HasScrollBar(TControl* control, bool vertical) {
        return vertical ? control->ClientWidth() < control->Width() : control->ClientHeight() < control->Height();
    }

    int valueChanges = 0;
    std::vector<int> reasons;
};

TEST_F(ComboBoxTest, FixedListOpensByAClickOnTheTextAndSearchesIncrementally) {
    TcxComboBox* combo = RoundingCombo();
    Focus(combo);
    ClickAt(combo, {20, 10});
    ASSERT_TRUE(combo->DroppedDown());
    Press(VK_ESCAPE);
    EXPECT_FALSE(combo->DroppedDown());
    SetKeyboardLayout(KeyboardLayout::Russian);
    Type("До 5");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->DisplayText(), "До 50р");
}

// A list-only combo has no text to cut, paste or delete: its edit menu,
// from Shift+F10, the Menu key or a right click, offers them greyed (their
// mnemonics leave the menu open) and copies the item's text.
TEST_F(ComboBoxTest, TheEditMenuOfAFixedListOffersOnlyCopying) {
    TcxComboBox* combo = RoundingCombo();
    combo->SetItemIndex(1);
    Focus(combo);
    const std::string shown = combo->DisplayText();
    const auto put = [](const std::string& text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        SetClipboardText(text);
        CloseClipboard();
    };
    const auto clipboard = [] {
        std::string text;
        GetClipboardText(&text);
        return text;
    };
    // Each way queues its request; the keys queued after it go to the menu.
    const std::function<void()> ways[] = {
        [&] {
            screen->KeyDown(VK_SHIFT);
            screen->PressKey(VK_F10);
            screen->KeyUp(VK_SHIFT);
        },
        [&] { screen->PressKey(VK_APPS); },
        [&] {
            const TPoint p = combo->ClientToScreen({20, 10});
            screen->Click(p.X, p.Y, MouseButton::Right);
        },
    };
    // A greyed entry's mnemonic leaves the menu open for the next key,
    // "Copy": the item's text reaches the clipboard, nothing else changes.
    for (const auto& open : ways) {
        for (UINT refused : {'T', 'P', 'D', 'U'}) {
            SCOPED_TRACE(static_cast<char>(refused));
            put("чужой");
            open();
            screen->PressKey(refused);
            screen->PressKey('C');
            Run();
            EXPECT_FALSE(GetCapture() && GetClassName(GetCapture()) == "#32768");
            EXPECT_EQ(clipboard(), shown);
            EXPECT_EQ(combo->ItemIndex(), 1);
            EXPECT_TRUE(combo->Focused());
        }
    }
}

TEST_F(ComboBoxTest, EscapeLeavesTheValue) {
    TcxComboBox* combo = RoundingCombo();
    combo->SetItemIndex(1);
    Focus(combo);
    const int changes = valueChanges;
    Press(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    Press(VK_DOWN);
    Press(VK_ESCAPE);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->DisplayText(), "До 10р");
    EXPECT_EQ(valueChanges, changes);
    EXPECT_EQ(reasons, std::vector<int>{crCancelled});
}

TEST_F(ComboBoxTest, AClickOnAnItemAcceptsItAndChangesTheValueOnce) {
    TcxComboBox* combo = RoundingCombo();
    Focus(combo);
    Press(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    ClickItem(combo, 3);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->DisplayText(), "До 100р");
    EXPECT_EQ(valueChanges, 1);
    EXPECT_EQ(reasons, std::vector<int>{crAccepted});
}

TEST_F(ComboBoxTest, AReadOnlyComboClosesWithReasonThreeAndKeepsItsValue) {
    TcxComboBox* combo = RoundingCombo();
    combo->SetItemIndex(0);
    combo->Properties()->SetReadOnly(true);
    Focus(combo);
    const int changes = valueChanges;
    Press(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    ClickItem(combo, 2);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->DisplayText(), "До 1р");
    EXPECT_EQ(valueChanges, changes);
    EXPECT_EQ(reasons, std::vector<int>{crCancelled});
    Press(VK_F4);
    Press(VK_DOWN);
    Press(VK_F4);
    EXPECT_EQ(combo->DisplayText(), "До 1р") << "closing by key keeps the value too";
}

TEST_F(ComboBoxTest, PressingOnTheButtonAndDraggingIntoTheListSelects) {
    TcxComboBox* combo = RoundingCombo();
    Focus(combo);
    const TRect button = combo->DropDownButtonRect();
    const TPoint press = ScreenOf(combo, {(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2});
    screen->MouseDown(press.X, press.Y);
    Run();
    ASSERT_TRUE(combo->DroppedDown());
    TcxComboBoxListBox* list = ListOf(combo);
    const TRect row = list->ItemRect(2);
    const TPoint target = ScreenOf(list, {row.Left + 10, (row.Top + row.Bottom) / 2});
    screen->MoveMouse(press.X, (press.Y + target.Y) / 2);
    Run();
    screen->MoveMouse(target.X, target.Y);
    Run();
    screen->MouseUp(target.X, target.Y);
    Run();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->DisplayText(), "До 50р");
    EXPECT_EQ(reasons, std::vector<int>{crAccepted});
}

TEST_F(ComboBoxTest, RowsFollowDropDownRowsAndTheItems) {
    TcxComboBox* combo = AddCombo({"один", "два", "три"});
    combo->Properties()->SetDropDownRows(0);
    EXPECT_EQ(combo->Properties()->DropDownRows(), 8);
    Focus(combo);
    Press(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    TcxComboBoxListBox* list = ListOf(combo);
    EXPECT_EQ(list->ClientHeight(), 3 * list->GetItemHeight(0));
    EXPECT_FALSE(HasScrollBar(list, true));
    EXPECT_FALSE(HasScrollBar(list, false));
    Press(VK_ESCAPE);

    for (int i = 0; i < 10; ++i) combo->Properties()->Items()->Add("ещё " + std::to_string(i));
    Press(VK_F4);
    EXPECT_EQ(list->ClientHeight(), 8 * list->GetItemHeight(0));
    EXPECT_TRUE(HasScrollBar(list, true));
}

TEST_F(ComboBoxTest, AnItemWiderThanDropDownWidthGetsAHorizontalScrollBar) {
    TcxComboBox* combo = AddCombo({"коротко", "очень длинный пункт списка, шире самого редактора"});
    combo->Properties()->SetDropDownAutoWidth(false);
    combo->Properties()->SetDropDownWidth(120);
    Focus(combo);
    Press(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_EQ(combo->PopupWindow()->Width(), 120);
    EXPECT_TRUE(HasScrollBar(ListOf(combo), false));
}

TEST_F(ComboBoxTest, MeasuredRowsSnapToWholeRows) {
    TcxComboBox* combo = AddCombo({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    const int heights[] = {10, 20, 30, 10, 20, 30, 10, 20, 30, 10};
    combo->Properties()->OnMeasureItem = [&](TcxCustomComboBox*, int index, foundation::TcxCanvas*, int& height) {
        height = heights[index];
    };
    combo->Properties()->SetDropDownRows(4);
    Focus(combo);
    Press(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    TcxComboBoxListBox* list = ListOf(combo);
    EXPECT_EQ(list->ClientHeight(), 70);
    EXPECT_EQ(list->ItemRect(1).Bottom - list->ItemRect(1).Top, 20);
    struct Case {
        int requested, snapped;
    };
    const Case cases[] = {{5, 10}, {29, 10}, {30, 30}, {59, 30}, {60, 60}, {95, 90}, {500, 190}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        TSize size{list->Width() + 7, c.requested};
        EXPECT_TRUE(combo->CanResizePopupContent(size));
        EXPECT_EQ(size.cy, c.snapped);
    }
}

TEST_F(ComboBoxTest, RevertableDoubleClickCyclesThroughTheItems) {
    TcxComboBox* combo = RoundingCombo();
    combo->Properties()->SetRevertable(true);
    combo->SetItemIndex(2);
    Focus(combo);
    const TPoint p = ScreenOf(combo, {30, 10});
    screen->DoubleClick(p.X, p.Y);
    Run();
    if (combo->DroppedDown()) Press(VK_ESCAPE);
    EXPECT_EQ(combo->ItemIndex(), 3);
    screen->DoubleClick(p.X, p.Y);
    Run();
    if (combo->DroppedDown()) Press(VK_ESCAPE);
    EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(ComboBoxTest, AnEmptyListOpensNothing) {
    TcxComboBox* combo = AddCombo({});
    Focus(combo);
    Press(VK_F4);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(combo->PopupInitialized()) << "the popup is finalised again";
}

// The open list frames its focused item only when the box takes no typing;
// the frame is drawn once, not cancelled by a second one.
TEST_F(ComboBoxTest, OnlyAListOnlyComboFramesItsFocusedItem) {
    for (bool listOnly : {true, false}) {
        SCOPED_TRACE(listOnly ? "list only" : "editable");
        TcxComboBox* combo = AddCombo({"До 1р", "До 10р", "До 50р"}, listOnly ? 10 : 40);
        if (listOnly) combo->Properties()->SetDropDownListStyle(lsFixedList);
        combo->SetItemIndex(1);
        Focus(combo);
        Press(VK_F4);
        ASSERT_TRUE(combo->DroppedDown());
        TcxComboBoxListBox* list = ListOf(combo);
        const TRect row = list->ItemRect(1);
        HDC dc = GetDC(list->Handle());
        const COLORREF inside = GetPixel(dc, row.Right - 3, (row.Top + row.Bottom) / 2);
        int framed = 0;
        for (int x = row.Left; x < row.Right; ++x) framed += GetPixel(dc, x, row.Top) != inside;
        ReleaseDC(list->Handle(), dc);
        if (listOnly)
            EXPECT_GT(framed, row.Width() / 3);
        else
            EXPECT_EQ(framed, 0);
        Press(VK_ESCAPE);
    }
}

TEST_F(ComboBoxTest, PicturesOfAnOpenComboInTheFourLooks) {
    using foundation::TcxLookAndFeelKind;
    const std::pair<TcxLookAndFeelKind, const char*> looks[] = {
        {foundation::lfStandard, "standard"},
        {foundation::lfFlat, "flat"},
        {foundation::lfUltraFlat, "ultraflat"},
        {foundation::lfOffice11, "office11"},
    };
    TcxComboBox* combo = RoundingCombo();
    combo->SetItemIndex(1);
    for (const auto& [kind, name] : looks) {
        SCOPED_TRACE(name);
        combo->GetStyle()->GetLookAndFeel()->SetKind(kind);
        Focus(combo);
        Press(VK_F4);
        ASSERT_TRUE(combo->DroppedDown());
        EXPECT_TRUE(screen->SaveScreenshot(std::string(EDITORS_TEST_OUTPUT_DIR) + "/combo_open_" + name + ".png"));
        Press(VK_ESCAPE);
    }
}

// The text of a list-only box keeps its descenders in every look: "у"
// and "р" reach lower than "о" and "в".
TEST_F(ComboBoxTest, AListOnlyBoxDrawsDescendersWhole) {
    using foundation::TcxLookAndFeelKind;
    TcxComboBox* low = AddCombo({"руру"}, 10);
    TcxComboBox* flat = AddCombo({"вово"}, 40);
    for (TcxComboBox* combo : {low, flat}) {
        combo->Properties()->SetDropDownListStyle(lsFixedList);
        combo->SetItemIndex(0);
    }
    // The lowest row of the text's dark pixels; the dotted focus rectangle's
    // rows, dark every other pixel, are no text.
    auto lowestInk = [&](TcxComboBox* combo) {
        const std::vector<std::uint32_t> pixels = screen->ComposeScreen();
        const TRect button = combo->DropDownButtonRect();
        const int left = 4, right = button.Left - 2;
        int lowest = -1;
        for (int y = 0; y < combo->Height(); ++y) {
            int dark = 0;
            for (int x = left; x < right; ++x) {
                const TPoint p = ScreenOf(combo, {x, y});
                const std::uint32_t c = pixels[static_cast<std::size_t>(p.Y * screen->width() + p.X)];
                dark += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 96;
            }
            if (dark > 0 && dark < (right - left) / 3) lowest = y;
        }
        return lowest;
    };
    for (TcxLookAndFeelKind kind : {foundation::lfStandard, foundation::lfFlat, foundation::lfUltraFlat, foundation::lfOffice11}) {
        SCOPED_TRACE(kind);
        for (TcxComboBox* combo : {low, flat}) combo->GetStyle()->GetLookAndFeel()->SetKind(kind);
        // Open, as the list shows the value it started from.
        int lowest[2] = {};
        for (int i = 0; i < 2; ++i) {
            TcxComboBox* combo = i == 0 ? low : flat;
            Focus(combo);
            Press(VK_F4);
            ASSERT_TRUE(combo->DroppedDown());
            lowest[i] = lowestInk(combo);
            Press(VK_ESCAPE);
        }
        EXPECT_GT(lowest[0], lowest[1] + 1);
    }
}

// Only the focused editor wears the dark frame: Tab moving the focus on
// takes it off the editor left behind.
TEST_F(ComboBoxTest, OnlyTheFocusedEditorIsFramedAfterTab) {
    std::vector<TcxCustomEdit*> editors;
    for (int i = 0; i < 4; ++i) {
        TcxCustomEdit* edit = nullptr;
        if (i % 2 == 0) {
            auto* text = new TcxTextEdit(form);
            text->SetParent(form);
            text->SetText("Маршрут");
            edit = text;
        } else {
            edit = AddCombo({"До 1р", "До 10р"});
        }
        edit->SetBounds(10, 10 + 30 * i, 160, 21);
        edit->SetTabOrder(i);
        edit->GetStyle()->GetLookAndFeel()->SetKind(foundation::lfUltraFlat);
        editors.push_back(edit);
    }
    form->Show();
    screen->MoveMouse(0, 0);  // nothing hot
    Run();
    // The left edge, two pixels wide: where the frame lies in every look.
    auto framePixel = [&](TcxCustomEdit* edit) {
        std::vector<std::uint32_t> edge;
        for (int x = 0; x < 2; ++x) {
            const TPoint p = ScreenOf(edit, {x, edit->Height() / 2});
            edge.push_back(screen->ScreenPixel(p.X, p.Y));
        }
        return edge;
    };
    const std::vector<std::uint32_t> plain = framePixel(editors[3]);
    Focus(editors[0]);
    const std::vector<std::uint32_t> focused = framePixel(editors[0]);
    ASSERT_NE(focused, plain) << "the focused frame differs";
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(framePixel(editors[i]), i == step ? focused : plain) << i;
        Press(VK_TAB);
    }
}

// Releasing the button over the box or its text is no click: a press
// opens or closes the list.
TEST_F(ComboBoxTest, ReleasingTheButtonRaisesNoClick) {
    for (bool listOnly : {true, false}) {
        SCOPED_TRACE(listOnly ? "list only" : "editable");
        TcxComboBox* combo = AddCombo({"До 1р", "До 10р"}, listOnly ? 10 : 40);
        if (listOnly) combo->Properties()->SetDropDownListStyle(lsFixedList);
        int clicks = 0;
        combo->OnClick = [&](TObject*) { ++clicks; };
        Focus(combo);
        ClickAt(combo, {20, 10});
        if (combo->DroppedDown()) Press(VK_ESCAPE);
        ClickAt(combo, {20, 10});
        if (combo->DroppedDown()) Press(VK_ESCAPE);
        EXPECT_EQ(clicks, 0);
    }
}

// In free text without incremental search the list follows what is typed.
TEST_F(ComboBoxTest, TypedFreeTextMovesTheListToTheMatchingItem) {
    TcxComboBox* combo = AddCombo({"До 1р", "До 10р", "До 50р"});
    combo->Properties()->SetIncrementalSearch(false);
    Focus(combo);
    SetKeyboardLayout(KeyboardLayout::Russian);
    Type("до 1");
    EXPECT_EQ(combo->ItemIndex(), 0);
    Type("0");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->DisplayText(), "до 10") << "free text stays as typed";
    Type("0");
    EXPECT_EQ(combo->ItemIndex(), -1);
}

// An in-place box activated by a press on its text does not open the list
// with that press; a later press does.
TEST_F(ComboBoxTest, ThePressThatActivatesInPlaceDoesNotOpen) {
    auto* combo = new TcxComboBox(form, true);
    combo->SetParent(form);
    combo->SetBounds(10, 10, 160, 21);
    for (const char* item : {"До 1р", "До 10р"}) combo->Properties()->Items()->Add(item);
    combo->Properties()->SetDropDownListStyle(lsFixedList);
    form->Show();
    Run();
    combo->ActivateByMouse(ssLeft | ssDouble, 30, 20);
    Run();
    ReleaseCapture();
    EXPECT_FALSE(combo->DroppedDown());
    ClickAt(combo, {20, 10});
    EXPECT_TRUE(combo->DroppedDown());
}

// A list with both bars resized by the user: the square between the bars
// is painted anew in its place in the look's colour, with no row text or
// bar left in it.
TEST_F(ComboBoxTest, ResizedWithBothBarsTheCornerIsRepainted) {
    TcxComboBox* combo = AddCombo({});
    combo->GetStyle()->GetLookAndFeel()->SetKind(foundation::lfOffice11);
    for (int i = 0; i < 20; ++i) combo->Properties()->Items()->Add("пункт " + std::to_string(i));
    combo->Properties()->Items()->Add("очень длинный пункт списка, шире самого редактора");
    combo->Properties()->SetDropDownAutoWidth(false);
    combo->Properties()->SetDropDownWidth(140);
    combo->Properties()->SetDropDownSizeable(true);
    Focus(combo);
    Press(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    TcxComboBoxListBox* list = ListOf(combo);
    TcxCustomEditPopupWindow* popup = combo->PopupWindow();
    const TRect before = list->SizeGripRect();
    ASSERT_FALSE(IsRectEmpty(&before));
    const TRect grip = popup->EditViewInfo()->GripHitRect;
    const TPoint from = ScreenOf(popup, {grip.Left + 3, grip.Top + 3});
    screen->Drag({from.X, from.Y}, {from.X + 37, from.Y + 41});
    Run();
    UpdateWindow(popup->Handle());
    EXPECT_TRUE(screen->SaveScreenshot(std::string(EDITORS_TEST_OUTPUT_DIR) + "/combo_resized_both_bars.png"));
    const TRect corner = list->SizeGripRect();
    ASSERT_FALSE(IsRectEmpty(&corner));
    RECT window;
    GetWindowRect(list->Handle(), &window);
    const TColor face = ColorToRGB(combo->GetStyle()->GetLookAndFeel()->ActivePainter()->FormContentColor());
    const std::uint32_t want = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    int other = 0;
    for (int y = corner.Top; y < corner.Bottom; ++y)
        for (int x = corner.Left; x < corner.Right; ++x)
            if ((screen->ScreenPixel(window.Left + x, window.Top + y) & 0xFFFFFF) != want) ++other;
    EXPECT_EQ(other, 0) << "of " << (corner.Right - corner.Left) * (corner.Bottom - corner.Top);
}

}  // namespace
}  // namespace editors::testing
