// Sizing by dragging: the column width from the right edge of its header
// and the row height from the bottom edge of its indicator cell, with the
// one-pixel inverted mark that follows the mouse.
#pragma once

#include "ui/grid/view/drag_objects.h"

namespace grid {

class TcxCustomGridRowViewInfo;
class TcxGridColumn;
class TcxGridColumnHeaderViewInfo;
class TcxGridTableView;
class TcxGridTableViewInfo;

class TcxCustomGridSizingObject : public platform::Derive<TcxCustomGridSizingObject, TcxCustomGridDragAndDropObject> {
public:
    using Derive::Derive;
    int DestPointX() const { return destX_; }
    int DestPointY() const { return destY_; }
    int StartSize() const { return startSize_; }
    void SetDestPoint(int x, int y);

    virtual int GetCurrentSize() { return startSize_ + GetDelta(); }
    virtual int GetDelta();
    virtual bool IsHorizontal() { return true; }
    // The sized item's rectangle in the site; false when it is gone.
    virtual bool GetSizingItemBounds(platform::TRect& r) = 0;
    virtual bool GetSizingMarkBounds(platform::TRect& r);
    platform::TCursor GetDragAndDropCursor(bool accepted) override;
    void Init(const platform::TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) override;
    void DirtyChanged() override;

protected:
    void SetStartSize(int value) { startSize_ = value; }
    void DragAndDrop(const platform::TPoint& p, bool& accepted) override;
    // Takes the inverted mark off the site.
    void HideMark();

private:
    int destX_ = 0;
    int destY_ = 0;
    int startSize_ = 0;
    platform::TRect mark_{};
    bool markShown_ = false;
};

// The column is held by the view's item list: a column that leaves the view
// during the drag ends it without sizing anything.
class TcxGridColumnHorzSizingObject
    : public platform::Derive<TcxGridColumnHorzSizingObject, TcxCustomGridSizingObject> {
public:
    using Derive::Derive;
    TcxGridColumn* Column();
    TcxGridTableView* TableView() const;
    // The column's header in the header, laid out now; null when gone.
    TcxGridColumnHeaderViewInfo* ColumnHeader();

    int GetCurrentSize() override;
    bool GetSizingItemBounds(platform::TRect& r) override;
    void Init(const platform::TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) override;

protected:
    void BeginDragAndDrop() override;
    void EndDragAndDrop(bool accepted) override;

private:
    TcxGridColumn* column_ = nullptr;
};

// The row is held by its index: every calculation makes the rows' view
// infos anew, so the one sized is looked up at each step; a row no longer
// laid out ends the drag sizing nothing.
class TcxGridRowSizingObject : public platform::Derive<TcxGridRowSizingObject, TcxCustomGridSizingObject> {
public:
    using Derive::Derive;
    int Row() const { return row_; }
    // The row's view info as laid out now; null when it is not.
    TcxCustomGridRowViewInfo* RowViewInfo();

    bool IsHorizontal() override { return false; }
    // Never below one pixel.
    int GetCurrentSize() override;
    bool GetSizingItemBounds(platform::TRect& r) override;
    void Init(const platform::TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) override;

protected:
    void BeginDragAndDrop() override;
    void EndDragAndDrop(bool accepted) override;

private:
    int row_ = -1;
};

// Registers the sizing objects as the ones the column and row sizing edges
// start.
void RegisterColumnSizingObject();

}  // namespace grid
