// Where the bands of a banded view lie: band header heights per nesting
// level, band widths (own, from content, minimal, maximal, shared out by
// auto width), the fixed passes at the left and right edges and the
// scrolling pass between them, the fixed separators, the rows of column
// headers inside each band, the band area the scrolled bands show in, and
// the band and side under a point.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/geometry.h"
#include "ui/grid/banded/band.h"
#include "ui/grid/banded/bands.h"

namespace grid {

class TcxGridBandedColumn;
class TcxGridBandRow;
class TcxGridBandsViewInfo;
class TcxGridBandViewInfo;
class TcxGridBandRowsViewInfo;

// Heights made from stored line counts saturate here (a 16-million-pixel
// band or record is beyond any screen), so that huge settings cannot wrap.
inline constexpr int kMaxBandedHeight = 1 << 24;
// a × b, saturated at kMaxBandedHeight; negative factors count as 0.
// Every cell's box asks.
inline int SaturatedHeight(std::int64_t a, std::int64_t b) {
    if (a <= 0 || b <= 0) return 0;
    const std::int64_t product = a * (b < kMaxBandedHeight ? b : kMaxBandedHeight);
    return static_cast<int>(product < kMaxBandedHeight ? product : kMaxBandedHeight);
}

// Where a visible column's cells lie within a record: the line they start
// on and how many lines they span.
struct TcxGridBandedCellLines {
    int Offset = 0;
    int Count = 1;
};

// What the header the bands sit in gives them.
struct TcxGridBandsLayoutParams {
    // The header's rectangle: the bands fill it from its left and right
    // edges; its right edge is also the view's.
    platform::TRect Bounds;
    // The view's client width (auto width shares it out).
    int ClientWidth = 0;
    // The horizontal scroll position.
    int LeftPos = 0;
    // One line of column headers.
    int ColumnHeaderLineHeight = 0;
    // The band headers' text height and the painter's header border.
    int BandHeaderTextHeight = 0;
    int HeaderBorderWidth = 1;
    // Grouping indents the first band with rows at least this far.
    int LevelIndentWidth = 0;
    // While the controller drags, the rows area reaches 20 pixels lower.
    bool Dragging = false;
};

class TcxGridBandRowViewInfo : public platform::Derive<TcxGridBandRowViewInfo, platform::TObject> {
public:
    TcxGridBandRowViewInfo(TcxGridBandRowsViewInfo* rowsViewInfo, int visibleRowIndex);
    // Takes its row's headers and their widths again, as a new one would.
    void Renew();
    TcxGridBandRow* Row() const;
    int VisibleRowIndex() const { return visibleRowIndex_; }
    int ColumnHeaderCount() const { return static_cast<int>(headers_.size()); }
    TcxGridBandedColumn* ColumnHeaders(int index) const { return headers_.at(static_cast<std::size_t>(index)).column; }
    const platform::TRect& ColumnHeaderBounds(int index) const {
        return headers_.at(static_cast<std::size_t>(index)).bounds;
    }
    int ColumnHeaderWidth(int index) const { return headers_.at(static_cast<std::size_t>(index)).width; }
    // The sum of the headers' minimal widths.
    int MinWidth() const;
    // The widths the headers show, sum of.
    int Width() const;
    int Height() const;
    const platform::TRect& Bounds() const { return bounds_; }
    // Shares the width among the headers (fixed ones keep theirs).
    void AssignColumnWidths(int width);
    void Calculate(const platform::TRect& r);
    // Writes the widths shown into the columns' Width.
    void FixColumnWidths();
    void Offset(int dx, int dy);

private:
    struct Header {
        TcxGridBandedColumn* column;
        int width;
        platform::TRect bounds;
    };
    // The widths last shared out and all they were shared from: the width
    // and each header's minimal and desired width and fixing. The same
    // inputs share out the same widths, so a layout that finds them again
    // takes the widths.
    struct Shares {
        int width = -1;
        std::vector<int> inputs;
        std::vector<int> results;
    };
    TcxGridBandRowsViewInfo* rowsViewInfo_;
    int visibleRowIndex_;
    std::vector<Header> headers_;
    platform::TRect bounds_;
    Shares shares_;
    std::vector<int> sharesRead_;
};

class TcxGridBandRowsViewInfo : public platform::Derive<TcxGridBandRowsViewInfo, platform::TObject> {
public:
    explicit TcxGridBandRowsViewInfo(TcxGridBandViewInfo* bandViewInfo);
    // Takes its band's visible rows again, keeping the row objects.
    void Renew();
    TcxGridBandViewInfo* BandViewInfo() const { return bandViewInfo_; }
    int Count() const { return static_cast<int>(rows_.size()); }
    TcxGridBandRowViewInfo* Items(int index) const { return rows_.at(static_cast<std::size_t>(index)).get(); }
    // The widest row.
    int ContentWidth() const;
    void AssignColumnWidths(int width);
    void Calculate(const platform::TRect& r);
    const platform::TRect& Bounds() const { return bounds_; }
    void Offset(int dx, int dy);

private:
    TcxGridBandViewInfo* bandViewInfo_;
    std::vector<std::unique_ptr<TcxGridBandRowViewInfo>> rows_;
    platform::TRect bounds_;
};

class TcxGridBandViewInfo : public platform::Derive<TcxGridBandViewInfo, platform::TObject> {
public:
    TcxGridBandViewInfo(TcxGridBandsViewInfo* bandsViewInfo, int visibleIndex);
    ~TcxGridBandViewInfo() override;
    // Forgets what the last layout worked out, as a new one for the band
    // now at its visible index.
    void Renew();

    TcxGridBandsViewInfo* BandsViewInfo() const { return bandsViewInfo_; }
    inline TcxGridBand* Band() const;
    TcxGridBandFixedKind FixedKind() const { return Band()->FixedKind(); }
    // Shows rows of columns: no visible child band.
    bool IsBottom() const { return !Band()->HasVisibleChildren(); }
    bool IsRoot() const { return Band()->IsRoot(); }
    bool IsLastVisibleLeaf() const { return Band()->IsLastVisibleLeaf(); }
    TcxGridBandViewInfo* ParentViewInfo() const;
    TcxGridBandViewInfo* ChildViewInfos(int index) const;
    int ChildCount() const { return Band()->VisibleChildBandCount(); }
    int SiblingCount() const;
    TcxGridBandViewInfo* SiblingViewInfos(int index) const;
    TcxGridBandRowsViewInfo* RowsViewInfo() const { return rows_.get(); }

    // The separator borders: right of the innermost left-fixed band, left
    // of the innermost right-fixed one, at each nesting level.
    int LeftBorder() const;
    int RightBorder() const;
    int Width();
    int ContentWidth();
    int MinWidth();
    int MinContentWidth();
    // Unlimited (INT32_MAX) without auto width and width owner.
    int MaxWidth();
    int MaxContentWidth();
    // Overrides the width (auto width shares).
    void SetWidth(int width) { width_ = width; }
    int HeaderHeight() const;

    const platform::TRect& Bounds() const { return bounds_; }
    const platform::TRect& HeaderBounds() const { return headerBounds_; }
    // The bounds less the separators.
    platform::TRect ContentBounds() const;
    // The horizontal extent in which the band's headers show.
    platform::TRect VisibleArea() const;
    // The visible row under the point; the row count below the last row
    // while dragging; -1 elsewhere.
    int RowAt(const platform::TPoint& p) const;
    void Calculate(const platform::TRect& r);
    void FixChildWidths();
    void FixColumnWidths();
    void Offset(int dx, int dy);

    // How far a record's cells area item of this leaf band reaches sideways
    // and the fixed separators it ends on: its own and those of the fixed
    // bands it closes on that side. The same for every record of a layout.
    struct CellsAreaReach {
        int Left = 0;
        int Right = 0;
        // Horizontal extents of the separators.
        std::vector<std::pair<int, int>> Separators;
        // The sides the separators take from the item's borders.
        unsigned Sides = 0;
        bool LastVisibleLeaf = false;
    };
    const CellsAreaReach& CellsAreaItemReach() { return reachKnown_ ? reach_ : FindCellsAreaItemReach(); }

private:
    void TakeRows();
    const CellsAreaReach& FindCellsAreaItemReach();

    TcxGridBandsViewInfo* bandsViewInfo_;
    int visibleIndex_;
    // Worked out on first ask in a layout; its room is kept for the next.
    CellsAreaReach reach_;
    bool reachKnown_ = false;
    int width_ = -1;
    std::unique_ptr<TcxGridBandRowsViewInfo> rows_;
    platform::TRect bounds_;
    platform::TRect headerBounds_;
};

class TcxGridBandsViewInfo : public platform::Derive<TcxGridBandsViewInfo, platform::TObject> {
public:
    TcxGridBandsViewInfo(TcxGridBandedTableView* view, const TcxGridBandsLayoutParams& params);
    ~TcxGridBandsViewInfo() override;
    // For a new layout of the same view: takes the params and forgets all
    // it worked out (widths, leaves, roots, lines, level heights, bounds),
    // as a new view info made with them; keeps the band, rows and row
    // objects' memory.
    void Renew(const TcxGridBandsLayoutParams& params);

    TcxGridBandedTableView* GridView() const { return view_; }
    TcxGridBands* Bands() const { return bands_; }
    const TcxGridBandsLayoutParams& Params() const { return params_; }
    // A drag began or ended after the layout was made.
    void SetDragging(bool value) { params_.Dragging = value; }
    // The header's rectangle once its place is known (the heights are
    // measured before).
    void SetBounds(const platform::TRect& bounds);
    // False once bands were shown or hidden since it was made: the next
    // calculation makes a new one.
    bool IsCurrent() const { return static_cast<int>(slots_.size()) == bands_->VisibleCount(); }
    // Created on first use.
    TcxGridBandViewInfo* BandViewInfos(int visibleIndex);
    TcxGridBandViewInfo* ViewInfoOf(const TcxGridBand* band);
    // Each record's cells area asks for every leaf: found once per layout.
    TcxGridBandViewInfo* LeafBandViewInfos(int visibleLeafIndex) {
        const auto index = static_cast<std::size_t>(visibleLeafIndex);
        return index < leaves_.size() && leaves_[index] ? leaves_[index] : FindLeaf(visibleLeafIndex);
    }
    TcxGridBandViewInfo* RootBandViewInfos(int visibleRootIndex);

    bool BandHeadersShown() const;
    bool ColumnHeadersShown() const;
    int LineCount() { return lineCount_ >= 0 ? lineCount_ : CountLines(); }
    int RowCount();
    int LevelCount();
    int LevelHeight(int level);
    // One band header's own height (none: the header of no band).
    int BandHeaderHeight() const;
    int BandHeadersAreaHeight();
    int ColumnHeadersAreaHeight();
    int TotalHeight() {
        return SaturatedHeight(static_cast<std::int64_t>(BandHeadersAreaHeight()) + ColumnHeadersAreaHeight(), 1);
    }
    int TotalWidth();
    // A record's height and a cell's height and top within it, from the
    // one-line data row height.
    int DataRowHeight(int oneLineHeight);
    int CellHeight(TcxGridBandedColumn* column, int oneLineHeight);
    int CellTopOffset(TcxGridBandedColumn* column, int oneLineHeight);
    // The lines of the visible column's cells; null for no such column.
    // Taken once per layout: every cell of every record asks.
    const TcxGridBandedCellLines* CellLinesOf(int visibleColumnIndex) {
        if (!cellLinesKnown_) TakeCellLines();
        return static_cast<std::size_t>(visibleColumnIndex) < cellLines_.size()
                   ? &cellLines_[static_cast<std::size_t>(visibleColumnIndex)]
                   : nullptr;
    }

    // The innermost visible fixed band of the kind at the nesting level.
    TcxGridBandViewInfo* InnerFixedBand(TcxGridBandFixedKind kind, int level);
    // Places every visible band.
    void Calculate();
    // Between the fixed bands; empty when the fixed bands take the whole
    // width (it would be inverted).
    platform::TRect BandArea() const;
    bool IsBandAreaInverted() const { return scrollRight_ < scrollLeft_; }
    // The band whose move area holds the point and the side of its header
    // (1 left, 2 right, 3 above, 4 below); false when none.
    bool FindBandAt(const platform::TPoint& p, TcxGridBand*& band, int& side);
    void FixRootWidths();
    void Offset(int dx, int dy);

private:
    TcxGridBandViewInfo* Remembered(std::vector<TcxGridBandViewInfo*>& known, int count, int index,
                                    TcxGridBand* (TcxGridBands::*at)(int) const);
    TcxGridBandViewInfo* FindLeaf(int visibleLeafIndex);
    int CountLines();
    void TakeCellLines();
    void AssignRootWidths();
    bool FindIn(TcxGridBandViewInfo* info, const platform::TPoint& p, TcxGridBand*& band, int& side);

    TcxGridBandedTableView* view_;
    // The view's bands, which live as long as the view.
    TcxGridBands* bands_;
    TcxGridBandsLayoutParams params_;
    std::vector<std::unique_ptr<TcxGridBandViewInfo>> slots_;
    std::vector<int> levelHeights_;
    bool levelsValid_ = false;
    int lineCount_ = -1;
    int rowCount_ = -1;
    std::vector<TcxGridBandViewInfo*> leaves_;
    // By visible root index, found once per layout: the widths are summed
    // over the roots many times.
    std::vector<TcxGridBandViewInfo*> roots_;
    std::vector<TcxGridBandedCellLines> cellLines_;
    bool cellLinesKnown_ = false;
    int scrollLeft_ = 0;
    int scrollRight_ = 0;
};

inline TcxGridBand* TcxGridBandViewInfo::Band() const { return bandsViewInfo_->Bands()->VisibleItems(visibleIndex_); }

}  // namespace grid
