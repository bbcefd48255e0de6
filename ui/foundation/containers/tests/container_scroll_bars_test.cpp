// The container's own scroll bars over a memo's native ones on the headless
// screen: laid exactly over them with the native range and position, the
// square between them handed to the memo to paint, both following the
// memo when it scrolls and the container when it is disabled; the native
// bars kept when the scroll-bar information is missing. Also the arrow over
// the border and the focus passed on when the container moves.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/form.h"
#include "platform/forms/std_edit.h"
#include "platform/forms/std_memo.h"
#include "platform/gdi/gdi.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/scrollbar.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/containers/container.h"
#include "ui/foundation/containers/tests/container_test_support.h"

namespace foundation {
namespace {

using namespace platform;

class TInnerMemo : public TMemo, public IcxContainerInnerControl {
public:
    TInnerMemo(TComponent* owner, TcxContainer* container) : TMemo(owner), container_(container) {}
    TWinControl* InnerControlOf() override { return this; }
    TcxContainer* ContainerOf() override { return container_; }
    int ncPaints = 0;

protected:
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_NCPAINT) ++ncPaints;
        TMemo::WndProc(m);
    }

private:
    TcxContainer* container_;
};

// A container that mirrors its memo's bars.
class TMemoContainer : public TcxContainer {
public:
    explicit TMemoContainer(TComponent* owner) : TcxContainer(owner) {
        memo = new TInnerMemo(this, this);
        memo->SetParent(this);
        memo->SetWordWrap(false);
        memo->SetScrollBars(ssBoth);
        SetInnerControl(memo);
    }
    bool HasScrollBars() override { return true; }
    TInnerMemo* memo;
};

class ContainerScrollBarsTest : public testing::ContainerUnitsTest {
protected:
    void SetUp() override {
        ContainerUnitsTest::SetUp();
        form = new TForm(Application);
        form->SetBounds(20, 20, 320, 220);
        form->SetColor(clBtnFace);
        sink = new TEdit(form);
        sink->SetParent(form);
        sink->SetBounds(10, 180, 80, 22);
        container = new TMemoContainer(form);
        container->SetParent(form);
        container->SetBounds(10, 10, 220, 150);
        container->GetStyle()->SetBorderStyle(cbsSingle);
        container->GetStyle()->SetTransparentBorder(false);
        for (int i = 0; i < 30; ++i)
            container->memo->Lines()->Add("Остановка " + std::to_string(i + 1) +
                                          " — Центральный рынок, платформа у северного выхода");
        form->Show();
        sink->SetFocus();
        Pump();
    }
    void TearDown() override {
        delete form;
        SetOptionalFunctionPresent("GetScrollBarInfo", true);
        BindGetScrollBarInfo();
        ContainerUnitsTest::TearDown();
    }
    TRect NativeBarInClient(int objectId) {
        SCROLLBARINFO info;
        info.cbSize = sizeof info;
        EXPECT_TRUE(CallGetScrollBarInfo(container->memo->Handle(), objectId, info));
        EXPECT_FALSE(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
        TPoint p = container->ScreenToClient({info.rcScrollBar.Left, info.rcScrollBar.Top});
        return {p.X, p.Y, p.X + info.rcScrollBar.Width(), p.Y + info.rcScrollBar.Height()};
    }
    SCROLLINFO NativeInfo(int bar) {
        SCROLLINFO si;
        si.cbSize = sizeof si;
        si.fMask = SIF_ALL;
        EXPECT_TRUE(GetScrollInfo(container->memo->Handle(), bar, &si));
        return si;
    }
    TForm* form = nullptr;
    TEdit* sink = nullptr;
    TMemoContainer* container = nullptr;
};

TEST_F(ContainerScrollBarsTest, OwnBarsLieOverTheNativeOnesAndFollowThem) {
    PostContainerScrollBarsUpdate(container);
    Pump();
    struct {
        TcxScrollBar* bar;
        int objectId, kind;
    } bars[] = {{container->HScrollBar(), OBJID_HSCROLL, SB_HORZ}, {container->VScrollBar(), OBJID_VSCROLL, SB_VERT}};
    for (auto& b : bars) {
        SCOPED_TRACE(b.kind);
        ASSERT_NE(b.bar, nullptr);
        EXPECT_TRUE(b.bar->Visible());
        EXPECT_TRUE(b.bar->Enabled());
        EXPECT_EQ(b.bar->Parent(), container);
        EXPECT_EQ(b.bar->BoundsRect(), NativeBarInClient(b.objectId));
        SCROLLINFO si = NativeInfo(b.kind);
        EXPECT_EQ(b.bar->Min(), si.nMin);
        EXPECT_EQ(b.bar->Max(), si.nMax);
        EXPECT_EQ(b.bar->PageSize(), static_cast<int>(si.nPage));
        EXPECT_EQ(b.bar->Position(), si.nPos);
    }

    // The square between the bars is the memo's to paint.
    EXPECT_TRUE(container->SizeGripVisible());
    RECT window;
    GetWindowRect(container->memo->Handle(), &window);
    TRect h = NativeBarInClient(OBJID_HSCROLL), v = NativeBarInClient(OBJID_VSCROLL);
    TPoint origin = container->ScreenToClient({window.Left, window.Top});
    EXPECT_EQ(container->SizeGripRect(),
              (TRect{v.Left - origin.X, h.Top - origin.Y, v.Right - origin.X, h.Bottom - origin.Y}));
    EXPECT_GT(container->memo->ncPaints, 0);
    EXPECT_FALSE(container->SizeGrip() && container->SizeGrip()->Visible());

    // The memo scrolls: the own bar follows after the posted update.
    SendMessage(container->memo->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    ASSERT_GT(NativeInfo(SB_VERT).nPos, 0);
    PostContainerScrollBarsUpdate(container);
    Pump();
    EXPECT_EQ(container->VScrollBar()->Position(), NativeInfo(SB_VERT).nPos);
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("container_scroll_bars.png")));

    // Disabling the container disables its bars; enabling brings them back.
    container->SetEnabled(false);
    EXPECT_FALSE(container->HScrollBar()->Enabled());
    EXPECT_FALSE(container->VScrollBar()->Enabled());
    container->SetEnabled(true);
    EXPECT_TRUE(container->HScrollBar()->Enabled());
    EXPECT_TRUE(container->VScrollBar()->Enabled());

    // Too few lines: the memo's bars stay but are unavailable, and the own
    // ones with them. Without the horizontal bar the square goes.
    container->memo->Lines()->Clear();
    container->memo->Lines()->Add("Бор");
    PostContainerScrollBarsUpdate(container);
    Pump();
    SCROLLBARINFO info;
    info.cbSize = sizeof info;
    ASSERT_TRUE(CallGetScrollBarInfo(container->memo->Handle(), OBJID_VSCROLL, info));
    EXPECT_EQ(container->VScrollBar()->Enabled(), !(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE));
    container->memo->SetScrollBars(ssVertical);
    PostContainerScrollBarsUpdate(container);
    Pump();
    EXPECT_FALSE(container->HScrollBar()->Visible());
    EXPECT_TRUE(container->VScrollBar()->Visible());
    EXPECT_EQ(container->VScrollBar()->BoundsRect(), NativeBarInClient(OBJID_VSCROLL));
    EXPECT_FALSE(container->SizeGripVisible());
}

TEST_F(ContainerScrollBarsTest, WithoutScrollBarInformationTheNativeBarsStay) {
    SetOptionalFunctionPresent("GetScrollBarInfo", false);
    BindGetScrollBarInfo();
    PostContainerScrollBarsUpdate(container);
    Pump();
    EXPECT_FALSE(container->HScrollBar()->Visible());
    EXPECT_FALSE(container->VScrollBar()->Visible());
    EXPECT_FALSE(container->SizeGripVisible());
    auto style = GetWindowLongPtr(container->memo->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_TRUE(style & WS_HSCROLL);
}

// Over the border the arrow shows whatever cursor the container has; over
// the client rectangle the container's own cursor.
TEST_F(ContainerScrollBarsTest, BorderShowsTheArrow) {
    container->SetCursor(crCross);
    struct {
        TPoint at;
        HCURSOR expected;
    } cases[] = {{{0, 40}, LoadCursor(nullptr, IDC_ARROW)}, {{100, 0}, LoadCursor(nullptr, IDC_ARROW)},
                 {{100, 40}, LoadCursor(nullptr, IDC_CROSS)}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.at.X * 1000 + c.at.Y);
        TPoint p = container->ClientToScreen(c.at);
        SetCursorPos(p.X, p.Y);
        platform::SetCursor(nullptr);
        SendMessage(container->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(container->Handle()),
                    MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor(), c.expected);
    }
}

// The container window holding the focus hands it to the memo as soon as
// the container moves and the memo can take it.
TEST_F(ContainerScrollBarsTest, MovingPassesTheFocusToTheInnerControl) {
    container->memo->SetEnabled(false);
    platform::SetFocus(container->Handle());
    Pump();
    ASSERT_EQ(GetFocus(), container->Handle());
    container->memo->SetEnabled(true);
    container->SetBounds(12, 10, 220, 150);
    Pump();
    EXPECT_EQ(GetFocus(), container->memo->Handle());
}

}  // namespace
}  // namespace foundation
