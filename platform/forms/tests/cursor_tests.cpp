// The class library's drawn cursors: the screen's drag, no-drop and split
// cursors, the named cursor resources a control library puts in the
// screen's table at 2100-2115, and a picture of all of them.
#include <gtest/gtest.h>

#include "platform/forms/cursors.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/user/cursor.h"

namespace platform::testing {
namespace {

using CursorTest = FormsTest;

const char* const kNames[] = {
    "CX_DRAGCOPYCURSOR", "CX_FULLSCROLLCURSOR", "CX_HORSCROLLCURSOR", "CX_VERSCROLLCURSOR",
    "CX_UPSCROLLCURSOR", "CX_RIGHTSCROLLCURSOR", "CX_DOWNSCROLLCURSOR", "CX_LEFTSCROLLCURSOR",
    "CX_REMOVECURSOR", "CX_VERTSIZECURSOR", "CX_HORZSIZECURSOR", "CX_MULTIDRAGCURSOR",
    "CX_NODROPCURSOR", "CX_DRAGCURSOR", "CX_COLORPICKERCURSOR", "CX_MULTIDRAGCOPYCURSOR",
};

std::uint32_t PixelOf(const CursorImage& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}

TEST_F(CursorTest, TheScreensDragAndSplitCursorsAreDrawnShapes) {
    struct Case {
        TCursor cursor;
        POINT hotSpot;
    } cases[] = {
        {crDrag, {0, 0}}, {crMultiDrag, {0, 0}}, {crNoDrop, {0, 0}}, {crHSplit, {15, 15}}, {crVSplit, {15, 15}},
    };
    std::vector<HCURSOR> seen;
    for (const Case& c : cases) {
        HCURSOR h = Screen->Cursors(c.cursor);
        CursorImage image;
        ASSERT_TRUE(GetCursorImage(h, image)) << c.cursor;
        EXPECT_EQ(image.standardId, 0) << c.cursor;
        EXPECT_EQ(image.hotSpot.X, c.hotSpot.X) << c.cursor;
        EXPECT_EQ(image.hotSpot.Y, c.hotSpot.Y) << c.cursor;
        // The hot spot is on the shape, not on its transparent ground.
        EXPECT_EQ(PixelOf(image, c.hotSpot.X, c.hotSpot.Y) >> 24, 0xFFu) << c.cursor;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), h), 0) << c.cursor;
        seen.push_back(h);
    }
    // The no-drop sign differs from the plain drag below the arrow.
    CursorImage drag, noDrop;
    GetCursorImage(Screen->Cursors(crDrag), drag);
    GetCursorImage(Screen->Cursors(crNoDrop), noDrop);
    EXPECT_NE(drag.pixels, noDrop.pixels);
}

TEST_F(CursorTest, TheNamedCursorsFillTheScreensTableAt2100) {
    for (int i = 0; i < 16; ++i) {
        HCURSOR h = LoadCursor(nullptr, kNames[i]);
        ASSERT_NE(h, nullptr) << kNames[i];
        EXPECT_EQ(LoadCursor(nullptr, kNames[i]), h) << kNames[i];
        Screen->SetCursors(2100 + i, h);
    }
    EXPECT_EQ(LoadCursor(nullptr, "CX_NOSUCHCURSOR"), nullptr);
    EXPECT_EQ(Screen->Cursors(2113), Screen->Cursors(crDrag));
    Screen->SetCursor(2100);
    EXPECT_EQ(screen->cursor(), LoadCursor(nullptr, "CX_DRAGCOPYCURSOR"));
    Screen->SetCursor(crDefault);

    // All of them side by side on a grey ground, three times enlarged, to look at.
    const int zoom = 3, cell = 36 * zoom, width = cell * 8;
    std::vector<std::uint32_t> sheet(static_cast<std::size_t>(width * cell * 2), 0xFF808080u);
    for (int i = 0; i < 16; ++i) {
        CursorImage image;
        ASSERT_TRUE(GetCursorImage(LoadCursor(nullptr, kNames[i]), image));
        const int left = (i % 8) * cell + 2 * zoom, top = (i / 8) * cell + 2 * zoom;
        for (int y = 0; y < image.height * zoom; ++y)
            for (int x = 0; x < image.width * zoom; ++x) {
                const std::uint32_t p = PixelOf(image, x / zoom, y / zoom);
                if (p >> 24) sheet[static_cast<std::size_t>((top + y) * width + left + x)] = p;
            }
    }
    EXPECT_TRUE(WritePng(OutputPath("library_cursors.png"), sheet.data(), width, cell * 2, false));
}

}  // namespace
}  // namespace platform::testing
