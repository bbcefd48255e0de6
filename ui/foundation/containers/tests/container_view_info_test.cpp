// The container view info's painting: each border style, the drop shadow,
// borders on some edges only, a skin painter's plain frame, and painting
// skipped outside the clip; moving and copying the rectangles. The borders
// are written out side by side to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/containers/container_view_info.h"
#include "ui/foundation/containers/tests/test_surface.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/painters/standard_painter.h"

namespace foundation {
namespace {

using namespace platform;

class ContainerViewInfoTest : public platform::testing::FormsTest {};

// The size of one picture in pixels; the expected points below are written relative to it, so that
// W - 1 is the last column.
constexpr int W = 60, H = 24;

// The ground is button face, so a pixel that painting left untouched reads as that colour.
struct Picture : testing::TestSurface {
    Picture() : TestSurface(W, H, clBtnFace) {}
};

// A view info laid out as a container lays it out: the border inside the
// bounds on the edges, 3 pixels kept for a shadow.
std::unique_ptr<TcxContainerViewInfo> Layout(TcxContainerBorderStyle style, TcxBorders edges = cxBordersAll,
                                             bool shadow = false) {
    auto info = std::make_unique<TcxContainerViewInfo>();
    info->BorderStyle = style;
    info->BorderWidth = ContainerBorderWidth(style);
    info->Edges = edges;
    info->Shadow = shadow;
    info->Bounds = {0, 0, W, H};
    TRect border = info->Bounds;
    // The shadow takes its room on the right and bottom before the border does: a single border
    // then has its right line at column 60 - 3 - 1 = 56.
    if (shadow) {
        border.Right -= 3;
        border.Bottom -= 3;
    }
    int w = info->BorderWidth;
    // Only the named edges give up room. On the others the inner rectangle reaches the bounds, so
    // the background is painted right to the edge.
    if (edges & bLeft) border.Left += w;
    if (edges & bTop) border.Top += w;
    if (edges & bRight) border.Right -= w;
    if (edges & bBottom) border.Bottom -= w;
    info->BorderRect = border;
    info->ClientRect = border;
    info->BorderColor = clNavy;
    info->BackgroundColor = clWindow;
    return info;
}

TEST_F(ContainerViewInfoTest, BorderStyles) {
    const COLORREF navy = ColorToRGB(clNavy), window = ColorToRGB(clWindow), face = ColorToRGB(clBtnFace),
                   shadow = ColorToRGB(clBtnShadow), dark = ColorToRGB(cl3DDkShadow),
                   highlight = ColorToRGB(clBtnHighlight);
    // The owned view info makes a case movable but not copyable, hence the push_back calls with
    // temporaries.
    struct Case {
        const char* name;
        std::unique_ptr<TcxContainerViewInfo> info;
        std::vector<std::pair<TPoint, COLORREF>> pixels;
    };
    std::vector<Case> cases;
    cases.push_back({"none", Layout(cbsNone), {{{0, 0}, window}, {{W - 1, H - 1}, window}}});
    cases.push_back({"single", Layout(cbsSingle), {{{0, 0}, navy}, {{W - 1, 5}, navy}, {{1, 1}, window}}});
    cases.push_back({"thick", Layout(cbsThick), {{{1, 1}, navy}, {{W - 2, H - 2}, navy}, {{2, 2}, window}}});
    // The flat border is two rings: shadow on the left and highlight on the right outside, button
    // face inside, with the background from column 2.
    cases.push_back({"flat", Layout(cbsFlat),
                     {{{0, 5}, shadow}, {{W - 1, 5}, highlight}, {{1, 5}, face}, {{2, 5}, window}}});
    cases.push_back({"3D", Layout(cbs3D), {{{0, 5}, shadow}, {{1, 5}, dark}, {{W - 2, 5}, ColorToRGB(cl3DLight)},
                                           {{2, 5}, window}}});
    // The shadow is 3 wide and also starts 3 in: (58, 1) and (1, 22) still show the ground, while
    // (4, 22) is shadow.
    cases.push_back({"single with shadow", Layout(cbsSingle, cxBordersAll, true),
                     {{{W - 4, 5}, navy}, {{W - 3, 5}, shadow}, {{W - 1, H - 1}, shadow}, {{W - 2, 1}, face},
                      {{1, H - 2}, face}, {{4, H - 2}, shadow}}});
    cases.push_back({"single, left and bottom edges", Layout(cbsSingle, bLeft | bBottom),
                     {{{0, 5}, navy}, {{5, H - 1}, navy}, {{5, 0}, window}, {{W - 1, 5}, window}}});
    auto skinned = Layout(cbsFlat);
    skinned->Painter = TcxStandardLookAndFeelPainter::Class();
    // Changed after the layout, which had already set 2 pixels aside. Column 0 is therefore face,
    // column 1 the painter's line and column 2 the background.
    skinned->BorderWidth = 1;
    // The extent stays the style's 2 pixels; the painter's frame is 1 wide.
    cases.push_back({"flat under a skin painter", std::move(skinned),
                     {{{0, 5}, face}, {{1, 5}, navy}, {{2, 5}, window}}});

    // Eight pictures of 60 by 24 with a gap of 4 make a strip 512 pixels wide. It starts opaque
    // white, which stays visible in the gaps.
    std::vector<std::uint32_t> strip(static_cast<std::size_t>(cases.size() * (W + 4) * H), 0xFFFFFFFFu);
    int column = 0;
    for (Case& c : cases) {
        Picture p;
        c.info->Draw(p.canvas.get());
        // Drawing may leave the clip narrowed, so it is reset before the pixels are checked and
        // copied.
        p.ResetClip();
        for (auto [point, colour] : c.pixels)
            EXPECT_EQ(p.at(point.X, point.Y), colour) << c.name << " at " << point.X << "," << point.Y;
        std::vector<std::uint32_t> pixels = p.Pixels();
        // Picture number `column` starts at x = column * 64, so the fourth one begins at 192.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                strip[static_cast<std::size_t>(y * static_cast<int>(cases.size()) * (W + 4) + column * (W + 4) + x)] =
                    pixels[static_cast<std::size_t>(y * W + x)];
        ++column;
    }
    ASSERT_TRUE(WritePng(OutputPath("container_borders.png"), strip.data(), static_cast<int>(cases.size()) * (W + 4),
                         H, false));
}

TEST_F(ContainerViewInfoTest, NothingIsPaintedOutsideTheClip) {
    Picture p;
    auto info = Layout(cbsSingle);
    // Moves the rectangles together, here to {100, 100, 160, 124} and {101, 101, 159, 123}, wholly
    // off the 60 by 24 surface.
    info->MoveBy(100, 100);
    EXPECT_EQ(info->Bounds, (TRect{100, 100, 100 + W, 100 + H}));
    EXPECT_EQ(info->BorderRect, (TRect{101, 101, 99 + W, 99 + H}));
    info->Draw(p.canvas.get());
    EXPECT_EQ(p.at(0, 0), ColorToRGB(clBtnFace));

    TcxContainerViewInfo copy;
    // Takes over the client rectangle but not the bounds, which stay empty in the copy. The
    // changed region between the two is empty all the same.
    copy.AssignFrom(info.get());
    EXPECT_EQ(copy.ClientRect, info->ClientRect);
    EXPECT_EQ(copy.Bounds, TRect{});
    EXPECT_TRUE(copy.ChangedRegion(info.get())->IsEmpty());
}

}  // namespace
}  // namespace foundation
