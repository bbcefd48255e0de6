// What the band, its rows and the banded columns share inside the banded
// view's sources: an update lock released also on failure, a hold on the
// view's visible items, and a snapshot of the columns' effective visibility
// taken before a change to bands, so that the columns whose visibility
// changed are told afterwards.
#pragma once

#include <utility>
#include <vector>

namespace grid {

class TcxCustomGridView;
class TcxGridBand;
class TcxGridBandedColumn;
class TcxGridBandedTableView;

class BandedViewLock {
public:
    // Null: no lock.
    explicit BandedViewLock(TcxCustomGridView* view);
    ~BandedViewLock();
    BandedViewLock(const BandedViewLock&) = delete;
    BandedViewLock& operator=(const BandedViewLock&) = delete;

private:
    TcxCustomGridView* view_;
};

// Holds the view's visible items for a scope (none for null).
class VisibleItemsHold {
public:
    explicit VisibleItemsHold(TcxGridBandedTableView* view);
    ~VisibleItemsHold();
    VisibleItemsHold(const VisibleItemsHold&) = delete;
    VisibleItemsHold& operator=(const VisibleItemsHold&) = delete;

private:
    TcxGridBandedTableView* view_;
};

class ColumnVisibilitySnapshot {
public:
    explicit ColumnVisibilitySnapshot(TcxGridBandedTableView* view) : view_(view) {}
    // Remembers the columns of the band and of every band below it.
    void Add(TcxGridBand* band);
    void Add(TcxGridBandedColumn* column);
    // Rows refresh their visible columns, the view its visible items, and
    // every column whose visibility changed is told.
    void Check();

private:
    TcxGridBandedTableView* view_;
    std::vector<TcxGridBand*> bands_;
    std::vector<std::pair<TcxGridBandedColumn*, bool>> columns_;
};

// Every band below the band (the band itself first).
void CollectBands(TcxGridBand* band, std::vector<TcxGridBand*>& list);

}  // namespace grid
