// Column headers of the table view: the container of column cells that the
// header, the group-by box and the footers share, one column's header cell
// with its areas (sizing edge, filter button, sort mark, glyph), the header
// band with its column widths (auto width included), and their painters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/grid/table/filter_popup_owner.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_view_info.h"
#include "ui/grid/view/view_painter.h"

namespace grid {

class TcxGridColumn;
class TcxGridColumnHeaderViewInfo;
class TcxGridItemContainerZone;
class TcxGridTableView;
class TcxGridTableViewInfo;

class TcxGridColumnContainerViewInfo
    : public platform::Derive<TcxGridColumnContainerViewInfo, TcxCustomGridPartViewInfo> {
public:
    explicit TcxGridColumnContainerViewInfo(TcxGridTableViewInfo* viewInfo, bool registered = true);
    ~TcxGridColumnContainerViewInfo() override;

    TcxGridTableViewInfo* TableViewInfo() const { return tableViewInfo_; }
    TcxGridTableView* GridTableView() const;
    int Count() { return GetColumnCount(); }
    // The cell of an index, made on first use.
    TcxGridColumnHeaderViewInfo* Items(int index);
    // Computed once per calculation.
    int ItemHeight();
    // The cells leave this container for the next layout's (TakeItems).
    std::vector<std::unique_ptr<TcxGridColumnHeaderViewInfo>> ReleaseItems();
    // Keeps each cell of the last layout that stands for the column this
    // container has at its index, made ready as a new one; frees the rest.
    void TakeItems(std::vector<std::unique_ptr<TcxGridColumnHeaderViewInfo>> items);

    // The view's filter popup while it shows, else null. It is looked for
    // only while some popup shows: it is not made for the question.
    TcxCustomGridPopup* ShownFilterPopup();

    virtual TcxGridColumnHeaderViewInfo* CreateItem(int index);
    virtual TcxGridColumn* GetColumn(int index) = 0;
    virtual int GetColumnCount() = 0;
    virtual int CalculateItemHeight();
    virtual bool IsItemMultiLine() { return false; }
    virtual int GetColumnMinWidth(TcxGridColumn* column);
    virtual foundation::TcxBorders GetColumnNeighbors(TcxGridColumn* column) { (void)column; return 0; }
    virtual int GetColumnWidth(TcxGridColumn* column);
    // What an item is clipped to.
    virtual void GetItemAreaBounds(TcxGridColumnHeaderViewInfo* item, platform::TRect& r);
    virtual bool IsItemMultiLinePainting(TcxGridColumnHeaderViewInfo* item) { (void)item; return false; }
    virtual TcxGridColumnContainerKind GetKind() = 0;
    virtual TcxCustomGridHitTest* GetItemsHitTest(const platform::TPoint& p);
    virtual bool DrawItemsFirst();
    // Where a dragged column finds a place in the container.
    virtual void GetZonesAreaBounds(platform::TRect& r) { r = CellBounds; }
    // The place before which a column dropped at the point goes: before the
    // first item whose middle lies right of it; null off the zones.
    virtual std::unique_ptr<TcxGridItemContainerZone> GetZone(const platform::TPoint& p);
    // The container's own look for its item texts ("Qq" measures them).
    virtual void GetItemsViewParams(foundation::TcxStyleParams& params) { GetViewParams(params); }

    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    TcxGridCellPainterClass GetPainterClass() override;
    void Calculate(int left, int top, int width = -1, int height = -1) override;

protected:
    virtual void CalculateItems() {}
    void DestroyItems();

private:
    TcxGridTableViewInfo* tableViewInfo_;
    std::vector<TcxGridColumnHeaderViewInfo*> items_;
    int itemHeight_ = -1;
};

class TcxGridColumnHeaderAreaViewInfo;

// A header cell kept for the next layout gives up what a freed one gives
// up: its mouse capture, the hit test that found it, the controller's hint
// and its state. It takes its parameters anew with its first bounds.
void ReleaseKeptHeaderCell(TcxCustomGridViewCellViewInfo* cell);

// The style parameters a header cell last resolved, taken again while the
// view's styles stamp and look-and-feel painter are those they were
// resolved under. Every change of a style, of a style's font or of the
// look and feel renews the stamp; a handler that may choose the style
// tells nothing when its answer changes, so nothing is kept while one is
// set.
class TcxGridKeptHeaderParams {
public:
    // False when the parameters must be resolved.
    bool Take(bool handled, unsigned long long stamp, const void* painter, foundation::TcxStyleParams& params) const {
        if (handled || stamp != stamp_ || painter != painter_) return false;
        params = params_;
        return true;
    }
    void Keep(bool handled, unsigned long long stamp, const void* painter, const foundation::TcxStyleParams& params) {
        stamp_ = handled ? 0 : stamp;
        painter_ = painter;
        params_ = params;
    }

private:
    // No view stamp is 0.
    unsigned long long stamp_ = 0;
    const void* painter_ = nullptr;
    foundation::TcxStyleParams params_;
};

// The cells a header hands over to the next layout's header: its column
// headers, and a banded view's band headers.
struct TcxGridHeaderCells {
    std::vector<std::unique_ptr<TcxGridColumnHeaderViewInfo>> columns;
    std::vector<std::unique_ptr<TcxCustomGridViewCellViewInfo>> bands;
};

class TcxGridColumnHeaderViewInfo
    : public platform::Derive<TcxGridColumnHeaderViewInfo, TcxCustomGridViewCellViewInfo> {
public:
    TcxGridColumnHeaderViewInfo(TcxGridColumnContainerViewInfo* container, TcxGridColumn* column);
    ~TcxGridColumnHeaderViewInfo() override;

    TcxGridColumnContainerViewInfo* Container() const { return container_; }
    TcxGridColumn* Column() const { return column_; }
    // Kept for the next layout's container: left as a cell made anew for
    // it would be, but for the object itself and its registration.
    // `shownPopup`: the view's filter popup while it shows, else null.
    void PrepareToBeLaidOutAgain(TcxGridColumnContainerViewInfo* container, TcxCustomGridPopup* shownPopup);
    int AreaCount() const { return static_cast<int>(areas_.size()); }
    TcxGridColumnHeaderAreaViewInfo* Areas(int index) const { return areas_.at(static_cast<std::size_t>(index)); }
    foundation::TcxBorders Neighbors = 0;
    int AdditionalWidthAtLeft = 0;
    int AdditionalHeightAtTop = 0;
    // The width set by the container's width calculation (auto width).
    void SetCalculatedWidth(int width) { width_ = width; }
    int RealWidth();
    // The width the caption and areas need.
    int GetBestFitWidth();

    virtual bool HasAreaAtSide(platform::TAlignment side);
    virtual void CalculateAreas();
    virtual void CalculateVisible(int left, int width);
    virtual bool CanFilter();
    virtual bool CanHorzSize();
    virtual bool HasSortingMark();
    virtual void CheckWidth(int& width);
    virtual std::string GetCaption();
    virtual int GetBorderWidthFor();
    virtual int GetRealLeft() { return CellBounds.Right - RealWidth(); }
    virtual bool IsPressed();
    virtual int GetMaxWidth();
    virtual int GetMinWidth();
    virtual bool ReservesFilterButtonRoom() { return false; }
    virtual bool HasHeaderGlyph();
    virtual bool IsLast();

    bool CanPress() override { return true; }
    // The column's handler, then the view's.
    bool HasCustomDraw() override;
    bool DoCustomDraw(foundation::TcxCanvas* canvas) override;
    // A filter button that shows only on a hot header comes and goes with
    // the header's state: the text gives it room or takes the room back.
    void StateChanged(int prevState) override;
    int CalculateWidth() override;
    int CalculateHeight() override;
    void Calculate(int left, int top, int width = -1, int height = -1) override;
    void Offset(int dx, int dy) override;
    std::string GetText() override { return GetCaption(); }
    platform::TAlignment GetAlignmentHorz() override;
    foundation::TcxAlignmentVert GetAlignmentVert() override;
    foundation::TcxBorders GetBorders() override;
    int GetBorderWidth(unsigned border) override { (void)border; return GetBorderWidthFor(); }
    void GetTextAreaBounds(platform::TRect& r) override { r = textArea_; }
    void GetViewParams(foundation::TcxStyleParams& params) override;
    bool GetMultiLine() override;
    bool GetMultiLinePainting() override;
    bool GetShowEndEllipsis() override;
    int GetHeightForTextHeight(int height) override { return height + 4 + 2 * GetBorderWidthFor(); }
    void GetVisibleAreaBounds(platform::TRect& r) override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    void InitHitTest(TcxCustomGridHitTest* hitTest) override;
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    TcxGridCellPainterClass GetPainterClass() override;

protected:
    virtual void CreateAreas();
    void EnsureAreas();
    void DestroyAreas();

private:
    // The kinds of areas the header takes (sizing edge, filter button,
    // sort mark, glyph), one bit each.
    unsigned AreaKinds();

    TcxGridColumnContainerViewInfo* container_;
    TcxGridColumn* column_;
    TcxGridKeptHeaderParams keptParams_;
    std::vector<TcxGridColumnHeaderAreaViewInfo*> areas_;
    platform::TRect textArea_{};
    int width_ = -1;
    bool areasCreated_ = false;
    // False from being kept until the kept areas' kinds are compared.
    bool areaKindsChecked_ = true;
    // Those CreateAreas made; none other matches.
    unsigned areaKinds_ = ~0u;
};

// A part of a header cell placed at one of its sides.
class TcxGridColumnHeaderAreaViewInfo
    : public platform::Derive<TcxGridColumnHeaderAreaViewInfo, TcxCustomGridViewCellViewInfo> {
public:
    explicit TcxGridColumnHeaderAreaViewInfo(TcxGridColumnHeaderViewInfo* header);
    TcxGridColumnHeaderViewInfo* Header() const { return header_; }
    // Kept with its header for the next layout.
    virtual void PrepareToBeLaidOutAgain(TcxCustomGridPopup* shownPopup) {
        (void)shownPopup;
        ReleaseKeptHeaderCell(this);
    }
    virtual bool DependsOnHeaderState() { return false; }
    virtual bool OccupiesTextRoom() { return true; }
    virtual bool UsesTextAreaBounds() { return true; }
    // Placed in the header, taking its room from the text area.
    virtual void CalculateInHeader(const platform::TRect& headerBounds, platform::TRect& textArea);
    virtual int AreaWidth() = 0;
    virtual int AreaHeight() = 0;

    foundation::TcxAlignmentVert GetAlignmentVert() override { return foundation::vaCenter; }
    TcxCustomGridHitTestClass GetHitTestClass() override { return nullptr; }
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    void InitHitTest(TcxCustomGridHitTest* hitTest) override;

private:
    TcxGridColumnHeaderViewInfo* header_;
};

class TcxGridColumnHeaderSortingMarkViewInfo
    : public platform::Derive<TcxGridColumnHeaderSortingMarkViewInfo, TcxGridColumnHeaderAreaViewInfo> {
public:
    using Derive::Derive;
    int AreaWidth() override;
    int AreaHeight() override;
    platform::TAlignment GetAlignmentHorz() override { return platform::taRightJustify; }
    TcxGridCellPainterClass GetPainterClass() override;
};

class TcxGridColumnHeaderHorzSizingEdgeViewInfo
    : public platform::Derive<TcxGridColumnHeaderHorzSizingEdgeViewInfo, TcxGridColumnHeaderAreaViewInfo> {
public:
    using Derive::Derive;
    int AreaWidth() override { return 8; }
    int AreaHeight() override { return 0; }
    bool OccupiesTextRoom() override { return false; }
    bool UsesTextAreaBounds() override { return false; }
    platform::TAlignment GetAlignmentHorz() override { return platform::taRightJustify; }
    void CalculateInHeader(const platform::TRect& headerBounds, platform::TRect& textArea) override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    TcxGridCellPainterClass GetPainterClass() override { return nullptr; }
    // A double click fits the column to its content.
    bool MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button, platform::TShiftState shift) override;
};

// Opens the column's filter values, right-aligned under the whole header.
class TcxGridColumnHeaderFilterButtonViewInfo
    : public platform::Derive<TcxGridColumnHeaderFilterButtonViewInfo, TcxGridColumnHeaderAreaViewInfo>,
      public IcxGridItemFilterPopupOwner {
public:
    using Derive::Derive;
    TcxCustomGridTableItem* FilterPopupItem() override;
    TcxCustomGridPopup* GetPopup() override;
    // The open popup outlives a new layout and goes to the new button of
    // its column.
    bool PopupClosesWithOwner() override { return false; }
    bool CanAdoptPopup() override;
    // An open popup it holds is left to the next layout's taking, as a
    // freed button leaves it.
    void PrepareToBeLaidOutAgain(TcxCustomGridPopup* shownPopup) override;
    void GetPopupOwnerBounds(platform::TRect& r) override;
    int AreaWidth() override;
    int AreaHeight() override;
    bool DependsOnHeaderState() override;
    bool OccupiesTextRoom() override;
    bool GetVisible() override;
    bool IsVisibleForPainting() override { return GetVisible(); }
    bool IsHotTrack() override { return true; }
    // The button presses on its own, never sorting; its header stays hot
    // meanwhile, which keeps the button shown.
    bool CanPress() override { return true; }
    void StateChanged(int prevState) override;
    platform::TAlignment GetAlignmentHorz() override { return platform::taRightJustify; }
    TcxCustomGridHitTestClass GetHitTestClass() override;
    TcxGridCellPainterClass GetPainterClass() override;
};

class TcxGridColumnHeaderGlyphViewInfo
    : public platform::Derive<TcxGridColumnHeaderGlyphViewInfo, TcxGridColumnHeaderAreaViewInfo> {
public:
    using Derive::Derive;
    int AreaWidth() override;
    int AreaHeight() override;
    platform::TAlignment GetAlignmentHorz() override;
    foundation::TcxAlignmentVert GetAlignmentVert() override;
    TcxGridCellPainterClass GetPainterClass() override;
};

// Sizes a header's lines; the banded view stacks band rows instead.
class TcxGridHeaderViewInfoSpecific : public platform::Derive<TcxGridHeaderViewInfoSpecific, platform::TObject> {
public:
    explicit TcxGridHeaderViewInfoSpecific(TcxGridColumnContainerViewInfo* header) : header_(header) {}
    virtual int GetLineHeight() { return header_->ItemHeight(); }
    virtual int GetHeight() { return GetLineHeight(); }

private:
    TcxGridColumnContainerViewInfo* header_;
};

class TcxGridHeaderViewInfo : public platform::Derive<TcxGridHeaderViewInfo, TcxGridColumnContainerViewInfo> {
public:
    explicit TcxGridHeaderViewInfo(TcxGridTableViewInfo* viewInfo, bool registered = true);
    ~TcxGridHeaderViewInfo() override;
    TcxGridHeaderViewInfoSpecific* Specific() const { return specific_.get(); }
    // The sum of the column widths, known after the widths are calculated.
    int HeaderWidth();
    // Writes each header's real width back into its column.
    void AssignColumnWidths();
    // Moves the headers with the columns' scrolling and checks which show.
    virtual void OffsetHorizontally(int dx);
    // The last layout's header gives its cells; this one keeps those that
    // stand for the same columns (and bands) in the same places.
    virtual TcxGridHeaderCells ReleaseCells();
    virtual void TakeCells(TcxGridHeaderCells cells);

    virtual void CalculateColumnAutoWidths();
    virtual void CalculateColumnWidths();
    virtual bool IsAutoWidth();
    virtual bool IsAlwaysCalculated() { return true; }
    virtual bool IsHeightAssigned();

    TcxGridColumn* GetColumn(int index) override;
    int GetColumnCount() override;
    TcxGridColumnContainerKind GetKind() override { return ckHeader; }
    foundation::TcxBorders GetColumnNeighbors(TcxGridColumn* column) override;
    bool IsItemMultiLine() override;
    bool IsItemMultiLinePainting(TcxGridColumnHeaderViewInfo* item) override;
    int CalculateItemHeight() override;
    bool DrawItemsFirst() override;
    // Across the client width, reaching above and below the band.
    void GetZonesAreaBounds(platform::TRect& r) override;

    TcxGridPartAlignment GetAlignment() override { return gpaTop; }
    bool IsFullWidth() override { return false; }
    bool GetVisible() override;
    int CalculateHeight() override;
    int CalculateWidth() override { return HeaderWidth(); }
    void CalculateInvisible() override;
    void CalculateVisible() override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    platform::TBitmap* GetBackgroundBitmap() override;
    TcxCustomGridHitTestClass GetHitTestClass() override;

protected:
    void CalculateItems() override;

private:
    std::unique_ptr<TcxGridHeaderViewInfoSpecific> specific_;
    bool widthsCalculated_ = false;
};

class TcxGridColumnContainerPainter
    : public platform::Derive<TcxGridColumnContainerPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    TcxGridColumnContainerViewInfo* Container() const;
    virtual void DrawItems();
    void DoPaint() override;
};

class TcxGridColumnHeaderPainter : public platform::Derive<TcxGridColumnHeaderPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    TcxGridColumnHeaderViewInfo* Header() const;
    virtual void DrawAreas();
    virtual void DrawPressed();
    void DrawContent() override;
    void DrawBorders() override {}
    void DoPaint() override;
};

class TcxGridColumnHeaderSortingMarkPainter
    : public platform::Derive<TcxGridColumnHeaderSortingMarkPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    void DoPaint() override;
};

class TcxGridColumnHeaderFilterButtonPainter
    : public platform::Derive<TcxGridColumnHeaderFilterButtonPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    void DoPaint() override;
};

class TcxGridColumnHeaderGlyphPainter
    : public platform::Derive<TcxGridColumnHeaderGlyphPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    void DoPaint() override;
};

}  // namespace grid
