// What lies at a point of a view or of the grid's tab area: the hit-test
// bases, the shared instance per class that every request reuses, the hit
// codes of the view layer and the grid's mouse cursors.
#pragma once

#include <vector>

#include "platform/base/geometry.h"
#include "platform/forms/control_types.h"
#include "platform/rtl/object.h"
#include "ui/foundation/controls/control.h"

namespace grid {

class TcxCustomGridCellViewInfo;
class TcxCustomGridView;
class TcxGridLevel;

// The grid's cursors in the screen's cursor table.
extern platform::TCursor GridRemoveCursor;
extern platform::TCursor GridVertSizeCursor;
extern platform::TCursor GridHorzSizeCursor;
extern platform::TCursor GridMultiDragCursor;
extern platform::TCursor GridNoDropCursor;
extern platform::TCursor GridDragCursor;
extern platform::TCursor GridSelectRowCursor;
inline constexpr platform::TCursor crcxGridSelectRow = 4007;

class TcxCustomGridHitTest : public platform::Derive<TcxCustomGridHitTest, platform::TObject> {
public:
    // Leaves its cell.
    ~TcxCustomGridHitTest() override;
    virtual void Assign(TcxCustomGridHitTest* source);
    // -1 here; each class answers its own code.
    virtual int HitTestCode() const { return -1; }
    // 0: the control's default cursor.
    virtual platform::TCursor Cursor() { return 0; }
    // The drag-and-drop object a drag starting here uses; null for none.
    virtual foundation::TcxDragAndDropObjectClass DragAndDropObjectClass() { return nullptr; }

    platform::TPoint HitPoint{};
    TcxCustomGridCellViewInfo* HitCell() const { return hitCell_; }
    // Unlinks the previous cell (when it points back here) and links the new.
    void SetHitCell(TcxCustomGridCellViewInfo* cell);

private:
    friend class TcxCustomGridCellViewInfo;
    TcxCustomGridCellViewInfo* hitCell_ = nullptr;
};

using TcxCustomGridHitTestClass = const platform::TClassInfo*;

class TcxCustomGridViewHitTest : public platform::Derive<TcxCustomGridViewHitTest, TcxCustomGridHitTest> {
public:
    void Assign(TcxCustomGridHitTest* source) override;
    TcxCustomGridView* HitView() const { return hitView_; }
    void SetHitView(TcxCustomGridView* view) { hitView_ = view; }

private:
    TcxCustomGridView* hitView_ = nullptr;
};

// Nothing in the grid's own area.
class TcxGridNoneHitTest : public platform::Derive<TcxGridNoneHitTest, TcxCustomGridHitTest> {
public:
    int HitTestCode() const override { return 0; }
};

// Nothing in a view.
class TcxGridViewNoneHitTest : public platform::Derive<TcxGridViewNoneHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return 0; }
};

// The point lies over the open customization form.
class TcxGridCustomizationFormHitTest
    : public platform::Derive<TcxGridCustomizationFormHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return 2; }
};

class TcxGridDesignSelectorHitTest : public platform::Derive<TcxGridDesignSelectorHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return 3; }
    platform::TCursor Cursor() override;
};

// A level tab of a details site.
class TcxGridDetailsSiteTabHitTest : public platform::Derive<TcxGridDetailsSiteTabHitTest, TcxCustomGridHitTest> {
public:
    int HitTestCode() const override { return 50; }
    void Assign(TcxCustomGridHitTest* source) override;
    TcxGridLevel* Level = nullptr;
};

// The hit codes the view layer gives out.
enum : int {
    htNone = 0,
    htNavigator = 1,
    htCustomizationForm = 2,
    htDesignSelector = 3,
    htTab = 50,
};

// One instance per class, kept until the grid's view unit ends. Callers use
// a hit test at once: the next request of its class overwrites it.
class TGridHitTests : public platform::Derive<TGridHitTests, platform::TObject> {
public:
    ~TGridHitTests() override;
    // The instance of exactly `cls`, made on first request.
    TcxCustomGridHitTest* Get(TcxCustomGridHitTestClass cls);
    int Count() const { return static_cast<int>(items_.size()); }
    TcxCustomGridHitTest* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<TcxCustomGridHitTest*> items_;
};

// The cache while the view unit runs (made on first use otherwise).
TGridHitTests* GridHitTests();
// The instance of `cls` with its point set to `p`; the other fields keep
// their last values until the asker sets them.
TcxCustomGridHitTest* GetHitTest(TcxCustomGridHitTestClass cls, const platform::TPoint& p);
template <class T>
T* GetHitTest(const platform::TPoint& p) {
    return static_cast<T*>(GetHitTest(&T::StaticClass(), p));
}

// The view layer's start and end: the hit-test cache and the grid's cursors
// (the select-row cursor drawn and installed under 4007).
void StartGridViewUnit();
void StopGridViewUnit();

}  // namespace grid
