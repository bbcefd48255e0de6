// Fixture of the tests of the controls the class library draws itself: a
// borderless form to put them on and pixels read back as colour values.
#pragma once

#include <algorithm>
#include <vector>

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
    // The pixels of a rectangle (client coordinates), row by row, from one
    // composition of the screen.
    std::vector<COLORREF> Pixels(TControl* control, const TRect& r) {
        const TPoint o = control->ClientOrigin();
        const std::vector<std::uint32_t> all = screen->ComposeScreen();
        std::vector<COLORREF> out;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const int sx = o.X + x, sy = o.Y + y;
                const bool inside = sx >= 0 && sy >= 0 && sx < screen->width() && sy < screen->height();
                const std::uint32_t p = inside ? all[static_cast<std::size_t>(sy * screen->width() + sx)] : 0;
                out.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
            }
        return out;
    }
    // How many pixels of the rectangle (client coordinates) have the colour.
    int Count(TControl* control, const TRect& r, COLORREF color) {
        const std::vector<COLORREF> pixels = Pixels(control, r);
        return static_cast<int>(std::count(pixels.begin(), pixels.end(), color));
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
