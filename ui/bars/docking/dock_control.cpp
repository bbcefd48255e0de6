// Dock sites: the window, its manager, colour, border, background and size.
// The rows and the docking of bar windows are in dock_control_rows.cpp.
#include "ui/bars/docking/dock_control.h"

#include <set>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/bars/access/dock_control_helper.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/dock_rows.h"

namespace bars {

using platform::TMessage;
using platform::TRect;

namespace {

// Implements the dock site, the window that holds rows of docked bars, and TdxBarDockControl, the
// variant with a colour and border of its own. Setting the manager registers the site there and
// asks to be told when the manager is freed. Alignment and size messages lead to UpdateLayout,
// which places the rows and then fits the site, with alignment disabled meanwhile so that the
// moves do not start it again. Painting picks the site's bitmap, the manager's, the painter or a
// plain colour, in that order. This set holds the address of every living site and lets
// IsLiveDockControl judge a pointer without reading through it.
std::set<const TdxDockControl*>& LiveSites() {
    static std::set<const TdxDockControl*> sites;
    return sites;
}

// A bar asks after its own site many times per paint.
const TdxDockControl*& LastLiveSite() {
    static const TdxDockControl* site = nullptr;
    return site;
}

// The colour the site's free part shows. An MDI frame's colour is that of
// its workspace behind the child windows, so a site that takes its colour
// from such a frame shows the face the bars stand on instead.
platform::TColor FreePartColor(TdxDockControl* site) {
    auto* frame = dynamic_cast<platform::TCustomForm*>(site->Parent());
    if (site->ParentColor() && frame && frame->FormStyle() == platform::fsMDIForm) return platform::clBtnFace;
    return site->Color();
}

}  // namespace

TdxDockControl::TdxDockControl(platform::TComponent* owner)
    : Derive(owner),
      background_(std::make_unique<platform::TBitmap>()),
      backgroundCache_(std::make_unique<platform::TBitmap>()) {
    // Changes made directly to the bitmap also repaint the site and bring its double buffering up
    // to date.
    background_->OnChange = platform::TNotifyEvent(this, &TdxDockControl::BackgroundChanged);
    SetParentColor(true);
    LiveSites().insert(this);
}

TdxDockControl::~TdxDockControl() {
    // The helper goes first, and the site then leaves the live set, so AccessibilityHelper cannot
    // create another one for a site that is being destroyed.
    accessibilityHelper_.Drop();
    LiveSites().erase(this);
    // Without this the shortcut in IsLiveDockControl would go on calling the freed address live.
    if (LastLiveSite() == this) LastLiveSite() = nullptr;
    SetBarManager(nullptr);
    // A row frees its columns; its bars leave it.
    while (!rows_.empty()) {
        TdxDockRow* row = rows_.front();
        // The row leaves the list before it is deleted, so nothing its destructor calls can find
        // it there.
        rows_.erase(rows_.begin());
        delete row;
    }
}

TdxBarAccessibilityHelper* TdxDockControl::AccessibilityHelper() {
    // The helper is made on first request, and only for a live site; otherwise the result may be
    // null.
    if (!accessibilityHelper_.Get() && IsLiveDockControl(this)) accessibilityHelper_.Hold(CreateAccessibilityHelper());
    return accessibilityHelper_.Get();
}

TdxBarAccessibilityHelper* TdxDockControl::CreateAccessibilityHelper() {
    return new TdxDockControlAccessibilityHelper(this);
}

// Only addresses are compared, so a pointer to a site already freed may be passed in. A hit is
// remembered, and repeated questions about the same site skip the search in the set.
bool IsLiveDockControl(const TdxDockControl* site) {
    if (!site) return false;
    if (site == LastLiveSite()) return true;
    if (!LiveSites().contains(site)) return false;
    LastLiveSite() = site;
    return true;
}

TdxDockControl* TdxDockControl::CreateForStyle(TdxBarDockingStyle style, TdxBarManager* manager) {
    auto* site = new TdxDockControl(nullptr);
    // Indexed by the docking style, so the entries must keep the order of that enumeration.
    static constexpr platform::TAlign aligns[] = {platform::alNone, platform::alLeft, platform::alTop,
                                                  platform::alRight, platform::alBottom};
    site->SetAlign(aligns[style]);
    platform::TControlStyle controlStyle = site->ControlStyle() | platform::csDoubleClicks | platform::csNoDesignVisible;
    // Only the top site takes the idle action updates.
    if (style == dsTop) controlStyle |= platform::csActionClient;
    site->SetControlStyle(controlStyle);
    site->ownDockingStyle_ = style;
    // Comes last, because it adds the site to the manager, which then gets it with alignment,
    // control style and docking style already set.
    site->SetBarManager(manager);
    return site;
}

void TdxDockControl::DeclareMessages(platform::TMessageMap<TdxDockControl>& map) {
    map.On<&TdxDockControl::WMCreate>(platform::WM_CREATE);
    map.On<&TdxDockControl::WMDestroy>(platform::WM_DESTROY);
    map.On<&TdxDockControl::WMSize>(platform::WM_SIZE);
    map.On<&TdxDockControl::WMWindowPosChanged>(platform::WM_WINDOWPOSCHANGED);
    map.On<&TdxDockControl::WMEraseBkgnd>(platform::WM_ERASEBKGND);
    map.On<&TdxDockControl::WMNCCalcSize>(platform::WM_NCCALCSIZE);
    map.On<&TdxDockControl::WMNCPaint>(platform::WM_NCPAINT);
    map.On<&TdxDockControl::WMMouseActivate>(platform::WM_MOUSEACTIVATE);
    map.On<&TdxDockControl::WMLButtonDblClk>(platform::WM_LBUTTONDBLCLK);
    map.On<&TdxDockControl::WMRButtonDown>(platform::WM_RBUTTONDOWN);
}

// Derived from the alignment, not from ownDockingStyle_. Any alignment other than left, right or
// bottom, alNone included, counts as the top.
TdxBarDockingStyle TdxDockControl::DockingStyle() const {
    switch (Align()) {
        case platform::alLeft: return dsLeft;
        case platform::alRight: return dsRight;
        case platform::alBottom: return dsBottom;
        default: return dsTop;
    }
}

void TdxDockControl::SetBarManager(TdxBarManager* value) {
    if (value == manager_) return;
    // The old manager has to be told while manager_ still points to it. ChangeBarManager does not
    // speak to the old one, which is why Notification can use it for a manager that is being
    // destroyed.
    if (manager_) {
        manager_->RemoveDockControl(this);
        manager_->RemoveFreeNotification(this);
    }
    ChangeBarManager(value);
}

void TdxDockControl::ChangeBarManager(TdxBarManager* value) {
    // manager_ is still the old one here: a site that leaves a manager drops that manager's dock
    // colour and takes its parent's colour again.
    if (manager_) SetParentColor(true);
    manager_ = value;
    if (manager_) {
        manager_->AddDockControl(this);
        // Asks for the opRemove call to Notification, so manager_ does not outlive the manager it
        // points to.
        manager_->FreeNotification(this);
    }
    BarManagerChanged();
}

void TdxDockControl::Notification(platform::TComponent* component, platform::TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation != platform::TOperation::opRemove || !manager_ || component != manager_) return;
    // A freed manager tells last, when only its component part is left and
    // its bars and list of dock controls are gone: it is not called again.
    if (component->HasState(platform::csDestroying))
        ChangeBarManager(nullptr);
    else
        SetBarManager(nullptr);
}

TdxBars* TdxDockControl::BarsOfManager() const { return manager_ ? manager_->Bars() : nullptr; }

// ---- Virtual operations ------------------------------------------------------------------------

void TdxDockControl::BarManagerChanged() { ClearBackgroundCache(); }

bool TdxDockControl::CanDockBar(TdxBar*) { return allowDocking_; }

void TdxDockControl::UpdateColor() {
    if (!manager_ || manager_->AutoDockColor())
        SetParentColor(true);
    else
        SetColor(manager_->DockColor());
}

int TdxDockControl::RowsExtent() { return RowZones().Extent(); }

bool TdxDockControl::GetSunkenBorder() { return manager_ && manager_->SunkenBorder(); }

TdxBarPainter* TdxDockControl::Painter() { return manager_ ? manager_->DefaultPainter() : nullptr; }

void TdxDockControl::FillBackground(platform::HDC dc, const TRect& rect, platform::TColor color,
                                    platform::HBRUSH brush, const TRect& origin) {
    // The site's own bitmap wins over the manager's bar background. If both are empty the painter
    // draws, and without a painter the brush or colour fills the rectangle. With a manager but no
    // bitmap, nothing is drawn while the client area is empty.
    platform::TBitmap* bitmap = background_.get();
    if (background_->Empty() && manager_) {
        bitmap = manager_->Backgrounds()->Bar();
        if (bitmap->Empty()) {
            const TRect client = ClientRect();
            if (platform::IsRectEmpty(&client)) return;
            if (TdxBarPainter* painter = Painter()) {
                painter->DrawDockBackground(this, dc, rect, origin, client, brush, color);
                return;
            }
        }
    }
    FillRectOrBitmap(dc, rect, origin, brush, color, bitmap->Empty() ? nullptr : bitmap);
}

bool TdxDockControl::HasBackgroundBitmap() { return !background_->Empty(); }

bool TdxDockControl::IsDesigning() { return HasState(platform::csDesigning); }

// True when a bitmap is set on the site or the manager, or when the painter has a dock background
// of its own. It decides on double buffering and on repainting the bar frames after a move.
bool TdxDockControl::HasCustomBackground() {
    if (HasBackgroundBitmap()) return true;
    if (!manager_) return false;
    TdxBarPainter* painter = Painter();
    return (painter && painter->HasOwnDockBackground()) || !manager_->Backgrounds()->Bar()->Empty();
}

void TdxDockControl::ClearBackgroundCache() { backgroundCache_->SetSize(0, 0); }

void TdxDockControl::UpdateDoubleBuffered() { SetDoubleBuffered(HasCustomBackground()); }

// ---- Layout and size ---------------------------------------------------------------------------

void TdxDockControl::UpdateLayout() {
    // Nothing is placed while updates are locked or the manager is being destroyed. The rows are
    // arranged before the site is fitted to them.
    if (!manager_ || manager_->IsUpdateLocked() || manager_->IsDestroying()) return;
    ArrangeAll();
    FitSize();
}

void TdxDockControl::ArrangeAll() {
    if (rows_.empty() || !manager_ || manager_->IsPlacingLoadedBars() || manager_->IsDestroying()) return;
    // At run time the site is raised above its sibling windows without being moved, resized or
    // activated.
    if (!manager_->IsDesigning() && HandleAllocated())
        platform::SetWindowPos(WindowHandle(), platform::HWND_TOP, 0, 0, 0, 0,
                               platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
    // Placing bar windows would otherwise call AlignControls and through it UpdateLayout in the
    // middle of this pass. The calls are counted, so EnableAlign must also run when ArrangeRows
    // throws, or alignment would stay off.
    DisableAlign();
    try {
        ArrangeRows();
    } catch (...) {
        EnableAlign();
        throw;
    }
    EnableAlign();
    Invalidate();
}

// A sunken border takes one pixel on each side, as WMNCCalcSize reserves it: rows of 26 need a
// site of 28. With an extent of 0 the size stays 0 and no border is left standing.
int TdxDockControl::FittedSize() {
    const int extent = RowsExtent();
    return extent > 0 && GetSunkenBorder() ? extent + 2 : extent;
}

int TdxDockControl::ClientAcross() { return IsVertical() ? ClientWidth() : ClientHeight(); }
int TdxDockControl::ClientAlong() { return IsVertical() ? ClientHeight() : ClientWidth(); }

void TdxDockControl::SetAcrossSize(int value) {
    const int old = IsVertical() ? Width() : Height();
    if (old == value) return;
    // A far site keeps its far edge: its near edge moves by the change.
    platform::TWinControl* parent = Parent();
    // The parent's alignment waits until the new bounds are complete. It is enabled again on the
    // error path as well, since the calls must balance.
    if (parent) parent->DisableAlign();
    try {
        // A right site at Left 700 and 28 wide that grows to 54 moves to 700 + 28 - 54 = 674, and
        // its right edge stays at 728.
        switch (DockingStyle()) {
            case dsLeft: SetWidth(value); break;
            case dsRight: SetBounds(Left() + old - value, Top(), value, Height()); break;
            case dsBottom: SetBounds(Left(), Top() + old - value, Width(), value); break;
            default: SetHeight(value); break;
        }
    } catch (...) {
        if (parent) parent->EnableAlign();
        throw;
    }
    if (parent) parent->EnableAlign();
}

// Handles the bitmap's change event and is also called by SetBackgroundBitmap. Bar frames are
// repainted too, because they are windows of their own that invalidating the site does not cover.
void TdxDockControl::BackgroundChanged(platform::TObject*) {
    Invalidate();
    UpdateDoubleBuffered();
    RepaintBarFrames();
}

// The form the site stands on comes first; if none of that kind is found, the manager's form is
// used.
platform::TCustomForm* TdxDockControl::FormOfKind(TdxBarFormSearchKind kind) const {
    if (platform::TCustomForm* form = FormOfControl(const_cast<TdxDockControl*>(this), kind)) return form;
    return manager_ ? FormOfBarManager(manager_, kind) : nullptr;
}

platform::TCustomForm* TdxDockControl::MainForm() const { return FormOfKind(fskMainForm); }
platform::TCustomForm* TdxDockControl::MainOrMDIChildForm() const { return FormOfKind(fskMainOrMDIChild); }
platform::TCustomForm* TdxDockControl::AnyForm() const { return FormOfKind(fskAnyForm); }

// ---- The window --------------------------------------------------------------------------------

void TdxDockControl::CreateParams(platform::TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // WS_CLIPCHILDREN keeps the site's background from being painted over the bar windows.
    params.Style = platform::WS_CHILD | platform::WS_CLIPSIBLINGS | platform::WS_CLIPCHILDREN;
    params.ExStyle = 0;
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive. The redraw flags are left out, so a
    // change of size does not by itself invalidate the whole site.
    params.WindowClass.style = platform::CS_DBLCLKS;
}

void TdxDockControl::AlignControls(platform::TControl*, TRect&) {
    // The bar windows are placed by the rows, never by alignment.
    if (manager_ && !manager_->IsLoading()) UpdateLayout();
}

void TdxDockControl::WMCreate(TMessage& m) {
    InheritedMessage(m);
    // After the inherited handling, so that WindowCreated finds the window set up.
    WindowCreated();
}

void TdxDockControl::WMDestroy(TMessage& m) {
    // Windows sends WM_DESTROY to a parent before its children are destroyed, so the manager is
    // called while the bar windows still exist.
    if (manager_) manager_->BeginRestoreList();
    InheritedMessage(m);
}

void TdxDockControl::WMSize(TMessage& m) {
    // Alignment is held back during the inherited handling, so the layout runs through the Realign
    // below, with the new size known. The cached background was made for the old size and is
    // dropped first.
    DisableAlign();
    ClearBackgroundCache();
    try {
        InheritedMessage(m);
    } catch (...) {
        EnableAlign();
        throw;
    }
    EnableAlign();
    Realign();
    SizeChanged();
}

// Updates the actions of every visible bar of the manager, wherever it is docked. CreateForStyle
// therefore makes only the top site an action client; otherwise the same work would be done once
// per site.
void TdxDockControl::InitiateAction() {
    TCustomControl::InitiateAction();
    TdxBars* bars = manager_ ? manager_->Bars() : nullptr;
    for (int i = 0; bars && i < bars->Count(); ++i)
        if (TdxBar* bar = bars->Items(i); bar->Visible() && bar->ItemLinks()) bar->ItemLinks()->UpdateActions();
}

void TdxDockControl::WMWindowPosChanged(TMessage& m) {
    InheritedMessage(m);
    const auto* pos = reinterpret_cast<const platform::WINDOWPOS*>(m.LParam);
    // With both flags set only the stacking order or visibility changed, and the rows need no
    // attention.
    if (!manager_ || !pos || ((pos->flags & platform::SWP_NOSIZE) && (pos->flags & platform::SWP_NOMOVE))) return;
    BottomRowsChanged();
    if (HasCustomBackground()) RepaintBarFrames();
}

void TdxDockControl::WMEraseBkgnd(TMessage& m) {
    const TRect client = ClientRect();
    // The whole client area is both target and origin, so a bitmap is laid out from the site's top
    // left corner. The result of 1 tells Windows that the background is done.
    FillBackground(reinterpret_cast<platform::HDC>(m.WParam), client, FreePartColor(this), nullptr, client);
    m.Result = 1;
}

void TdxDockControl::WMNCCalcSize(TMessage& m) {
    InheritedMessage(m);
    if (!GetSunkenBorder() || !m.LParam) return;
    // The first rectangle lies at the start of the data in both forms of this message, the bare
    // RECT and the full structure, so one cast serves both. Shrinking it by one pixel per side
    // makes room for the edge WMNCPaint draws.
    platform::RECT& r = reinterpret_cast<platform::NCCALCSIZE_PARAMS*>(m.LParam)->rgrc[0];
    platform::InflateRect(&r, -1, -1);
}

void TdxDockControl::WMNCPaint(TMessage& m) {
    InheritedMessage(m);
    if (!GetSunkenBorder() || !HandleAllocated()) return;
    // A window DC is needed because the edge lies outside the client area; its origin is the
    // window's corner, so the rectangle starts at 0, 0.
    const platform::HDC dc = platform::GetWindowDC(WindowHandle());
    TRect r{0, 0, Width(), Height()};
    platform::DrawEdge(dc, &r, platform::BDR_SUNKENOUTER, platform::BF_RECT);
    platform::ReleaseDC(WindowHandle(), dc);
}

void TdxDockControl::WMMouseActivate(TMessage& m) {
    InheritedMessage(m);
    // A site on a drop-down window leaves the activation to that window.
    if (!manager_ || manager_->IsDesigning() || PopupHostOfControl(this, false)) return;
    // A click on the site does not activate its window; the main form is brought to the top
    // instead.
    m.Result = platform::MA_NOACTIVATE;
    if (platform::TCustomForm* form = MainForm(); form && form->HandleAllocated())
        SetWindowZOrder(form->WindowHandle(), platform::HWND_TOP, true);
}

void TdxDockControl::WMLButtonDblClk(TMessage& m) {
    if (manager_ && manager_->CanCustomize()) manager_->SetCustomizing(true);
    m.Result = 0;
}

// The popup opens on the press, not on the release, and not while customizing or designing, nor
// without a manager.
void TdxDockControl::WMRButtonDown(TMessage& m) {
    InheritedMessage(m);
    if (manager_ && !manager_->IsCustomizing() && !manager_->IsDesigning()) ShowToolbarsPopup();
}

// ---- The placed site ---------------------------------------------------------------------------

TdxBarDockControl::TdxBarDockControl(platform::TComponent* owner) : Derive(owner) { SetAlign(platform::alTop); }

// True while the component itself is being read and while the manager places loaded bars. The
// colour setters test it so that loaded values are not taken for a choice of the site's own.
bool TdxBarDockControl::IsLoadingLayout() {
    return HasState(platform::csLoading) || (BarManager() && BarManager()->IsPlacingLoadedBars());
}

// At design time an empty site keeps 3 pixels, so it stays visible on the form, unless zero size
// is allowed.
int TdxBarDockControl::MinimumSize() { return IsDesigning() && !allowZeroSizeInDesignTime_ ? 3 : 0; }

void TdxBarDockControl::BarManagerChanged() {
    TdxDockControl::BarManagerChanged();
    // A site being destroyed must not have its colour and frame updated any more.
    if (HasState(platform::csDestroying)) return;
    UpdateColor();
    FrameChanged();
}

void TdxBarDockControl::UpdateColor() {
    // A site with its own colour ignores the manager's dock colour until SetUseOwnColor(false).
    if (useOwnColor_) return;
    TdxDockControl::UpdateColor();
    useOwnColor_ = false;
}

int TdxBarDockControl::RowsExtent() {
    // While loading, the present size is reported as the extent, so fitting changes nothing: a
    // client of 26 in a sunken site of 28 gives 26 + 2 = 28 again.
    if (IsLoadingLayout()) return ClientAcross();
    const int extent = TdxDockControl::RowsExtent();
    return extent ? extent : MinimumSize();
}

bool TdxBarDockControl::GetSunkenBorder() { return useOwnSunkenBorder_ ? sunkenBorder_ : TdxDockControl::GetSunkenBorder(); }

void TdxBarDockControl::SetSunkenBorder(bool value) {
    // Compared with the border in effect, which may be the manager's. Setting the value already
    // shown therefore does not make it the site's own.
    if (value == GetSunkenBorder()) return;
    sunkenBorder_ = value;
    useOwnSunkenBorder_ = true;
    FrameChanged();
}

void TdxBarDockControl::SetUseOwnSunkenBorder(bool value) {
    if (value == useOwnSunkenBorder_) return;
    const bool was = GetSunkenBorder();
    // Taking over the border in effect means that switching to an own border changes nothing on
    // screen. Switching back redraws the frame only if the manager's border differs.
    if (value) sunkenBorder_ = was;
    useOwnSunkenBorder_ = value;
    if (!value && GetSunkenBorder() != was) FrameChanged();
}

// Turning the flag on keeps the present colour; turning it off takes the manager's at once.
void TdxBarDockControl::SetUseOwnColor(bool value) {
    useOwnColor_ = value;
    if (!value) UpdateColor();
}

// Setting a different colour makes it the site's own, except while loading. The present colour is
// ignored and leaves the flag as it was.
void TdxBarDockControl::SetDockColor(platform::TColor value) {
    if (value == Color()) return;
    SetColor(value);
    if (!IsLoadingLayout()) useOwnColor_ = true;
}

void TdxBarDockControl::SetDockParentColor(bool value) {
    if (value == ParentColor()) return;
    SetParentColor(value);
    if (!IsLoadingLayout()) useOwnColor_ = true;
}

void TdxBarDockControl::SetAllowZeroSizeInDesignTime(bool value) {
    allowZeroSizeInDesignTime_ = value;
    // The window's size has not changed, so the message is sent by hand: WMSize then calls
    // SizeChanged, which fits an empty site to its new minimum.
    if (HandleAllocated()) platform::SendMessage(WindowHandle(), platform::WM_SIZE, 0, 0);
}

void TdxBarDockControl::SetBackgroundBitmap(platform::TBitmap* value) {
    const bool had = HasBackgroundBitmap();
    if (value)
        BackgroundBitmap()->Assign(value);
    else
        BackgroundBitmap()->SetSize(0, 0);
    // Passing null clears the bitmap, and clearing one that was already empty repaints nothing.
    if (value || had) BackgroundChanged();
}

void TdxBarDockControl::CreateParams(platform::TCreateParams& params) {
    TdxDockControl::CreateParams(params);
    // The dotted frame follows the edges, so the whole site must be redrawn when resized, or
    // pieces of the old frame would stay behind.
    if (IsDesigning()) params.WindowClass.style |= platform::CS_HREDRAW | platform::CS_VREDRAW;
}

void TdxBarDockControl::Paint() {
    TdxDockControl::Paint();
    if (!IsDesigning()) return;
    platform::TCanvas* canvas = Canvas();
    canvas->Pen()->SetStyle(platform::psDot);
    // The clear brush keeps the rectangle from covering the background. Pen and brush go back to
    // solid afterwards, because the canvas keeps its settings for later drawing.
    canvas->Brush()->SetStyle(platform::bsClear);
    canvas->Rectangle(ClientRect());
    canvas->Pen()->SetStyle(platform::psSolid);
    canvas->Brush()->SetStyle(platform::bsSolid);
}

// Called from WMCreate, so bars that waited for this site can be shown now that it has a window.
void TdxBarDockControl::WindowCreated() {
    if (BarManager()) BarManager()->ShowWaitingBars(this);
}

void TdxBarDockControl::SizeChanged() {
    // An empty site takes its minimum size, its border included, so that a
    // sunken border does not make it grow and shrink again without end.
    if (IsLoadingLayout() || RowCount() > 0) return;
    // At run time this comes to 0; at design time to 3, or 5 with a sunken border. The new size
    // sends WM_SIZE again, and SetAcrossSize then finds nothing to change, which ends the
    // recursion.
    SetAcrossSize(FittedSize());
}


}  // namespace bars
