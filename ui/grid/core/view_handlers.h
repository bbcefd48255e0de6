// The parts a view is made of, as the view framework knows them: the
// handler base, the view data, and the bases of the controller, painter,
// view info (with the site window a view draws into) and view-info cache,
// which the view layer fills in.
#pragma once

#include <memory>

#include "platform/base/geometry.h"
#include "ui/foundation/controls/control.h"
#include "ui/foundation/core/interfaces.h"

namespace data {
class TcxCustomDataController;
}

namespace foundation {
class TcxRegion;
}

namespace grid {

class TcxCustomGrid;
class TcxCustomGridView;
class TcxCustomGridController;
class TcxCustomGridPainter;
class TcxCustomGridViewData;
class TcxCustomGridViewInfo;
class TcxGridSite;

class TcxGridViewHandler : public platform::Derive<TcxGridViewHandler, foundation::TcxInterfacedPersistent> {
public:
    explicit TcxGridViewHandler(TcxCustomGridView* view);
    TcxCustomGridView* OwnerView() const { return view_; }
    TcxCustomGrid* Control() const;
    TcxCustomGridController* Controller() const;
    data::TcxCustomDataController* DataController() const;
    TcxCustomGridPainter* Painter() const;
    TcxGridSite* Site() const;
    TcxCustomGridViewData* ViewData() const;
    TcxCustomGridViewInfo* ViewInfo() const;
    const foundation::TcxCustomLookAndFeelPainter* LookAndFeelPainter() const;
    void LockUpdates();
    void UnlockUpdates();

private:
    TcxCustomGridView* view_;
};

class TcxCustomGridViewData : public platform::Derive<TcxCustomGridViewData, TcxGridViewHandler> {
public:
    using Derive::Derive;
    // The data controller has no rows.
    virtual bool IsEmpty();
    virtual TcxCustomGridView* ViewQuery() { return nullptr; }
};

// Input of a view: focus, customization mode and whatever the user has
// under way (popups, drags, hints, the editor), which the view ends before
// its parts go.
class TcxCustomGridController : public platform::Derive<TcxCustomGridController, TcxGridViewHandler> {
public:
    using Derive::Derive;
    virtual void FocusChanged(bool focused) { (void)focused; }
    virtual void FocusLost() {}
    virtual void ControlFocusChanged() {}
    virtual void CancelMouseOperation() {}
    bool Customization() const { return customization_; }
    virtual void SetCustomization(bool value) { customization_ = value; }
    // Closes popups, cancels a running drag, hides the hint and the editor
    // (without posting its value) and stops timers.
    virtual void StopInteractions() {}

private:
    bool customization_ = false;
};

class TcxCustomGridPainter : public platform::Derive<TcxCustomGridPainter, TcxGridViewHandler> {
public:
    using Derive::Derive;
    // Paints the view on its site's canvas: the base fills the background.
    virtual void Paint();
    virtual void Invalidate();
    virtual void InvalidateRect(const platform::TRect& rect);
    virtual void InvalidateRegion(foundation::TcxRegion* region);
};

// Geometry of a view and the site window it draws into, which the view info
// makes when it is made and frees with itself.
class TcxCustomGridViewInfo : public platform::Derive<TcxCustomGridViewInfo, TcxGridViewHandler> {
public:
    explicit TcxCustomGridViewInfo(TcxCustomGridView* view);
    ~TcxCustomGridViewInfo() override;
    TcxGridSite* Site() const { return site_; }
    const platform::TRect& Bounds() const { return bounds_; }
    bool IsCalculating() const { return calculating_; }
    // Lays the view out in `bounds` (site coordinates).
    void Calculate(const platform::TRect& bounds);
    // Shows or hides the site.
    virtual void UpdateVisibility(bool visible);

protected:
    virtual void DoCalculate() {}

private:
    TcxGridSite* site_;
    platform::TRect bounds_{};
    bool calculating_ = false;
};

// Per-record values that survive recalculation.
class TcxCustomGridViewInfoCache : public platform::Derive<TcxCustomGridViewInfoCache, TcxGridViewHandler> {
public:
    using Derive::Derive;
    // Forgets the cached values; without `masterUnchanged` also those of the
    // master records up the chain.
    virtual void UnassignValues(bool masterUnchanged) { (void)masterUnchanged; }
};

// The child window of the grid a visible view draws into. It keeps the
// view's mouse, key and drag events.
class TcxGridSite : public platform::Derive<TcxGridSite, foundation::TcxControl> {
public:
    TcxGridSite(TcxCustomGridViewInfo* viewInfo);
    TcxCustomGridView* GridView() const;
    TcxCustomGridViewInfo* ViewInfo() const { return viewInfo_; }
    bool IsFocusable() override { return true; }

protected:
    void Paint() override;

private:
    TcxCustomGridViewInfo* viewInfo_;
};

// Class factories of a view's parts.
using TcxGridControllerClass = TcxCustomGridController* (*)(TcxCustomGridView* view);
using TcxGridDataControllerClass = data::TcxCustomDataController* (*)(TcxCustomGridView* view);
using TcxGridPainterClass = TcxCustomGridPainter* (*)(TcxCustomGridView* view);
using TcxGridViewDataClass = TcxCustomGridViewData* (*)(TcxCustomGridView* view);
using TcxGridViewInfoClass = TcxCustomGridViewInfo* (*)(TcxCustomGridView* view);
using TcxGridViewInfoCacheClass = TcxCustomGridViewInfoCache* (*)(TcxCustomGridView* view);

// The factory of handler class T (whose constructor takes the view), for
// the slot of class Base.
template <class Base, class T = Base>
Base* CreateViewHandler(TcxCustomGridView* view) {
    return new T(view);
}

}  // namespace grid
