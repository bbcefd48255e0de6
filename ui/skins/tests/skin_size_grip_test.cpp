// The size grip between a control's two bars under the built-in skin: it
// shows the skin's colour, not the system's button face.
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "ui/foundation/controls/control.h"
#include "ui/foundation/controls/tests/controls_test_support.h"
#include "ui/foundation/graphics/gdiplus_binding.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/skins/skin_info.h"
#include "ui/skins/skin_objects.h"
#include "ui/skins/user_skin.h"
#include "skin_painter_support.h"

namespace skins::testing {
namespace {

using namespace platform;

// A control whose content is larger than it in both directions.
class TWideContent : public Derive<TWideContent, foundation::TcxControl> {
public:
    using Derive::Derive;

protected:
    // The ranges run to 999 while the client area is at most 200 by 150, so both bars are needed
    // and the corner between them is left for the grip.
    void InitScrollBarsParameters() override {
        ApplyScrollBarParams(foundation::sbHorizontal, 0, 999, 1, ClientWidth(), 0, true, true);
        ApplyScrollBarParams(foundation::sbVertical, 0, 999, 1, ClientHeight(), 0, true, true);
    }
};

// Sets up the image library, the skin classes and then the built-in skin that depends on them, and
// takes them down from the last to the first.
class SkinSizeGripTest : public foundation::testing::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // Without the image library a skin stream is not read, so it is declared present before
        // the skin is registered.
        SetOptionalFunctionPresent("gdiplus", true);
        foundation::RegisterPNGGraphic();
        RegisterSkinClasses();
        RegisterUserSkinResource();
        RegisterUserSkinPainter();
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_NE(UserSkinInfo(), nullptr);
    }
    void TearDown() override {
        UnregisterUserSkinPainter();
        UnregisterSkinClasses();
        foundation::UnregisterPNGGraphic();
        foundation::UnloadGdiPlus();
        ControlsTest::TearDown();
    }
};

TEST_F(SkinSizeGripTest, TheGripShowsTheSkinsColour) {
    TForm* form = MakeForm();
    auto* control = new TWideContent(form);
    control->SetBounds(20, 20, 200, 150);
    control->SetParent(form);
    // The native style is switched off so that the skin named next decides the colours.
    control->LookAndFeel()->SetNativeStyle(false);
    control->LookAndFeel()->SetSkinName("UserSkin");
    control->UpdateScrollBars();
    Pump();
    foundation::TcxSizeGrip* grip = control->SizeGrip();
    ASSERT_TRUE(grip->Visible());
    // ColorToRGB turns a possible system colour index into the plain colour that GetPixel returns.
    const COLORREF skin = ColorToRGB(control->Painter()->FormContentColor());
    // Were the two colours equal, the pixel checks below would pass without the skin being used.
    ASSERT_NE(skin, ColorToRGB(clBtnFace)) << "the skin has a colour of its own";
    // The grip is repainted and the messages are handled before its pixels are read.
    grip->Invalidate();
    Pump();
    HDC dc = GetDC(grip->WindowHandle());
    EXPECT_EQ(GetPixel(dc, 2, 2), skin);
    EXPECT_EQ(GetPixel(dc, grip->Width() - 1, grip->Height() - 1), skin);
    ReleaseDC(grip->WindowHandle(), dc);
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("skin_size_grip.png")));
}

}  // namespace
}  // namespace skins::testing
