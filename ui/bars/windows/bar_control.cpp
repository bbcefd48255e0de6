// The common bar window: construction and destruction, item controls, the
// painter lookup, the active chain, metrics, layout and painting.
#include "ui/bars/windows/bar_control.h"

#include <algorithm>
#include <unordered_set>

#include "platform/forms/application.h"
#include "platform/forms/canvas.h"
#include "platform/forms/control_canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/bars/access/bar_control_helpers.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/design/design_selection.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/foundation/core/object_links.h"
#include "ui/foundation/fading/fader.h"

namespace bars {

using platform::TPoint;
using platform::TRect;

namespace {

// Hashed: every bar seam asks whether a handle is a real window, and a form
// may hold hundreds of bars.
std::unordered_set<const TCustomdxBarControl*>& RealWindows() {
    // A function-local static is made on first use, so a window constructed during start-up finds
    // the set ready whatever the order in which source files are initialized.
    static std::unordered_set<const TCustomdxBarControl*> windows;
    return windows;
}

// A layout asks about the same window for each of its items.
const TCustomdxBarControl* lastReal = nullptr;

}  // namespace

// Returns the pointer itself if a window with that address is registered, otherwise null. The
// address is only compared, never dereferenced, so a pointer to a window already destroyed can be
// passed. The one-entry cache answers repeated questions without hashing; the destructor must
// clear it together with the set, or a dead window would still be reported as real.
TCustomdxBarControl* RealBarControl(TCustomdxBarControl* handle) {
    if (handle && handle == lastReal) return handle;
    if (!handle || !RealWindows().contains(handle)) return nullptr;
    lastReal = handle;
    return handle;
}

// ---- Accessibility --------------------------------------------------------------------

TdxBarAccessibilityHelper* TCustomdxBarControl::AccessibilityHelper() {
    // The helper is made on first request and held from then on. A destroyed window makes no new
    // one, since the helper is built around a pointer to the window.
    if (!accessibilityHelper_.Get() && !IsDestroyedWindow()) accessibilityHelper_.Hold(CreateAccessibilityHelper());
    return accessibilityHelper_.Get();
}

// Called from AccessibilityHelper, which takes hold of the new object.
TdxBarAccessibilityHelper* TCustomdxBarControl::CreateAccessibilityHelper() {
    return new TCustomdxBarControlAccessibilityHelper(this);
}

// ---- View info ------------------------------------------------------------------------

void TCustomdxBarControlViewInfo::CalculateLayout() { ClearLayout(); }

// Items and separators are cleared together because each separator may point to an item control;
// keeping either list after the controls are freed would leave dangling pointers.
void TCustomdxBarControlViewInfo::ClearLayout() {
    items_.clear();
    separators_.clear();
}

// Its separators go with it: a later control could take its address.
void TCustomdxBarControlViewInfo::RemoveItemControlViewInfo(const TdxBarItemControl* control) {
    std::erase(items_, control);
    std::erase_if(separators_, [control](const TdxBarSeparatorInfo& separator) { return separator.Control == control; });
}

// An index outside the list gives null, so callers can step past either end without checking the
// count first.
TdxBarItemControl* TCustomdxBarControlViewInfo::ItemControlViewInfo(int index) const {
    return index >= 0 && index < ItemControlViewInfoCount() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

bool TCustomdxBarControlViewInfo::HasItemControlViewInfo(const TdxBarItemControl* control) const {
    return std::find(items_.begin(), items_.end(), control) != items_.end();
}

// For an index out of range the bounds are emptied and the direction is set to false, so the
// caller never reads values left from an earlier call.
bool TCustomdxBarControlViewInfo::GetSeparator(int index, platform::TRect& bounds, bool& horizontal) const {
    if (index < 0 || index >= SeparatorCount()) {
        bounds = {};
        horizontal = false;
        return false;
    }
    const TdxBarSeparatorInfo& separator = separators_[static_cast<std::size_t>(index)];
    bounds = separator.Bounds;
    horizontal = separator.Horizontal;
    return horizontal;
}

// The index is written only when a separator is found; on false it keeps the caller's value.
bool TCustomdxBarControlViewInfo::FindSeparatorOfItemControl(const TdxBarItemControl* control, int& index) const {
    for (int i = 0; i < SeparatorCount(); ++i)
        if (separators_[static_cast<std::size_t>(i)].Control == control) {
            index = i;
            return true;
        }
    return false;
}

// ---- The answers the item controls ask for ------------------------------------------

class TCustomdxBarControl::HostAnswers : public TdxBarControlHost {
public:
    // The window owns this object through host_ and the object keeps a plain pointer back, so it
    // must not be used after its window is gone.
    explicit HostAnswers(TCustomdxBarControl* window) : w_(window) {}

    IdxBarPaintWindow* PaintWindow() override { return w_; }
    TdxBarPainter* Painter() override { return w_->ActivePainter(); }
    // Painters measure and draw on the canvas's DC directly: the font is
    // selected into it first. A layout asks several times per item, and the
    // font is nearly always in the DC already; only the canvas itself
    // selects its font's handle, so finding it there means it is selected.
    platform::TCanvas* Canvas() override {
        platform::TCanvas* canvas = w_->ActiveCanvas();
        if (!canvas->HandleAllocated() ||
            platform::GetCurrentObject(canvas->Handle(), platform::OBJ_FONT) != canvas->Font()->Handle())
            canvas->TextWidth("");
        return canvas;
    }
    int PaintType() override {
        // The submenu test comes first: a submenu is ptMenu whatever its layout direction.
        if (w_->WindowKind() == wkSubMenu) return ptMenu;
        return w_->IsVerticalLayout() ? ptVertical : ptHorizontal;
    }
    bool HandleAllocated() override { return w_->TWinControl::HandleAllocated(); }
    platform::HWND Handle() override { return w_->WindowHandle(); }
    void RepaintControl(TdxBarItemControl* control) override { w_->InvalidateControl(control); }
    int ControlTextHeight(TdxBarItemControl* control) override { return w_->ControlTextHeight(control); }
    int SeparatorSize() override { return w_->SeparatorSize(); }
    platform::TBitmap* ItemGlyph() override { return w_->ItemGlyph(); }
    int PopupIndent() override { return w_->PainterIndent(); }
    platform::POINT ClientToScreen(platform::POINT point) override { return w_->TControl::ClientToScreen(point); }
    bool IsCustomizing() override { return w_->IsCustomizing(); }
    // A null control fills nothing; otherwise the window decides by the control's link, not by the
    // control.
    bool FillsRowWith(TdxBarItemControl* control) override {
        return control && w_->FillsRestOfRow(control->ItemLink());
    }
    bool StretchesClientItems() override { return w_->WindowKind() != wkSubMenu && !w_->IsVerticalLayout(); }
    unsigned BehaviorOptions() override { return w_->BehaviorOptions(); }
    bool GivesOwnerBounds() override { return w_->WindowKind() == wkToolbar; }
    bool ShowsMainMenu() override { return w_->IsMainMenu(); }
    void ViewInfoFreed(TdxBarItemControlViewInfo*) override {}
    TdxBarItemControl* SelectedControl() override { return w_->SelectedControl(); }
    void SetSelectedControl(TdxBarItemControl* control) override { w_->ChangeSelectedControl(control); }
    TdxBarItemControl* HotControl() override { return w_->hotControl_; }
    void ClearHotControl() override { w_->hotControl_ = nullptr; }
    bool IsDowned() override { return w_->downed_; }
    void SetDowned(bool value) override { w_->downed_ = value; }
    bool IsActive() override { return w_->active_; }
    void ActivateWith(TdxBarItemControl* control) override { w_->ActivateWithControl(control); }
    void SetFocusedControl(TdxBarItemControl* control) override { w_->FocusControl(control); }
    void SetMouseOpened(bool value) override { w_->SetMouseOpened(value); }
    void EscapeFromControl(TdxBarItemControl* control) override { w_->EscapeFromControl(control); }
    platform::TFont* EditFont() override { return w_->EditFont(); }
    void CloseMenus() override { w_->Close(); }
    void HideWindow() override { w_->HideWindow(); }
    bool IsUnderCursor() override { return w_->IsUnderCursor(); }
    // Makes the window look at the mouse again although it hasn't moved. The remembered position
    // is forgotten first, or the posted move could be taken for no movement. Posting, not sending,
    // lets the current call finish before the move is handled.
    void RecheckMouse() override {
        w_->ForgetLastMousePos();
        if (!w_->TWinControl::HandleAllocated()) return;
        platform::POINT cursor{};
        platform::GetCursorPos(&cursor);
        const TPoint client = w_->ScreenToClient(cursor);
        // The low word holds x and the high word y, as WM_MOUSEMOVE expects. Masking keeps a
        // negative x from spilling into y: for client (-1, 2) the value is 0x0002FFFF.
        platform::PostMessage(w_->WindowHandle(), platform::WM_MOUSEMOVE, 0,
                              static_cast<platform::LPARAM>((client.X & 0xFFFF) | ((client.Y & 0xFFFF) << 16)));
    }
    // Gives client coordinates once the window has a handle; before that there is nothing to
    // convert by and the screen position is returned as it is.
    platform::POINT CursorPos() override {
        platform::POINT cursor{};
        platform::GetCursorPos(&cursor);
        return w_->TWinControl::HandleAllocated() ? w_->ScreenToClient(cursor) : cursor;
    }
    // The top bit of the returned short marks a key that is down now, hence the test for a
    // negative value. The low bit, which tells of an earlier press, doesn't count.
    bool IsLeftButtonDown() override { return platform::GetAsyncKeyState(platform::VK_LBUTTON) < 0; }
    bool IsInactive() override { return w_->IsInactive(); }
    // Answers with the selected control only while the manager's hint belongs to that same
    // control; a hint for something else gives null.
    TdxBarItemControl* HintControl() override {
        TdxBarItemControl* selected = w_->SelectedControl();
        return selected && w_->manager_ && w_->manager_->HintObject() == selected ? selected : nullptr;
    }
    foundation::TdxFader* Fader() override { return w_->Fader(); }
    bool CanFade() override { return w_->CanFade(); }

private:
    TCustomdxBarControl* w_;
};

// ---- Construction ------------------------------------------------------------------

TCustomdxBarControl::TCustomdxBarControl(platform::TComponent* owner, TdxBarManager* manager)
    : Derive(owner), manager_(manager), host_(std::make_unique<HostAnswers>(this)) {
    // The window is entered in both registries before the calls that follow, and its host is set
    // before any item control can be made, because controls reach the window through the host.
    RealWindows().insert(this);
    RegisterLiveBarControl(this);
    SetBarControlHost(this, host_.get());
    SetControlStyle(ControlStyle() & ~platform::csCaptureMouse);
    ApplyDoubleClickRule();
    SetParentFont(false);
    SetParentColor(false);
    SetColor(platform::clBtnFace);
    SetVisible(false);
    SetBounds(100, 100, 30, 50);
}

TCustomdxBarControl::~TCustomdxBarControl() {
    // The flag goes up before anything is torn down: Rebuild, Paint and CanPaintItem test it and
    // refuse to work on a half-destroyed window.
    SetStateBits(bcsInDestruction, true);
    accessibilityHelper_.Drop();
    // The manager's selected item may be shown by a control of this window, which is about to be
    // freed, so the selection is dropped while the links can still be asked.
    if (manager_ && manager_->SelectedItem() && itemLinks_ && itemLinks_->HasControl(manager_->SelectedItem()))
        manager_->AssignSelectedItem(nullptr);
    // A child bar is deleted with its parent. Both pointers are cut before the delete, so the
    // child's destructor doesn't reach back into this window; a child already in its own
    // destructor is left to finish there.
    if (childBar_ && !childBar_->HasState(bcsInDestruction)) {
        TCustomdxBarControl* child = childBar_;
        childBar_ = nullptr;
        child->parentBar_ = nullptr;
        delete child;
    }
    if (parentBar_ && IsLiveBarControl(parentBar_) && parentBar_->childBar_ == this) parentBar_->childBar_ = nullptr;
    // If this window heads the active chain, the place goes back to the window that was active
    // before it, provided that one is still alive; otherwise nobody is active and the manager is
    // cleared too.
    if (active_ && ActiveBarWindow() == this) {
        TCustomdxBarControl* previous = IsLiveBarControl(previousActive_) ? previousActive_ : nullptr;
        SetActiveBarWindow(previous, previous ? previous->manager_ : nullptr);
    }
    // With a handle, destroying it leads through DestroyWnd, which frees the item controls.
    // Without one that path isn't taken, so the controls are freed directly.
    if (TWinControl::HandleAllocated()) DestroyHandle();
    else DestroyControls();
    // The links may have been given to another window in the meantime; only a reference to this
    // window is cleared.
    if (itemLinks_ && itemLinks_->BarControl() == this) itemLinks_->SetBarControl(nullptr);
    // The registries are left only after the controls are gone, since freeing them may still ask
    // the host. The cached pointer has to go as well: a later window could be allocated at the
    // same address.
    UnregisterLiveBarControl(this);
    SetBarControlHost(this, nullptr);
    RealWindows().erase(this);
    if (lastReal == this) lastReal = nullptr;
    foundation::DropLinksToObject(this);
    viewInfo_.reset();
    screenCanvas_.reset();
    SetStateBits(bcsDestroyed, true);
}

bool TCustomdxBarControl::IsLive() const { return IsLiveBarControl(this); }

// Sets or clears just the given bits; the others keep their value, so independent guards can be up
// at the same time.
void TCustomdxBarControl::SetStateBits(unsigned bits, bool on) {
    if (on) state_ |= bits;
    else state_ &= ~bits;
}

// Double clicks are wanted only with the recent-items style or while customizing or designing.
// Otherwise the style is off, and the second press of a quick pair arrives as an ordinary click.
void TCustomdxBarControl::ApplyDoubleClickRule() {
    const bool doubles = manager_ && (manager_->HasRecentItemsStyle() || manager_->IsCustomizingOrDesigning());
    SetControlStyle(doubles ? ControlStyle() | platform::csDoubleClicks : ControlStyle() & ~platform::csDoubleClicks);
}

// Moves the window to another set of links. The controls of the old links are destroyed while
// itemLinks_ still points to them, because DestroyControls walks that list. New controls are made
// at once only if the window has a handle; otherwise CreateHandle makes them later.
void TCustomdxBarControl::SetItemLinks(TdxBarItemLinks* links) {
    if (links == itemLinks_) return;
    if (itemLinks_) {
        DestroyControls();
        if (itemLinks_->BarControl() == this) itemLinks_->SetBarControl(nullptr);
    }
    itemLinks_ = links;
    if (itemLinks_) {
        itemLinks_->SetBarControl(this);
        if (TWinControl::HandleAllocated()) CreateControls();
    }
}

// Keeps both ends of the parent-child pair in step with SetChildBarControl. The new pointer is
// stored first, then the old parent is released only if it still names this window as its child.
void TCustomdxBarControl::SetParentBarControl(TCustomdxBarControl* parent) {
    if (parent == parentBar_) return;
    TCustomdxBarControl* old = parentBar_;
    parentBar_ = parent;
    if (old && old->childBar_ == this) old->childBar_ = nullptr;
    if (parent) parent->childBar_ = this;
}

// The mirror of SetParentBarControl: the old child loses its parent only if that is still this
// window, so a child already moved elsewhere keeps its new parent.
void TCustomdxBarControl::SetChildBarControl(TCustomdxBarControl* child) {
    if (child == childBar_) return;
    TCustomdxBarControl* old = childBar_;
    childBar_ = child;
    if (old && old->parentBar_ == this) old->parentBar_ = nullptr;
    if (child) child->parentBar_ = this;
}

// Setting the same style again does nothing, which spares the font change and the loss of the
// cached background. The font notice is needed because the style can change how text is drawn and
// measured.
void TCustomdxBarControl::SetDockingStyle(TdxBarDockingStyle style) {
    if (style == dockingStyle_) return;
    dockingStyle_ = style;
    ResetBackgroundCache();
    Perform(platform::CM_FONTCHANGED);
    ApplyAlphaBlend();
}

// The first painter found wins: the window's own, then that of a live parent, then the dock
// site's, then the manager's default. A menu therefore takes the look of the bar that opened it. A
// live parent's answer is final even if it is null, and without a manager the result can be null,
// so callers have to check.
TdxBarPainter* TCustomdxBarControl::ActivePainter() {
    if (ownPainter_) return ownPainter_;
    if (parentBar_ && IsLiveBarControl(parentBar_)) return parentBar_->ActivePainter();
    if (dockControl_)
        if (TdxBarPainter* painter = BarSeams().DockSitePainter(dockControl_)) return painter;
    return manager_ ? manager_->DefaultPainter() : nullptr;
}

// The selection is stored as a link, not a control, so it can outlast a control that is freed and
// made again; while the link has no control the answer is null.
TdxBarItemControl* TCustomdxBarControl::SelectedControl() const {
    return selectedLink_ ? selectedLink_->Control() : nullptr;
}

// ---- Item controls live with the handle ------------------------------------------------

void TCustomdxBarControl::CreateHandle() {
    // The window lays its items out while it is being made (WM_SIZE): they
    // are measured in the font they are drawn in.
    screenCanvas_.reset();
    ApplyCanvasFont();
    CalcMetrics();
    Derive::CreateHandle();
    if (!TWinControl::HandleAllocated()) return;
    // The font is applied again now that the handle exists, and only then are the item controls
    // made, as they measure themselves on this canvas.
    ApplyCanvasFont();
    CreateControls();
    ApplyAlphaBlend();
}

// The order matters: Deselect tells the controls that the window is no longer shown, so they must
// still exist; they are freed next, and the handle goes last.
void TCustomdxBarControl::DestroyWnd() {
    Deselect();
    DestroyControls();
    Derive::DestroyWnd();
}

// Ends mouse tracking, then tells each existing control that its parent is hidden. Links without a
// control are passed over.
void TCustomdxBarControl::Deselect() {
    MouseLeft();
    if (!itemLinks_) return;
    for (int i = 0; i < itemLinks_->Count(); ++i)
        if (TdxBarItemControl* control = itemLinks_->LinkAt(i)->Control()) control->ParentShown(false);
}

void TCustomdxBarControl::CreateControls() {
    // Making or freeing a control can lead back here. The two state bits turn such a nested call
    // into nothing, so the list isn't changed while it is being walked.
    if (HasState(bcsCreatingControls | bcsDestroyingControls) || !itemLinks_) return;
    SetStateBits(bcsCreatingControls, true);
    try {
        for (int i = 0; i < itemLinks_->Count(); ++i) {
            TdxBarItemLink* link = itemLinks_->LinkAt(i);
            // Links that can't be shown get no control, so code that walks the links has to expect
            // a null Control().
            if (link->CanBeShown()) link->CreateControl();
        }
    } catch (...) {
        // The bit must come down on failure too; left set, it would make each later
        // CreateControls, DestroyControls and Rebuild return at once.
        SetStateBits(bcsCreatingControls, false);
        throw;
    }
    SetStateBits(bcsCreatingControls, false);
}

void TCustomdxBarControl::DestroyControls() {
    if (HasState(bcsCreatingControls | bcsDestroyingControls) || !itemLinks_) return;
    SetStateBits(bcsDestroyingControls, true);
    // Every pointer to a link or control, and the layout lists with them, is cleared before the
    // first control is freed, so nothing called during the freeing finds a control that is already
    // gone.
    selectedLink_ = nullptr;
    trackedLink_ = nullptr;
    clickedControl_ = nullptr;
    hotControl_ = nullptr;
    if (viewInfo_) viewInfo_->ClearLayout();
    for (int i = 0; i < itemLinks_->Count(); ++i) itemLinks_->LinkAt(i)->FreeControl();
    SetStateBits(bcsDestroyingControls, false);
}

// For a link about to go away: clears the window's references to the link itself, then to its
// control. A null link is harmless, as ForgetControl ignores a null control.
void TCustomdxBarControl::ForgetLink(TdxBarItemLink* link) {
    if (selectedLink_ == link) selectedLink_ = nullptr;
    if (trackedLink_ == link) trackedLink_ = nullptr;
    if (link) ForgetControl(link->Control());
}

// The layout is told as well, so hit tests and painting, which walk its items, don't meet the
// freed control.
void TCustomdxBarControl::ForgetControl(const TdxBarItemControl* control) {
    if (!control) return;
    if (clickedControl_ == control) clickedControl_ = nullptr;
    if (hotControl_ == control) hotControl_ = nullptr;
    if (viewInfo_) viewInfo_->RemoveItemControlViewInfo(control);
}

// ---- Canvas and metrics --------------------------------------------------------------------

platform::TCanvas* TCustomdxBarControl::ActiveCanvas() {
    if (TWinControl::HandleAllocated()) return Canvas();
    if (!screenCanvas_) {
        screenCanvas_ = std::make_unique<platform::TScreenCanvas>();
        ApplyCanvasFont();
    }
    return screenCanvas_.get();
}

// Puts the window's font on the canvas in use, turned for layouts that rotate their text. The
// state bit stops a second entry while a font is being assigned.
void TCustomdxBarControl::ApplyCanvasFont() {
    if (HasState(bcsApplyingFont)) return;
    SetStateBits(bcsApplyingFont, true);
    platform::TCanvas* canvas = TWinControl::HandleAllocated() || !screenCanvas_ ? Canvas() : screenCanvas_.get();
    if (canvas) {
        if (RotatesText()) {
            platform::LOGFONT logFont{};
            platform::GetObject(Font()->Handle(), sizeof logFont, &logFont);
            // The angles are tenths of a degree and count counterclockwise, so -900 turns the text
            // 90 degrees clockwise and it reads from top to bottom. Escapement and orientation are
            // set alike, so the letters turn with the line.
            logFont.lfEscapement = -900;
            logFont.lfOrientation = -900;
            logFont.lfOutPrecision = 7;
            if (!canvasFont_) canvasFont_ = std::make_unique<platform::TFont>();
            // The turned font is made anew from the current Font() each time, so a changed face or
            // size carries over; canvasFont_ holds the handle and the canvas gets it by Assign.
            canvasFont_->SetHandle(platform::CreateFontIndirect(&logFont));
            canvas->Font()->Assign(canvasFont_.get());
        } else {
            canvas->Font()->Assign(Font());
        }
    }
    SetStateBits(bcsApplyingFont, false);
}

// Recalculates the sizes the layout relies on, starting with the text size, which the others build
// on. Without a painter it stops halfway: the ratio, the menu arrow height and the icon area are
// set, while the edit and arrow widths keep their old values.
void TCustomdxBarControl::CalcMetrics() {
    textSize_ = TextHeight();
    const int base = BaseTextHeight();
    // A painter without a reference height keeps the ratio at 1.
    ratio_ = base > 0 ? std::max(static_cast<double>(textSize_) / base, 1.0) : 1.0;
    // A fifth of the text size, but at least 4: a text size of 30 gives 6, one of 18 gives 3 and
    // is raised to 4.
    menuArrowHeight_ = std::max(textSize_ / 5, 4);
    iconAreaWidth_ = IconAreaWidth();
    TdxBarPainter* painter = ActivePainter();
    if (!painter) return;
    platform::TCanvas* canvas = ActiveCanvas();
    platform::TFont saved;
    // The canvas is the one the bar draws with, so its font is saved, exchanged for the edit font
    // just to measure one digit, and put back. Without an edit font the bar's own font is
    // measured.
    saved.Assign(canvas->Font());
    if (platform::TFont* editFont = EditFont()) canvas->Font()->Assign(editFont);
    const platform::TSize zero = canvas->TextExtent("0");
    canvas->Font()->Assign(&saved);
    editTextSize_ = painter->EditHeightForText(this, zero.cy);
    comboArrowWidth_ = painter->ComboArrowWidthForText(this, zero.cx);
    menuArrowWidth_ = painter->ArrowWidthForTextSize(textSize_);
}

// The painter decides the text size. The fallback, the height of a tall and a descending letter
// plus 6, keeps a window without a painter measurable.
int TCustomdxBarControl::TextHeight() {
    TdxBarPainter* painter = ActivePainter();
    return painter ? painter->BarTextSize(ActiveCanvas()) : ActiveCanvas()->TextHeight("Wg") + 6;
}

int TCustomdxBarControl::BaseTextHeight() {
    TdxBarPainter* painter = ActivePainter();
    return painter ? painter->BaseTextSize() : 0;
}

int TCustomdxBarControl::IconAreaWidth() {
    TdxBarPainter* painter = ActivePainter();
    return painter ? painter->IconAreaSize(this) : 0;
}

int TCustomdxBarControl::PainterIndent() { return 0; }

int TCustomdxBarControl::ExtraIndent() {
    TdxBarPainter* painter = ActivePainter();
    return painter ? painter->BarExtraIndent(this) : 0;
}

// A control that reports 0 has no height of its own and takes the window's text size; a null
// control is treated the same way.
int TCustomdxBarControl::ControlTextHeight(TdxBarItemControl* control) {
    const int own = control ? control->TextSize() : 0;
    return own != 0 ? own : textSize_;
}

platform::TFont* TCustomdxBarControl::EditFont() { return manager_ ? manager_->EditFont() : nullptr; }

foundation::TdxFader* TCustomdxBarControl::Fader() { return foundation::dxFader(); }

platform::HBRUSH TCustomdxBarControl::BackgroundBrushOfWindow() {
    TdxBarPainter* painter = ActivePainter();
    return painter ? painter->BarBrush(this) : nullptr;
}

platform::HBRUSH TCustomdxBarControl::SelectionBrush() {
    TdxBarPainter* painter = ActivePainter();
    return painter ? painter->SelectedBrush(this) : nullptr;
}

platform::HBRUSH TCustomdxBarControl::ItemBrush() {
    TdxBarPainter* painter = ActivePainter();
    return painter ? painter->SubMenuBrush(this) : nullptr;
}

platform::HBRUSH TCustomdxBarControl::DockBrush() {
    TdxBarPainter* painter = ActivePainter();
    return painter ? painter->CheckedBrush(this) : nullptr;
}

// Null once the window is destroyed or before it has a handle, which makes InvalidatePaintRect do
// nothing in both cases.
platform::HWND TCustomdxBarControl::PaintHandle() {
    return TWinControl::HandleAllocated() && !IsDestroyedWindow() ? WindowHandle() : nullptr;
}

void TCustomdxBarControl::InvalidatePaintRect(const TRect& rect) {
    // The last argument asks for no erasing: WMEraseBkgnd doesn't fill anything, and painting
    // covers the area.
    if (platform::HWND handle = PaintHandle()) platform::InvalidateRect(handle, &rect, false);
}

TPoint TCustomdxBarControl::PaintClientToScreen(const TPoint& point) {
    return TWinControl::HandleAllocated() ? ClientToScreen(point) : point;
}

TPoint TCustomdxBarControl::HintPositionFor(const TPoint& point, const TRect&, int height) {
    return AdjustHintPosition(point, height);
}

// A brush takes precedence and stays the caller's. Only without one does the colour count, and
// clNone leaves the pixels untouched.
void TCustomdxBarControl::FillBackground(platform::HDC dc, const TRect& rect, platform::HBRUSH brush,
                                         platform::TColor color) {
    if (brush) {
        platform::FillRect(dc, &rect, brush);
        return;
    }
    if (color == platform::clNone) return;
    // ColorToRGB turns a system colour such as clBtnFace into real red, green and blue values,
    // which CreateSolidBrush needs. The brush is made here and so deleted here.
    platform::HBRUSH solid = platform::CreateSolidBrush(platform::ColorToRGB(color));
    platform::FillRect(dc, &rect, solid);
    platform::DeleteObject(solid);
}

// ---- Layout ------------------------------------------------------------------------------

void TCustomdxBarControl::CalcItemsArea() { itemsRect_ = ClientRect(); }

// The space in front of a link: the separator size if the link begins a group, otherwise 0. The
// first shown link gets none, as there is no group before it to set apart.
int TCustomdxBarControl::SeparatorBefore(TdxBarItemLink* link) {
    if (!link || !itemLinks_ || !link->BeginGroup()) return 0;
    return itemLinks_->ShownCount() > 0 && itemLinks_->ShownLink(0) == link ? 0 : SeparatorSize();
}

// Stacks the shown links from firstIndex downwards over the full width and returns in bottom where
// the filled part ends. With a visible area from 0 to 50 and items 22 high, two fit at 0-22 and
// 22-44; the third would end at 66, so the loop stops with bottom at 44.
void TCustomdxBarControl::ArrangeItemsInColumn(int firstIndex, int& bottom) {
    int y = visibleItemsRect_.Top;
    bottom = y;
    for (int i = std::max(firstIndex, 0); i < itemLinks_->ShownCount(); ++i) {
        TdxBarItemLink* link = itemLinks_->ShownLink(i);
        if (!link->Control()) link->CreateControl();
        TdxBarItemControl* control = link->Control();
        if (!control) continue;
        y += SeparatorBefore(link);
        const TRect rect{visibleItemsRect_.Left, y, visibleItemsRect_.Right, y + control->HeightWithMinimum()};
        if (rect.Bottom > visibleItemsRect_.Bottom) {
            // An item that sticks out gets a rectangle only if the window shows partial items;
            // bottom then becomes the end of the visible area, 50 in the case above. Later links
            // keep the empty rectangles ArrangeItems gave them.
            if (ShowsPartialLastItem(rect)) {
                link->SetItemRect(rect);
                bottom = visibleItemsRect_.Bottom;
            }
            return;
        }
        link->SetItemRect(rect);
        y = rect.Bottom;
        bottom = y;
    }
}

// Kind 1 stacks the items in a column, kinds 0 and 2 set them in rows, and any other value only
// clears the old rectangles. The visible area is reset before BeforeArrange, so that hook can
// narrow it, and the rectangles are cleared before new ones are set, so links that no longer fit
// don't keep old places.
void TCustomdxBarControl::ArrangeItems(int kind, int firstIndex) {
    visibleItemsRect_ = itemsRect_;
    BeforeArrange();
    if (itemLinks_) itemLinks_->ClearItemRects();
    if (kind == 1) {
        int bottom = 0;
        if (itemLinks_) ArrangeItemsInColumn(firstIndex, bottom);
    } else if (kind == 0 || kind == 2) {
        if (itemLinks_) ArrangeItemsInRows();
    }
    AfterArrange();
}

void TCustomdxBarControl::RebuildViewInfo() {
    if (viewInfo_) viewInfo_->CalculateLayout();
}

// With recreate the controls are freed and made again first; the view info is calculated after
// that, because it stores pointers to the controls.
void TCustomdxBarControl::UpdateLayout(bool recreate) {
    if (recreate) {
        DestroyControls();
        CreateControls();
    }
    RebuildViewInfo();
}

// Makes all item controls anew and lays them out. It does nothing without a handle, during
// destruction, inside another rebuild or while the manager's updates are locked; a request refused
// here isn't remembered by this method.
void TCustomdxBarControl::Rebuild() {
    if (HasState(bcsDestroyed | bcsInDestruction) || !TWinControl::HandleAllocated()) return;
    if (HasState(bcsCreatingControls | bcsDestroyingControls | bcsRebuilding) || IsUpdateLocked()) return;
    // Code run during the rebuild may delete this window. The weak token expires with it, and no
    // member may be touched once it has.
    std::weak_ptr<void> alive = LifeToken();
    SetStateBits(bcsRebuilding, true);
    ++rebuildCount_;
    // While customizing, the selected item points to a control that is about to be freed. Its link
    // survives the rebuild, so the link is remembered and the selection dropped first.
    TdxBarItemLink* remembered = nullptr;
    if (IsCustomizing() && manager_) {
        if (manager_->SelectedItem() && itemLinks_ && itemLinks_->HasControl(manager_->SelectedItem())) {
            remembered = manager_->SelectedItem()->ItemLink();
            manager_->AssignSelectedItem(nullptr);
        }
        selectedLink_ = nullptr;
    }
    try {
        UpdateLayout(true);
    } catch (...) {
        if (!alive.expired()) SetStateBits(bcsRebuilding, false);
        throw;
    }
    if (alive.expired()) return;
    // The link itself may have been removed during the rebuild, so it is looked up in the list
    // before its new control is focused.
    if (remembered && itemLinks_ && itemLinks_->IndexOfLink(remembered) >= 0) FocusControl(remembered->Control());
    SetStateBits(bcsRebuilding, false);
}

void TCustomdxBarControl::WMRebuild(platform::TMessage&) { Rebuild(); }

// Finds the link a dragged item would be dropped next to, and the side. It returns false with a
// null link if no shown control is hit. The middle of the control divides the sides: on a
// horizontal bar with a control from x 40 to 60, a point at 45 means before it and one at 55 after
// it.
bool TCustomdxBarControl::DropTargetAtPoint(TPoint point, TdxBarItemLink*& link, bool& vertical, bool& before,
                                            bool& onSeparator) {
    link = nullptr;
    before = false;
    onSeparator = false;
    vertical = IsVerticalLayout();
    if (!itemLinks_) return false;
    for (int i = 0; i < itemLinks_->ShownCount(); ++i) {
        TdxBarItemLink* candidate = itemLinks_->ShownLink(i);
        TdxBarItemControl* control = candidate->Control();
        if (!control) continue;
        const TRect bounds = ControlBounds(control);
        const TRect hit = ControlHitBounds(control, false);
        TRect rect = bounds;
        if (!platform::PtInRect(&hit, point)) continue;
        // Inside the hit area but outside the control means the separator that belongs to it. The
        // hit area then decides the middle, and a point above the control means the separator runs
        // between rows, so the side is judged by y.
        if (!platform::PtInRect(&bounds, point)) {
            onSeparator = true;
            rect = hit;
            if (point.Y < bounds.Top) vertical = true;
        }
        link = candidate;
        before = vertical ? point.Y < (rect.Top + rect.Bottom) / 2 : point.X < (rect.Left + rect.Right) / 2;
        return true;
    }
    return false;
}

TRect TCustomdxBarControl::ControlBounds(TdxBarItemControl* control) {
    return control ? control->ItemBounds() : TRect{};
}

// Here the hit area is just the control's bounds. A window that counts separators as part of a
// control has to override this; until then DropTargetAtPoint never reports one.
TRect TCustomdxBarControl::ControlHitBounds(TdxBarItemControl* control, bool) { return ControlBounds(control); }

// The region is a new GDI object on each call and isn't kept here, so whoever receives it has to
// dispose of it.
platform::HRGN TCustomdxBarControl::ControlRegion(TdxBarItemControl* control) {
    const TRect rect = ControlHitBounds(control, false);
    return platform::CreateRectRgnIndirect(&rect);
}

TdxBarItemControl* TCustomdxBarControl::AttachedOwnerControl() { return nullptr; }

TRect TCustomdxBarControl::TrackingBounds() { return WindowRect(); }

// True if the window and its owner share a stretch of edge, as a menu hanging from its button
// does. An edge coordinate must be equal and the ranges along it must overlap by at least one
// pixel; meeting at a corner isn't enough, nor is overlapping without a common edge.
bool TCustomdxBarControl::TouchesOwnerBounds() {
    if (platform::IsRectEmpty(&ownerBounds_)) return false;
    const TRect r = WindowRect();
    const TRect& o = ownerBounds_;
    const bool horizontal = std::max(r.Left, o.Left) < std::min(r.Right, o.Right);
    const bool verticalOverlap = std::max(r.Top, o.Top) < std::min(r.Bottom, o.Bottom);
    return ((r.Bottom == o.Top || o.Bottom == r.Top) && horizontal) ||
           ((r.Right == o.Left || o.Right == r.Left) && verticalOverlap);
}

TRect TCustomdxBarControl::OwnerLinkRect() {
    if (platform::IsRectEmpty(&ownerBounds_)) return {};
    return OwnerLinkEdge(WindowRect(), ownerBounds_);
}

// Finds the one-pixel strip of the window that lies against its owner, in window coordinates,
// shortened by a pixel at both ends. For a window at {10,50,110,200} under an owner at
// {0,20,60,50} the strip on screen is {11,50,59,51}, returned as {1,0,49,1}. Rectangles that don't
// touch, or touch along too short a stretch, give an empty one.
TRect OwnerLinkEdge(const TRect& window, const TRect& owner) {
    const int left = std::max(window.Left, owner.Left) + 1, right = std::min(window.Right, owner.Right) - 1;
    const int top = std::max(window.Top, owner.Top) + 1, bottom = std::min(window.Bottom, owner.Bottom) - 1;
    TRect edge{};
    if (window.Top == owner.Bottom) edge = TRect{left, window.Top, right, window.Top + 1};
    else if (window.Bottom == owner.Top) edge = TRect{left, window.Bottom - 1, right, window.Bottom};
    else if (window.Left == owner.Right) edge = TRect{window.Left, top, window.Left + 1, bottom};
    else if (window.Right == owner.Left) edge = TRect{window.Right - 1, top, window.Right, bottom};
    if (edge.Right <= edge.Left || edge.Bottom <= edge.Top) return {};
    platform::OffsetRect(&edge, -window.Left, -window.Top);
    return edge;
}

// In screen coordinates once there is a handle; before that the stored bounds are all there is.
TRect TCustomdxBarControl::WindowRect() {
    TRect rect{};
    if (TWinControl::HandleAllocated()) platform::GetWindowRect(WindowHandle(), &rect);
    else rect = BoundsRect();
    return rect;
}

TRect TCustomdxBarControl::NonClientRect() {
    const TRect r = WindowRect();
    return {0, 0, r.Width(), r.Height()};
}

// Moves the client area by the width of the frame, so it can be used while drawing on the whole
// window, whose origin is the outer corner.
TRect TCustomdxBarControl::ClientRectInWindow() {
    TRect client = ClientRect();
    const TPoint offset = ClientOffset();
    platform::OffsetRect(&client, offset.X, offset.Y);
    return client;
}

// ---- Questions -----------------------------------------------------------------------------

bool TCustomdxBarControl::IsCustomizing() { return manager_ && manager_->IsCustomizingOrDesigning(); }

bool TCustomdxBarControl::AllowsCustomizing() { return manager_ && manager_->IsDesigning(); }

bool TCustomdxBarControl::IsUpdateLocked() { return manager_ && manager_->IsUpdateLocked(); }

// Every look casts a shadow under the windows that drop down (menus and the
// quick-customization window); no look gives toolbars one.
bool TCustomdxBarControl::PainterWantsShadow() { return WindowKind() != wkToolbar; }

bool TCustomdxBarControl::CanBeActivated() {
    return platform::IsApplicationActive() || IsWindowEnabledNow() || IsCustomizing();
}

// Walks from the window up through its parents, since a window counts as usable only if none of
// them is disabled. A form disabled under a modal dialog therefore disables its bars as well.
bool TCustomdxBarControl::IsWindowEnabledNow() {
    if (!TWinControl::HandleAllocated()) return false;
    for (platform::HWND window = WindowHandle(); window; window = platform::GetParent(window))
        if (!platform::IsWindowEnabled(window)) return false;
    return true;
}

// Tells whether an item may draw now. The bcsPaintingItem test refuses a second item drawing
// started from inside the first, and a control whose link or item is missing or being destroyed
// isn't drawn.
bool TCustomdxBarControl::CanPaintItem(TdxBarItemControl* control) {
    if (HasState(bcsInDestruction | bcsDestroyed | bcsPaintingItem) || !control || !control->ItemLink()) return false;
    TdxBarItem* item = control->Item();
    if (!item || item->HasState(platform::csDestroying)) return false;
    return !IsUpdateLocked();
}

// While customizing, the window gives way to any window but itself. Otherwise the selected control
// decides, and without one nothing stands in the way.
bool TCustomdxBarControl::AllowsDeactivation(TdxBarManager* manager, TCustomdxBarControl* window) {
    (void)manager;
    if (IsCustomizing()) return window != this;
    TdxBarItemControl* selected = SelectedControl();
    return selected ? selected->CanDeactivateFor(manager) : true;
}

// With no active bar window each window takes the mouse. Otherwise only the active window and the
// openers above it do, so other bars stay quiet while a menu is open.
bool TCustomdxBarControl::AcceptsMouseInput() {
    TCustomdxBarControl* active = ActiveBarWindow();
    if (!active || !IsLiveBarControl(active) || !RealBarControl(active)) return true;
    for (TCustomdxBarControl* window = active; window; window = window->parentBar_) {
        if (window == this) return true;
        TCustomdxBarControl* opener = window->parentBar_;
        // The climb ends at the first popup of a popup bar: the bar from which it was opened isn't
        // part of the chain that takes the mouse.
        if (window->IsOnPopupBar() && !(opener && opener->IsOnPopupBar())) break;
        if (opener && !IsLiveBarControl(opener)) break;
    }
    return false;
}

// For a given window the popup comes either on the press or on the release of the right button,
// not on both. Customizing always moves it to the press; otherwise the release needs
// boPopupOnRightUp, and a window on a popup bar without that option shows nothing.
bool TCustomdxBarControl::ShowsPopupOnRightButton(bool onPress) {
    const bool onDown = (!(BehaviorOptions() & boPopupOnRightUp) && !IsOnPopupBar()) || IsCustomizing();
    return onPress ? onDown : (BehaviorOptions() & boPopupOnRightUp) && !onDown;
}

// The topmost live window of the chain decides, so a submenu behaves like the bar it came from.
// Change the options on one window and all those opened from it follow.
unsigned TCustomdxBarControl::BehaviorOptions() {
    return parentBar_ && IsLiveBarControl(parentBar_) ? parentBar_->BehaviorOptions() : 19u;
}

// The search starts at the window's parent, so a window isn't its own ancestor, and a null window
// has none.
bool TCustomdxBarControl::IsAncestorOf(TCustomdxBarControl* window) {
    for (TCustomdxBarControl* w = window ? window->parentBar_ : nullptr; w; w = w->parentBar_)
        if (w == this) return true;
    return false;
}

bool TCustomdxBarControl::HasLinkWithControl(TdxBarItemControl* control) {
    return itemLinks_ && control && itemLinks_->HasControl(control);
}

// True means the mouse should be ignored: while customizing, or when the window is hidden. With
// checkMoved a cursor still at the remembered place counts as well, which filters out moves
// without movement; otherwise the test is whether the cursor is outside the window.
bool TCustomdxBarControl::MouseTrackingSuspended(bool checkMoved) {
    if (IsCustomizing() || !TWinControl::HandleAllocated() || !platform::IsWindowVisible(WindowHandle())) return true;
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    if (checkMoved) return cursor == lastMousePos_;
    const TRect r = WindowRect();
    return !platform::PtInRect(&r, cursor);
}

TdxBarItemControl* TCustomdxBarControl::ControlAtPoint(TPoint client) {
    if (!viewInfo_) return nullptr;
    // While a user customizes, outside the designer, no control is reported at all, so the items
    // don't react to the mouse as they do in normal use.
    if (IsCustomizing() && !AllowsCustomizing()) return nullptr;
    for (TdxBarItemControl* control : viewInfo_->Items()) {
        const TRect& bounds = control->ItemBounds();
        if (platform::PtInRect(&bounds, client)) return control;
    }
    return nullptr;
}

TdxBarItemControl* TCustomdxBarControl::ControlUnderCursor() {
    if (!TWinControl::HandleAllocated()) return nullptr;
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    return ControlAtPoint(ScreenToClient(cursor));
}

// Counts the window, its child windows and whatever the selected control claims, such as a window
// it has opened that isn't a child of this one.
bool TCustomdxBarControl::OwnsWindow(platform::HWND handle) {
    if (!TWinControl::HandleAllocated() || !handle) return false;
    if (handle == WindowHandle() || platform::IsChild(WindowHandle(), handle)) return true;
    TdxBarItemControl* selected = SelectedControl();
    return selected && selected->OwnsWindow(handle);
}

bool TCustomdxBarControl::CursorOverMark() {
    if (!TWinControl::HandleAllocated()) return false;
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    const TRect mark = MarkRect();
    return platform::PtInRect(&mark, ScreenToClient(cursor));
}

// Asks the system which window is topmost at the cursor, so a window covered there by another one,
// or by a child of its own, answers false although the cursor is within its bounds.
bool TCustomdxBarControl::IsUnderCursor() {
    if (!TWinControl::HandleAllocated()) return false;
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    return platform::WindowFromPoint(cursor) == WindowHandle();
}

void TCustomdxBarControl::ShowNoActivate() {
    platform::ShowWindow(Handle(), platform::SW_SHOWNOACTIVATE);
    if (TdxBarItemControl* selected = SelectedControl()) selected->ParentShown(true);
}

platform::TPoint TCustomdxBarControl::AdjustHintPosition(TPoint point, int hintHeight) {
    const int dpi = platform::Screen ? platform::Screen->PixelsPerInch() : 96;
    // The hint goes 20 pixels below the point at 96 dpi, scaled and rounded: at 144 dpi (2880 +
    // 48) / 96 gives 30.
    TPoint result{point.X, point.Y + (20 * dpi + 48) / 96};
    const TRect work = WorkAreaAtPoint(point);
    // If the hint would pass the bottom of the work area it is put above the window instead,
    // ending at the top of the client area, so it doesn't cover the item it describes.
    if (result.Y + hintHeight > work.Bottom && TWinControl::HandleAllocated())
        result.Y = ClientToScreen(TPoint{0, 0}).Y - hintHeight;
    return result;
}

// ---- The active chain --------------------------------------------------------------------

void TCustomdxBarControl::SetActive(bool value) {
    if (manager_) manager_->HideHint();
    if (value == active_) return;
    if (!CanBeActivated() && !(!value && IsCustomizing())) return;
    ApplyActiveState(value);
}

void TCustomdxBarControl::ApplyActiveState(bool active) {
    // The state is stored before the chain is changed, so code called while focus moves already
    // sees the new value.
    active_ = active;
    MakeCurrentChain(active);
}

namespace {

bool menusExpanded = false;

}  // namespace

bool TCustomdxBarControl::MenusExpanded() { return menusExpanded; }
void TCustomdxBarControl::SetMenusExpanded(bool value) { menusExpanded = value; }

// Keeps the active windows as a chain, each remembering the one before it. Activating puts this
// window at the head; deactivating takes away its selection and hands the place back to the one
// before.
void TCustomdxBarControl::MakeCurrentChain(bool activating) {
    if (activating) {
        TCustomdxBarControl* current = ActiveBarWindow();
        // A new chain of menus starts collapsed.
        if (!current) menusExpanded = false;
        previousActive_ = current != this ? current : nullptr;
        SetActiveBarWindow(this, manager_);
        if (!IsCustomizing() && itemLinks_) itemLinks_->UpdateActions();
        return;
    }
    std::weak_ptr<void> alive = LifeToken();
    if (IsCustomizing()) selectedLink_ = nullptr;
    else FocusControl(nullptr);
    // Removing the focus can run code that deletes this window or activates another one. In either
    // case the head of the chain is no longer this window's to change.
    if (alive.expired() || ActiveBarWindow() != this) return;
    TCustomdxBarControl* previous = previousActive_;
    // The remembered window may have been deleted or deactivated since. It becomes the head again
    // only if it is alive, is a real window and is still marked active; otherwise the chain ends.
    TCustomdxBarControl* real = IsLiveBarControl(previous) ? RealBarControl(previous) : nullptr;
    if (!real || !real->active_) real = nullptr;
    SetActiveBarWindow(real, real ? real->manager_ : nullptr);
}

// The control is focused first and the window activated after it. Focusing may delete the window,
// hence the token before SetActive.
void TCustomdxBarControl::ActivateWithControl(TdxBarItemControl* control) {
    std::weak_ptr<void> alive = LifeToken();
    FocusControl(control);
    if (!alive.expired()) SetActive(true);
}

void TCustomdxBarControl::Deactivate() {
    std::weak_ptr<void> alive = LifeToken();
    FocusControl(nullptr);
    if (!alive.expired()) SetActive(false);
}

// Only the window the manager names as focused is deactivated; for any other one the call has no
// effect.
void TCustomdxBarControl::EndKeyboardMenuMode() {
    if (manager_ && manager_->FocusedBarControl() == this) Deactivate();
}

// Deactivating can lead back to Close. The state bit makes such a nested call return at once, and
// it is cleared afterwards, on an exception too, unless the window has been deleted meanwhile.
void TCustomdxBarControl::Close() {
    if (HasState(bcsClosing)) return;
    std::weak_ptr<void> alive = LifeToken();
    SetStateBits(bcsClosing, true);
    try {
        DoClose();
    } catch (...) {
        if (!alive.expired()) SetStateBits(bcsClosing, false);
        throw;
    }
    if (!alive.expired()) SetStateBits(bcsClosing, false);
}

void TCustomdxBarControl::DoClose() {
    std::weak_ptr<void> alive = LifeToken();
    SetActive(false);
    if (alive.expired()) return;
    // Closing runs up the chain: a menu closed by a choice closes its opener as well, up to the
    // topmost bar. After Escape it stops here, so only one level goes away.
    if (parentBar_ && IsLiveBarControl(parentBar_) && !closedByEscape_) parentBar_->Close();
}

void TCustomdxBarControl::CloseByEscape() {
    closedByEscape_ = true;
    Close();
}

// With boEscapeReselects the window stays open and the control is selected again; otherwise Escape
// closes this level.
void TCustomdxBarControl::EscapeFromControl(TdxBarItemControl* control) {
    if (BehaviorOptions() & boEscapeReselects) ChangeSelectedControl(control);
    else CloseByEscape();
}

// Gives the keyboard back to the manager's form if it is visible and has a handle, else to the
// window next below this one in the stacking order. With neither the focus stays where it is.
void TCustomdxBarControl::RestoreFocus() {
    platform::TCustomForm* form = manager_ ? manager_->AnyForm() : nullptr;
    if (form && form->Visible() && form->HandleAllocated()) {
        platform::SetFocus(form->Handle());
        return;
    }
    if (!TWinControl::HandleAllocated()) return;
    if (platform::HWND next = platform::GetWindow(WindowHandle(), platform::GW_HWNDNEXT)) platform::SetFocus(next);
}

// ---- Painting ----------------------------------------------------------------------------

void TCustomdxBarControl::Paint() {
    if (HasState(bcsInDestruction | bcsDestroyed)) return;
    ApplyCanvasFont();
    // The painters draw on the DC itself: the canvas's font goes into it.
    ActiveCanvas()->TextWidth("");
    DrawContents();
}

// Each item draws inside what the items before it left of the clip, and all
// of them leave the clip together at the end. Items seldom overlap: the
// clip is cut for an item only where an earlier one overlaps it, so the
// drawing inside an item sees a simple clip; the items of a run along a
// row leave the clip as one rectangle.
void TCustomdxBarControl::PaintItems() {
    if (!viewInfo_) return;
    platform::TCanvas* canvas = ActiveCanvas();
    const platform::HDC dc = canvas->Handle();
    const std::vector<TdxBarItemControl*>& items = viewInfo_->Items();
    if (items.empty()) return;
    TPoint viewport{}, window{};
    // Regions are in device coordinates while the items' bounds are logical, so the two origins
    // are needed to convert. With the viewport at (5,0) and the window origin at (0,0), an item at
    // x 10 lies at device x 15.
    platform::GetViewportOrgEx(dc, &viewport);
    platform::GetWindowOrgEx(dc, &window);
    platform::HRGN painted = platform::CreateRectRgn(0, 0, 0, 0);
    platform::HRGN part = platform::CreateRectRgn(0, 0, 0, 0);
    const TPoint shift{viewport.X - window.X, viewport.Y - window.Y};
    // The items already drawn: the region, and the run along a row not yet
    // in it, in device coordinates.
    TRect run{};
    // Moves the current run into the region of finished items. The run is empty before the first
    // item, and then nothing is added.
    const auto addRun = [&] {
        if (platform::IsRectEmpty(&run)) return;
        platform::SetRectRgn(part, run.Left, run.Top, run.Right, run.Bottom);
        platform::CombineRgn(painted, painted, part, platform::RGN_OR);
    };
    try {
        for (std::size_t i = 0; i < items.size(); ++i) {
            TdxBarItemControl* control = items[i];
            const TRect bounds = control->ItemBounds();
            const TRect device{std::min(bounds.Left, bounds.Right) + shift.X,
                               std::min(bounds.Top, bounds.Bottom) + shift.Y,
                               std::max(bounds.Left, bounds.Right) + shift.X,
                               std::max(bounds.Top, bounds.Bottom) + shift.Y};
            if (CanPaintItem(control)) {
                TRect common{};
                int saved = 0;
                // The run has to be tested beside the region, because the latest items are only in
                // the run. Most items overlap nothing and skip the saving and cutting of the clip.
                if (platform::IntersectRect(&common, &run, &device) || platform::RectInRegion(painted, &device)) {
                    saved = platform::SaveDC(dc);
                    for (std::size_t j = 0; j < i; ++j) {
                        const TRect& earlier = items[j]->ItemBounds();
                        // ExcludeClipRect takes logical coordinates, so the items' bounds are used
                        // unconverted here, unlike for the regions.
                        platform::ExcludeClipRect(dc, earlier.Left, earlier.Top, earlier.Right, earlier.Bottom);
                    }
                }
                try {
                    PaintItem(canvas, control);
                } catch (...) {
                    if (saved != 0) platform::RestoreDC(dc, saved);
                    throw;
                }
                if (saved != 0) platform::RestoreDC(dc, saved);
            }
            // An item that starts exactly where the run ends, with the same top and bottom,
            // lengthens it: {0,0,20,22} and {20,0,45,22} become {0,0,45,22}. Anything else, a gap
            // or a new row included, closes the run and starts another.
            if (device.Top == run.Top && device.Bottom == run.Bottom && device.Left == run.Right) {
                run.Right = device.Right;
            } else {
                addRun();
                run = device;
            }
        }
        addRun();
        // Takes all items out of the clip at once, so whatever is drawn next on this DC, such as
        // the background, doesn't paint over them.
        platform::ExtSelectClipRgn(dc, painted, platform::RGN_DIFF);
    } catch (...) {
        // Both regions are GDI objects with no owner to free them, so they are deleted on the way
        // out by exception as well as on the normal one.
        platform::DeleteObject(part);
        platform::DeleteObject(painted);
        throw;
    }
    platform::DeleteObject(part);
    platform::DeleteObject(painted);
}

void TCustomdxBarControl::PaintItem(platform::TCanvas* canvas, TdxBarItemControl* control) {
    // While the bit is set CanPaintItem refuses, which keeps a repaint asked for by the item
    // itself from drawing inside this one. It is cleared on an exception too, or no item would be
    // drawn again.
    SetStateBits(bcsPaintingItem, true);
    try {
        DrawControl(control, canvas, control->ItemBounds());
    } catch (...) {
        SetStateBits(bcsPaintingItem, false);
        throw;
    }
    SetStateBits(bcsPaintingItem, false);
}

void TCustomdxBarControl::DrawControl(TdxBarItemControl* control, platform::TCanvas* canvas, const TRect& rect) {
    platform::HDC dc = canvas->Handle();
    // The DC's state is saved before the clip is narrowed to the item and restored on both ways
    // out, so neither the clip nor anything the item selects reaches the next one. The design
    // frame is drawn inside the same clip.
    const int saved = platform::SaveDC(dc);
    platform::IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
    try {
        control->DrawInRect(canvas, rect, TextOrientation());
        if (IsCustomizing() && control == DesignSelectedControl()) DrawDesignSelection(control, dc, rect);
    } catch (...) {
        platform::RestoreDC(dc, saved);
        throw;
    }
    platform::RestoreDC(dc, saved);
}

// The selected link of a customizing user or a designer with the one
// object selected wears a frame in the text colour; among the several
// objects a designer selects, the link wears a focus frame.
void TCustomdxBarControl::DrawDesignSelection(TdxBarItemControl* control, platform::HDC dc, const TRect& rect) {
    if (WantsDefaultSelectionLook(control->ItemLink())) DoubleFrameRect(dc, rect, platform::COLOR_WINDOWTEXT);
    else if (manager_ && manager_->IsDesigning()) DottedFocusRect(dc, rect);
}

// Answering 1 tells the system the background is done. Nothing is filled beforehand, which avoids
// flicker, so painting has to cover the whole client area.
void TCustomdxBarControl::WMEraseBkgnd(platform::TMessage& m) { m.Result = 1; }

void TCustomdxBarControl::WMPaint(platform::TMessage& m) {
    if (HasState(bcsInDestruction | bcsDestroyed)) return;
    InheritedMessage(m);
}

// Printed into another device context (a picture of the window): the frame
// the window paints itself goes over the platform's.
void TCustomdxBarControl::WMPrint(platform::TMessage& m) {
    InheritedMessage(m);
    // The frame is drawn only if the caller asked for the non-client part and gave a device
    // context.
    if (m.WParam && (m.LParam & platform::PRF_NONCLIENT) && !IsDestroyedWindow())
        PaintNonClient(reinterpret_cast<platform::HDC>(m.WParam));
}

// The font is applied again before drawing, as the client area is now painted into the given
// device context and not in answer to WM_PAINT.
void TCustomdxBarControl::WMPrintClient(platform::TMessage& m) {
    InheritedMessage(m);
    if (!m.WParam || IsDestroyedWindow()) return;
    ApplyCanvasFont();
    PaintWindow(reinterpret_cast<platform::HDC>(m.WParam));
}

}  // namespace bars
