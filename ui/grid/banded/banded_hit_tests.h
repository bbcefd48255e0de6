// What lies at a point of a banded view's header: a band's area, its
// header and the sizing edge at the header's right, and the bottom edge of
// a column header that sizes its column in whole lines; with the drags
// they start (band moving, band sizing, line sizing).
#pragma once

#include "ui/grid/table/table_hit_tests.h"

namespace grid {

class TcxGridBand;

enum : int {
    htBandedColumnHeaderVertSizingEdge = 251,
    htBand = 252,
    htBandHeader = 253,
    htBandHeaderSizingEdge = 254,
};

// Where a band hit lies: the view's header, or the customization form's
// bands list.
enum TcxGridBandContainerKind : int { bckHeader = 0, bckCustomizationForm = 1 };

class TcxCustomGridBandHitTest : public platform::Derive<TcxCustomGridBandHitTest, TcxCustomGridViewHitTest> {
public:
    void Assign(TcxCustomGridHitTest* source) override;
    TcxGridBand* Band = nullptr;
    int BandContainerKind = bckHeader;
};

// In a band but on no header: the visible row under the point (the row
// count just below the last row while dragging; -1 outside the rows).
class TcxGridBandHitTest : public platform::Derive<TcxGridBandHitTest, TcxCustomGridBandHitTest> {
public:
    int HitTestCode() const override { return htBand; }
    void Assign(TcxCustomGridHitTest* source) override;
    int VisibleRowIndex = -1;
};

class TcxGridBandHeaderHitTest : public platform::Derive<TcxGridBandHeaderHitTest, TcxCustomGridBandHitTest> {
public:
    int HitTestCode() const override { return htBandHeader; }
    foundation::TcxDragAndDropObjectClass DragAndDropObjectClass() override;
};

class TcxGridBandHeaderSizingEdgeHitTest
    : public platform::Derive<TcxGridBandHeaderSizingEdgeHitTest, TcxCustomGridBandHitTest> {
public:
    int HitTestCode() const override { return htBandHeaderSizingEdge; }
    platform::TCursor Cursor() override { return GridHorzSizeCursor; }
    foundation::TcxDragAndDropObjectClass DragAndDropObjectClass() override;
};

// The right edge of a column header in a band: the sizing keeps the band's
// width where the band sets it.
class TcxGridBandedColumnHeaderHorzSizingEdgeHitTest
    : public platform::Derive<TcxGridBandedColumnHeaderHorzSizingEdgeHitTest, TcxGridColumnHeaderHorzSizingEdgeHitTest> {
public:
    foundation::TcxDragAndDropObjectClass DragAndDropObjectClass() override;
};

class TcxGridBandedColumnHeaderVertSizingEdgeHitTest
    : public platform::Derive<TcxGridBandedColumnHeaderVertSizingEdgeHitTest, TcxCustomGridColumnHitTest> {
public:
    int HitTestCode() const override { return htBandedColumnHeaderVertSizingEdge; }
    platform::TCursor Cursor() override { return GridVertSizeCursor; }
    foundation::TcxDragAndDropObjectClass DragAndDropObjectClass() override;
};

}  // namespace grid
