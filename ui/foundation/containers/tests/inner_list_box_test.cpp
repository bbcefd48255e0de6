// The inner list box in a container, driven by typed keys on the virtual
// clock: two letters within the delay, a new search after a pause,
// Cyrillic, Backspace back to the first item, an empty list, clicks and Tab
// passed to the container, Ctrl+Tab left to the dialog, the wheel offered
// to the container first, the top item on the own bar after a click,
// drags passed to the container and started on a press, the container's
// context menu, the grip square painted and printed, and the focus
// rectangle of owner-drawn lines left to an OnDrawItem handler.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/drag_objects.h"
#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/user/listbox.h"
#include "platform/user/paint.h"
#include "platform/forms/std_edit.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/scrollbar.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/containers/inner_list_box.h"
#include "ui/foundation/containers/tests/container_test_support.h"
#include "ui/foundation/containers/tests/test_surface.h"
#include "ui/foundation/painters/custom_painter.h"

namespace foundation {
namespace {

using namespace platform;

// Drag notifications are what the platform's drag sends a target.
class TTestListBox : public TcxCustomInnerListBox {
public:
    using TcxCustomInnerListBox::TcxCustomInnerListBox;
    using TcxCustomInnerListBox::DragDrop;
    using TcxCustomInnerListBox::DragOver;
    using TcxCustomInnerListBox::WndProc;
};

class TListContainer : public TcxContainer {
public:
    explicit TListContainer(TComponent* owner) : TcxContainer(owner) {
        list = new TTestListBox(this);
        list->SetContainer(this);
        list->SetParent(this);
        SetInnerControl(list);
    }
    TTestListBox* list;
};

class InnerListBoxTest : public testing::ContainerUnitsTest {
protected:
    void SetUp() override {
        ContainerUnitsTest::SetUp();
        form = new TForm(Application);
        form->SetBounds(20, 20, 300, 220);
        container = new TListContainer(form);
        container->SetParent(form);
        container->SetBounds(10, 10, 160, 150);
        after = new TEdit(form);
        after->SetParent(form);
        after->SetBounds(180, 10, 80, 22);
        form->Show();
        container->list->SetFocus();
        Pump();
    }
    void TearDown() override {
        delete form;
        ContainerUnitsTest::TearDown();
    }
    void Fill() {
        for (const char* item : {"Автовокзал", "Бор", "Березовка", "Station", "Stop"}) container->list->Items()->Add(item);
    }
    void Type(const std::string& text) {
        ASSERT_TRUE(screen->TypeText(text));
        Pump();
    }
    TForm* form = nullptr;
    TListContainer* container = nullptr;
    TEdit* after = nullptr;
};

TEST_F(InnerListBoxTest, LettersWithinTheDelaySearchTogether) {
    Fill();
    int clicks = 0;
    container->OnClick = [&](TObject*) { ++clicks; };
    Type("s");
    EXPECT_EQ(container->list->ItemIndex(), 3);
    screen->Advance(300);
    Type("t");
    screen->Advance(300);
    Type("o");
    EXPECT_EQ(container->list->SearchText(), "sto");
    EXPECT_EQ(container->list->ItemIndex(), 4);
    EXPECT_EQ(clicks, 3);
    // After a pause of the delay the next key starts again.
    screen->Advance(500);
    Type("s");
    EXPECT_EQ(container->list->SearchText(), "s");
    EXPECT_EQ(container->list->ItemIndex(), 3);
}

TEST_F(InnerListBoxTest, CyrillicAndBackspace) {
    Fill();
    TypeRussian("бе");
    EXPECT_EQ(container->list->SearchText(), "бе");
    EXPECT_EQ(container->list->ItemIndex(), 2);
    screen->PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(container->list->SearchText(), "б");
    EXPECT_EQ(container->list->ItemIndex(), 1);
    screen->PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(container->list->SearchText(), "");
    EXPECT_EQ(container->list->ItemIndex(), 0);
}

TEST_F(InnerListBoxTest, AnEmptyListMakesNothingCurrent) {
    int clicks = 0;
    container->OnClick = [&](TObject*) { ++clicks; };
    Type("a");
    screen->PressKey(VK_BACK);
    Pump();
    screen->PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(container->list->ItemIndex(), -1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InnerListBoxTest, TabIsWantedCtrlTabIsNot) {
    HWND list = container->list->Handle();
    EXPECT_TRUE(SendMessage(list, WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
    EXPECT_TRUE(SendMessage(list, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS);
    unsigned char keys[256] = {};
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    EXPECT_FALSE(SendMessage(list, WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
    unsigned char none[256] = {};
    SetKeyboardState(none);
    // Tab moves the focus on through the container.
    EXPECT_TRUE(container->Focused());
    screen->PressKey(VK_TAB);
    Pump();
    EXPECT_EQ(GetFocus(), after->Handle());
    EXPECT_FALSE(container->Focused());
}

// The own vertical bar lies exactly over the native one, on the container,
// with the native range and position; with the native bar hidden it hides.
TEST_F(InnerListBoxTest, OwnBarsFollowTheNativeOnes) {
    TcxCustomInnerListBox* list = container->list;
    TcxScrollBar* bar = list->VScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->Visible());
    for (int i = 0; i < 40; ++i) list->Items()->Add("Остановка " + std::to_string(i + 1));
    Pump();
    SCROLLBARINFO info;
    ASSERT_TRUE(CallGetScrollBarInfo(list->Handle(), OBJID_VSCROLL, info));
    ASSERT_FALSE(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(bar->Parent(), container);
    TPoint topLeft = container->ScreenToClient({info.rcScrollBar.Left, info.rcScrollBar.Top});
    EXPECT_EQ(bar->BoundsRect(),
              (TRect{topLeft.X, topLeft.Y, topLeft.X + info.rcScrollBar.Width(), topLeft.Y + info.rcScrollBar.Height()}));
    SCROLLINFO si;
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(list->Handle(), SB_VERT, &si);
    EXPECT_EQ(bar->Max(), si.nMax);
    EXPECT_EQ(bar->PageSize(), static_cast<int>(si.nPage));
    EXPECT_FALSE(list->HScrollBar()->Visible());

    // Scrolling by the own bar moves the list, and the bar follows it.
    bar->ScrollBy(scLineDown);
    Pump();
    EXPECT_EQ(list->TopIndex(), 1);
    EXPECT_EQ(bar->Position(), 1);
    list->SetTopIndex(5);
    Pump();
    EXPECT_EQ(bar->Position(), GetScrollPos(list->Handle(), SB_VERT));
    list->SetItemIndex(6);
    Pump();
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("inner_list_box.png")));

    // Too few items: the native bar goes, and the own one with it.
    list->Items()->Clear();
    list->Items()->Add("Бор");
    Pump();
    EXPECT_FALSE(bar->Visible());
}

TEST_F(InnerListBoxTest, WithoutScrollBarInformationTheNativeBarsStay) {
    SetOptionalFunctionPresent("GetScrollBarInfo", false);
    BindGetScrollBarInfo();
    TcxCustomInnerListBox* list = container->list;
    for (int i = 0; i < 40; ++i) list->Items()->Add("Остановка " + std::to_string(i + 1));
    Pump();
    EXPECT_FALSE(list->VScrollBar()->Visible());
    EXPECT_TRUE(GetWindowLongPtr(list->Handle(), GWL_STYLE) & WS_VSCROLL);
    SetOptionalFunctionPresent("GetScrollBarInfo", true);
    BindGetScrollBarInfo();
}

// The wheel goes to the container first; the list scrolls only when the
// container leaves it.
TEST_F(InnerListBoxTest, WheelOffersTheContainerFirst) {
    for (int i = 0; i < 40; ++i) container->list->Items()->Add("Остановка " + std::to_string(i + 1));
    Pump();
    for (bool containerTakes : {true, false}) {
        SCOPED_TRACE(containerTakes);
        container->list->SetTopIndex(10);
        int offered = 0;
        container->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& handled) {
            ++offered;
            handled = containerTakes;
        };
        TPoint p = container->list->ClientToScreen({20, 20});
        screen->MoveMouse(p.X, p.Y);
        screen->Wheel(p.X, p.Y, -120);
        Pump();
        EXPECT_EQ(offered, 1);
        if (containerTakes)
            EXPECT_EQ(container->list->TopIndex(), 10);
        else
            EXPECT_GT(container->list->TopIndex(), 10);
        EXPECT_EQ(container->list->VScrollBar()->Position(), GetScrollPos(container->list->Handle(), SB_VERT));
    }
}

// A click on an item shows the top item on the own bar at once.
TEST_F(InnerListBoxTest, ClickPutsTheTopItemOnTheOwnBar) {
    for (int i = 0; i < 40; ++i) container->list->Items()->Add("Остановка " + std::to_string(i + 1));
    Pump();
    container->list->SetTopIndex(7);
    Pump();
    TcxScrollBar* bar = container->list->VScrollBar();
    bar->SetPosition(0);
    ASSERT_TRUE(bar->Visible());
    TPoint p = container->list->ClientToScreen({20, 5});
    screen->Click(p.X, p.Y, MouseButton::Left);
    Pump();
    EXPECT_EQ(container->list->ItemIndex(), 7);
    EXPECT_EQ(bar->Position(), 7);
}

// Drags over and onto the list reach the container in its coordinates.
TEST_F(InnerListBoxTest, DragsReachTheContainer) {
    TPoint over{-1, -1}, dropped{-1, -1};
    container->OnDragOver = [&](TObject*, TObject*, int x, int y, TDragState, bool& accept) {
        over = {x, y};
        accept = true;
    };
    container->OnDragDrop = [&](TObject*, TObject*, int x, int y) { dropped = {x, y}; };
    const TPoint offset{container->list->Left(), container->list->Top()};
    bool accept = false;
    container->list->DragOver(after, 5, 6, dsDragMove, accept);
    EXPECT_TRUE(accept);
    EXPECT_EQ(over, (TPoint{5 + offset.X, 6 + offset.Y}));
    container->list->DragDrop(after, 7, 8);
    EXPECT_EQ(dropped, (TPoint{7 + offset.X, 8 + offset.Y}));
}

// A press on a selected item of a multiple selection drags at once and keeps
// the selection; a press elsewhere selects and then drags.
TEST_F(InnerListBoxTest, APressStartsTheContainersDrag) {
    TTestListBox* list = container->list;
    list->SetMultiSelect(true);
    Fill();
    Pump();
    container->SetDragMode(dmAutomatic);
    ASSERT_EQ(list->DragMode(), dmAutomatic);
    list->SetSelected(1, true);
    list->SetSelected(2, true);
    const TRect second = list->ItemRect(2);
    TPoint p = list->ClientToScreen({second.Left + 5, second.Top + 2});
    screen->MouseDown(p.X, p.Y);
    Pump();
    EXPECT_TRUE(container->Dragging());
    EXPECT_TRUE(list->Selected(1));
    EXPECT_TRUE(list->Selected(2));
    EXPECT_EQ(list->DragMode(), dmAutomatic);
    CancelDrag();
    screen->MouseUp(p.X, p.Y);
    Pump();

    const TRect last = list->ItemRect(4);
    p = list->ClientToScreen({last.Left + 5, last.Top + 2});
    screen->MouseDown(p.X, p.Y);
    Pump();
    EXPECT_TRUE(container->Dragging());
    EXPECT_TRUE(list->Selected(4));
    EXPECT_FALSE(list->Selected(1));
    CancelDrag();
    screen->MouseUp(p.X, p.Y);
    Pump();
    EXPECT_EQ(list->DragMode(), dmAutomatic);
}

TEST_F(InnerListBoxTest, TheContextMenuIsTheContainers) {
    int asked = 0;
    container->OnContextPopup = [&](TObject* sender, TPoint, bool& handled) {
        EXPECT_EQ(sender, container);
        ++asked;
        handled = true;
    };
    TPoint p = container->list->ClientToScreen({10, 10});
    SendMessage(container->list->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(container->list->Handle()),
                MAKELPARAM(p.X, p.Y));
    EXPECT_EQ(asked, 1);
}

// With both own bars the square between them takes the painter's form
// colour, on the screen and in a printed picture of the window.
TEST_F(InnerListBoxTest, TheGripSquareIsPaintedAndPrinted) {
    TTestListBox* list = container->list;
    for (int i = 0; i < 40; ++i) list->Items()->Add("Остановка " + std::to_string(i + 1));
    SendMessage(list->Handle(), LB_SETHORIZONTALEXTENT, 600, 0);
    Pump();
    ASSERT_TRUE(list->HScrollBar()->Visible());
    ASSERT_TRUE(list->VScrollBar()->Visible());
    const TRect grip = list->SizeGripRect();
    ASSERT_FALSE(IsRectEmpty(&grip));
    EXPECT_EQ(grip.Right, list->Width());
    EXPECT_EQ(grip.Bottom, list->Height());
    const COLORREF form = ColorToRGB(container->GetStyle()->GetLookAndFeel()->ActivePainter()->FormContentColor());
    SetWindowPos(list->Handle(), nullptr, 0, 0, list->Width() - 2, list->Height(), SWP_NOZORDER | SWP_NOMOVE);
    Pump();
    const TRect moved = list->SizeGripRect();
    HDC dc = GetWindowDC(list->Handle());
    EXPECT_EQ(GetPixel(dc, moved.Left + 2, moved.Top + 2), form);
    ReleaseDC(list->Handle(), dc);

    testing::TestSurface surface(list->Width(), list->Height(), clWhite);
    SendMessage(list->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(surface.bitmap.Canvas()->Handle()),
                PRF_CLIENT | PRF_NONCLIENT);
    EXPECT_EQ(surface.at(moved.Left + 2, moved.Top + 2), form);
    surface.SavePng(OutputPath("inner_list_box_printed.png"));
}

// The platform's item drawing gets the focus rectangle on the focused line;
// lines an OnDrawItem handler draws stay as the handler left them.
TEST_F(InnerListBoxTest, AnOwnerDrawHandlerDrawsTheFocusedLineAlone) {
    TTestListBox* list = container->list;
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(20);
    Fill();
    list->SetItemIndex(1);
    Pump();
    // Pixels of the focused line's top edge that differ from its middle.
    auto framed = [&] {
        list->Repaint();
        Pump();
        const TRect row = list->ItemRect(1);
        HDC dc = GetDC(list->Handle());
        const COLORREF inside = GetPixel(dc, row.Right - 4, row.Top + row.Height() / 2);
        int count = 0;
        for (int x = row.Left; x < row.Right; ++x) count += GetPixel(dc, x, row.Top) != inside;
        ReleaseDC(list->Handle(), dc);
        return count;
    };
    ASSERT_EQ(GetFocus(), list->Handle());
    EXPECT_GT(framed(), list->ClientWidth() / 3) << "the platform's drawing gets the dotted frame";
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("inner_list_box_focus_frame.png")));
    list->OnDrawItem = [list](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
        TCanvas* canvas = list->Canvas();
        canvas->Brush()->SetColor((state & odSelected) ? clMoneyGreen : clWindow);
        canvas->FillRect(rect);
        canvas->TextOut(rect.Left + 4, rect.Top + 2, list->Items()->Get(index));
    };
    EXPECT_EQ(framed(), 0) << "the handler's line stays as drawn";
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("inner_list_box_owner_drawn.png")));
}

}  // namespace
}  // namespace foundation
