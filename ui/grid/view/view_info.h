// The geometry of a view: its view info, which owns the site window the view
// draws into, lays the view out, shows or hides the site and answers hit
// tests; and the cache of per-record values that outlive recalculations.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "ui/grid/core/view_handler.h"

namespace platform {
class TBitmap;
}

namespace foundation {
class TcxCanvas;
}

namespace grid {

class TcxCustomGridCellViewInfo;
class TcxCustomGridHitTest;
class TcxGridDesignSelectorViewInfo;

class TcxCustomGridViewInfo : public platform::Derive<TcxCustomGridViewInfo, TcxGridViewHandler> {
public:
    explicit TcxCustomGridViewInfo(TcxCustomGridView* view);
    ~TcxCustomGridViewInfo() override;
    void BeforeDestruction() override;

    TcxGridSite* Site() const { return site_; }
    foundation::TcxCanvas* Canvas() const;
    const platform::TRect& Bounds() const { return bounds_; }
    const platform::TRect& ClientBounds() const { return clientBounds_; }
    bool IsCalculating() const { return calculating_; }
    bool IsChangingVisibility() const { return changingVisibility_; }
    // Off: a hidden view's site is parked rather than taken off its parent.
    bool SiteRemovable() const { return siteRemovable_; }
    void SetSiteRemovable(bool value) { siteRemovable_ = value; }
    // The mouse position on the site, refreshed before recalculations.
    const platform::TPoint& MousePos() const { return mousePos_; }
    void UpdateMousePos();
    // While held (a pass over the records laid out again, nested holds
    // counted), the position read first is what every later refresh keeps.
    void HoldMousePos() { ++mouseHolds_; }
    void ReleaseMousePos() {
        if (mouseHolds_ > 0 && --mouseHolds_ == 0) mouseReadInHold_ = false;
    }

    // Lays the view out in `bounds` (the site's bounds in its parent).
    void Calculate(const platform::TRect& bounds);
    void Recalculate();
    // Shows (when the view is visible) or hides the site.
    virtual void UpdateVisibility(bool show = true);
    virtual bool CanRemoveSite();
    virtual bool IsSettled();

    // What lies at a point of the site.
    virtual TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p);
    TcxCustomGridHitTest* GetHitTest(int x, int y) { return GetHitTest(platform::TPoint{x, y}); }
    virtual platform::TColor GetBackgroundColor();
    virtual platform::TBitmap* GetBackgroundBitmap() { return nullptr; }
    TcxGridDesignSelectorViewInfo* DesignSelector() const { return designSelector_.get(); }
    // The height the content needs at a client width, and whether all of it
    // fits; the width it needs at a client height. The base view fills
    // whatever it is given.
    virtual int ContentHeight(int clientWidth, bool& fullyVisible) {
        (void)clientWidth;
        fullyVisible = false;
        return 0;
    }
    virtual int ContentWidth(int clientHeight) {
        (void)clientHeight;
        return 0;
    }
    // The view info's ControlFocusChanged hook of the controller.
    virtual void ControlFocusChanged() {}
    // Hooks of the site's client and scroll-bar bounds.
    virtual void AdjustClientBounds(platform::TRect& r) { (void)r; }
    virtual void AdjustHScrollBarBounds(platform::TRect& r) { (void)r; }

    // The cells a view info hands out hit tests from, in painting order
    // (the last one lies on top).
    // A layout registers and frees thousands of cells: each knows its slot,
    // a freed one leaves a hole, and the list closes its holes once they
    // are half of it.
    void RegisterCell(TcxCustomGridCellViewInfo* cell);
    void UnregisterCell(TcxCustomGridCellViewInfo* cell);
    // The registered cells in the order they came (holes skipped), each
    // where it shows.
    std::vector<TcxCustomGridCellViewInfo*> Cells();

protected:
    // Puts in place the cells whose move a scroll left for later: before
    // anything walks the registered cells by their bounds.
    virtual void PlaceCells() {}
    virtual void BeforeCalculating() {}
    // The site has the bounds being laid out; nothing is laid out yet.
    virtual void SiteBoundsSet() {}
    virtual void DoCalculate() {}
    virtual void AfterCalculating();
    // Whether a popup of the view may be shown with no owner: only then can
    // a cell of the new layout adopt one.
    virtual bool MayHavePopupToAdopt() { return true; }
    virtual bool IsInternalUse() { return false; }
    virtual bool NeedsCoordinateCheck() { return false; }
    virtual void VisibilityChanged(bool visible);
    // The cell under the point among the registered ones, else the view's
    // "nothing" hit test.
    virtual TcxCustomGridHitTest* GetDefaultHitTest(const platform::TPoint& p);
    virtual void CreateViewInfos();
    virtual void DestroyViewInfos();

private:
    void ReadMousePos();

    TcxGridSite* site_;
    platform::TRect bounds_{};
    platform::TRect clientBounds_{};
    platform::TPoint mousePos_{-1, -1};
    bool calculating_ = false;
    int mouseHolds_ = 0;
    bool mouseReadInHold_ = false;
    bool changingVisibility_ = false;
    bool siteRemovable_ = true;
    std::vector<TcxCustomGridCellViewInfo*> cells_;
    std::size_t cellHoles_ = 0;
    std::unique_ptr<TcxGridDesignSelectorViewInfo> designSelector_;
};

class TcxCustomGridViewInfoCache;
class TcxCustomGridViewInfoCacheItem;

using TcxCustomGridViewInfoCacheItemClass = TcxCustomGridViewInfoCacheItem* (*)(TcxCustomGridViewInfoCache* owner,
                                                                                int index);

// The values of one record that survive recalculation.
class TcxCustomGridViewInfoCacheItem : public platform::Derive<TcxCustomGridViewInfoCacheItem, platform::TObject> {
public:
    TcxCustomGridViewInfoCacheItem(TcxCustomGridViewInfoCache* owner, int index) : owner_(owner), index_(index) {}
    TcxCustomGridViewInfoCache* Owner() const { return owner_; }
    int Index() const { return index_; }
    virtual void UnassignValues(bool keepMaster) { (void)keepMaster; }

private:
    TcxCustomGridViewInfoCache* owner_;
    int index_;
};

// Per-record values that survive recalculation, one item per record index,
// made on first use.
class TcxCustomGridViewInfoCache : public platform::Derive<TcxCustomGridViewInfoCache, TcxGridViewHandler> {
public:
    using Derive::Derive;
    ~TcxCustomGridViewInfoCache() override;
    int Count() const { return static_cast<int>(items_.size()); }
    // Frees every item and sets the length.
    void SetCount(int count);
    // The item of a record, made on first use; raises EListError out of range.
    TcxCustomGridViewInfoCacheItem* Items(int index);
    // The item when it was made, else null (nothing is made).
    TcxCustomGridViewInfoCacheItem* MadeItem(int index) const {
        return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)] : nullptr;
    }
    // Forgets the cached values; without `masterUnchanged` also those of the
    // master records up the chain.
    virtual void UnassignValues(bool masterUnchanged);

protected:
    virtual TcxCustomGridViewInfoCacheItemClass GetItemClass(int index);

private:
    void Clear();
    std::vector<TcxCustomGridViewInfoCacheItem*> items_;
    // The indexes of the items made, so that nothing here walks every record.
    std::vector<int> made_;
};

}  // namespace grid
