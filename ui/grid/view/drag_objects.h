// The bases of the grid's own drag-and-drop objects: one that knows its
// view, and one that moves an item of the view with a picture of it and two
// arrows marking where it would land.
#pragma once

#include <memory>

#include "ui/foundation/controls/control.h"
#include "ui/foundation/controls/drag_images.h"

namespace grid {

class TcxCustomGridController;
class TcxCustomGridHitTest;
class TcxCustomGridView;
class TcxCustomGridViewInfo;
class TcxCustomGridCellViewInfo;
class TcxGridSite;

// An object that a drag out of the customization form moves, naming the
// drag-and-drop object that moves it.
class IcxGridDragSource {
public:
    virtual foundation::TcxDragAndDropObjectClass DragAndDropObjectClass() = 0;

protected:
    ~IcxGridDragSource() = default;
};

class TcxCustomGridDragAndDropObject
    : public platform::Derive<TcxCustomGridDragAndDropObject, foundation::TcxDragAndDropObject> {
public:
    explicit TcxCustomGridDragAndDropObject(foundation::TcxControl* control);
    TcxGridSite* Site() const;
    TcxCustomGridView* GridView() const;
    TcxCustomGridController* Controller() const;
    TcxCustomGridViewInfo* ViewInfo() const;
    const platform::TPoint& SourcePoint() const { return sourcePoint_; }

    virtual void AfterPaint() { DoAfterPaint(); }
    virtual void BeforePaint() { DoBeforePaint(); }
    virtual void DestinationChanged() {}
    virtual void Init(const platform::TPoint& sourcePoint, TcxCustomGridHitTest* hitTest);
    // A drag out of the customization form: the press point on the site and
    // the object the list named.
    virtual void InitFromCustomizationForm(const platform::TPoint& sourcePoint, platform::TObject* params) {
        (void)params;
        sourcePoint_ = sourcePoint;
    }

protected:
    virtual void DoAfterPaint() {}
    virtual void DoBeforePaint() {}
    void BeginDragAndDrop() override;
    void DragAndDrop(const platform::TPoint& p, bool& accepted) override;
    void EndDragAndDrop(bool accepted) override;

private:
    platform::TPoint sourcePoint_{};
};

using TcxGridArrowClass = foundation::TcxDragAndDropArrow* (*)(bool transparent);
using TcxGridDragImageClass = foundation::TcxDragImage* (*)();

class TcxCustomGridMovingObject : public platform::Derive<TcxCustomGridMovingObject, TcxCustomGridDragAndDropObject> {
public:
    explicit TcxCustomGridMovingObject(foundation::TcxControl* control);
    ~TcxCustomGridMovingObject() override;
    platform::TObject* MovedItem() const { return movedItem_; }
    void SetMovedItem(platform::TObject* item) { movedItem_ = item; }
    foundation::TcxDragImage* ItemDragImage() const { return dragImage_.get(); }
    foundation::TcxDragAndDropArrow* PlaceArrows(int index) const { return arrows_[index].get(); }

    void DestinationChanged() override { ShowArrows(); }
    void DirtyChanged() override;
    platform::TCursor GetDragAndDropCursor(bool accepted) override;

    virtual bool UsesVerticalArrows() { return true; }
    virtual bool CanRemove() = 0;
    virtual void GetArrowPlace(foundation::TcxArrowPlace kind, platform::TRect& r) = 0;
    virtual TcxGridArrowClass GetArrowClass();
    virtual void GetArrowAreaBounds(platform::TRect& r);
    virtual platform::TWinControl* GetCustomizationListBox() = 0;
    virtual TcxGridDragImageClass GetDragImageClass();
    virtual void GetMovedItemBounds(platform::TRect& r);
    virtual TcxCustomGridCellViewInfo* GetMovedItemCell() { return nullptr; }
    virtual void InitDragImage();
    virtual void PaintListBoxItem(foundation::TcxCanvas* canvas, const platform::TRect& r, platform::TObject* item) {
        (void)canvas, (void)r, (void)item;
    }
    virtual bool IsFromCustomizationForm() = 0;
    virtual bool HasDestination() = 0;
    // The list box's rectangle of the moved item, in its own coordinates.
    virtual platform::TRect ListBoxItemBounds() { return {}; }

protected:
    void BeginDragAndDrop() override;
    void DragAndDrop(const platform::TPoint& p, bool& accepted) override;
    void EndDragAndDrop(bool accepted) override;

private:
    void ShowArrows();
    void HideArrows();
    platform::TObject* movedItem_ = nullptr;
    std::unique_ptr<foundation::TcxDragImage> dragImage_;
    std::unique_ptr<foundation::TcxDragAndDropArrow> arrows_[2];
};

}  // namespace grid
