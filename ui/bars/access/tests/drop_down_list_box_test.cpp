// The combo's drop-down list: the down key with nothing selected, a press
// begun on the combo that moves over to the list, a release that closes the
// menu and with it the list, and the entries the combo measures and draws.
#include <gtest/gtest.h>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/hooks/tests/hooks_test_support.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/drop_down_list_box.h"

namespace bars::testing {
namespace {

using namespace platform;

class DropDownListBoxTest : public HooksTest {
protected:
    void SetUp() override {
        HooksTest::SetUp();
        combo = new TdxBarCombo(frame);
        for (const char* kind : {"Городской", "Пригородный-ручной", "Междугородный", "Городской расширенный"})
            combo->Items()->Add(kind);
        list = new TdxBarDropDownListBox(frame);
        list->SetParent(frame);
        list->SetCombo(combo);
        for (int i = 0; i < combo->Items()->Count(); ++i) list->Items()->Add(combo->Items()->Get(i));
        list->SetBounds(60, 60, 200, 120);
        list->HandleNeeded();
        SetWindowPos(list->Handle(), nullptr, 60, 60, 200, 120, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        menu.window = CreateRecordingWindow(nullptr, {0, 300, 200, 320}, false);
        menu.manager = mainManager;
        menu.name = "menu";
        // The list belongs to the menu's selected combo.
        menu.ownedWindow = list->Handle();
        SetActiveBarWindow(menu.AsControl(), mainManager);
        Pump();
        TakeCalls();
    }
    void TearDown() override {
        delete list;
        HooksTest::TearDown();
    }
    POINT EntryCentre(int index) {
        TRect r = list->ItemRect(index);
        POINT p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        ClientToScreen(list->Handle(), &p);
        return p;
    }

    TdxBarCombo* combo = nullptr;
    TdxBarDropDownListBox* list = nullptr;
    FakeBarControl menu;
};

TEST_F(DropDownListBoxTest, TheListIsATopLevelToolWindowThatDoesNotTakeTheFocus) {
    const HWND focus = GetFocus();
    EXPECT_EQ(GetParent(list->Handle()), nullptr);
    EXPECT_NE(GetWindowLongPtr(list->Handle(), GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), 0);
    EXPECT_EQ(GetFocus(), focus);
}

TEST_F(DropDownListBoxTest, TheDownKeyWithNothingSelectedStartsFromTheTopEntry) {
    ASSERT_EQ(list->ItemIndex(), -1);
    SendMessage(list->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(list->ItemIndex(), 1);
    list->SetItemIndex(-1);
    list->SetTopIndex(2);
    SendMessage(list->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(list->ItemIndex(), list->TopIndex() + 1);
}

TEST_F(DropDownListBoxTest, APressBegunOnTheComboSelectsOnlyOnceTheMouseEnteredTheList) {
    // Released where it was when the list opened: nothing is chosen and
    // the list lets the mouse go.
    const POINT second = EntryCentre(1);
    screen->MoveMouse(second.X, second.Y);
    Pump();
    list->SetMouseDownPending(true);
    SetCapture(list->Handle());
    screen->MouseUp(second.X, second.Y);
    Pump();
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_NE(GetCapture(), list->Handle());
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{});

    // Moved into the list first: the entry under the mouse is chosen and the
    // menu closes. The press starts on the combo, on the menu.
    screen->MouseDown(10, 310);
    Pump();
    list->SetMouseDownPending(true);
    SetCapture(list->Handle());
    screen->MoveMouse(second.X, second.Y + 1);
    Pump();
    EXPECT_FALSE(list->MouseDownPending());
    EXPECT_EQ(list->ItemIndex(), 1);
    screen->MouseUp(second.X, second.Y + 1);
    Pump();
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Chosen 1", "Close menu"}));
}

TEST_F(DropDownListBoxTest, AReleaseThatClosesTheMenuMayFreeTheList) {
    seams.onClose = [this] {
        delete list;
        list = nullptr;
    };
    const POINT third = EntryCentre(2);
    screen->MouseDown(third.X, third.Y);
    Pump();
    screen->MouseUp(third.X, third.Y);
    Pump();
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(combo->ItemIndex(), 2);
}

TEST_F(DropDownListBoxTest, AReleaseThatFreesTheComboTouchesItNoMore) {
    seams.onClose = [this] {
        delete combo;
        combo = nullptr;
    };
    const POINT first = EntryCentre(0);
    screen->MouseDown(first.X, first.Y);
    Pump();
    screen->MouseUp(first.X, first.Y);
    Pump();
    EXPECT_EQ(list->Combo(), nullptr);
}

// The combo's own list asks the combo for each entry's height and drawing;
// the focus rectangle is drawn once, by the combo (drawn twice it would
// cancel itself out).
TEST_F(DropDownListBoxTest, TheComboMeasuresAndDrawsTheEntriesOfItsOwnList) {
    TdxBarDropDownListBox* own = combo->ListBox();
    own->SetCombo(combo);
    ASSERT_NE(own->Painter(), nullptr);
    own->Items()->Assign(combo->Items());
    auto measure = [&](int index) {
        MEASUREITEMSTRUCT item{};
        item.itemID = static_cast<UINT>(index);
        own->Perform(CN_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item));
        return static_cast<int>(item.itemHeight);
    };
    const int textHeight = combo->MeasureItem(0);
    EXPECT_GT(textHeight, 0);
    EXPECT_EQ(measure(1), textHeight);
    combo->SetItemHeight(23);
    EXPECT_EQ(measure(1), 23);
    combo->OnMeasureItem = [](TObject*, int index, int& height) { height += index; };
    EXPECT_EQ(measure(2), 25);

    TBitmap sheet;
    sheet.SetSize(200, 20);
    HDC dc = sheet.Canvas()->Handle();
    const TRect row{0, 0, 200, 18};
    auto draw = [&](int index, UINT state) {
        TRect fill = row;
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &fill, white);
        DeleteObject(white);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_LISTBOX;
        item.itemID = static_cast<UINT>(index);
        item.itemState = state;
        item.hDC = dc;
        item.rcItem = row;
        own->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    };
    // Without the event the painter writes the entry on the selection's
    // colour.
    draw(0, odSelected);
    EXPECT_EQ(GetPixel(dc, 190, 9), ColorToRGB(clHighlight));
    int ink = 0;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 18; ++y) ink += GetPixel(dc, x, y) != ColorToRGB(clHighlight);
    EXPECT_GT(ink, 20);
    // The event draws instead; the focused entry's frame is dotted once.
    std::vector<std::pair<int, unsigned>> drawn;
    combo->OnDrawItem = [&](TObject* sender, int index, const TRect& rect, TOwnerDrawState state) {
        EXPECT_EQ(sender, combo);
        EXPECT_TRUE(EqualRect(&rect, &row));
        drawn.emplace_back(index, state);
    };
    draw(2, odSelected | odFocused);
    EXPECT_EQ(drawn, (std::vector<std::pair<int, unsigned>>{{2, odSelected | odFocused}}));
    EXPECT_NE(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    draw(1, 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
}

}  // namespace
}  // namespace bars::testing
