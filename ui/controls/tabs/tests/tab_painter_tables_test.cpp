// Tables of the standard painter's geometry: the navigator order and places
// for every tab side and both ends of the strip, the glyph offsets pressed
// and not, and the strip layout records of the Tabs and ExtraFlat styles.
#include <gtest/gtest.h>

#include "ui/controls/tabs/painters_factory.h"
#include "ui/controls/tabs/standard_tab_painter.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/controls/tabs/tests/painter_fixture.h"

namespace controls::testing {
namespace {

using platform::TPoint;
using platform::TRect;

// The ids, names and order are compared as one vector, so a missing, extra or reordered
// registration fails. Order matters beyond this list, because the factory's look-and-feel searches
// start at the class registered last. The ids run from 1 to 10 without a 4, so an id is not an
// index into the factory.
TEST_F(PainterTest, TheNineStylesAreRegisteredInOrderAndEachLookGetsItsStyle) {
    TcxPCPaintersFactory* factory = PaintersFactory();
    ASSERT_NE(factory, nullptr);
    std::vector<std::pair<int, std::string>> styles;
    for (int i = 0; i < factory->PainterClassCount(); ++i)
        styles.push_back({factory->PainterClass(i)->StyleID(), factory->PainterClass(i)->StyleName()});
    EXPECT_EQ(styles, (std::vector<std::pair<int, std::string>>{{1, "Tabs"}, {2, "Buttons"}, {3, "FlatButtons"},
                                                                 {5, "ExtraFlat"}, {6, "UltraFlat"}, {7, "Flat"},
                                                                 {8, "Office11"}, {9, "Slanted"}, {10, "OneNote"}}));
    struct Case {
        foundation::TcxLookAndFeelKind kind;
        int style;
    };
    // Four look kinds lead to styles 1, 7, 6 and 8. The other five registered styles are not the
    // answer for any kind in this table.
    for (const Case& k : {Case{foundation::lfStandard, 1}, Case{foundation::lfFlat, 7},
                          Case{foundation::lfUltraFlat, 6}, Case{foundation::lfOffice11, 8}}) {
        auto* c = MakeTabs(0, 300, 120, 2);
        c->LookAndFeel()->SetKind(k.kind);
        EXPECT_EQ(factory->GetStyleIDByLookAndFeel(c->LookAndFeel()), k.style) << k.kind;
        delete c;
    }
}

// The close button takes the outer end of the strip and the go-to button the inner one, so these
// two swap between the ends while the arrows keep their order. On a 300-pixel top strip the right
// end reads go-to 228 to 240, arrows 240 to 280, close 280 to 300; the left end mirrors it, with
// close at 0 to 20 and go-to at 60 to 72. On vertical strips the go-to button is 13 pixels long
// instead of 12, so the block takes 73 pixels, not 72.
TEST_F(PainterTest, NavigatorButtonsLieInTheirOrderAtTheChosenEnd) {
    struct Case {
        TcxTabPosition side;
        TcxPCNavigatorPosition place;
        std::vector<TcxPCNavigatorButton> order;
        std::vector<TRect> rects;
    };
    // Both lists are in screen order, left to right or top to bottom. For left and right tabs the
    // top counts as the start and the bottom as the end.
    const std::vector<TcxPCNavigatorButton> atEnd = {nbGoDialog, nbTopLeft, nbBottomRight, nbClose};
    const std::vector<TcxPCNavigatorButton> atStart = {nbClose, nbTopLeft, nbBottomRight, nbGoDialog};
    const std::vector<Case> cases = {
        {tpTop, npRightTop, atEnd, {{228, 0, 240, 20}, {240, 0, 260, 20}, {260, 0, 280, 20}, {280, 0, 300, 20}}},
        {tpTop, npLeftTop, atStart, {{0, 0, 20, 20}, {20, 0, 40, 20}, {40, 0, 60, 20}, {60, 0, 72, 20}}},
        {tpBottom, npRightBottom, atEnd, {{228, 180, 240, 200}, {240, 180, 260, 200}, {260, 180, 280, 200}, {280, 180, 300, 200}}},
        {tpBottom, npLeftBottom, atStart, {{0, 180, 20, 200}, {20, 180, 40, 200}, {40, 180, 60, 200}, {60, 180, 72, 200}}},
        {tpLeft, npLeftTop, atStart, {{0, 0, 20, 20}, {0, 20, 20, 40}, {0, 40, 20, 60}, {0, 60, 20, 73}}},
        {tpLeft, npLeftBottom, atEnd, {{0, 127, 20, 140}, {0, 140, 20, 160}, {0, 160, 20, 180}, {0, 180, 20, 200}}},
        {tpRight, npRightTop, atStart, {{280, 0, 300, 20}, {280, 20, 300, 40}, {280, 40, 300, 60}, {280, 60, 300, 73}}},
        {tpRight, npRightBottom, atEnd, {{280, 127, 300, 140}, {280, 140, 300, 160}, {280, 160, 300, 180}, {280, 180, 300, 200}}},
    };
    for (const Case& k : cases) {
        auto* c = MakeTabs(2, 300, 200, 40);
        c->SetOptions(c->Options() | pcoCloseButton | pcoGoDialog);
        c->SetTabPosition(k.side);
        c->SetNavigatorPosition(k.place);
        // A static_cast has no run-time check, so a style used here must have a painter derived
        // from TcxPCStandardPainter.
        auto* painter = static_cast<TcxPCStandardPainter*>(c->TabPainter());
        const auto& queue = painter->NavigatorQueue();
        // The fatal check keeps the loop below from indexing a queue with fewer than four entries.
        ASSERT_EQ(queue.size(), 4u) << k.side << " " << k.place << " " << int(c->VisibleNavigatorButtons());
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(queue[i].kind, k.order[i]) << k.side << " " << k.place << " " << i;
            EXPECT_EQ(queue[i].rect, k.rects[i]) << k.side << " " << k.place << " " << i;
            // Neighbouring rectangles share an edge, so the hit test probes one pixel inside the
            // corner, where one button alone can answer: {240, 0, 260, 20} is probed at (241, 1).
            const TRect& r = k.rects[i];
            EXPECT_EQ(painter->NavigatorButtonAt(r.Left + 1, r.Top + 1), k.order[i]);
        }
        delete c;
    }
}

// A press usually moves the glyph one pixel right and down, but the table holds exceptions. The
// go-to glyph of Slanted on both sides, and of ExtraFlat at the top, moves down alone, as from (3,
// 7) to (3, 8), and the ExtraFlat close glyph on a left strip stays at (3, 2).
TEST_F(PainterTest, NavigatorGlyphsAreCentredAndMoveWhenPressed) {
    struct Case {
        int style;
        TcxTabPosition side;
        TcxPCNavigatorButton kind;
        TPoint normal, pressed;
    };
    // Slanted centres its glyphs in 17-pixel buttons (go-to 13, close 16);
    // the Tabs table is shared by the button styles; Flat is one less.
    const Case cases[] = {
        {9, tpTop, nbBottomRight, {6, 4}, {7, 5}},    {9, tpTop, nbGoDialog, {3, 7}, {3, 8}},
        {9, tpTop, nbClose, {4, 5}, {5, 6}},          {9, tpLeft, nbTopLeft, {4, 6}, {5, 7}},
        {9, tpLeft, nbGoDialog, {5, 5}, {5, 6}},      {9, tpLeft, nbClose, {5, 4}, {6, 5}},
        {1, tpTop, nbBottomRight, {8, 5}, {9, 6}},    {2, tpLeft, nbGoDialog, {6, 4}, {7, 5}},
        {7, tpTop, nbClose, {4, 4}, {5, 5}},          {5, tpTop, nbGoDialog, {3, 4}, {3, 5}},
        {5, tpLeft, nbClose, {3, 2}, {3, 2}},
    };
    for (const Case& k : cases) {
        auto* c = MakeTabs(k.style, 300, 200, 40);
        c->SetOptions(c->Options() | pcoCloseButton | pcoGoDialog);
        c->SetTabPosition(k.side);
        auto* painter = static_cast<TcxPCStandardPainter*>(c->TabPainter());
        // The resting offset has to be read first, since nothing releases the button between the
        // press and the delete.
        EXPECT_EQ(painter->NavigatorGlyphOffset(k.kind), k.normal) << k.style << " " << k.side << " " << k.kind;
        c->PressNavigatorButton(k.kind);
        EXPECT_EQ(painter->NavigatorGlyphOffset(k.kind), k.pressed) << k.style << " " << k.side << " " << k.kind;
        delete c;
    }
}

TEST_F(PainterTest, TheStripLayoutRecordsOfTheStyles) {
    struct Case {
        int style;
        TRect rows, tabs;
        int nearAdjustment, rowSpacing, stripLength;
    };
    // In each row stripLength is the width of the tabs rectangle: 246 - 2 = 244, 248 - 0 = 248 and
    // 251 - 6 = 245. The right edge at 248 is the 300-pixel width less 12 for the go-to button and
    // 40 for the two arrows; ExtraFlat gives up 48 pixels instead of 52.
    const Case cases[] = {
        {1, {0, 0, 248, 200}, {2, 2, 246, 200}, 1, 0, 244},
        {2, {0, 0, 248, 200}, {0, 0, 248, 200}, 0, 3, 248},
        {5, {5, 2, 252, 200}, {6, 3, 251, 200}, 1, 5, 245},
    };
    for (const Case& k : cases) {
        auto* c = MakeTabs(k.style, 300, 200, 40);
        c->SetOptions(c->Options() | pcoGoDialog);
        const TcxPCFrameInfo& info = c->FrameInfo();
        EXPECT_EQ(info.rowsRect, k.rows) << k.style;
        EXPECT_EQ(info.tabsRect, k.tabs) << k.style;
        EXPECT_EQ(info.nearRowsAdjustment, k.nearAdjustment) << k.style;
        EXPECT_EQ(info.farRowsAdjustment, 0) << k.style;
        EXPECT_EQ(info.rowSpacing, k.rowSpacing) << k.style;
        EXPECT_EQ(info.stripLength, k.stripLength) << k.style;
        delete c;
    }
}

}  // namespace
}  // namespace controls::testing
