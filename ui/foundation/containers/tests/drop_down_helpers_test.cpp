// The drop-down helpers: the non-client strip height, the grip corner for
// the drop-down's place against its editor, and the grip drawn into each
// corner (pictured).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/forms/tests/forms_test_support.h"
#include "platform/user/system.h"
#include "ui/foundation/containers/drop_down_helpers.h"
#include "ui/foundation/containers/tests/test_surface.h"

namespace foundation {
namespace {

using namespace platform;

class DropDownHelpers : public platform::testing::FormsTest {};

TEST_F(DropDownHelpers, NonClientHeight) {
    EXPECT_EQ(DropDownNonClientHeight(),
              std::max(GetSystemMetrics(SM_CYHSCROLL) + 2, GetSystemMetrics(SM_CYSIZE)) + 1);
}

TEST_F(DropDownHelpers, GripCornerFacesAwayFromTheEditor) {
    const TRect editor{100, 100, 200, 120};
    struct Case {
        TRect dropDown;
        TcxDropDownGripCorner corner;
    } cases[] = {
        {{100, 120, 250, 220}, gcBottomRight},  // below, to the right
        {{100, 0, 250, 100}, gcTopRight},       // above
        {{20, 120, 90, 220}, gcBottomLeft},     // below, wholly to the left
        {{20, 0, 90, 100}, gcTopLeft},          // above, wholly to the left
    };
    for (const Case& c : cases) EXPECT_EQ(GripCornerForRects(editor, c.dropDown), c.corner) << c.dropDown.Left;
}

// The grip stays in its corner square, the two outer strips are button face,
// and the grip's drawing leans into the corner.
TEST_F(DropDownHelpers, GripPointsIntoEachCorner) {
    const int size = 40, w = GetSystemMetrics(SM_CXVSCROLL), h = GetSystemMetrics(SM_CYHSCROLL);
    const COLORREF face = ColorToRGB(clBtnFace), white = RGB(255, 255, 255);
    testing::TestSurface strip(4 * (size + 4), size, clWhite);
    for (int corner = gcTopLeft; corner <= gcBottomRight; ++corner) {
        testing::TestSurface s(size, size, clWhite);
        TRect rect{0, 0, size, size};
        DrawDropDownSizeGrip(s.bitmap.Canvas()->Handle(), rect, static_cast<TcxDropDownGripCorner>(corner));
        const bool left = corner == gcTopLeft || corner == gcBottomLeft;
        const bool top = corner == gcTopLeft || corner == gcTopRight;
        EXPECT_EQ(rect, (TRect{left ? 0 : size - w, top ? 0 : size - h, left ? w : size, top ? h : size})) << corner;
        int sumX = 0, sumY = 0, count = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                COLORREF c = s.at(x, y);
                bool inside = x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
                if (!inside) {
                    ASSERT_EQ(c, white) << corner << " at " << x << "," << y;
                    continue;
                }
                bool outerStrip = (left ? x < rect.Left + 2 : x >= rect.Right - 2) ||
                                  (top ? y < rect.Top + 2 : y >= rect.Bottom - 2);
                if (outerStrip) {
                    EXPECT_EQ(c, face) << corner << " at " << x << "," << y;
                }
                if (c != face && c != white) {
                    sumX += x - (rect.Left + rect.Right) / 2;
                    sumY += y - (rect.Top + rect.Bottom) / 2;
                    ++count;
                }
            }
        ASSERT_GT(count, 0) << corner;
        EXPECT_EQ(sumX < 0, left) << corner;
        EXPECT_EQ(sumY < 0, top) << corner;
        BitBlt(strip.bitmap.Canvas()->Handle(), corner * (size + 4), 0, size, size, s.bitmap.Canvas()->Handle(), 0, 0,
               SRCCOPY);
    }
    strip.SavePng(OutputPath("drop_down_grips.png"));
}

}  // namespace
}  // namespace foundation
