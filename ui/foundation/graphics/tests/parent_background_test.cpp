// The parent's background painted under a control into an off-screen
// bitmap, with and without the windowed siblings before the control.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/parent_background.h"
#include "ui/foundation/graphics/tests/test_pictures.h"

namespace foundation {
namespace {

using namespace platform;

// Tests on this fixture paint what lies behind the control into picture and read single pixels
// back. The bitmap is as large as the control, so with an unmoved origin a bitmap point plus (40,
// 20) is the form's point.
class ParentBackground : public platform::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = Application->CreateForm<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetColor(clSkyBlue);
        form->SetBounds(10, 10, 200, 100);
        sibling = new platform::testing::TTestPanel(form);
        sibling->SetBounds(0, 0, 60, 40);
        sibling->SetColor(clYellow);
        sibling->SetParent(form);
        // Created and parented after the sibling, which makes the yellow panel a sibling before
        // the control. The two overlap by 20 x 20 pixels.
        control = new platform::testing::TTestPanel(form);
        control->SetBounds(40, 20, 80, 60);
        control->SetParent(form);
        form->Show();
        Pump();
    }
    COLORREF At(int x, int y) { return GetPixel(picture.Canvas()->Handle(), x, y); }

    TForm* form = nullptr;
    TControl* sibling = nullptr;
    TControl* control = nullptr;
    TcxBitmap32 picture{80, 60};
};

TEST_F(ParentBackground, TheParentAloneShowsItsColour) {
    PaintParentBackground(control, picture.cxCanvas(), {0, 0, 80, 60}, false);
    EXPECT_EQ(At(10, 10), ColorToRGB(clSkyBlue));
    EXPECT_EQ(At(70, 50), ColorToRGB(clSkyBlue));
    // A count of 0 shows that locks taken on the canvas while painting were given back.
    EXPECT_EQ(picture.Canvas()->LockCount(), 0);
}

TEST_F(ParentBackground, SiblingsBeforeTheControlArePaintedOnTop) {
    PaintParentBackground(control, picture.cxCanvas(), {0, 0, 80, 60}, true);
    // The sibling covers the form's (0, 0)-(60, 40): here (-40, -20)-(20, 20).
    EXPECT_EQ(At(10, 10), ColorToRGB(clYellow));
    EXPECT_EQ(At(19, 10), ColorToRGB(clGray));  // its frame
    EXPECT_EQ(At(30, 30), ColorToRGB(clSkyBlue));
    EXPECT_TRUE(testing::SaveEnlargedPNG(picture.Canvas()->Handle(), 80, 60, 3, "parent_background.png"));
}

TEST_F(ParentBackground, APartOfTheControlAndAMovedOrigin) {
    // The rectangle's x range 20 to 40 lands at 25 to 45. Bitmap x 25 is form x 60, the first
    // column right of the sibling, while x 22 would be painted if the origin were ignored.
    PaintParentBackgroundAt(control, picture.Canvas(), {20, 0, 40, 10}, true, {-5, 0});
    // Moved by the origin: the control's (20, 0) lands at (25, 0).
    EXPECT_EQ(At(25, 5), ColorToRGB(clSkyBlue));
    EXPECT_EQ(At(22, 5), ColorToRGB(clWhite));  // outside the rectangle: untouched
}

// A suite name of its own, since googletest does not allow TEST and TEST_F in one suite. A null
// control must leave the 16 zero pixels alone.
TEST(ParentBackgroundWithoutParent, DrawsNothing) {
    TcxBitmap32 picture(4, 4, true);
    PaintParentBackground(nullptr, picture.cxCanvas(), {0, 0, 4, 4}, true);
    TRGBColors pixels;
    picture.GetPixels(pixels);
    EXPECT_EQ(pixels, TRGBColors(16, 0));
}

}  // namespace
}  // namespace foundation
