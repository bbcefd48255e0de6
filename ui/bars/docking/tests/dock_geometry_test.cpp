// The rows of a dock site across (which row a point joins or opens, the
// anchors of dragged bars) and the layout of one row along.
#include <gtest/gtest.h>

#include "ui/bars/docking/dock_geometry.h"

namespace bars::testing {
namespace {

TdxDockRowZones Zones(bool nearSide, std::vector<int> rows, int client = 0, bool dragging = false) {
    TdxDockRowZones zones;
    zones.NearSide = nearSide;
    zones.Thickness = std::move(rows);
    zones.ClientExtent = client ? client : zones.Extent();
    zones.Dragging = dragging;
    return zones;
}

TEST(DockGeometryTest, APointAcrossTheRowsJoinsOrOpensARow) {
    struct Case {
        const char* side;
        TdxDockRowZones zones;
        int across;
        TdxDockRowHit hit;
    } cases[] = {
        {"empty", Zones(true, {}), 40, {0, true}},
        // A top (or left) site: 9 pixels join, 5 open a row after, the rest
        // joins the next row.
        {"top", Zones(true, {26, 26}), -20, {0, true}},   // in front: a new first row
        {"top", Zones(true, {26, 26}), -12, {0, true}},
        {"top", Zones(true, {26, 26}), -9, {0, false}},   // within 9 pixels: row 0
        {"top", Zones(true, {26, 26}), 0, {0, false}},
        {"top", Zones(true, {26, 26}), 8, {0, false}},
        {"top", Zones(true, {26, 26}), 9, {1, true}},
        {"top", Zones(true, {26, 26}), 13, {1, true}},
        {"top", Zones(true, {26, 26}), 14, {1, false}},
        {"top", Zones(true, {26, 26}), 26, {1, false}},
        {"top", Zones(true, {26, 26}), 35, {2, true}},
        {"top", Zones(true, {26, 26}), 45, {2, true}},    // the next row does not exist
        {"top", Zones(true, {26, 26}), 70, {2, true}},    // behind the rows
        {"left", Zones(true, {24}), 8, {0, false}},
        {"left", Zones(true, {24}), 9, {1, true}},
        // A bottom (or right) site: the band lies 14 to 9 pixels before
        // the end of a row.
        {"bottom", Zones(false, {26, 26}), -15, {0, true}},
        {"bottom", Zones(false, {26, 26}), -9, {0, false}},
        {"bottom", Zones(false, {26, 26}), 11, {0, false}},
        {"bottom", Zones(false, {26, 26}), 12, {1, true}},
        {"bottom", Zones(false, {26, 26}), 16, {1, true}},
        {"bottom", Zones(false, {26, 26}), 17, {1, false}},
        {"bottom", Zones(false, {26, 26}), 38, {2, true}},
        {"bottom", Zones(false, {26, 26}), 60, {2, true}},
        {"right", Zones(false, {24}), 9, {0, false}},
        {"right", Zones(false, {24}), 10, {1, true}},
        // While a bar is dragged a far site's rows lie against its far edge.
        {"bottom dragging", Zones(false, {26, 26}, 100, true), 47, {0, false}},
        {"bottom dragging", Zones(false, {26, 26}, 100, true), 60, {1, true}},
    };
    for (const Case& c : cases) {
        const TdxDockRowHit hit = DockRowAt(c.zones, c.across);
        EXPECT_EQ(hit.Row, c.hit.Row) << c.side << " at " << c.across;
        EXPECT_EQ(hit.NewRow, c.hit.NewRow) << c.side << " at " << c.across;
    }
}

TEST(DockGeometryTest, AnAnchorLiesWhereTheBarStaysInItsRowOrOpensItsOwn) {
    for (const TdxDockRowZones& zones : {Zones(true, {26, 22, 26}), Zones(false, {26, 22, 26}), Zones(true, {50, 8})}) {
        for (int row = 0; row <= zones.RowCount(); ++row) {
            const TdxDockRowHit kept = DockRowAt(zones, DockRowAnchor(zones, row, false));
            EXPECT_EQ(kept.Row, row) << zones.NearSide << " row " << row;
            if (row < zones.RowCount()) {
                EXPECT_FALSE(kept.NewRow);
                EXPECT_EQ(DockRowAt(zones, DockRowAnchor(zones, row, true)), (TdxDockRowHit{row, true}));
            }
        }
    }
    // The middle of the join band around row 1's start of a top site.
    EXPECT_EQ(DockRowAnchor(Zones(true, {26, 26}), 1, false), 26);
}

// A bar window of one line; a multi-line one wraps into as many lines as
// its full length needs.
TdxDockColumnMeasure Column(int minLength, int maxLength, int stored, int thickness = 26, bool multiLine = false) {
    TdxDockColumnMeasure c;
    c.MinLength = minLength;
    c.MaxLength = maxLength;
    c.StoredAlong = stored;
    c.MultiLine = multiLine;
    c.SingleLineThickness = thickness;
    c.ThicknessAt = [=](int length) {
        return multiLine ? thickness * ((maxLength + length - 1) / std::max(length, 1)) : thickness;
    };
    return c;
}

TEST(DockGeometryTest, ARowPlacesItsBarsAtTheirPositionsOrPressesThemTogether) {
    using P = TdxDockColumnPlacement;
    struct Case {
        const char* name;
        std::vector<TdxDockColumnMeasure> columns;
        int length;
        bool autoAlign;
        std::vector<P> placed;
    } cases[] = {
        {"fits at stored places", {Column(40, 100, 0), Column(30, 80, 150, 22)}, 300, false,
         {{0, 5, 100, 26, false}, {150, 5, 80, 26, false}}},
        {"stored beyond the end moves in", {Column(40, 100, 0), Column(30, 80, 250)}, 300, false,
         {{0, 5, 100, 26, false}, {220, 5, 80, 26, false}}},
        {"overlapping places move apart", {Column(40, 100, 100), Column(30, 80, 120)}, 300, false,
         {{20, 5, 100, 26, false}, {120, 5, 80, 26, false}}},
        {"the last bar is cut", {Column(40, 100, 0), Column(30, 80, 100)}, 150, false,
         {{0, 5, 100, 26, false}, {100, 5, 50, 26, true}}},
        {"both bars down to their minimum", {Column(40, 100, 0), Column(30, 80, 100)}, 80, false,
         {{0, 5, 50, 26, true}, {50, 5, 30, 26, true}}},
        {"a bar that cannot shrink is not cut", {Column(40, 100, 0), Column(80, 80, 100)}, 150, false,
         {{0, 5, 70, 26, true}, {70, 5, 80, 26, false}}},
        {"auto-aligned bars close up", {Column(40, 100, 30), Column(30, 80, 200)}, 300, true,
         {{0, 5, 100, 26, false}, {100, 5, 80, 26, false}}},
    };
    for (Case& c : cases) {
        const std::vector<P> placed = ArrangeDockRow(c.columns, c.length, 5, c.autoAlign);
        ASSERT_EQ(placed.size(), c.placed.size()) << c.name;
        for (std::size_t k = 0; k < placed.size(); ++k) {
            EXPECT_EQ(placed[k].Along, c.placed[k].Along) << c.name << " " << k;
            EXPECT_EQ(placed[k].Across, c.placed[k].Across) << c.name << " " << k;
            EXPECT_EQ(placed[k].Length, c.placed[k].Length) << c.name << " " << k;
            EXPECT_EQ(placed[k].Thickness, c.placed[k].Thickness) << c.name << " " << k;
            EXPECT_EQ(placed[k].Truncated, c.placed[k].Truncated) << c.name << " " << k;
        }
    }
}

TEST(DockGeometryTest, WholeRowsRestSpaceAndMultiLineBars) {
    // A whole-row bar is as long as the row, at least its minimum.
    std::vector<TdxDockColumnMeasure> menu{Column(60, 400, 0, 22, true)};
    menu[0].WholeRow = true;
    auto placed = ArrangeDockRow(menu, 500, 0, false);
    EXPECT_EQ(placed[0], (TdxDockColumnPlacement{0, 0, 500, 22, false}));
    placed = ArrangeDockRow(menu, 150, 0, false);  // wraps into three lines
    EXPECT_EQ(placed[0], (TdxDockColumnPlacement{0, 0, 150, 66, false}));
    placed = ArrangeDockRow(menu, 40, 0, false);
    EXPECT_EQ(placed[0].Length, 60);
    menu[0] = Column(60, 400, 0, 22);
    menu[0].WholeRow = true;
    EXPECT_TRUE(ArrangeDockRow(menu, 150, 0, false)[0].Truncated);

    // Rest space: the last bar reaches the end of the row, one in the
    // middle reaches the next bar.
    std::vector<TdxDockColumnMeasure> row{Column(40, 100, 0), Column(30, 80, 150)};
    row[1].UseRestSpace = true;
    placed = ArrangeDockRow(row, 300, 0, false);
    EXPECT_EQ(placed[1].Along, 100);
    EXPECT_EQ(placed[1].Length, 200);
    row[1].UseRestSpace = false;
    row[0].UseRestSpace = true;
    placed = ArrangeDockRow(row, 300, 0, false);
    EXPECT_EQ(placed[0].Length, 150);

    // A squeezed multi-line bar grows across instead of being cut, and the
    // whole row takes its thickness.
    std::vector<TdxDockColumnMeasure> lines{Column(40, 100, 0), Column(30, 80, 100, 26, true)};
    placed = ArrangeDockRow(lines, 140, 0, false);
    EXPECT_EQ(placed[1], (TdxDockColumnPlacement{100, 0, 40, 52, false}));
    EXPECT_EQ(placed[0].Thickness, 52);
}

TEST(DockGeometryTest, ABarFollowsTheDraggedBarBack) {
    std::vector<TdxDockColumnMeasure> row{Column(20, 80, 0), Column(30, 60, 10), Column(30, 100, 150)};
    row[1].Dragged = true;
    const auto placed = ArrangeDockRow(row, 200, 0, false);
    EXPECT_EQ(row[2].StoredAlong, 80);
    EXPECT_EQ(placed[2].Along, 100);
    EXPECT_EQ(placed[1].Along, 40);
}

}  // namespace
}  // namespace bars::testing
