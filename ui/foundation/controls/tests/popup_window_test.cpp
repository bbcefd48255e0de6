// The popup window base: opening below or above the owner by the room
// there, keeping inside the work area across the opening axis, sizing to
// its children inside its frame, and its frames pictured.
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/custom_control.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/popup_window.h"
#include "ui/foundation/controls/tests/controls_test_support.h"

namespace foundation::testing {
namespace {

using namespace platform;

class PopupTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        work = MonitorAreaAtPoint({0, 0});
        popup = new TcxPopupWindow(Application);
        popup->SetBounds(0, 0, 120, 200);
    }
    TPoint PositionFor(const TRect& owner) {
        popup->SetOwnerBounds(owner);
        return popup->CalculatePosition();
    }
    TRect work;
    TcxPopupWindow* popup = nullptr;
};

TEST_F(PopupTest, OpensBelowOrAboveByTheRoomThere) {
    struct Case {
        const char* name;
        TRect owner;
        TPoint expected;
    } cases[] = {
        {"room below", Rect(100, 100, 200, 120), {100, 120}},
        {"near the bottom, more room above", Rect(100, work.Bottom - 60, 200, work.Bottom - 40),
         {100, work.Bottom - 60 - 200}},
        // Less room above than below: stays below and runs off the work area.
        {"no room either way, more below", Rect(100, 150, 200, 170), {100, 170}},
    };
    for (const Case& c : cases) EXPECT_EQ(PositionFor(c.owner), c.expected) << c.name;
    // Aligned above with no room there: opens below.
    popup->SetAlignVert(pavTop);
    EXPECT_EQ(PositionFor(Rect(100, 50, 200, 70)), (TPoint{100, 70}));
    EXPECT_EQ(popup->AlignVert(), pavTop);  // the setting itself stays
}

TEST_F(PopupTest, ClampedAcrossTheOpeningAxis) {
    EXPECT_EQ(PositionFor(Rect(work.Right - 50, 100, work.Right - 10, 120)), (TPoint{work.Right - 120, 120}));
    popup->SetAlignHorz(pahRight);
    EXPECT_EQ(PositionFor(Rect(10, 100, 60, 120)), (TPoint{work.Left, 120}));
    popup->SetAlignHorz(pahCenter);
    EXPECT_EQ(PositionFor(Rect(100, 100, 200, 120)), (TPoint{90, 120}));
    // Opening sideways: to the right, flipped to the left without room.
    popup->SetDirection(pdHorizontal);
    popup->SetAlignHorz(pahRight);
    popup->SetAlignVert(pavTop);
    EXPECT_EQ(PositionFor(Rect(100, 100, 200, 120)), (TPoint{200, 100}));
    EXPECT_EQ(PositionFor(Rect(work.Right - 100, 100, work.Right - 20, 120)), (TPoint{work.Right - 100 - 120, 100}));
    // Sideways, the vertical position is kept inside.
    EXPECT_EQ(PositionFor(Rect(100, work.Bottom - 30, 200, work.Bottom - 10)).Y, work.Bottom - 200);
}

TEST_F(PopupTest, SizesToItsChildrenInsideTheFrame) {
    popup->CalculateSize();
    EXPECT_EQ(popup->Width(), 120);  // without children the size stays
    EXPECT_EQ(popup->Height(), 200);
    auto* child = new TCustomControl(popup);
    child->SetParent(popup);
    child->SetBounds(0, 0, 80, 40);
    auto* other = new TCustomControl(popup);
    other->SetParent(popup);
    other->SetBounds(10, 45, 50, 20);
    popup->SetFrameStyle(pfsRaisedWindowEdge);
    popup->SetBorderSpace(1);
    popup->CalculateSize();
    EXPECT_EQ(popup->Width(), 3 + 80 + 3);
    EXPECT_EQ(popup->Height(), 3 + 65 + 3);
    EXPECT_EQ(child->Left(), 3);
    EXPECT_EQ(other->Top(), 48);
    // A new frame moves the children back first.
    popup->SetFrameStyle(pfsSingle);
    popup->CalculateSize();
    EXPECT_EQ(child->Left(), 2);
    EXPECT_EQ(popup->Width(), 2 + 80 + 2);
    EXPECT_EQ(popup->HorzBorderWidth(), 4);
}

TEST_F(PopupTest, ClosesUpWhenDeactivated) {
    popup->Popup();
    Pump();
    ASSERT_TRUE(popup->Visible());
    auto* other = new TcxPopupWindow(Application);
    other->SetBounds(300, 300, 50, 50);
    other->Show();
    Pump();
    EXPECT_FALSE(popup->Visible());
}

TEST_F(PopupTest, FramesPictured) {
    const TcxPopupFrameStyle styles[] = {pfsSingle, pfsRaised, pfsRaisedWindowEdge};
    int x = 20;
    TcxPopupWindow* first = nullptr;
    for (TcxPopupFrameStyle style : styles) {
        auto* p = new TcxPopupWindow(Application);
        p->SetBounds(x, 20, 100, 60);
        p->SetColor(clWindow);
        p->SetFrameStyle(style);
        p->SetFrameColor(clRed);
        if (!first) {
            first = p;
            p->Show();
            Pump();
        } else {
            p->HandleNeeded();
            ShowWindow(p->WindowHandle(), SW_SHOWNOACTIVATE);
        }
        x += 120;
    }
    Pump();
    // Shown without activation, the others leave the first open.
    EXPECT_TRUE(IsWindowVisible(first->WindowHandle()));
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("popup_frames.png")));
    EXPECT_EQ(screen->ScreenPixel(20, 20) & 0xFFFFFF, 0xFF0000u);
}

}  // namespace
}  // namespace foundation::testing
