// The item control's base: its change notices and the click path.
#include "ui/bars/items/item_control.h"

#include "ui/bars/core/bar_seams.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

// Turns changes of an item or its link into work for the view, and runs the item on a click. The
// notices end in a repaint of this control or a rebuild of the window that shows it, and control
// kinds may override them. Item and window are looked up through the link at each call, so a
// control without a link relays nothing.
TdxBarItemControl::TdxBarItemControl(TdxBarItemLink* link) : link_(link) {}

TdxBarItemControl::~TdxBarItemControl() { foundation::DropLinksToObject(this); }

TdxBarItem* TdxBarItemControl::Item() const { return link_ ? link_->Item() : nullptr; }

TCustomdxBarControl* TdxBarItemControl::Parent() const { return link_ ? link_->BarControl() : nullptr; }

void TdxBarItemControl::Relayout() {
    if (TCustomdxBarControl* parent = Parent()) BarSeams().RebuildControl(parent);
}

void TdxBarItemControl::BeginGroupChanged() { Relayout(); }

void TdxBarItemControl::CaptionChanged() { Relayout(); }

void TdxBarItemControl::EnabledChanged() { Repaint(); }

void TdxBarItemControl::GlyphChanged() { Relayout(); }

void TdxBarItemControl::LargeGlyphChanged() { Repaint(); }

void TdxBarItemControl::RefreshParts() { Repaint(); }

void TdxBarItemControl::PressedChanged() {
    // SetPressed stores the new state before it calls this, so the repaint comes on release and
    // not on press.
    if (!pressed_) Repaint();
}

void TdxBarItemControl::ItemLayoutChanged() { Relayout(); }

void TdxBarItemControl::WidthChanged() {
    // A new width matters to windows of kind 0; for other kinds the notice ends here.
    if (Parent() && BarSeams().ControlWindowKind(Parent()) == 0) Relayout();
}

void TdxBarItemControl::StyleChanged() { Repaint(); }

void TdxBarItemControl::ControlActivate(bool immediately, bool byMouse) {
    (void)immediately;
    (void)byMouse;
    active_ = true;
}

void TdxBarItemControl::ControlInactivate(bool immediately) {
    (void)immediately;
    active_ = false;
}

void TdxBarItemControl::DropCachedImage(bool viewLevelSizes) { (void)viewLevelSizes; }

void TdxBarItemControl::SetPressed(bool value) {
    if (pressed_ == value) return;
    pressed_ = value;
    PressedChanged();
}

void TdxBarItemControl::Click(bool byMouse) {
    (void)byMouse;
    TdxBarItemLink* link = link_;
    TdxBarItem* item = Item();
    if (!link || !item) return;
    // Asked before the item runs, because afterwards this object may no longer exist to answer.
    const bool clicksItem = ClicksItem();
    if (ClosesMenusOnClick()) {
        link->OriginalLink()->MarkUsed(true);
        // A link standing in for another counts the use on both, while one that is its own
        // original is counted once.
        if (link->OriginalLink() != link) link->MarkUsed(true);
    }
    // The item's handlers may free this control, its link or the item.
    foundation::TcxObjectLink* self = foundation::AcquireObjectLink(this);
    foundation::TcxObjectLink* itemAlive = foundation::AcquireObjectLink(item);
    auto* button = dynamic_cast<TdxBarButton*>(item);
    // Items that are not buttons are shown pressed while they run; a button is pressed only if it
    // asks to be released afterwards.
    const bool press = !button || button->UnclickAfterDoing();
    if (press) SetPressed(true);
    if (clicksItem) {
        item->SetClickItemLink(link);
        try {
            item->Click();
        } catch (...) {
            // The failing path undoes the same steps as the normal one before it rethrows, and
            // touches the item and the control only while their weak links still hold them.
            if (itemAlive->Ref) item->SetClickItemLink(nullptr);
            if (press && self->Ref) SetPressed(false);
            foundation::ReleaseObjectLink(itemAlive);
            foundation::ReleaseObjectLink(self);
            throw;
        }
        if (itemAlive->Ref) item->SetClickItemLink(nullptr);
    }
    if (press && self->Ref) SetPressed(false);
    foundation::ReleaseObjectLink(itemAlive);
    foundation::ReleaseObjectLink(self);
}

}  // namespace bars
