// The layout of a table-like view: bands stacked at the top and the bottom
// (the parts), the records area between them, the navigator strip beside
// the horizontal scroll bar or under the records, the text shown without
// data, scrolling by offsetting what is laid out, and the per-record
// heights kept between calculations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/grid/table/records_host.h"
#include "ui/grid/view/cell_view_info.h"
#include "ui/grid/view/view_info.h"

namespace grid {

class TcxCustomGridRecordsViewInfo;
class TcxCustomGridTableItem;
class TcxCustomGridTableOptionsBehavior;
class TcxCustomGridTableOptionsSelection;
class TcxCustomGridTableOptionsView;
class TcxCustomGridTableView;
class TcxCustomGridTableViewInfo;

using TcxGridRecordsViewInfoClass = TcxCustomGridRecordsViewInfo* (*)(TcxCustomGridTableViewInfo* viewInfo);

// Where a part stands.
enum TcxGridPartAlignment : int { gpaTop = 0, gpaBottom = 1 };

// A band of the view; it joins the parts list of its view info when made
// and leaves it when freed.
class TcxCustomGridPartViewInfo : public platform::Derive<TcxCustomGridPartViewInfo, TcxCustomGridViewCellViewInfo> {
public:
    // A part laid out by a record (a group footer) is none of the view's
    // parts: it is not registered.
    explicit TcxCustomGridPartViewInfo(TcxCustomGridTableViewInfo* viewInfo, bool registered = true);
    ~TcxCustomGridPartViewInfo() override;
    TcxCustomGridTableViewInfo* GridViewInfo() const { return gridViewInfo_; }
    // The height after calculation (0 when hidden).
    int PartHeight() const { return partHeight_; }
    int PartIndex() const;
    void SetPartIndex(int index);

    virtual void GetBoundsInView(platform::TRect& r);
    virtual void CalculateInvisible();
    // Takes the natural height and lays the part out where it stands.
    virtual void CalculateVisible();
    virtual TcxGridPartAlignment GetAlignment() = 0;
    virtual bool IsFullWidth() = 0;
    virtual bool IsRegisteredPart() { return true; }
    // Shown: CalculateVisible, else CalculateInvisible.
    void CalculatePart();

    TcxGridCellPainterClass GetPainterClass() override;
    bool HasCustomDrawBackground() override;
    bool DoCustomDrawBackground(foundation::TcxCanvas* canvas) override;

private:
    TcxCustomGridTableViewInfo* gridViewInfo_;
    int partHeight_ = 0;
};

class TcxCustomGridTableViewInfo : public platform::Derive<TcxCustomGridTableViewInfo, TcxCustomGridViewInfo> {
public:
    explicit TcxCustomGridTableViewInfo(TcxCustomGridView* view);
    ~TcxCustomGridTableViewInfo() override;

    TcxCustomGridTableView* TableView() const;
    TcxGridRecordsEvents& Events() { return events_; }
    // The view's option objects.
    TcxCustomGridTableOptionsBehavior* OptionsBehavior() const;
    TcxCustomGridTableOptionsSelection* OptionsSelection() const;
    TcxCustomGridTableOptionsView* OptionsView() const;
    // The view's controller when it answers the records' questions (asked
    // for every cell laid out: the answer is kept per controller).
    IcxGridRecordsController* RecordsController();

    // Records run from the first downwards; off while the controller
    // measures backwards on a copy.
    bool CalculateDown = true;
    // -1: the controller's top record.
    int ForcedFirstRecordIndex = -1;
    int FirstRecordIndex();

    int PartCount() const { return static_cast<int>(parts_.size()); }
    TcxCustomGridPartViewInfo* Parts(int index) const { return parts_.at(static_cast<std::size_t>(index)); }
    int PartsHeight(TcxGridPartAlignment alignment) const;
    TcxCustomGridRecordsViewInfo* RecordsViewInfo() const { return recordsViewInfo_.get(); }
    // The navigator buttons' block, known after a calculation with the
    // navigator strip shown.
    platform::TPoint NavigatorSize{};

    virtual void GetNavigatorBounds(platform::TRect& r);
    virtual void AfterRecordsOffset();
    virtual void BeforeRecordsOffset();
    virtual void GetPartBounds(TcxCustomGridPartViewInfo* part, platform::TRect& r);
    // -1: not fixed, the controller measures on a copy.
    virtual int GetPageRecordCount() { return -1; }
    virtual int GetMaxVisibleRecordCount() { return 0; }
    virtual int GetNavigatorOffset();
    virtual void GetNavigatorSiteBounds(platform::TRect& r);
    // The strip that hosts the navigator: whether it shows and its size.
    virtual bool NavigatorSiteVisible() { return false; }
    virtual int NavigatorSiteWidth() { return 0; }
    virtual int NavigatorSiteHeight() { return 0; }
    // The buttons of the navigator shown take what the data allows now.
    virtual void RefreshNavigatorButtons() {}
    virtual std::string GetNoDataText();
    virtual void GetNoDataTextBounds(platform::TRect& r);
    virtual void GetNoDataTextParams(foundation::TcxStyleParams& params);
    virtual bool ShowsNoDataText();
    virtual int GetNonRecordsHeight(bool withScrollBarAndNavigator);
    virtual TcxGridRecordsViewInfoClass GetRecordsViewInfoClass() = 0;
    // The client bounds less the parts.
    virtual void GetRecordsAreaBounds(platform::TRect& r);
    virtual void OffsetRecords(int recordCount);
    virtual void OffsetRecordsByPixels(int dx, int dy);
    virtual bool CanOffset(int recordCount, int dx, int dy);
    virtual bool CanOffsetRecords(int recordCount);
    // Scrolls what is laid out; when it cannot, lays the view out again.
    virtual void OffsetLayout(int recordCount, int dx, int dy);
    virtual int AdjustHeightToRecords(int height) { return height; }
    virtual int GetHeightForRecordCount(int count) { (void)count; return 0; }
    // An item leaves the view: nothing laid out keeps it.
    virtual void ItemRemoving(TcxCustomGridTableItem* item);

    // The client bounds less the parts: the records area.
    platform::TRect RecordsClientBounds();
    bool IsInternalUse() override;
    TcxCustomGridHitTest* GetDefaultHitTest(const platform::TPoint& p) override;
    void PlaceCells() override;
    // The selected and focused records show the selection as active only
    // while the grid holds the input focus: those laid out take it again.
    void ControlFocusChanged() override;
    void AdjustClientBounds(platform::TRect& r) override;
    void AdjustHScrollBarBounds(platform::TRect& r) override;
    int ContentHeight(int clientWidth, bool& fullyVisible) override;
    platform::TBitmap* GetBackgroundBitmap() override;

protected:
    friend class TcxCustomGridPartViewInfo;
    void CreateViewInfos() override;
    void DestroyViewInfos() override;
    void DoCalculate() override;
    void AfterCalculating() override;
    void VisibilityChanged(bool visible) override;
    // The parts in the order they are laid out (the table view: group-by
    // box, filter bar, header, footer).
    virtual void CalculateParts();
    bool HorzScrollBarShown();

private:
    void HotTrackUnderStillMouse();

    TcxGridRecordsEvents events_;
    std::vector<TcxCustomGridPartViewInfo*> parts_;
    std::unique_ptr<TcxCustomGridRecordsViewInfo> recordsViewInfo_;
    // The records' side of the controller, asked by every cell laid out.
    TcxCustomGridController* recordsControllerOf_ = nullptr;
    IcxGridRecordsController* recordsController_ = nullptr;
};

// The per-record values of a table-like view: the height measured once.
class TcxCustomGridTableViewInfoCacheItem
    : public platform::Derive<TcxCustomGridTableViewInfoCacheItem, TcxCustomGridViewInfoCacheItem> {
public:
    using Derive::Derive;
    int Height = 0;
    bool IsHeightAssigned = false;
    void SetHeight(int value) {
        Height = value;
        IsHeightAssigned = true;
    }
    // The record's height when the records that fit are counted without
    // its view info (the stored height here); see the record view info's
    // `GetVisibleCountHeight`.
    virtual int VisibleCountHeight(bool first, bool calculateDown) {
        (void)first, (void)calculateDown;
        return Height;
    }
    void UnassignValues(bool keepMaster) override;
};

class TcxCustomGridTableViewInfoCache
    : public platform::Derive<TcxCustomGridTableViewInfoCache, TcxCustomGridViewInfoCache> {
public:
    using Derive::Derive;

protected:
    // The record at the index names the item class it needs.
    TcxCustomGridViewInfoCacheItemClass GetItemClass(int index) override;
};

}  // namespace grid
