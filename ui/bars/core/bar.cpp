// Bars: their properties with the effect of each change, docking, rows,
// visibility, the main menu bar, reset, and the manager's bar collection.
#include "ui/bars/core/bar.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/textcase.h"
#include "platform/user/message_box.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/flag_scope.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/windows/caption_buttons.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

using platform::TComponent;

namespace {

// Runs `body` inside the manager's update lock (when there is a manager).
template <class Body>
void WithinManagerUpdate(TdxBarManager* manager, Body body) {
    // The body runs bare when there is no manager. Otherwise BeginUpdate and EndUpdate bracket it.
    if (!manager) return body();
    manager->BeginUpdate();
    try {
        body();
    } catch (...) {
        // The lock is released on the failing path too. Without this a throwing body would leave
        // the manager locked for good.
        manager->EndUpdate();
        throw;
    }
    manager->EndUpdate();
}

}  // namespace

TCustomdxBarControl* BarControlOfBar(const TdxBar* bar) { return bar ? bar->Control() : nullptr; }

// ---- TdxBar ---------------------------------------------------------------

TdxBar::TdxBar(TComponent* owner)
    : Derive(owner),
      font_(std::make_unique<platform::TFont>()),
      glyph_(std::make_unique<platform::TBitmap>()),
      backgroundBitmap_(std::make_unique<platform::TBitmap>()),
      editFont_(std::make_unique<platform::TFont>()) {
    // Every change of font_, whether through SetFont or on the font object itself, arrives in
    // FontChanged, which decides whether the bar now counts as having a font of its own.
    font_->OnChange = [this](platform::TObject*) { FontChanged(); };
    captionButtons_ = new TdxBarCaptionButtons(this);
}

// Takes the bar apart from the outside in: the delete event while everything still exists, then
// the window, the dock row, the registered components, the manager's references and last the item
// links. The manager is kept in a local and is left out of the event when it is itself being
// destroyed.
TdxBar::~TdxBar() {
    TdxBarManager* manager = manager_;
    const bool managerGoing = !manager || manager->IsDestroying();
    if (manager && !managerGoing && manager->OnBarDelete) manager->OnBarDelete(manager, this);
    delete captionButtons_;
    captionButtons_ = nullptr;
    if (control_) {
        BarSeams().FreeBarControl(this, control_);
        control_ = nullptr;
    }
    FreeMergeData();
    visible_ = false;
    RemoveFromDockRow();
    // The list is moved out before the loop. A component that answers by calling
    // RemoveFreeNotification then edits the emptied member and not the vector being walked.
    const std::vector<TComponent*> told = std::move(freeNotifications_);
    for (TComponent* component : told) component->Notification(this, platform::TOperation::opRemove);
    if (manager) {
        // The manager must not keep a pointer to this bar, neither as its main menu nor in its
        // restore list.
        if (manager->MainMenuBar() == this) manager->SetMainMenuBar(nullptr);
        manager->RemoveFromRestoreList(this);
    }
    if (itemLinks_) BarSeams().FreeItemLinks(itemLinks_);
    itemLinks_ = nullptr;
    // The handler captures this, and font_ is destroyed only after this body ends, so the handler
    // is cut off first.
    font_->OnChange = nullptr;
    foundation::DropLinksToObject(this);
}

// Null for a parent that is not a bar manager.
foundation::TcxComponentCollection* TdxBar::GetCollectionFromParent(TComponent* parent) {
    auto* manager = dynamic_cast<TdxBarManager*>(parent);
    return manager ? manager->Bars() : nullptr;
}

// Ties the bar to its manager. manager_ is set before the inherited call so that anything the call
// triggers already finds it. A parent that is not a manager, null included, is ignored and the bar
// keeps the manager it has. The item links are created once, and a second call reuses them.
void TdxBar::SetParentComponent(TComponent* parent) {
    auto* manager = dynamic_cast<TdxBarManager*>(parent);
    if (!manager) return;
    manager_ = manager;
    Derive::SetParentComponent(parent);
    if (!itemLinks_) itemLinks_ = BarSeams().CreateBarItemLinks(this);
    ApplyManagerFont();
    // While the manager loads, bars are read in rather than added by someone, so neither the add
    // event nor the change notification goes out.
    if (!manager->IsLoading()) {
        if (manager->OnBarAdd) manager->OnBarAdd(manager, this);
        Changed();
    }
}

void TdxBar::SetName(const std::string& name) {
    // While the name is locked, a new name is only remembered in oldName_ and the component keeps
    // its present one.
    if (nameLocked_) {
        oldName_ = name;
        return;
    }
    Derive::SetName(name);
}

void TdxBar::Changed() { NotifyChanged(false); }

// While this holds, SetDockControl, SetDockingStyle and SetVisible only park their values in the
// loaded fields and leave the window alone.
bool TdxBar::ManagerLoading() const { return manager_ && manager_->IsLoading(); }

// True for an inherited bar that is still loading but not being read at this moment. DockControl,
// DockingStyle and Visible then answer with the parked loaded values instead of the live ones.
bool TdxBar::LoadingAsAncestor() const {
    return HasState(platform::csLoading) && HasState(platform::csAncestor) && !HasState(platform::csReading);
}

bool TdxBar::HasDockedWindow() const { return control_ && DockingStyle() != dsNone; }

// ---- Simple properties ----------------------------------------------------

void TdxBar::SetAllowClose(bool value) {
    if (allowClose_ == value) return;
    allowClose_ = value;
    // The caption is repainted only for a floating bar.
    if (control_ && DockingStyle() == dsNone) BarSeams().RepaintCaption(control_);
    Changed();
}

void TdxBar::SetAllowQuickCustomizing(bool value) {
    if (allowQuickCustomizing_ == value) return;
    allowQuickCustomizing_ = value;
    // Three cases: without a window there is nothing to redraw, a floating window only repaints
    // its caption, and a docked one is rebuilt unless the manager's real style is brsStandard.
    if (!control_) return;
    if (DockingStyle() == dsNone)
        BarSeams().RepaintCaption(control_);
    else if (manager_ && manager_->RealStyle() != brsStandard)
        BarSeams().RebuildControl(control_);
}

void TdxBar::SetBorderStyle(TdxBarBorderStyle value) {
    if (borderStyle_ == value) return;
    borderStyle_ = value;
    RefreshControl();
}

void TdxBar::SetCaption(const std::string& value) {
    if (caption_ == value) return;
    // Captions stay unique within a manager: if another bar already has this exact text, the call
    // returns silently and the old caption remains. Reset depends on this, since it finds a bar's
    // saved state by caption. The comparison is case-sensitive.
    if (manager_) {
        TdxBars* bars = manager_->Bars();
        for (int i = 0; bars && i < bars->Count(); ++i)
            if (bars->Items(i) != this && bars->Items(i)->Caption() == value) return;
    }
    caption_ = value;
    if (control_) BarSeams().RepaintCaption(control_);
    Changed();
}

void TdxBar::SetColor(platform::TColor value) {
    if (color_ == value) return;
    color_ = value;
    RefreshControl();
}

void TdxBar::SetDockedDockControl(TdxDockControl* value) {
    if (dockedDockControl_ == value) return;
    // A site that belongs to another manager is refused. Null is accepted and clears the
    // reference.
    if (value && BarSeams().DockSiteManager(value) != manager_) return;
    dockedDockControl_ = value;
    Changed();
}

TdxBarDockingStyle TdxBar::DockedDockingStyle() const {
    // A remembered site decides the side. The stored style counts only when there is no such site.
    return dockedDockControl_ ? BarSeams().DockSiteStyle(dockedDockControl_) : dockedDockingStyle_;
}

void TdxBar::SetDockedLeft(int value) {
    // Clamped before the comparison, so setting -5 on a bar already at 0 changes nothing and sends
    // no notification.
    value = std::max(value, 0);
    if (dockedLeft_ == value) return;
    dockedLeft_ = value;
    UpdateControlPosition();
    Changed();
}

void TdxBar::SetDockedTop(int value) {
    value = std::max(value, 0);
    if (dockedTop_ == value) return;
    dockedTop_ = value;
    UpdateControlPosition();
    Changed();
}

void TdxBar::SetFloatLeft(int value) {
    if (floatLeft_ == value) return;
    floatLeft_ = value;
    UpdateControlPosition();
    Changed();
}

void TdxBar::SetFloatTop(int value) {
    if (floatTop_ == value) return;
    floatTop_ = value;
    UpdateControlPosition();
    Changed();
}

void TdxBar::SetFloatClientWidth(int value) {
    if (floatClientWidth_ == value) return;
    floatClientWidth_ = value;
    UpdateControlPosition();
    Changed();
}

void TdxBar::SetFloatClientHeight(int value) {
    if (floatClientHeight_ == value) return;
    floatClientHeight_ = value;
    UpdateControlPosition();
    Changed();
}

void TdxBar::SetGlyph(platform::TBitmap* value) { glyph_->Assign(value); }

void TdxBar::SetHidden(bool value) {
    if (hidden_ == value) return;
    hidden_ = value;
    Changed();
}

void TdxBar::SetItemLinks(TdxBarItemLinks* value) { BarSeams().AssignItemLinks(itemLinks_, value); }

void TdxBar::SetMultiLine(bool value) {
    if (multiLine_ == value) return;
    // The main menu bar has to stay multi-line. SetIsMainMenu therefore clears isMainMenu_ before
    // it turns this property off.
    if (!value && isMainMenu_) return;
    multiLine_ = value;
    if (HasDockedWindow()) BarSeams().RebuildControl(control_);
}

void TdxBar::SetNotDocking(TdxBarDockingStyles value) {
    if (notDocking_ == value) return;
    notDocking_ = value;
    if (control_) BarSeams().RebuildControl(control_);
}

void TdxBar::SetOneOnRow(bool value) {
    if (oneOnRow_ == value) return;
    // The dock site sets it while it takes a window apart.
    if (control_ && BarSeams().IsSavingBarPosition(control_) && DockingStyle() == dsNone) return;
    oneOnRow_ = value;
    Changed();
}

void TdxBar::SetRotateWhenVertical(bool value) {
    if (rotateWhenVertical_ == value) return;
    rotateWhenVertical_ = value;
    if (control_) BarSeams().ControlFontChanged(control_);
}

void TdxBar::SetShowMark(bool value) {
    if (showMark_ == value) return;
    showMark_ = value;
    if (control_) BarSeams().RebuildControl(control_);
}

void TdxBar::SetSizeGrip(bool value) {
    if (sizeGrip_ == value) return;
    sizeGrip_ = value;
    // The grip matters only to a borderless bar that fills a whole row at the bottom, so other
    // bars just store the value.
    if (IsBottomFullRowBar()) RefreshControl();
}

void TdxBar::SetUseRecentItems(bool value) {
    if (useRecentItems_ == value) return;
    useRecentItems_ = value;
    if (control_) BarSeams().RebuildControl(control_);
}

void TdxBar::SetUseRestSpace(bool value) {
    if (useRestSpace_ == value) return;
    useRestSpace_ = value;
    if (control_) BarSeams().RebuildControl(control_);
}

void TdxBar::SetWholeRow(bool value) {
    if (wholeRow_ == value) return;
    wholeRow_ = value;
    // The docked window is hidden and put through ShowControl again, which docks it anew under the
    // changed setting.
    if (HasDockedWindow()) {
        BarSeams().HideControl(control_);
        ShowControl();
    }
}

void TdxBar::SetBackgroundBitmap(platform::TBitmap* value) {
    // Read before Assign overwrites the bitmap. Only the change from empty to empty skips the
    // refresh.
    const bool wasEmpty = backgroundBitmap_->Empty();
    backgroundBitmap_->Assign(value);
    if (!(wasEmpty && backgroundBitmap_->Empty())) RefreshControl();
}

void TdxBar::SetAlphaBlendValue(std::uint8_t value) {
    if (alphaBlendValue_ == value) return;
    alphaBlendValue_ = value;
    if (control_ && DockingStyle() == dsNone) BarSeams().ApplyAlphaBlendValue(control_);
}

// ---- Fonts ----------------------------------------------------------------

void TdxBar::SetFont(platform::TFont* value) { font_->Assign(value); }

// Runs on every change of font_. A change that does not come from ApplyManagerFont makes the font
// the bar's own, after which ManagerFontChanged leaves the bar alone. editFont_ copies only an own
// font; taking over the manager's font leaves it as it was.
void TdxBar::FontChanged() {
    if (!internalFontChange_) useOwnFont_ = true;
    if (useOwnFont_) editFont_->Assign(font_.get());
    if (control_) BarSeams().ControlFontChanged(control_);
}

void TdxBar::ApplyManagerFont() {
    if (!manager_ || !manager_->Font()) return;
    // Marks the assignment as internal. Without the flag FontChanged would set useOwnFont_, and
    // the bar would stop following the manager's font after taking it over once.
    FlagScope internal(internalFontChange_);
    font_->Assign(manager_->Font());
}

void TdxBar::SetUseOwnFont(bool value) {
    if (useOwnFont_ == value) return;
    useOwnFont_ = value;
    // Switching on keeps the current font but runs FontChanged by hand, as font_ itself did not
    // change and editFont_ still has to be filled. Switching off fetches the manager's font again.
    if (value)
        FontChanged();
    else
        ApplyManagerFont();
}

void TdxBar::ManagerFontChanged() {
    if (!useOwnFont_) ApplyManagerFont();
}

// ---- Docking --------------------------------------------------------------

TdxDockControl* TdxBar::DockControl() const { return LoadingAsAncestor() ? loadedDockControl_ : dockControl_; }

TdxBarDockingStyle TdxBar::DockingStyle() const { return LoadingAsAncestor() ? loadedDockingStyle_ : dockingStyle_; }

// The site the bar really lies on: the one set explicitly, else the manager's automatic site for
// the bar's side. Null for a floating bar without an explicit site, or without a manager to ask.
TdxDockControl* TdxBar::RealDockControl() const {
    if (dockControl_) return dockControl_;
    if (dockingStyle_ == dsNone || !manager_ || !manager_->Bars()) return nullptr;
    return manager_->Bars()->AutomaticDockSite(dockingStyle_);
}

TdxBarPainter* TdxBar::Painter() const {
    // The site's painter goes first. A bar without a site, or whose site has no painter, uses the
    // manager's default.
    if (TdxDockControl* site = RealDockControl())
        if (TdxBarPainter* painter = BarSeams().DockSitePainter(site)) return painter;
    return manager_ ? manager_->DefaultPainter() : nullptr;
}

// Works in a pair with SetDockingStyle: each one calls the other to keep site and style in step,
// and changingDockingStyle_ stops the exchange after one level. The nested call only stores its
// value and tidies up; hiding and showing the window and the style change event belong to the
// outer call.
void TdxBar::SetDockControl(TdxDockControl* value) {
    TdxBarSeams& seams = BarSeams();
    if (value && seams.DockSiteManager(value) != manager_) return;
    if (ManagerLoading()) {
        loadedDockControl_ = value;
        return;
    }
    if (value == dockControl_) return;
    bool hidden = false;
    if (control_ && !changingDockingStyle_) {
        TdxDockControl* windowSite = seams.ControlDockControl(control_);
        // The window has to move when it lies on a site other than the new one, or when the site
        // is cleared for a docked bar whose window is not on an automatic site. A window already
        // on the right site is not hidden, which spares a needless hide and show.
        if ((value && value != windowSite) ||
            (!value && dockingStyle_ != dsNone && (!windowSite || !seams.IsAutomaticDockSite(windowSite)))) {
            seams.HideControl(control_);
            hidden = true;
        }
    }
    dockControl_ = value;
    seams.ForgetRecentLayout(itemLinks_);
    const bool nested = changingDockingStyle_;
    if (!nested) {
        FlagScope guard(changingDockingStyle_);
        // A new site dictates the style. Clearing the site leaves the style alone, so a bar docked
        // at the top goes to the automatic top site through RealDockControl.
        if (value) SetDockingStyle(seams.DockSiteStyle(value));
    }
    if (hidden) {
        ShowControl();
        seams.SetControlDockControl(control_, RealDockControl());
    }
    // Other bars may have been waiting for this site, and they can be shown once it has a window.
    if (value && seams.DockSiteHasWindow(value) && manager_) manager_->ShowWaitingBars(value);
    if (!nested && manager_) manager_->DoBarDockingStyleChange(this);
}

// Choosing a side gives up an explicitly set site. A bar on a placed top site that is set to
// dsLeft ends with no site of its own and lies on the automatic left one. When SetDockControl
// makes the call, the site it has just stored is kept.
void TdxBar::SetDockingStyle(TdxBarDockingStyle value) {
    if (ManagerLoading()) {
        loadedDockingStyle_ = value;
        return;
    }
    if (value == dockingStyle_) return;
    TdxBarSeams& seams = BarSeams();
    const bool nested = changingDockingStyle_;
    bool hidden = false;
    // Compared with the window's own style, not the bar's: a window that already has the new style
    // stays on screen.
    if (control_ && !nested && value != seams.ControlDockingStyle(control_)) {
        seams.HideControl(control_);
        hidden = true;
    }
    // The old row belongs to the side being left, so the bar leaves it before the style changes.
    RemoveFromDockRow();
    dockingStyle_ = value;
    if (!nested) {
        FlagScope guard(changingDockingStyle_);
        SetDockControl(nullptr);
    }
    seams.ForgetRecentLayout(itemLinks_);
    if (hidden) {
        seams.SetControlDockingStyle(control_, value);
        ShowControl();
    }
    if (!nested && manager_) manager_->DoBarDockingStyleChange(this);
}

void TdxBar::SetDockingStyleAndControl(TdxBarDockingStyle style, TdxDockControl* dockControl) {
    // An automatic site is not stored as an explicit one. The style alone is enough to find it
    // again.
    if (dockControl && BarSeams().IsAutomaticDockSite(dockControl)) dockControl = nullptr;
    // A placed site turned to another side keeps its bars: they take its side.
    if (dockControl && dockControl == DockControl() && style == BarSeams().DockSiteStyle(dockControl)) {
        dockingStyle_ = style;
        return;
    }
    // With the style unchanged, or with a different placed site given, SetDockControl does the
    // work and takes the style from the site. Example: a bar on a placed top site asked for dsTop
    // and null drops that site for the automatic one. A mere change of side goes to
    // SetDockingStyle.
    if (style == DockingStyle() || (dockControl && dockControl != DockControl()))
        SetDockControl(dockControl);
    else
        SetDockingStyle(style);
}

void TdxBar::RemoveFromDockRow() {
    if (!dockRow_) return;
    TdxDockRow* row = dockRow_;
    // Cleared before the seam is called, so a call that comes back here finds no row and returns.
    dockRow_ = nullptr;
    BarSeams().RemoveBarFromRow(this, row);
}

// The live position in the site wins. The stored row_ answers only while the bar is in no row or
// the site does not know the row.
int TdxBar::Row() const {
    if (dockRow_)
        if (TdxDockControl* site = RealDockControl()) {
            const int index = BarSeams().RowIndex(site, dockRow_);
            if (index >= 0) return index;
        }
    return row_;
}

void TdxBar::SetRow(int value) {
    value = std::max(value, 0);
    // An equal number ends the call only for a bar that is in a row. One without a row still has
    // to be placed, even if row_ already holds this number.
    if (value == Row() && dockRow_) return;
    TdxDockControl* site = RealDockControl();
    TdxBarSeams& seams = BarSeams();
    if (site) {
        const int rows = seams.RowCount(site);
        if (value >= rows) {
            // Each missing row is an object: a row far beyond the site's rows
            // and bars could only be empty rows, so none is made past that.
            const int bars = manager_ && manager_->Bars() ? manager_->Bars()->Count() : 1;
            // With 2 rows and 3 bars, a request for row 10 becomes min(10, 2 + 3) = 5.
            value = std::min(value, rows + bars);
            const bool appendAll = manager_ && (manager_->IsUpdateLocked() || manager_->IsPlacingLoadedBars());
            TdxDockRow* last = seams.AppendRow(site);
            // During an update lock or the placing of loaded bars every row up to the wanted one
            // is made: with 2 rows and value 5, one is appended above and the loop adds three more
            // for counts 3 to 5, so index 5 exists. At other times only the single row above is
            // appended and the bar goes there.
            for (int count = rows + 1; appendAll && count <= value && last; ++count) last = seams.AppendRow(site);
            row_ = value;
            if (last) seams.MoveBarToRow(this, last);
        } else {
            row_ = value;
            seams.MoveBarToRow(this, seams.RowAt(site, value));
        }
    } else {
        // Without a site the number is only remembered.
        row_ = value;
    }
    Changed();
    if (site) seams.UpdateDockSiteLayout(site);
}

// ---- Visibility and the window --------------------------------------------

bool TdxBar::Visible() const { return LoadingAsAncestor() ? loadedVisible_ : visible_; }

// Creates and shows the window, or saves its position and frees it. A bar cannot be made visible
// while its manager is being destroyed.
void TdxBar::SetVisible(bool value) {
    if (value && manager_ && manager_->IsDestroying()) return;
    // Hiding a bar that is already hidden changes nothing on screen but still takes it off the
    // manager's restore list, so this stands before the early return below.
    if (!value && !visible_ && manager_) manager_->RemoveFromRestoreList(this);
    if (ManagerLoading()) {
        if (loadedVisible_ != value) internallyHidden_ = false;
        loadedVisible_ = value;
        return;
    }
    if (value == visible_) return;
    internallyHidden_ = false;
    TdxBarSeams& seams = BarSeams();
    // The position can be read only while the window exists, so it is saved before anything else
    // changes.
    if (!value && control_) seams.SaveBarPosition(control_);
    visible_ = value;
    if (value) {
        CreateControl();
        ShowControl();
    } else if (control_) {
        TCustomdxBarControl* control = control_;
        // Cleared before the window is freed, so that code running meanwhile sees a bar without a
        // window and does not touch the dying one.
        control_ = nullptr;
        seams.FreeBarControl(this, control);
    }
    Changed();
    if (manager_ && !manager_->IsDestroying() && manager_->OnBarVisibleChange)
        manager_->OnBarVisibleChange(manager_, this);
}

void TdxBar::CreateControl() {
    // At most one window for each bar: an existing one is kept.
    if (!control_) control_ = BarSeams().CreateBarControl(this);
}

// Places the existing window according to the bar's fields and then shows it if allowed. A docked
// window goes to its real site at dockedLeft_ and dockedTop_, a floating one gets floatLeft_ and
// floatTop_ with the size computed for it. Does nothing without a window; CreateControl has to run
// first.
void TdxBar::ShowControl() {
    if (!control_) return;
    TdxBarSeams& seams = BarSeams();
    const TdxBarDockingStyle style = DockingStyle();
    seams.BeginControlUpdate(control_);
    try {
        seams.SetControlDockingStyle(control_, style);
        if (style != dsNone) {
            TdxDockControl* site = RealDockControl();
            seams.SetControlDockControl(control_, site);
            if (site) seams.DockBarAt(site, control_, platform::Point(dockedLeft_, dockedTop_));
        } else {
            const platform::SIZE size = seams.FloatingSize(control_);
            seams.SetControlBounds(control_, platform::Bounds(floatLeft_, floatTop_, size.cx, size.cy));
        }
    } catch (...) {
        // The control's update must be ended here as well, or it would stay open after a failure.
        seams.EndControlUpdate(control_);
        throw;
    }
    seams.EndControlUpdate(control_);
    // A docked window is shown in any case. A floating one needs a form that is visible and not
    // minimized and, if floating bars hide with an inactive form, one that is active or a manager
    // that is customizing. Otherwise the window is placed but stays unshown.
    bool show = style != dsNone;
    if (!show && manager_) {
        platform::TCustomForm* form = manager_->AnyForm();
        const bool formShown = form && form->Visible() && form->WindowState() != platform::wsMinimized;
        show = formShown && (!manager_->HideFloatingBarsWhenInactive() || manager_->IsCustomizing() || form->Active());
    }
    if (show) seams.ShowControlWindow(control_);
    if (manager_) manager_->RemoveFromRestoreList(this);
}

// Brings the window to the position now in the fields; the position and size setters end here. It
// does nothing while a bar is being moved or the window's position is being saved, as those steps
// write the same fields and placing the window midway would interfere with them.
void TdxBar::UpdateControlPosition() {
    if (!control_ || !manager_) return;
    if (manager_->Bars() && manager_->Bars()->IsMovingBar()) return;
    TdxBarSeams& seams = BarSeams();
    if (seams.IsSavingBarPosition(control_)) return;
    if (updatingBar_) {
        // Between Updating and Updated the changes are gathered: setting left, top and width in
        // one go moves the window once, in Updated.
        positionUpdatePending_ = true;
        return;
    }
    if (DockingStyle() != dsNone) {
        // A docked bar leaves its row first, so that docking chooses the place afresh from
        // dockedLeft_ and dockedTop_.
        RemoveFromDockRow();
        ShowControl();
    } else {
        const platform::SIZE size = seams.FloatingSize(control_);
        seams.SetControlBounds(control_, platform::Bounds(floatLeft_, floatTop_, size.cx, size.cy));
    }
}

void TdxBar::Updating() {
    Derive::Updating();
    updatingBar_ = true;
}

void TdxBar::Updated() {
    // Has to be cleared before the postponed call, which would otherwise just mark itself pending
    // again.
    updatingBar_ = false;
    if (positionUpdatePending_) {
        positionUpdatePending_ = false;
        UpdateControlPosition();
    }
    Derive::Updated();
}

void TdxBar::RefreshControl() {
    if (control_) BarSeams().RefreshControl(control_);
}

// ---- The main menu bar ----------------------------------------------------

void TdxBar::SetIsMainMenu(bool value) {
    if (isMainMenu_ == value) return;
    // The switch touches the previous main menu, whole row, multi-line and the window, so all of
    // it runs within one manager update.
    WithinManagerUpdate(manager_, [&] {
        // A manager has one main menu bar. The previous one is demoted by the same method, which
        // also clears the manager's reference, before this bar takes its place.
        if (value && manager_ && manager_->MainMenuBar() && manager_->MainMenuBar() != this)
            manager_->MainMenuBar()->SetIsMainMenu(false);
        // Has to come before SetMultiLine below, which refuses to switch off multi-line while
        // isMainMenu_ is still set.
        isMainMenu_ = value;
        if (value) {
            if (manager_) manager_->SetMainMenuBar(this);
            SetWholeRow(true);
            SetMultiLine(true);
        } else {
            // Only a bar that is still registered clears the manager's reference, so another bar's
            // registration is not wiped out.
            if (manager_ && manager_->MainMenuBar() == this) manager_->SetMainMenuBar(nullptr);
            SetMultiLine(false);
            SetWholeRow(false);
        }
        if (!ManagerLoading()) {
            if (HasDockedWindow())
                BarSeams().RebuildControl(control_);
            else if (control_)
                BarSeams().RepaintCaption(control_);
            Changed();
        }
    });
}

// ---- Assignment -----------------------------------------------------------

void TdxBar::Assign(platform::TPersistent* source) {
    // Copies through the setters, so each value passes the same checks and has the same effects as
    // when set singly. A source of another type is left to the inherited method.
    auto* bar = dynamic_cast<TdxBar*>(source);
    if (!bar) return Derive::Assign(source);
    SetAllowClose(bar->allowClose_);
    SetAllowCustomizing(bar->allowCustomizing_);
    SetAllowQuickCustomizing(bar->allowQuickCustomizing_);
    SetAllowReset(bar->allowReset_);
    SetBorderStyle(bar->borderStyle_);
    // Has no effect when both bars share a manager, since the source already holds that caption
    // there.
    SetCaption(bar->caption_);
    if (captionButtons_ && bar->captionButtons_) captionButtons_->Assign(bar->captionButtons_);
    SetDockedDockControl(bar->dockedDockControl_);
    SetDockedDockingStyle(bar->dockedDockingStyle_);
    SetDockedLeft(bar->dockedLeft_);
    SetDockedTop(bar->dockedTop_);
    SetFloatLeft(bar->floatLeft_);
    SetFloatTop(bar->floatTop_);
    SetFloatClientWidth(bar->floatClientWidth_);
    SetFloatClientHeight(bar->floatClientHeight_);
    SetHidden(bar->hidden_);
    // Stands before the whole-row property because it sets that one itself; the later SetWholeRow
    // then restores the source's value.
    SetIsMainMenu(bar->isMainMenu_);
    SetItemLinks(bar->itemLinks_);
    SetNotDocking(bar->notDocking_);
    SetOldName(bar->oldName_);
    SetOneOnRow(bar->oneOnRow_);
    SetRotateWhenVertical(bar->rotateWhenVertical_);
    SetRow(bar->Row());
    SetShowMark(bar->showMark_);
    SetSizeGrip(bar->sizeGrip_);
    SetWholeRow(bar->wholeRow_);
    SetDockingStyleAndControl(bar->DockingStyle(), bar->DockControl());
    SetUseRecentItems(bar->useRecentItems_);
    SetUseRestSpace(bar->useRestSpace_);
    SetColor(bar->color_);
    // Copying the font marks it as the bar's own through FontChanged. The next line puts that
    // right: if the source follows its manager, this bar returns to its own manager's font.
    SetFont(bar->Font());
    SetUseOwnFont(bar->useOwnFont_);
    // Comes last, so a window created here starts with all the copied properties.
    SetVisible(bar->Visible());
}

// ---- Queries ----------------------------------------------------------------

TdxBar* TdxBar::NextBar() const {
    TdxBars* bars = manager_ ? manager_->Bars() : nullptr;
    if (!bars || bars->Count() < 2) return nullptr;
    const int index = bars->IndexOf(this);
    // Wraps around: with 3 bars, the one at index 2 is followed by (2 + 1) % 3 = 0. A bar that is
    // alone has no next one.
    return bars->Items((index + 1) % bars->Count());
}

bool TdxBar::IsShortCut(int shortCut) const { return BarSeams().LinksAnswerShortCut(itemLinks_, shortCut); }

bool TdxBar::CanClose() const {
    // A bar without a window passes the border test. One with a window must have a floating border
    // at present.
    return allowClose_ && !isMainMenu_ && (!control_ || BarSeams().HasFloatingBorder(control_));
}

bool TdxBar::CanDockSomewhere() const {
    // The bar's refusals and the manager's add up. The bar can dock as long as one style in
    // AllDockingStyles is left over.
    const TdxBarDockingStyles refused = notDocking_ | (manager_ ? manager_->NotDocking() : 0);
    return (refused & AllDockingStyles) != AllDockingStyles;
}

bool TdxBar::CanReset() const { return predefined_ && allowReset_; }

bool TdxBar::CanDelete() const {
    const bool designing = manager_ && manager_->IsDesigning();
    // While designing, any bar qualifies. At run time it must be closable and not predefined. In
    // both cases a manager has the last word below.
    if (!(designing || (!predefined_ && CanClose()))) return false;
    return !manager_ || manager_->CanDeleteComponent(const_cast<TdxBar*>(this));
}

void TdxBar::Delete() {
    // Frees this very object, so the caller must not use the bar afterwards.
    if (CanDelete()) platform::TObject::Free(this);
}

bool TdxBar::IsFloatingShown() const { return control_ && visible_ && DockingStyle() == dsNone; }

bool TdxBar::IsBottomFullRowBar() const {
    return borderStyle_ == bbsNone && DockingStyle() == dsBottom && wholeRow_;
}

bool TdxBar::SizeGripVisible() const {
    if (!IsBottomFullRowBar() || !sizeGrip_) return false;
    platform::TCustomForm* form = manager_ ? manager_->AnyForm() : nullptr;
    // A maximized form cannot be resized by a grip. A bar without a window yet is taken to touch
    // the bottom edge.
    if (form && form->WindowState() == platform::wsMaximized) return false;
    return !control_ || BarSeams().ControlTouchesParentBottom(control_);
}

int TdxBar::FloatBorderWidth() const {
    return BarSeams().FloatBorderSize(Painter(), const_cast<TdxBar*>(this), sizeGrip_).cx;
}

int TdxBar::FloatBorderHeight() const {
    return BarSeams().FloatBorderSize(Painter(), const_cast<TdxBar*>(this), sizeGrip_).cy;
}

// ---- Reset ----------------------------------------------------------------

void TdxBar::Reset() {
    if (!manager_) return;
    // The saved state is looked up by caption. A bar whose caption is not found there is left
    // alone, and neither reset event fires.
    const int index = manager_->BarIndexInSavedState(caption_);
    if (index < 0) return;
    manager_->DoBarBeforeReset(this);
    manager_->ResetBarFromSavedLayout(this, index);
    manager_->DoBarAfterReset(this);
}

void TdxBar::ResetWithConfirmation() {
    const std::string text = platform::Format(foundation::ResolveResString(dxSBAR_WANTTORESETTOOLBAR), {caption_});
    // Without an application object no question can be asked, so nothing is reset.
    if (!platform::Application) return;
    const int answer = platform::Application->MessageBox(text, platform::Application->Title(),
                                                         platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION);
    if (answer == platform::IDOK) Reset();
}

void TdxBar::AddFreeNotification(TComponent* component) {
    // Null and components already listed are skipped, so each one is told once when the bar goes.
    if (component && std::find(freeNotifications_.begin(), freeNotifications_.end(), component) == freeNotifications_.end())
        freeNotifications_.push_back(component);
}

void TdxBar::RemoveFreeNotification(TComponent* component) {
    freeNotifications_.erase(std::remove(freeNotifications_.begin(), freeNotifications_.end(), component),
                             freeNotifications_.end());
}

// ---- TdxBars ----------------------------------------------------------------

TdxBars::TdxBars(TdxBarManager* manager)
    : Derive(manager, platform::ClassOf<TdxBar>()), manager_(manager) {
    // Each side gets its automatic site at once, so bars that name only a side have somewhere to
    // dock.
    for (TdxBarDockingStyle side : {dsLeft, dsTop, dsRight, dsBottom})
        automaticSites_[side] = BarSeams().CreateAutomaticDockSite(manager, side);
}

TdxBars::~TdxBars() {
    // The bars go before the sites, as their windows may still be docked on them.
    Clear();
    for (TdxDockControl*& site : automaticSites_) {
        TdxDockControl* going = site;
        // The slot is emptied before the site is freed, so a lookup made meanwhile gets null
        // instead of a dying site.
        site = nullptr;
        if (going) BarSeams().FreeDockSite(going);
    }
}

TdxBar* TdxBars::Add() { return static_cast<TdxBar*>(NewItem()); }

TdxDockControl* TdxBars::AutomaticDockSite(TdxBarDockingStyle side) const {
    // dsNone, like any value outside the four sides, has no site and gives null.
    return side > dsNone && side <= dsBottom ? automaticSites_[side] : nullptr;
}

void TdxBars::ForgetAutomaticDockSite(TdxDockControl* site) {
    // Clears the pointer without freeing the site; the destructor then skips that slot.
    for (TdxDockControl*& own : automaticSites_)
        if (own == site) own = nullptr;
}

void TdxBars::RefreshAll() {
    for (int i = 0; i < Count(); ++i)
        if (TCustomdxBarControl* control = Items(i)->Control()) BarSeams().RebuildControl(control);
}

void TdxBars::SetItemName(foundation::TcxComponentCollectionItem* item) {
    // Outside loading, a manager in design mode gets no names from here.
    if (!manager_ || (manager_->IsDesigning() && !manager_->IsLoading())) return;
    const std::string base = manager_->Name() + "Bar";
    TComponent* owner = item->Owner();
    // Takes the first free number from 1: for a manager named Main with MainBar1 in use, the
    // result is MainBar2. A name is taken if another bar of the collection has it in any letter
    // case, or if the item's owner finds a component under it.
    for (int n = 1;; ++n) {
        const std::string name = base + std::to_string(n);
        bool used = false;
        for (int i = 0; i < Count() && !used; ++i) used = Items(i) != item && platform::SameText(Items(i)->Name(), name);
        if (!used && owner) used = owner->FindComponent(name) != nullptr;
        if (used) continue;
        item->SetName(name);
        return;
    }
}

void TdxBars::Update(foundation::TcxComponentCollectionItem* item, foundation::TcxComponentCollectionNotification action) {
    Derive::Update(item, action);
    // Only ccnChanged marks the design as modified; other actions end with the inherited handling.
    if (action == foundation::ccnChanged && manager_) manager_->DesignerModified();
}

}  // namespace bars
