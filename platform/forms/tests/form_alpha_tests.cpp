// See-through forms composed over another form on the virtual screen.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace platform::testing {
namespace {

class FormAlphaTest : public FormsTest {
protected:
    TForm* MakeForm(int left, int top, TColor color) {
        auto* form = Application->CreateForm<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(left, top, 200, 120);
        form->SetColor(color);
        return form;
    }
    std::uint32_t At(int x, int y) { return screen->ScreenPixel(x, y) & 0xFFFFFF; }
};

TEST_F(FormAlphaTest, AnAlphaFormShowsTheFormBehindThroughIt) {
    TForm* back = MakeForm(20, 20, clRed);
    back->Show();
    TForm* front = MakeForm(120, 60, clBlue);
    // A hole in the key colour shows the form behind untouched.
    auto* hole = new TTestPanel(front);
    hole->SetBounds(10, 10, 40, 40);
    hole->SetColor(clLime);
    hole->SetParent(front);
    front->SetAlphaBlend(true);
    front->SetAlphaBlendValue(128);
    front->SetTransparentColor(true);
    front->SetTransparentColorValue(clLime);
    front->Show();
    Pump();
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("form_alpha.png")));
    // Over the red form: half blue, half red. Over the desktop: half blue.
    const std::uint32_t overRed = At(200, 130);
    EXPECT_NEAR(static_cast<int>(overRed >> 16 & 0xFF), 0x80, 2);  // red
    EXPECT_NEAR(static_cast<int>(overRed & 0xFF), 0x7F, 2);         // blue
    EXPECT_EQ(At(145, 85), 0xFF0000u);                               // the hole: pure red
    EXPECT_EQ(At(20 + 5, 20 + 5), 0xFF0000u);                        // the back form alone

    // Both off: an ordinary opaque window again.
    front->SetAlphaBlend(false);
    front->SetTransparentColor(false);
    Pump();
    EXPECT_EQ(GetWindowLongPtr(front->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_EQ(At(200, 130), 0x0000FFu);
}

TEST_F(FormAlphaTest, SettingsMadeBeforeTheWindowAndRecreationKeepTheLook) {
    TForm* form = MakeForm(50, 50, clBlue);
    form->SetAlphaBlend(true);
    form->SetAlphaBlendValue(0);
    form->Show();
    Pump();
    EXPECT_EQ(At(60, 60), At(5, 5));  // invisible: the desktop shows
    form->SetBorderStyle(bsSingle);    // a new window
    Pump();
    EXPECT_EQ(At(120, 100), At(5, 5));
    form->SetAlphaBlendValue(255);
    Pump();
    EXPECT_EQ(At(120, 100), 0x0000FFu);
}

TEST_F(FormAlphaTest, WithoutLayeredWindowsTheFormStaysOpaque) {
    SetOptionalFunctionPresent("SetLayeredWindowAttributes", false);
    TForm* form = MakeForm(50, 50, clBlue);
    form->SetAlphaBlend(true);
    form->SetAlphaBlendValue(0);
    form->Show();
    Pump();
    SetOptionalFunctionPresent("SetLayeredWindowAttributes", true);
    EXPECT_EQ(At(60, 60), 0x0000FFu);
}

}  // namespace
}  // namespace platform::testing
