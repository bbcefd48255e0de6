// The view object of one item link shown in one bar window, as the links and
// items know it: it is made for a shown link through the control class the
// item's kind registers, is told of every change of its item and link, and
// runs the item when clicked. The kinds' controls derive from it.
#pragma once

#include "platform/rtl/object.h"
#include "ui/bars/core/bar_types.h"
#include "ui/bars/items/item_links.h"

namespace bars {

class TdxBarItemControl : public platform::Derive<TdxBarItemControl, platform::TObject> {
public:
    using CreateArg = TdxBarItemLink*;
    explicit TdxBarItemControl(TdxBarItemLink* link);
    // Drops the weak links to itself: a handler run by a click may free it.
    ~TdxBarItemControl() override;

    TdxBarItemLink* ItemLink() const { return link_; }
    TdxBarItem* Item() const;
    // The window that shows the control.
    TCustomdxBarControl* Parent() const;
    bool Active() const { return active_; }
    bool Pressed() const { return pressed_; }

    // Told of changes of the item and the link; relayout means the parent
    // window's rebuild.
    virtual void BeginGroupChanged();
    virtual void CaptionChanged();
    virtual void EnabledChanged();
    virtual void GlyphChanged();
    virtual void HotGlyphChanged() {}
    virtual void LargeGlyphChanged();
    virtual void RefreshParts();
    virtual void PaintStyleChanged() {}
    virtual void PressedChanged();
    virtual void ItemLayoutChanged();
    virtual void WidthChanged();
    virtual void StyleChanged();
    virtual bool ClicksItem() { return true; }
    virtual bool ClosesMenusOnClick() { return true; }
    virtual bool CanSelect() { return true; }
    virtual bool IsSelected() { return selected_; }
    virtual void ControlActivate(bool immediately, bool byMouse);
    virtual void ControlInactivate(bool immediately);
    // Counts the links as used, presses the control while the item runs,
    // and runs the item; the item's handlers may free the control, the
    // link or the item.
    virtual void Click(bool byMouse);
    // Drops the cached glyph (and the sizes per view level).
    virtual void DropCachedImage(bool viewLevelSizes);
    virtual void Repaint() {}

    void SetPressed(bool value);
    // Set by the parent window when it selects the control.
    void SetSelected(bool value) { selected_ = value; }

private:
    void Relayout();

    TdxBarItemLink* link_;
    bool active_ = false;
    bool pressed_ = false;
    bool selected_ = false;
};

}  // namespace bars
