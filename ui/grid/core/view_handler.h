// The handler base every part of a view derives from, the view data, and
// the class factories through which a view makes its parts.
#pragma once

#include "platform/base/geometry.h"
#include "ui/foundation/core/interfaces.h"

namespace data {
class TcxCustomDataController;
}

namespace foundation {
class TcxCustomLookAndFeelPainter;
}

namespace grid {

class TcxCustomGrid;
class TcxCustomGridView;
class TcxCustomGridController;
class TcxCustomGridPainter;
class TcxCustomGridViewData;
class TcxCustomGridViewInfo;
class TcxCustomGridViewInfoCache;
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
