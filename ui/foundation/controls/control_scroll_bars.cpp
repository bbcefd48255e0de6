// A control's own scroll bars and size grip: planning their parameters,
// deciding their visibility without flipping for ever, placing them,
// following the system scroll-bar size, and scrolling the content a line or
// a page at a time.
#include <algorithm>

#include "platform/forms/color_names.h"
#include "platform/forms/control_messages.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/message.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/control.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace foundation {

using namespace platform;

namespace {

// Four visibility states of two bars: a plan that has not settled after
// trying each is taken as it stands.
constexpr int kMaxCalculationPasses = 4;

}  // namespace

// Plans, shows and places a control's two scroll bars and the grip between them. UpdateScrollBars
// is the centre: Calculate repeats InitScrollBarsParameters until the planned visibility in each
// bar's Data settles, ApplyData carries the plan to the bars, and the bounds follow. A bar that
// appears or vanishes changes the room for the content, so UpdateScrollBars and BoundsChanged call
// each other until a level finds nothing changed. A non-null hScrollBar_ stands for all three
// parts being there. Scrolling by a bar and by ScrollContent both end in Scroll.
TcxControlScrollBar::TcxControlScrollBar(TComponent* owner) : Derive(owner) {
    SetColor(clBtnFace);
    controlStyle_ = (controlStyle_ & ~TControlStyle{csFramed}) | csNoDesignVisible;
    SetTabStop(false);
    SetVisible(false);
}

void TcxControlScrollBar::DeclareMessages(TMessageMap<TcxControlScrollBar>& map) {
    map.On<&TcxControlScrollBar::WMLButtonDown>(WM_LBUTTONDOWN);
    map.On<&TcxControlScrollBar::CMDesignHitTest>(CM_DESIGNHITTEST);
}

void TcxControlScrollBar::ApplyData() {
    // A bar to be hidden keeps its old range. One to be shown gets its range before Visible, so it
    // does not appear with stale values.
    if (Data.visible) {
        SetScrollParameters(Data.min, Data.max, Data.position, Data.pageSize);
        SetSmallChange(Data.smallChange);
        SetLargeChange(Data.largeChange);
    }
    SetEnabled(Data.enabled);
    if (Visible() != Data.visible) SetVisible(Data.visible);
}

void TcxControlScrollBar::FocusParentOnClick() {
    if (auto* control = dynamic_cast<TcxControl*>(Parent())) {
        // A TcxControl that declines is left alone; the plain CanFocus test serves only parents of
        // other types.
        if (control->CanFocusOnClickFrom(this)) control->SetFocus();
    } else if (Parent() && Parent()->CanFocus()) {
        Parent()->SetFocus();
    }
}

void TcxControlScrollBar::WMLButtonDown(TMessage& m) {
    // Moving the focus can run handlers that destroy this bar, so the token is taken first and the
    // press goes on only if the bar still exists.
    std::weak_ptr<void> alive = LifeToken();
    FocusParentOnClick();
    if (!alive.expired()) InheritedMessage(m);
}

// A non-zero answer lets the bar itself, not the designer, take the mouse at design time.
void TcxControlScrollBar::CMDesignHitTest(TMessage& m) { m.Result = 1; }

TcxSizeGrip::TcxSizeGrip(TComponent* owner) : Derive(owner) {
    SetColor(clBtnFace);
    controlStyle_ |= csNoDesignVisible;
    lookAndFeel_ = std::make_unique<TcxLookAndFeel>(this);
    lookAndFeel_->OnChanged = [this](TcxLookAndFeel*, TcxLookAndFeelValues) { Invalidate(); };
    canvas_ = std::make_unique<TcxCanvas>(Canvas());
    SetVisible(false);
}

TcxSizeGrip::~TcxSizeGrip() = default;

void TcxSizeGrip::DeclareMessages(TMessageMap<TcxSizeGrip>& map) {
    map.On<&TcxSizeGrip::WMEraseBkgnd>(WM_ERASEBKGND);
}

// Reports the erasing as done, because Paint fills the whole client area and erasing first would
// only add flicker.
void TcxSizeGrip::WMEraseBkgnd(TMessage& m) { m.Result = 1; }

// The painter's colour for the area (under a skin, the skin's form colour).
void TcxSizeGrip::Paint() {
    Canvas()->Brush()->SetColor(lookAndFeel_->ActivePainter()->FormContentColor());
    const TRect r = ClientRect();
    Canvas()->FillRect(r);
}

TcxControlScrollBarClass TcxControl::GetScrollBarClass() { return ClassOf<TcxControlScrollBar>(); }

void TcxControl::CreateScrollBars() {
    if (hScrollBar_) return;
    const TcxControlScrollBarClass barClass = GetScrollBarClass();
    // The parts are created without an owner, so the control must delete them itself, as
    // DestroyScrollBars does.
    hScrollBar_ = barClass.Create(nullptr);
    hScrollBar_->SetKind(sbHorizontal);
    vScrollBar_ = barClass.Create(nullptr);
    vScrollBar_->SetKind(sbVertical);
    for (TcxControlScrollBar* bar : {hScrollBar_, vScrollBar_})
        bar->OnScroll = TScrollEvent(this, &TcxControl::ScrollBarScroll);
    sizeGrip_ = new TcxSizeGrip(nullptr);
    for (TControl* part : std::initializer_list<TControl*>{hScrollBar_, vScrollBar_, sizeGrip_})
        part->SetControlStyle(part->ControlStyle() | csReplicatable);
    hScrollBar_->LookAndFeel()->ChangeMaster(lookAndFeel_.get());
    vScrollBar_->LookAndFeel()->ChangeMaster(lookAndFeel_.get());
    sizeGrip_->LookAndFeel()->ChangeMaster(lookAndFeel_.get());
    if (TcxSettingsController* settings = SettingsController()) settings->Add(this);
    AttachScrollBars();
}

void TcxControl::DestroyScrollBars() {
    if (!hScrollBar_) return;
    if (TcxSettingsController* settings = SettingsController()) settings->Remove(this);
    delete sizeGrip_;
    delete vScrollBar_;
    delete hScrollBar_;
    sizeGrip_ = nullptr;
    vScrollBar_ = nullptr;
    hScrollBar_ = nullptr;
}

// Makes the parts on first demand. Once scrollBarsDropped_ is set no new ones are made, so the
// accessors built on this can return null.
bool TcxControl::EnsureScrollBars() {
    if (!hScrollBar_ && !scrollBarsDropped_) CreateScrollBars();
    return hScrollBar_ != nullptr;
}

TcxControlScrollBar* TcxControl::HScrollBar() {
    EnsureScrollBars();
    return hScrollBar_;
}

TcxControlScrollBar* TcxControl::VScrollBar() {
    EnsureScrollBars();
    return vScrollBar_;
}

TcxSizeGrip* TcxControl::SizeGrip() {
    EnsureScrollBars();
    return sizeGrip_;
}

void TcxControl::AttachScrollBars() {
    if (!hScrollBar_) return;
    hScrollBar_->SetParent(this);
    vScrollBar_->SetParent(this);
    sizeGrip_->SetParent(this);
}

// During planning this answers from the plan, not the screen, so that code measuring the free room
// sees the bars as the current pass has them.
bool TcxControl::HScrollBarVisible() {
    if (!hScrollBar_) return false;
    return calculatingScrollBars_ ? hScrollBar_->Data.visible : hScrollBar_->Visible();
}

bool TcxControl::VScrollBarVisible() {
    if (!vScrollBar_) return false;
    return calculatingScrollBars_ ? vScrollBar_->Data.visible : vScrollBar_->Visible();
}

// Locks nest: the outermost one clears the pending mark, and the last unlock runs a single update
// however many were asked for in between.
void TcxControl::LockScrollBars() {
    if (scrollBarsLockCount_++ == 0) updateScrollBarsNeeded_ = false;
}

void TcxControl::UnlockScrollBars() {
    // A surplus unlock is ignored, which keeps the count from going negative.
    if (scrollBarsLockCount_ == 0) return;
    if (--scrollBarsLockCount_ == 0 && updateScrollBarsNeeded_) {
        updateScrollBarsNeeded_ = false;
        UpdateScrollBars();
    }
}

// Writes one bar's plan into Data; the bar itself changes only in ApplyData. The scrollBars_ style
// outranks the caller: a kind it leaves out is hidden even when allowHide is false. Work starts
// from a copy of the old Data, so a bar with nothing to scroll keeps its former range.
void TcxControl::ApplyScrollBarParams(TScrollBarKind kind, std::int32_t min, std::int32_t max,
                                      std::int16_t smallChange, std::int32_t pageSize, std::int32_t position,
                                      bool allowShow, bool allowHide) {
    if (!EnsureScrollBars()) return;
    TcxControlScrollBar* bar = kind == sbHorizontal ? hScrollBar_ : vScrollBar_;
    TcxScrollBarData d = bar->Data;
    const bool styled = kind == sbHorizontal ? (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth)
                                             : (scrollBars_ == ssVertical || scrollBars_ == ssBoth);
    d.allowShow = allowShow && styled;
    d.allowHide = allowHide;
    if (d.allowShow) {
        // The range includes both ends, and 64 bits keep the sum from overflowing. With min 0 and
        // max 99 the span is 100: a page of 100 leaves nothing to scroll, while a page of 99 still
        // needs the bar.
        const std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
        if (min > max || pageSize >= span || position < min) {
            d.visible = !allowHide;
            // A bar that may not hide stays on screen, disabled.
            if (!allowHide) d.enabled = false;
        } else {
            d.min = min;
            d.max = max;
            d.position = position;
            d.pageSize = pageSize;
            d.smallChange = smallChange;
            // The large change has only 16 bits, so a page of 40000 becomes 32767.
            d.largeChange = static_cast<std::int16_t>(std::clamp<std::int32_t>(pageSize, INT16_MIN, INT16_MAX));
            d.enabled = true;
            d.visible = true;
        }
    } else {
        d.visible = false;
    }
    bar->Data = d;
}

void TcxControl::Calculate() {
    if (calculatingScrollBars_) return;
    calculatingScrollBars_ = true;
    static std::uint64_t plannings = 0;
    // The counter is shared by all controls, so each planning gets a number of its own.
    scrollBarsPlanning_ = ++plannings;
    // Planning starts from no bars, so that one is added only when needed. If the first pass shows
    // the vertical bar, the second may find the width too small and add the horizontal one; the
    // third then sees no change and stops.
    hScrollBar_->Data.visible = false;
    vScrollBar_->Data.visible = false;
    for (int pass = 0; pass < kMaxCalculationPasses; ++pass) {
        const bool h = hScrollBar_->Data.visible, v = vScrollBar_->Data.visible;
        InitScrollBarsParameters();
        if (hScrollBar_->Data.visible == h && vScrollBar_->Data.visible == v) break;
    }
    ApplyBothBarsRule();
    calculatingScrollBars_ = false;
}

// Two bars may be there only because each takes room from the other. Both are hidden if each page
// would cover its range without them: with ranges 0 to 99, bars 17 thick and pages of 83, 17 + 83
// reaches the span of 100 both ways.
void TcxControl::ApplyBothBarsRule() {
    const TcxScrollBarData h = hScrollBar_->Data, v = vScrollBar_->Data;
    auto hideable = [](const TcxScrollBarData& d) { return d.visible && d.enabled && d.allowHide; };
    if (!hideable(h) || !hideable(v)) return;
    const std::int64_t vThickness = hScrollBar_->Height();  // what the horizontal bar takes from the vertical
    const std::int64_t hThickness = vScrollBar_->Width();
    auto covers = [](const TcxScrollBarData& d, std::int64_t thickness) {
        return thickness + d.pageSize >= static_cast<std::int64_t>(d.max) - d.min + 1;
    };
    if (!MayHideBothScrollBars(sbVertical) || !MayHideBothScrollBars(sbHorizontal)) return;
    if (!covers(v, vThickness) || !covers(h, hThickness)) return;
    auto grown = [](std::int32_t page, std::int64_t thickness) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(INT32_MAX, page + thickness));
    };
    // The pages grown by the bars' room lead ApplyScrollBarParams into its nothing-to-scroll case,
    // which hides the bars since both have allowHide here.
    ApplyScrollBarParams(sbHorizontal, h.min, h.max, h.smallChange, grown(h.pageSize, hThickness), h.position,
                         h.allowShow, h.allowHide);
    ApplyScrollBarParams(sbVertical, v.min, v.max, v.smallChange, grown(v.pageSize, vThickness), v.position,
                         v.allowShow, v.allowHide);
}

void TcxControl::UpdateScrollBars() {
    // Bars not made yet are hidden: a control that shows none keeps it so.
    if (!hScrollBar_ && (!HasScrollBars() || HasState(csDestroying))) return;
    if (!EnsureScrollBars()) return;
    if (scrollBarsLockCount_ > 0) {
        updateScrollBarsNeeded_ = true;
        return;
    }
    const bool nested = updatingScrollBars_;
    // Only the outermost call records the starting visibility; nested calls, which come through
    // BoundsChanged, compare their plan with it.
    if (!nested) {
        initialHVisible_ = hScrollBar_->Visible();
        initialVVisible_ = vScrollBar_->Visible();
    }
    updatingScrollBars_ = true;
    const bool hWas = hScrollBar_->Visible(), vWas = vScrollBar_->Visible();
    if (!initialParametersApplied_) {
        Calculate();
        // A nested plan that returns to the starting visibility means showing and hiding would
        // alternate without end. Once this is set, further nested calls skip planning, which ends
        // the recursion.
        initialParametersApplied_ = nested && hScrollBar_->Data.visible == initialHVisible_ &&
                                    vScrollBar_->Data.visible == initialVVisible_;
        if (initialParametersApplied_) {
            // Back where the outermost update began: keep that, the flipping
            // bar disabled.
            for (auto [bar, initial] : {std::pair{hScrollBar_, initialHVisible_}, std::pair{vScrollBar_, initialVVisible_}})
                if (bar->Visible() != initial) {
                    // Whichever way it flipped, the bar ends up visible: one hidden at the start,
                    // shown by the outer call and now planned hidden again stays on screen.
                    bar->SetEnabled(false);
                    bar->SetVisible(true);
                }
        } else {
            hScrollBar_->ApplyData();
            vScrollBar_->ApplyData();
        }
    }
    if (hScrollBar_->Visible() != hWas || vScrollBar_->Visible() != vWas) {
        // Runs this method again for the changed room; placing the parts is left to the level that
        // sees no change.
        BoundsChanged();
    } else {
        sizeGrip_->SetVisible(hScrollBar_->Visible() && vScrollBar_->Visible());
        SetScrollBarsBounds();
        if (KeepsScrollBarsOnTop()) BringScrollBarsToFront();
    }
    updatingScrollBars_ = nested;
    // Reset by the outermost call only, so that the next update plans again.
    if (!nested) initialParametersApplied_ = false;
}

void TcxControl::BoundsChanged() {
    UpdateScrollBars();
    if (NeedsFullInvalidate()) Invalidate();
}

// The bars lie just outside the client bounds. With client bounds 0,0 to 183,83 and bars 17 thick,
// the horizontal bar gets 0,83 to 183,100, the vertical one 183,0 to 200,83, and the grip the
// corner 183,83 to 200,100.
TRect TcxControl::GetHScrollBarBounds() {
    const TRect cb = GetClientBounds();
    return Rect(cb.Left, cb.Bottom, cb.Right, cb.Bottom + HScrollBar()->Height());
}

TRect TcxControl::GetVScrollBarBounds() {
    const TRect cb = GetClientBounds();
    return Rect(cb.Right, cb.Top, cb.Right + VScrollBar()->Width(), cb.Bottom);
}

TRect TcxControl::GetSizeGripBounds() {
    const TRect h = GetHScrollBarBounds(), v = GetVScrollBarBounds();
    return Rect(v.Left, h.Top, v.Right, h.Bottom);
}

void TcxControl::SetScrollBarsBounds() {
    if (!hScrollBar_) return;
    if (hScrollBar_->Visible()) hScrollBar_->SetBoundsRect(GetHScrollBarBounds());
    if (vScrollBar_->Visible()) vScrollBar_->SetBoundsRect(GetVScrollBarBounds());
    if (sizeGrip_->Visible()) sizeGrip_->SetBoundsRect(GetSizeGripBounds());
}

void TcxControl::UpdateScrollBarsState() {
    if (!hScrollBar_) return;
    // Paints what is pending at once, passing over parts that have no window yet.
    for (TWinControl* part : std::initializer_list<TWinControl*>{hScrollBar_, vScrollBar_, sizeGrip_})
        if (part->Visible() && part->HandleAllocated()) part->Update();
}

// Asked on every scroll: bars already the three topmost children stay as
// they are. That is the last three of the list, and the topmost windows are
// those of them that have one (a part never shown may have none).
bool TcxControl::ScrollBarsAreInFront() {
    const int count = ControlCount();
    if (count < 3 || !HandleAllocated()) return false;
    HWND below = GetTopWindow(WindowHandle());
    const TWinControl* parts[] = {sizeGrip_, vScrollBar_, hScrollBar_};
    for (int i = 0; i < 3; ++i) {
        if (Controls(count - 1 - i) != parts[i]) return false;
        // Such a part is judged by its place in the list alone, and the walk down the windows does
        // not advance.
        if (!parts[i]->HandleAllocated()) continue;
        if (below != parts[i]->WindowHandle()) return false;
        below = GetWindow(below, GW_HWNDNEXT);
    }
    return true;
}

void TcxControl::BringScrollBarsToFront() {
    if (!hScrollBar_ || ScrollBarsAreInFront()) return;
    // Raising the grip last leaves it topmost, above the vertical and then the horizontal bar, the
    // order ScrollBarsAreInFront checks.
    hScrollBar_->BringToFront();
    vScrollBar_->BringToFront();
    sizeGrip_->BringToFront();
}

void TcxControl::ReadSystemScrollBarSizes() {
    if (!hScrollBar_) return;
    const int height = GetSystemMetrics(SM_CYHSCROLL);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    // Unchanged sizes stop here, which saves a new layout.
    if (hScrollBar_->Height() == height && vScrollBar_->Width() == width) return;
    hScrollBar_->SetHeight(height);
    vScrollBar_->SetWidth(width);
    BoundsChanged();
}

void TcxControl::ScrollBarScroll(TObject* sender, TScrollCode code, int& position) {
    // The cast relies on CreateScrollBars attaching this handler to the control's own bars.
    Scroll(static_cast<TcxScrollBar*>(sender)->Kind(), code, position);
}

void TcxControl::ScrollContent(TcxDirection direction, bool byPage) {
    if (direction == dirNone) return;
    const bool vertical = direction == dirUp || direction == dirDown;
    TcxControlScrollBar* bar = vertical ? vScrollBar_ : hScrollBar_;
    const bool shown = vertical ? VScrollBarVisible() : HScrollBarVisible();
    if (!shown && !CanScrollWithoutScrollBars(direction)) return;
    const bool back = direction == dirLeft || direction == dirUp;
    // Left shares the codes of up, and right those of down; the bar kind passed to Scroll tells
    // them apart.
    const TScrollCode code = byPage ? (back ? scPageUp : scPageDown) : (back ? scLineUp : scLineDown);
    // Without a shown bar there is no position to read, so Scroll starts from 0.
    int position = bar && shown ? bar->Position() : 0;
    Scroll(vertical ? sbVertical : sbHorizontal, code, position);
    Update();
}

void TcxControl::ScrollWindowContent(int dx, int dy, const TRect& rect) {
    // Moves the pixels already drawn and invalidates only the uncovered strip. Child windows stay
    // where they are, as SW_SCROLLCHILDREN is not passed.
    if (HandleAllocated())
        ScrollWindowEx(WindowHandle(), dx, dy, &rect, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
}

}  // namespace foundation
