// The fixture of the button tests: the control test screen with a shown
// form, and the colour of a painted pixel of a control.
#pragma once

#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "ui/foundation/controls/tests/controls_test_support.h"

namespace controls::testing {

class ButtonsTest : public foundation::testing::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        form = MakeForm();
    }
    void TearDown() override {
        delete form;
        ControlsTest::TearDown();
    }
    // After the form and the control have painted.
    platform::TColor PixelOf(platform::TWinControl* c, int x, int y) {
        c->Invalidate();
        form->Repaint();
        Pump();
        platform::HDC dc = platform::GetDC(c->Handle());
        const platform::TColor color = platform::GetPixel(dc, x, y);
        platform::ReleaseDC(c->Handle(), dc);
        return color;
    }
    platform::TForm* form = nullptr;
};

}  // namespace controls::testing
