// Every style paints controls with no room: 1 x 1, 12 x 12 and 60 x 20
// controls, a strip too short for a tab, and 2-pixel tabs, in every tab
// position, with nothing drawn outside the control.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "ui/controls/tabs/tests/painter_fixture.h"

namespace controls::testing {
namespace {

// The parameter is a style id. The ring test relies on the form showing kUnpainted wherever no
// control has drawn, so a second control next to the tested one would count as a failure.
class TinyControls : public PainterTest, public ::testing::WithParamInterface<int> {
protected:
    // The one-pixel ring around the control keeps the form's colour.
    void ExpectNothingOutside(TcxCustomTabControl* c, const std::string& what) {
        // The form's device context is used because the ring lies outside the control; Left and
        // Top are already in the form's coordinates.
        platform::HDC dc = platform::GetDC(form->Handle());
        // Left + Width is the first column past the control. At Left 20 and width 12 the control
        // covers 20 to 31, and the ring columns are 19 and 32.
        const int l = c->Left() - 1, t = c->Top() - 1, r = c->Left() + c->Width(), b = c->Top() + c->Height();
        int outside = 0;
        // The two loops both visit the corners, so a stray corner pixel counts twice. That does no
        // harm, as the expected total is zero.
        for (int x = l; x <= r; ++x) outside += (platform::GetPixel(dc, x, t) != kUnpainted) + (platform::GetPixel(dc, x, b) != kUnpainted);
        for (int y = t; y <= b; ++y) outside += (platform::GetPixel(dc, l, y) != kUnpainted) + (platform::GetPixel(dc, r, y) != kUnpainted);
        platform::ReleaseDC(form->Handle(), dc);
        EXPECT_EQ(outside, 0) << GetParam() << " " << what;
    }
};

TEST_P(TinyControls, PaintWithoutRoomAndStayInside) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{1, 1}, Size{12, 12}, Size{60, 20}, Size{30, 200}}) {
        for (TcxTabPosition position : {tpTop, tpBottom, tpLeft, tpRight}) {
            // Variant 0 is a plain single line, 1 has rows of 2-pixel tabs, and 2 has rotated
            // rows; for a style without rotation, variant 2 repeats variant 0. Each style goes
            // through 4 x 4 x 3 = 48 controls.
            for (int variant = 0; variant < 3; ++variant) {
                auto* c = MakeTabs(GetParam(), size.w, size.h, 5);
                // Away from the form's origin, so that the ring's left column and top row fall on
                // the form, at 19.
                c->SetLeft(20);
                c->SetTop(20);
                c->SetImages(Images());
                c->Tabs()->GetTab(1)->SetImageIndex(0);
                c->SetOptions(c->Options() | pcoCloseButton | pcoGoDialog);
                c->SetTabPosition(position);
                c->SetTabIndex(1);
                if (variant == 1) {
                    c->SetMultiLine(true);
                    c->SetTabWidth(2);
                } else if (variant == 2 && c->TabPainter()->SupportsRotation()) {
                    c->SetRotate(true);
                    c->SetMultiLine(true);
                }
                Paint();
                ExpectNothingOutside(c, std::to_string(size.w) + "x" + std::to_string(size.h) + " side " +
                                            std::to_string(position) + " variant " + std::to_string(variant));
                // The next control takes the same place at (20, 20), so this one must be gone
                // before it is painted.
                delete c;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, TinyControls, ::testing::Values(1, 2, 3, 5, 6, 7, 8, 9, 10));

}  // namespace
}  // namespace controls::testing
