// The records area of a table-like view: the list of laid-out records, made
// as they are asked for and offset in place when the view scrolls, and one
// record's layout (height kept in the view-info cache, selection, expand
// button, focus rectangle, clicks), with their painters.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/table_view_info.h"
#include "ui/grid/view/view_painter.h"

namespace grid {

class TcxCustomGridRecordsPainter;
class TcxCustomGridTableViewInfoCacheItem;
class TcxGridTableCellViewInfo;
class TcxGridTableDataCellViewInfo;

class TcxCustomGridRecordsViewInfo : public platform::Derive<TcxCustomGridRecordsViewInfo, platform::TObject> {
public:
    explicit TcxCustomGridRecordsViewInfo(TcxCustomGridTableViewInfo* viewInfo);
    ~TcxCustomGridRecordsViewInfo() override;

    TcxCustomGridTableViewInfo* GridViewInfo() const { return gridViewInfo_; }
    TcxCustomGridTableView* GridView() const;
    TcxCustomGridTableViewData* ViewData() const;

    int Count() const { return static_cast<int>(items_.size()); }
    // The entry at a list index; the entry just past the list is made and
    // appended while a record is left for it; anything further is null.
    TcxCustomGridRecordViewInfo* Items(int index);
    // The entry when it exists, made or not; asked for every row the rows
    // that fit are counted over.
    TcxCustomGridRecordViewInfo* ExistingItem(int index) const {
        return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)] : nullptr;
    }
    int VisibleCount = 0;
    // The pixels the kept entries moved by in the last offset.
    int ItemsOffset = 0;
    platform::TRect Bounds{};
    platform::TRect ContentBounds{};
    platform::TBitmap* ContentBackgroundBitmap() const { return contentBackgroundBitmap_; }

    // The record shown at a list index (first + i, or first - i when laid
    // out backwards), and the list index of a record (-1 outside).
    int GetRecordIndex(int listIndex);
    int GetListIndex(int recordIndex);
    // How many entries the list may hold from the first record.
    int MaxCount();
    TcxGridTableDataCellViewInfo* IncSearchingCell();
    // The search or the focused record may have changed since the cell was
    // found: a record laid out alone asks again.
    void ForgetIncSearchingCell() {
        incSearchingCell_ = nullptr;
        incSearchingCellFound_ = false;
    }

    virtual void AfterCalculate();
    virtual void BeforeCalculate();
    virtual void RecordRecalculated();
    virtual void AfterOffset() {}
    virtual void BeforeOffset();
    virtual void CalculateBounds();
    virtual void GetBounds(platform::TRect& r);
    virtual void GetContentBounds(platform::TRect& r) { GetBounds(r); }
    virtual TcxGridTableDataCellViewInfo* FindIncSearchingCell();
    virtual void ResetVisibleCount();
    virtual void GetCellClipBounds(TcxCustomGridCellViewInfo* cell, platform::TRect& r);
    virtual bool HasVariableRecordHeights() { return IsCellAutoHeight(); }
    virtual bool HasVariableRowHeights() { return IsCellAutoHeight(); }
    virtual bool IsCellAutoHeight();
    virtual platform::TBitmap* GetContentBackgroundBitmap() { return nullptr; }
    virtual int GetItemLeft(int index) = 0;
    // The pixels the kept entries move by when scrolling by `recordCount`.
    virtual int GetItemsPixelOffset(int recordCount) = 0;
    // Of the last `recordCount` entries, those that scrolling up by as many
    // records pushes out of the area; all of them unless the area knows.
    virtual int CountItemsPushedOutBelow(int recordCount) { return recordCount; }
    virtual int GetItemTop(int index) = 0;
    virtual bool HasNoRecords() { return Count() == 0; }
    virtual void OffsetItem(int index, int pixels) = 0;
    virtual void VisibilityChanged(bool visible);
    // The records laid out go; the next calculation makes them again.
    virtual void ItemRemoving(TcxCustomGridTableItem* item) {
        (void)item;
        ClearItems();
    }
    virtual TcxCustomGridRecordsPainter* CreatePainter(foundation::TcxCanvas* canvas);
    // What lays a record out: the record's own choice unless the view
    // places its cells otherwise.
    virtual TcxGridRecordViewInfoClass GetRecordViewInfoClass(TcxCustomGridRecord* record);
    // Offsetting by whole records keeps what stays in view; not by as many
    // records as are shown, or more.
    virtual bool CanOffsetRecords(int recordCount);
    virtual int AdjustRecordHeight(int height) { return height; }
    virtual TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p);
    virtual TcxCustomGridRecordViewInfo* GetRecordViewInfo(TcxCustomGridRecord* record);
    virtual bool IsItemMultiLine(TcxCustomGridTableItem* item) { (void)item; return false; }
    virtual void Calculate();
    virtual void OffsetRecords(int recordCount);
    virtual void OffsetByPixels(int dx, int dy);
    // Every entry's cells where they show (see the entries' PlaceCells).
    void PlaceCells();
    void Paint(foundation::TcxCanvas* canvas);

    // The cells in the middle of a mouse press (a cell may be entered more
    // than once by nested steps): a cell freed by a handler leaves the list
    // altogether.
    void AddCellUnderProcessing(TcxGridTableCellViewInfo* cell);
    void RemoveCellUnderProcessing(TcxGridTableCellViewInfo* cell);
    void ForgetCell(TcxGridTableCellViewInfo* cell);
    bool IsCellUnderProcessing(TcxGridTableCellViewInfo* cell) const;

protected:
    void ClearItems();
    TcxCustomGridRecordViewInfo* CreateRecordViewInfo(int listIndex);
    void CalculateItem(int listIndex);
    void RemoveLastItem();

private:
    class KeptItem;
    // A layout lays out again the entries of the last one whose records
    // are still shown; they are made ready for it before it starts (as
    // the last layout's entries were freed before), and what it does not
    // take goes when it ends.
    void KeepItems();
    TcxCustomGridRecordViewInfo* TakeKeptItem(TcxCustomGridRecord* record, TcxGridRecordViewInfoClass cls);
    void FreeKeptItems();
    // The entries scrolled out, while the records scrolled in are made:
    // each may be laid out again for one of them, at best one that showed a
    // record of the same parity, whose cells keep the parameters of their
    // odd or even content.
    void AddSpareItem(TcxCustomGridRecordViewInfo* item);
    TcxCustomGridRecordViewInfo* TakeSpareItem(TcxCustomGridRecord* record, TcxGridRecordViewInfoClass cls);
    void FreeSpareItems();

    TcxCustomGridTableViewInfo* gridViewInfo_;
    std::vector<TcxCustomGridRecordViewInfo*> items_;
    std::vector<std::unique_ptr<KeptItem>> kept_;
    struct SpareItem {
        TcxCustomGridRecordViewInfo* item;
        // The index of the record it showed, -1 for none.
        int recordIndex;
    };
    std::vector<SpareItem> spare_;
    // How many layouts of the records have begun: an offset learns from it
    // that one ran inside it.
    unsigned calculations_ = 0;
    // The records area while the records paint.
    std::optional<platform::TRect> paintArea_;
    std::vector<TcxGridTableCellViewInfo*> cellsUnderProcessing_;
    platform::TBitmap* contentBackgroundBitmap_ = nullptr;
    TcxGridTableDataCellViewInfo* incSearchingCell_ = nullptr;
    bool incSearchingCellFound_ = false;
};

template <class T>
TcxCustomGridRecordsViewInfo* CreateRecordsViewInfo(TcxCustomGridTableViewInfo* viewInfo) {
    return new T(viewInfo);
}

class TcxCustomGridRecordViewInfo : public platform::Derive<TcxCustomGridRecordViewInfo, TcxCustomGridViewCellViewInfo>,
                                    public TcxGridRecordLink {
public:
    TcxCustomGridRecordViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo, TcxCustomGridRecord* record);
    ~TcxCustomGridRecordViewInfo() override;

    TcxCustomGridRecordsViewInfo* RecordsViewInfo() const { return recordsViewInfo_; }
    int Index() const;
    platform::TRect ExpandButtonBounds{};
    bool Expanded();
    bool Selected();
    bool Visible() const override;
    TcxCustomGridRecordViewInfo* AsRecordViewInfo() override { return this; }

    virtual void CalculateExpandButtonBounds(platform::TRect& r) = 0;
    virtual bool IsSelectedNow();
    virtual bool HasExpandButton() { return true; }
    virtual void BeforePaintHook() {}
    virtual bool IsAutoHeight() { return false; }
    virtual void GetBackgroundBounds(platform::TRect& r) { r = CellBounds; }
    virtual bool HasCellBackgroundBitmap(TcxCustomGridCellViewInfo* cell);
    void GetContentBounds(platform::TRect& r) override { r = CellBounds; }
    virtual void GetExpandButtonBounds(platform::TRect& r) { r = {}; }
    virtual void GetFocusRectBounds(platform::TRect& r) { r = CellBounds; }
    virtual bool IsFullyVisible();
    virtual bool GetHideFocusRectOnExit();
    virtual bool DrawsRecordFocusRect();
    virtual bool AcceptsMouseDown(TcxCustomGridHitTest* hitTest);
    virtual bool IsDetailVisible(TcxCustomGridView* detail) { (void)detail; return false; }
    virtual void VisibilityChanged(bool visible) { (void)visible; }
    virtual bool FocusRecordOnMouseDown(platform::TShiftState shift);
    virtual void GetCellBounds(TcxCustomGridTableItem* item, platform::TRect& r);
    virtual void GetItemCellBounds(TcxCustomGridTableItem* item, platform::TRect& r) { (void)item; r = {}; }
    virtual TcxGridTableDataCellViewInfo* GetCellViewInfoOfColumn(TcxCustomGridTableItem* item) {
        (void)item;
        return nullptr;
    }
    virtual void CalculateAt(int left, int top);
    // Lays the record out again where it stands: its selection, focus and
    // values may have changed.
    void Recalculate();
    // The focus left the record, and nothing else is known to have changed:
    // a record that shows the focus in its colours alone takes them again
    // without being laid out; the others are laid out again.
    virtual void RecalculateFocusLeft() { Recalculate(); }
    // Whether the next layout of the view may lay the record out in this
    // object again rather than in a new one.
    virtual bool CanBeLaidOutAgain() { return false; }
    // Makes the object as a new one would be for the next layout, keeping
    // what holds (the cells of the same columns); false when it cannot.
    virtual bool PrepareToBeLaidOutAgain();
    // The new layout takes the object where it would make a new one: what
    // keeps the objects of the view in the order made comes last now.
    virtual void ReturnToLayout() {}
    // A scroll may leave the move of an entry's cells for when they are
    // next asked for: these put them where they show, now and from now on.
    virtual void PlaceCells() {}
    virtual void KeepCellsPlaced() {}
    virtual bool ProcessAccelerator(char16_t key) { (void)key; return false; }
    // Whether the record can be expanded now.
    virtual bool CanBeExpanded();
    // The natural height, measured when the cache has none.
    virtual int CalculateRecordHeight() { return 0; }
    // The height the record takes when the rows that fit are counted;
    // `first`: it is the first one counted; `calculateDown`: counted from
    // the top down.
    virtual int GetVisibleCountHeight(bool first, bool calculateDown) {
        (void)first, (void)calculateDown;
        return GetHeight();
    }

    int GetHeight() override;
    void Offset(int dx, int dy) override;
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    void InitHitTest(TcxCustomGridHitTest* hitTest) override;
    bool MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button, platform::TShiftState shift) override;
    TcxGridCellPainterClass GetPainterClass() override;
    void BeforeRecalculation() override;

protected:
    TcxCustomGridTableViewInfoCacheItem* CacheItem();
    // The record's own parameters taken again where it stands, its
    // selection asked again first, as a layout there would take them.
    void TakeParamsAgain();

private:
    friend class TcxCustomGridRecordsViewInfo;
    TcxCustomGridRecordsViewInfo* recordsViewInfo_;
    TcxGridRecordViewInfoClass madeBy_ = nullptr;
    bool selected_ = false;
    bool selectedComputed_ = false;
    bool expanded_ = false;
    bool expandedComputed_ = false;
};

// Nothing holds the cell: no hit test, mouse capture, hot or pressed
// state. Such a cell may be laid out again as a new one would be.
bool IsIdleCell(TcxCustomGridCellViewInfo* cell);
// The cell forgets its last layout, as a new cell knows none.
void ForgetCellLayout(TcxCustomGridCellViewInfo* cell);

template <class T>
TcxCustomGridRecordViewInfo* CreateRecordViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo,
                                                  TcxCustomGridRecord* record) {
    return new T(recordsViewInfo, record);
}

// Paints every laid-out record in list order.
class TcxCustomGridRecordsPainter : public platform::Derive<TcxCustomGridRecordsPainter, platform::TObject> {
public:
    TcxCustomGridRecordsPainter(foundation::TcxCanvas* canvas, TcxCustomGridRecordsViewInfo* viewInfo)
        : canvas_(canvas), viewInfo_(viewInfo) {}
    virtual void Paint();
    foundation::TcxCanvas* Canvas() const { return canvas_; }
    TcxCustomGridRecordsViewInfo* RecordsViewInfo() const { return viewInfo_; }

private:
    foundation::TcxCanvas* canvas_;
    TcxCustomGridRecordsViewInfo* viewInfo_;
};

class TcxCustomGridRecordPainter : public platform::Derive<TcxCustomGridRecordPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    TcxCustomGridRecordViewInfo* RecordViewInfo() const;
    virtual void DrawExpandButton();
    virtual bool DrawExpandButtonBeforeContent() { return false; }
    virtual void DrawRecordFocusRect();
    void BeforePainting() override;
    void DrawBackground() override;
    // The record's own content is its background bitmap; rows add cells.
    void DrawContent() override { DrawBackground(); }
    void DrawFocusRect() override;
};

}  // namespace grid
