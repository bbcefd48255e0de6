// The one hint window: what it shows for a hint owner, its delays, its
// shape, and a picture of the main form's hint.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/bars/controls/bar_hint_owner.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/hints/hint_view_info.h"
#include "ui/bars/hints/hint_window.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars::testing {
namespace {

using platform::TRect;

// An item that answers for its hint with a layout of the chosen kind,
// placing the hint below the cursor.
class FakeHintOwner : public platform::Derive<FakeHintOwner, foundation::TcxIUnknownObject>, public IdxBarHintOwner {
public:
    TdxBarManager* manager = nullptr;
    TdxBarPainter* painter = nullptr;
    bool screenTipLook = false;

    // Clears refused and returns true in the one expression; both strings stay as the caller
    // passed them.
    bool GetHintText(bool& refused, std::string&, std::string&) override { return !(refused = false); }
    // The kind is read at each call, so a test can flip screenTipLook between two activations and
    // get the other layout from the same owner.
    TdxBarCustomHintViewInfo* CreateHintViewInfo(const std::string& hint, const std::string& shortCut) override {
        if (screenTipLook) return new TdxBarLikeHintScreenTipViewInfo(manager, painter, hint, shortCut);
        return new TdxBarHintViewInfo(manager, hint, shortCut);
    }
    bool GetEnabled() override { return true; }
    // With the cursor at (120, 80), where SetUp puts it, this gives (120, 100).
    platform::TPoint CalcHintPosition(const platform::TPoint& cursor, int) override { return {cursor.X, cursor.Y + 20}; }

protected:
    // The cast matters: the object has two bases, and the caller gets an untyped pointer that it
    // will use as an IdxBarHintOwner, so the address has to be that of this base. Other ids go on
    // to the base class.
    bool GetInterface(foundation::TInterfaceID iid, void** object) override {
        if (iid == IID_IdxBarHintOwner) {
            *object = static_cast<IdxBarHintOwner*>(this);
            return true;
        }
        return TcxIUnknownObject::GetInterface(iid, object);
    }
};

class HintWindowTest : public PainterTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since manager is used just below.
        PainterTest::SetUp();
        hint = std::make_unique<TdxBarHintWindow>(nullptr);
        owner.manager = manager;
        owner.painter = &painter;
        // A fixed cursor makes the expected positions exact: (120, 100) through the owner, (120,
        // 80) without one.
        platform::SetCursorPos(120, 80);
        // ActivateForItem is not told of an owner; the window's layout comes from the one given to
        // the manager here.
        manager->ActivateHint(true, "Записать в ККМ", &owner);
    }
    // The window goes while the manager is still there, because a layout it holds was built with a
    // pointer to that manager.
    void TearDown() override {
        hint.reset();
        PainterTest::TearDown();
    }
    // The handle is asked for only when one is allocated, so the check also works before the first
    // hint was shown.
    bool Showing() { return hint->HandleAllocated() && platform::IsWindowVisible(hint->WindowHandle()); }
    // GetWindowRgn copies into a region that must already exist, hence the empty one made first.
    // It returns ERROR for a window without a region. The copy belongs to the caller and is
    // deleted here.
    bool HasRegion() {
        platform::HRGN rgn = platform::CreateRectRgn(0, 0, 0, 0);
        const int kind = platform::GetWindowRgn(hint->WindowHandle(), rgn);
        platform::DeleteObject(rgn);
        return kind != platform::ERROR;
    }

    TdxBarPainter painter;
    FakeHintOwner owner;
    std::unique_ptr<TdxBarHintWindow> hint;
};

TEST_F(HintWindowTest, TheOwnersLayoutShowsAtItsPositionAndAnEmptyOneShowsNothing) {
    // A shortcut alone is not enough: with an empty hint text the activation is refused and no
    // window appears.
    EXPECT_FALSE(hint->ActivateForItem(manager, "", " (Ctrl+W)"));
    EXPECT_FALSE(Showing());

    ASSERT_TRUE(hint->ActivateForItem(manager, "Записать в ККМ", " (Ctrl+W)"));
    EXPECT_TRUE(Showing());
    const TRect bounds = hint->ViewInfo()->Bounds();
    // The size is taken from the layout, as it depends on the font; only the corner (120, 100) is
    // fixed by the test.
    EXPECT_EQ(hint->BoundsRect(), (TRect{120, 100, 120 + bounds.Width(), 100 + bounds.Height()}));
    EXPECT_EQ(hint->Caption(), "Записать в ККМ (Ctrl+W)");
    EXPECT_EQ(hint->ShowDelay(), 1000);
    EXPECT_EQ(hint->HidePause(), 10000);

    // Hiding lets the layout go.
    platform::ShowWindow(hint->WindowHandle(), platform::SW_HIDE);
    EXPECT_EQ(hint->ViewInfo(), nullptr);
}

TEST_F(HintWindowTest, AScreenTipShapeRecreatesTheWindowWithRoundedCornersAndBack) {
    ASSERT_TRUE(hint->ActivateForItem(manager, "Открыть", ""));
    // Kept for comparison: a different handle after the next activation shows that the window was
    // made anew.
    const platform::HWND plainHandle = hint->WindowHandle();
    EXPECT_FALSE(HasRegion());

    owner.screenTipLook = true;
    ASSERT_TRUE(hint->ActivateForItem(manager, "Открыть", ""));
    EXPECT_TRUE(hint->IsScreenTipShape());
    EXPECT_TRUE(hint->DoubleBuffered());
    EXPECT_NE(hint->WindowHandle(), plainHandle);
    EXPECT_TRUE(HasRegion());
    // The tip look brings its own timing, 900 and 200000 in place of the plain layout's 1000 and
    // 10000.
    EXPECT_EQ(hint->ShowDelay(), 900);
    EXPECT_EQ(hint->HidePause(), 200000);

    // The same window object goes back to the plain look, so the region, the double buffering and
    // the delay must not linger from the tip.
    owner.screenTipLook = false;
    ASSERT_TRUE(hint->ActivateForItem(manager, "Открыть", ""));
    EXPECT_FALSE(hint->IsScreenTipShape());
    EXPECT_FALSE(hint->DoubleBuffered());
    EXPECT_FALSE(HasRegion());
    EXPECT_EQ(hint->ShowDelay(), 1000);
}

TEST_F(HintWindowTest, WithoutAHintOwnerTheHintIsPlainAtTheCursor) {
    // Replaces the owner registered in SetUp by none.
    manager->ActivateHint(true, "Открыть", nullptr);
    ASSERT_TRUE(hint->ActivateForItem(manager, "Открыть маршрут", " (Ctrl+O)"));
    // The corner is the cursor itself, without the 20 pixels the fake owner adds.
    EXPECT_EQ(hint->BoundsRect().TopLeft(), (platform::TPoint{120, 80}));
    EXPECT_STREQ(hint->ViewInfo()->ClassName().c_str(), "TdxBarHintViewInfo");
}

TEST_F(HintWindowTest, PictureOfTheMainFormsHint) {
    manager->SetUseSystemFont(true);
    ASSERT_TRUE(hint->ActivateForItem(manager, "Сохранить маршрут", " (Ctrl+S)"));
    // The checks below read pixels from the screen, so the window has to be painted before them.
    Pump();
    const TRect r = hint->BoundsRect();
    // Framed: the raised edge's light outer line on the left, dark on the right.
    EXPECT_NE(screen->ScreenPixel(r.Left, r.Top + 5), screen->ScreenPixel(r.Left + 2, r.Top + 5));
    // Right lies just outside the window, so Right - 1 is its last column and Right - 3 is two
    // columns further in.
    EXPECT_NE(screen->ScreenPixel(r.Right - 1, r.Top + 5), screen->ScreenPixel(r.Right - 3, r.Top + 5));
    ASSERT_TRUE(screen->SaveWindowScreenshot(hint->WindowHandle(), OutputPath("bar_hint.png")));
}

}  // namespace
}  // namespace bars::testing
