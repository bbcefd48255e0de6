// Fixture of the tests of the controls the class library draws itself: a
// borderless form to put them on and pixels read back as colour values.
#pragma once

#include "platform/base/colors.h"
#include "platform/forms/tests/forms_test_support.h"

namespace platform::testing {

class DrawnControlTest : public FormsTest {
protected:
    TForm* MakeForm(int width = 320, int height = 240, TColor color = clBtnFace) {
        auto* form = Application->CreateForm<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetColor(color);
        form->SetBounds(10, 10, width, height);
        return form;
    }
    // The screen's pixel at (x, y) of the control's client area, as an RGB colour.
    COLORREF At(TControl* control, int x, int y) {
        const TPoint o = control->ClientOrigin();
        const std::uint32_t p = screen->ScreenPixel(o.X + x, o.Y + y);
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    static COLORREF Sys(TColor color) { return ColorToRGB(color); }
    // How many pixels of the rectangle (client coordinates) have the colour.
    int Count(TControl* control, const TRect& r, COLORREF color) {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) n += At(control, x, y) == color;
        return n;
    }
    // How many pixels of the rectangle differ from the background colour.
    int Ink(TControl* control, const TRect& r, COLORREF background) {
        return r.Width() * r.Height() - Count(control, r, background);
    }
    void Shoot(TCustomForm* form, const std::string& name) {
        ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath(name)));
    }
};

}  // namespace platform::testing
