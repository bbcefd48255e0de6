// The drop mark: its place before, after and between links, with and
// without a group, along horizontal and vertical bars; its I shape drawn by
// inversion, gone when drawn again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/design/drop_mark.h"
#include "ui/bars/design/tests/design_test_support.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TRect;

// Both bars hold the same three links, with a group starting at the third, so one table of cases
// can be run along a horizontal and a vertical bar.
class DropMarkTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        across = AddBar("Маршрут", dsTop, 0);
        down = AddBar("Порт", dsLeft, 0);
        for (TdxBar* bar : {across, down}) {
            for (const char* caption : {"Открыть", "Сохранить", "Печать"}) AddButton(bar, caption);
            bar->ItemLinks()->LinkAt(2)->SetBeginGroup(true);
            bar->SetVisible(true);
        }
        Pump();
    }
    TRect RectOf(TdxBar* bar, int index) { return bar->ItemLinks()->LinkAt(index)->ItemRect(); }

    TdxBar* across = nullptr;
    TdxBar* down = nullptr;
};

TEST_F(DropMarkTest, TheMarkStandsAtTheStartOrEndOfTheRightLink) {
    // The last two fields are the expected answer: whose rectangle the mark takes and at which
    // end. The group before link 2 decides the second-half cases: link 0 hands the mark on to the
    // start of link 1, while link 1 keeps it at its own end, so that a drop there stays in front
    // of the group.
    struct Case {
        const char* what;
        int link;
        bool firstPart, beforeGroup;
        int markedLink;
        bool atEnd;
    };
    const std::vector<Case> cases = {
        {"first half", 1, true, false, 1, false},
        {"second half: the start of the next link", 0, false, false, 1, false},
        {"second half before a group: the end", 1, false, false, 1, true},
        {"second half of the last link", 2, false, false, 2, true},
        {"a new group on the first half: the end of the previous link", 1, true, true, 0, true},
        {"a new group on the second half: the start", 1, false, true, 1, false},
        {"a new group before the first link", 0, true, true, 0, false},
    };
    for (TdxBar* bar : {across, down}) {
        const bool vertical = bar == down;
        for (const Case& c : cases) {
            const TdxBarDropMark mark =
                DropMarkFor(WindowOf(bar), bar->ItemLinks()->LinkAt(c.link), c.firstPart, c.beforeGroup, vertical);
            EXPECT_EQ(mark.Rect, RectOf(bar, c.markedLink)) << bar->Caption() << ": " << c.what;
            EXPECT_EQ(mark.AtEnd, c.atEnd) << bar->Caption() << ": " << c.what;
            EXPECT_EQ(mark.Vertical, vertical);
        }
    }
    // With no link to stand at, the mark takes the whole client area and its start.
    const TdxBarDropMark empty = DropMarkFor(WindowOf(across), nullptr, true, false, false);
    EXPECT_EQ(empty.Rect, WindowOf(across)->ClientRect());
    EXPECT_FALSE(empty.AtEnd);
}

TEST_F(DropMarkTest, TheShapeIsInvertedAndDrawingItAgainRestoresThePicture) {
    platform::TBitmap picture;
    picture.SetSize(40, 30);
    platform::TCanvas* canvas = picture.Canvas();
    canvas->Brush()->SetColor(platform::clWhite);
    canvas->FillRect({0, 0, 40, 30});
    // A pixel that is not white inside the first mark's stem, which covers columns 12 and 13.
    // Restoring the picture must bring back this red too, not just a plain background.
    canvas->SetPixels(12, 10, platform::clRed);
    const auto snapshot = [&] {
        std::vector<platform::TColor> pixels;
        // Row by row, so the pixel (x, y) is found at y * 40 + x; the red one at (12, 10) has
        // index 412.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) pixels.push_back(canvas->Pixels(x, y));
        return pixels;
    };
    const std::vector<platform::TColor> before = snapshot();
    struct Case {
        const char* what;
        TdxBarDropMark mark;
        std::vector<std::pair<int, int>> inverted, kept;
    };
    // Right and bottom edges are exclusive: a mark at the end of {10, 5, 30, 25} reaches column 29
    // and leaves column 30 alone. The kept points lie just beside the shape, so a bar or stem one
    // pixel too thick fails.
    const std::vector<Case> cases = {
        {"start, across", {{10, 5, 30, 25}, false, false}, {{10, 5}, {15, 5}, {11, 6}, {12, 7}, {13, 22}, {10, 24}, {15, 24}},
         {{16, 5}, {10, 6}, {14, 10}, {11, 10}}},
        {"end, across", {{10, 5, 30, 25}, true, false}, {{24, 5}, {29, 5}, {26, 15}, {27, 15}, {24, 24}}, {{23, 5}, {30, 5}}},
        {"start, down", {{5, 10, 25, 30}, false, true}, {{5, 10}, {5, 15}, {7, 12}, {20, 13}, {24, 10}}, {{5, 16}, {8, 14}}},
    };
    for (const Case& c : cases) {
        DrawDropMark(canvas->Handle(), c.mark);
        for (auto [x, y] : c.inverted) EXPECT_NE(canvas->Pixels(x, y), before[y * 40 + x]) << c.what << " " << x << "," << y;
        for (auto [x, y] : c.kept) EXPECT_EQ(canvas->Pixels(x, y), before[y * 40 + x]) << c.what << " " << x << "," << y;
        DrawDropMark(canvas->Handle(), c.mark);
        // The whole picture is compared, which also catches pixels changed away from the listed
        // points.
        EXPECT_EQ(snapshot(), before) << c.what;
    }
}

TEST_F(DropMarkTest, MarksOnBarsAcrossAndDown) {
    for (TdxBar* bar : {across, down}) {
        TdxBarControl* window = WindowOf(bar);
        const TdxBarDropMark mark = DropMarkFor(window, bar->ItemLinks()->LinkAt(1), true, false, bar == down);
        platform::HDC dc = platform::GetDC(window->WindowHandle());
        // Drawn straight onto the window after its last paint, and no messages are pumped before
        // the screen is saved, since a repaint would wipe the mark.
        DrawDropMark(dc, mark);
        platform::ReleaseDC(window->WindowHandle(), dc);
    }
    SaveScreen("design_drop_marks.png");
}

}  // namespace
}  // namespace bars::testing
