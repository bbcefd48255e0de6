// The view's customization form: a tool window with a page control whose
// pages list hidden items the user drags back onto the view, watched every
// 100 ms so it hides with the application and closes with the view's site;
// and the base of its item lists with the drag out of the list.
#pragma once

#include <memory>

#include "platform/forms/form.h"
#include "ui/controls/lists/list_box.h"

namespace foundation {
class TcxTimer;
}

namespace controls {
class TcxPageControl;
class TcxTabSheet;
}  // namespace controls

namespace grid {

class TcxCustomGridController;
class TcxCustomGridView;

class TcxCustomGridCustomizationForm : public platform::Derive<TcxCustomGridCustomizationForm, platform::TForm> {
public:
    explicit TcxCustomGridCustomizationForm(TcxCustomGridController* controller);
    ~TcxCustomGridCustomizationForm() override;
    void BeforeDestruction() override;
    TcxCustomGridController* Controller() const { return controller_; }
    TcxCustomGridView* GridView() const;
    controls::TcxPageControl* PageControl() const { return pageControl_; }
    int Indent() const { return indent_; }
    foundation::TcxTimer* VisibilityTimer() const { return visibilityTimer_.get(); }

    virtual void CalculateConsts();
    virtual void CreateControls();
    virtual void RefreshData() {}
    virtual void GetContentBounds(platform::TRect& r);
    virtual void GetPageControlBounds(platform::TRect& r) { GetContentBounds(r); }
    virtual void InitPageControl() {}
    virtual void ItemsChanged() {}
    controls::TcxTabSheet* CreatePage(const std::string& caption, bool visible);
    void ActivatePage(controls::TcxTabSheet* page);
    // Puts a control on a page, filling it.
    void PlaceOnPage(controls::TcxTabSheet* page, platform::TControl* control);

protected:
    void CreateParams(platform::TCreateParams& params) override;
    void DoShow() override;
    void DoClose(platform::TCloseAction& action) override;

private:
    void VisibilityTimerTick(platform::TObject* sender);
    TcxCustomGridController* controller_;
    controls::TcxPageControl* pageControl_ = nullptr;
    std::unique_ptr<foundation::TcxTimer> visibilityTimer_;
    int indent_ = 0;
    bool closing_ = false;
};

// A list of items on a page of the form; a press on an item that then moves
// out of the drag-detect area starts the view site's drag of that item.
class TcxCustomGridItemsListBox : public platform::Derive<TcxCustomGridItemsListBox, controls::TcxListBox> {
public:
    TcxCustomGridItemsListBox(platform::TComponent* owner, TcxCustomGridView* view);
    TcxCustomGridView* GridView() const { return view_; }
    int PressedItemIndex() const { return pressedIndex_; }

    virtual int CalculateItemHeight();
    virtual void FillItems() = 0;
    // The object whose drag-and-drop class a drag of the items uses.
    virtual platform::TObject* GetDragAndDropParams() { return nullptr; }
    virtual void PaintItem(foundation::TcxCanvas* canvas, const platform::TRect& r, int index, bool focused);
    void RefreshItems();

    bool DrawItem(foundation::TcxCanvas* canvas, int index, const platform::TRect& r,
                  platform::TOwnerDrawState state) override;

protected:
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;

private:
    void InnerMouseDown(platform::TObject* sender, platform::TMouseButton button, platform::TShiftState shift, int x,
                        int y);
    void InnerMouseMove(platform::TObject* sender, platform::TShiftState shift, int x, int y);
    void InnerMouseUp(platform::TObject* sender, platform::TMouseButton button, platform::TShiftState shift, int x,
                      int y);
    TcxCustomGridView* view_;
    int pressedIndex_ = -1;
    platform::TPoint pressPoint_{};
};

}  // namespace grid
