// The navigator's view info: layout, painting, mouse, auto-repeat, hints;
// and the navigator notifier.
#include "ui/controls/lists/navigator_view_info.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/hint_window.h"
#include "platform/forms/screen.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/controls/hint_window.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/graphics/parent_background.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/custom_painter.h"

namespace controls {

using namespace platform;
using namespace foundation;

namespace {

// Lays out the host's visible navigator buttons as a row of records, paints them, and turns mouse
// input into clicks, auto-repeat and hints. Arrange builds the records, Recalculate adds enabled
// states and hint texts, and Paint runs Recalculate first when the layout is dirty. The mouse
// methods keep hot_ and pressed_, from which ButtonState picks the look. The press timer repeats
// clicks while the mouse is held, and the hint timer opens the hint after a pause. Arrange reuses
// or frees records, so a record pointer should not be kept across a layout. A small notifier
// passes refreshes on to registered navigators.
constexpr unsigned FirstRepeatDelay = 400, RepeatInterval = 100, HintDelay = 500;

// The application is active and the control's window shows under the
// mouse pointer.
bool HintConditionsMet(TWinControl* control) {
    if (!Application || !Application->Active() || !IsControlWindowVisible(control)) return false;
    TPoint p;
    GetCursorPos(&p);
    // WindowFromPoint gives the topmost window there, so a window covering the control, or a child
    // window inside it, makes this false.
    return WindowFromPoint(p) == control->Handle();
}

}  // namespace

// The host is kept as a plain pointer and not deleted here, so it must outlive this object. The
// press timer gets no interval yet because MouseDown sets one before starting it.
TcxNavigatorViewInfo::TcxNavigatorViewInfo(IcxNavigatorOwner* host, bool inPlace)
    : host_(host), inPlace_(inPlace), pressTimer_(std::make_unique<TcxTimer>()),
      hintTimer_(std::make_unique<TcxTimer>()) {
    pressTimer_->SetEnabled(false);
    pressTimer_->SetOnTimer(TNotifyEvent(this, &TcxNavigatorViewInfo::PressTimerFired));
    hintTimer_->SetEnabled(false);
    hintTimer_->SetInterval(HintDelay);
    hintTimer_->SetOnTimer(TNotifyEvent(this, &TcxNavigatorViewInfo::HintTimerFired));
}

// The timers go first, so no tick can reach the object while the rest is taken down.
TcxNavigatorViewInfo::~TcxNavigatorViewInfo() {
    pressTimer_.reset();
    hintTimer_.reset();
    delete hintWindow_;
}

TcxLookAndFeelPainterClass TcxNavigatorViewInfo::Painter() const {
    TcxLookAndFeel* look = host_->HostLookAndFeel();
    return look ? look->PainterClassFor(totButton) : TcxCustomLookAndFeelPainter::Class();
}

// Arrange must run first: it creates the records and ties them to buttons. It also sets dirty_,
// which is why the flag is cleared last. The adjusted width and height are dropped here, so the
// row may be wider than the host's bounds.
void TcxNavigatorViewInfo::Recalculate() {
    const TRect bounds = host_->HostBounds();
    int width = bounds.Width(), height = bounds.Height();
    Arrange(width, height, false);
    for (auto& info : buttons_) {
        info->Enabled = info->Button->EffectiveEnabled();
        info->Hint = info->Button->EffectiveHint();
    }
    dirty_ = false;
}

void TcxNavigatorViewInfo::Arrange(int& width, int& height, bool addGlyphHeight) {
    dirty_ = true;
    // Buttons are remembered instead of records, since records are reused by position. If the
    // first button gets hidden, record 0 stands for the second one afterwards, and an old hot_
    // would point at the wrong button.
    TcxNavigatorButton* hotButton = hot_ ? hot_->Button : nullptr;
    TcxNavigatorButton* pressedButton = pressed_ ? pressed_->Button : nullptr;
    hot_ = pressed_ = nullptr;

    TcxCustomNavigatorButtons* collection = host_->HostButtons();
    std::vector<TcxNavigatorButton*> visible;
    for (int i = 0; i < NavigatorButtonCount; ++i)
        if (collection->Button(i)->Visible()) visible.push_back(collection->Button(i));
    buttons_.resize(visible.size());
    for (auto& info : buttons_)
        if (!info) info = std::make_unique<TcxNavigatorButtonViewInfo>();

    // Position 1 of 3 is a middle button; its borders size the whole row, while PaintButton asks
    // for the borders of the real position.
    const TRect borders = Painter()->ButtonGroupFrameWidths(3, 1);
    std::vector<int> widths;
    int sum = 0, tallest = 0;
    for (std::size_t i = 0; i < visible.size(); ++i) {
        TcxNavigatorButtonViewInfo& info = *buttons_[i];
        info.Button = visible[i];
        // A hot or pressed button that is no longer visible finds no match here, so its pointer
        // stays null.
        if (visible[i] == hotButton) hot_ = &info;
        if (visible[i] == pressedButton) pressed_ = &info;
        const TSize glyph = visible[i]->GlyphSize();
        const int w = glyph.cx + borders.Left + borders.Right + 1;
        const int h = borders.Top + borders.Bottom + 1 + (addGlyphHeight ? glyph.cy : 0);
        widths.push_back(w);
        sum += w;
        tallest = std::max(tallest, h);
    }
    height = std::max(height, tallest);
    // Every button takes the same share of the extra room; what does not
    // divide evenly is dropped. Without buttons there is nothing to share.
    int extra = 0;
    const int count = static_cast<int>(visible.size());
    if (width < sum || count == 0) {
        width = sum;
    } else {
        // Three buttons of 20 in a width of 100 get (100 - 60) / 3 = 13 more each, and the width
        // becomes 99. With less room than 60 they keep their own widths and the width becomes 60.
        extra = (width - sum) / count;
        width = extra * count + sum;
    }
    const TRect bounds = host_->HostBounds();
    int left = bounds.Left;
    for (std::size_t i = 0; i < visible.size(); ++i) {
        buttons_[i]->Bounds = TRect{left, bounds.Top, left + widths[i] + extra, bounds.Top + height};
        left = buttons_[i]->Bounds.Right;
    }
}

// Disabled buttons are found too, so callers check the state themselves. PtInRect leaves out the
// right and bottom edges, so a point on a shared edge belongs to the button on the right.
TcxNavigatorButtonViewInfo* TcxNavigatorViewInfo::ButtonAt(const TPoint& p) const {
    for (const auto& info : buttons_)
        if (PtInRect(&info->Bounds, p)) return info.get();
    return nullptr;
}

TcxNavigatorButtonViewInfo* TcxNavigatorViewInfo::FindViewInfo(TcxNavigatorButton* button) const {
    for (const auto& info : buttons_)
        if (info->Button == button) return info.get();
    return nullptr;
}

// Disabled wins over the mouse. A held button looks pressed only with the pointer on it; when the
// pointer leaves, it looks normal although pressed_ is still set.
TcxButtonState TcxNavigatorViewInfo::ButtonState(const TcxNavigatorButtonViewInfo* info) const {
    if (!info->Enabled) return cxbsDisabled;
    if (info == pressed_ && info == hot_) return cxbsPressed;
    if (info == hot_) return cxbsHot;
    return cxbsNormal;
}

// This getter also repairs focused_: a hidden button is given up for the first one laid out.
// focused_ holds a button, not a record, so it survives Arrange.
TcxNavigatorButtonViewInfo* TcxNavigatorViewInfo::FocusedButton() {
    if (focused_ && !focused_->Visible()) focused_ = nullptr;
    if (!focused_ && !buttons_.empty()) focused_ = buttons_.front()->Button;
    return focused_ ? FindViewInfo(focused_) : nullptr;
}

// The old button is invalidated before focused_ changes, otherwise its focus frame would stay on
// screen. Null clears the focus, and the next FocusedButton call falls back to the first button.
void TcxNavigatorViewInfo::SetFocusedButton(TcxNavigatorButtonViewInfo* info) {
    if (TcxNavigatorButtonViewInfo* old = FocusedButton()) InvalidateButton(old);
    focused_ = info ? info->Button : nullptr;
    if (info) InvalidateButton(info);
}

void TcxNavigatorViewInfo::InvalidateButton(const TcxNavigatorButtonViewInfo* info) const {
    TWinControl* control = host_->HostControl();
    if (info && control && control->HandleAllocated()) InvalidateWindowRect(control->Handle(), &info->Bounds, false);
}

// The selected look affects the outer frame, so a change invalidates just a one-pixel border and
// not the buttons.
void TcxNavigatorViewInfo::UpdateSelected() {
    if (!Painter()->ButtonHotTracks()) return;
    const bool selected = hot_ || pressed_ || host_->HostFocused();
    if (selected == selected_) return;
    selected_ = selected;
    TWinControl* control = host_->HostControl();
    if (control && control->HandleAllocated()) {
        const TRect outer = host_->HostBounds();
        InvalidateFrameArea(control->Handle(), outer, InflateRectBy(outer, -1, -1), false);
    }
}

// A press on a disabled button still hides the hint but starts nothing. The pressed look also
// needs hot_, which TrackMouseMove sets.
void TcxNavigatorViewInfo::MouseDown(int x, int y) {
    hintTimer_->SetEnabled(false);
    UpdateHint(false);
    TcxNavigatorButtonViewInfo* info = ButtonAt(TPoint{x, y});
    if (info && ButtonState(info) != cxbsDisabled) {
        pressTimer_->SetInterval(FirstRepeatDelay);
        pressTimer_->SetEnabled(true);
        pressed_ = info;
        SetFocusedButton(info);
        InvalidateButton(info);
    }
    UpdateSelected();
}

void TcxNavigatorViewInfo::TrackMouseMove(int x, int y) {
    TcxNavigatorButtonViewInfo* info = ButtonAt(TPoint{x, y});
    if (info != hot_) {
        // A disabled button looks the same hot or not, so it needs no repaint.
        if (hot_ && hot_->Enabled) InvalidateButton(hot_);
        if (info && info->Enabled) InvalidateButton(info);
        hot_ = info;
        if (hintShowing_)
            UpdateHint(true);
        else if (hot_) {
            // Switching off and on restarts the delay, so it counts from entering this button.
            hintTimer_->SetEnabled(false);
            hintTimer_->SetEnabled(true);
        }
    }
    if (!hot_) {
        hintTimer_->SetEnabled(false);
        UpdateHint(false);
    }
    UpdateSelected();
}

// The click comes last, when pressed_ is cleared and the timers are set, so code run by Click
// finds no press in progress. It needs the release inside the pressed button.
void TcxNavigatorViewInfo::MouseUp(int x, int y) {
    pressTimer_->SetEnabled(false);
    TcxNavigatorButtonViewInfo* wasPressed = pressed_;
    pressed_ = nullptr;
    if (wasPressed) InvalidateButton(wasPressed);
    hintTimer_->SetEnabled(true);
    UpdateSelected();
    if (wasPressed && PtInRect(&wasPressed->Bounds, TPoint{x, y}) && wasPressed->Enabled) wasPressed->Button->Click();
}

// The high bit of GetAsyncKeyState tells whether the mouse button is down now. If it went up
// without a MouseUp call, the press ends here, with (-1, -1) as a point off the buttons.
void TcxNavigatorViewInfo::PressTimerFired(TObject*) {
    if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
        pressTimer_->SetEnabled(false);
        MouseUp(-1, -1);
        return;
    }
    // A prior or next button held for 650 clicks at about 400, 500 and 600, and the release adds a
    // fourth click. With the pointer off the button the timer keeps running but clicks nothing.
    pressTimer_->SetInterval(RepeatInterval);
    if (pressed_ && pressed_ == hot_ && pressed_->Enabled &&
        (pressed_->Button->Index() == NBDI_PRIOR || pressed_->Button->Index() == NBDI_NEXT)) {
        try {
            pressed_->Button->Click();
        } catch (...) {
            // Stopped before rethrowing, or the next ticks could raise the same error again and
            // again.
            pressTimer_->SetEnabled(false);
            throw;
        }
    }
}

void TcxNavigatorViewInfo::HintTimerFired(TObject*) { UpdateHint(true); }

void TcxNavigatorViewInfo::HideHint() {
    delete hintWindow_;
    hintWindow_ = nullptr;
}

void TcxNavigatorViewInfo::UpdateHint(bool show) {
    // Set even when no window opens below, for example for an empty hint. Moving on to another
    // button then shows its hint at once, without the delay.
    hintShowing_ = show;
    HideHint();
    hintTimer_->SetEnabled(false);
    if (!show) return;
    if (!hot_) return;
    const std::string text = GetShortHint(hot_->Hint);
    TWinControl* control = host_->HostControl();
    if (!host_->HostShowsHints() || text.empty() || !control || !HintConditionsMet(control)) return;
    hintWindow_ = HintWindowClass().Create(Application);
    hintWindow_->SetColor(Application->HintColor());
    hintWindow_->SetParentWindow(Application->Handle());
    TPoint p;
    GetCursorPos(&p);
    // Moved down by the cursor's height so that the pointer does not cover the text.
    p.Y += SystemCursorSize().cy;
    TRect rect = hintWindow_->CalcHintRect(Screen->Width(), text, nullptr);
    OffsetRect(&rect, p.X, p.Y);
    ShowHintAtPoint(hintWindow_, rect, text);
}

// Compares with the last known states and repaints just the buttons that changed. Positions stay
// as they are; a change of visibility needs a new layout.
void TcxNavigatorViewInfo::UpdateEnabledStates() {
    for (auto& info : buttons_) {
        const bool enabled = info->Button->EffectiveEnabled();
        if (enabled == info->Enabled) continue;
        info->Enabled = enabled;
        InvalidateButton(info.get());
    }
}

void TcxNavigatorViewInfo::Paint() {
    TcxCanvas* canvas = host_->HostCanvas();
    if (!canvas) return;
    if (dirty_) Recalculate();
    for (std::size_t i = 0; i < buttons_.size(); ++i) PaintButton(canvas, buttons_[i].get(), static_cast<int>(i));
    TWinControl* control = host_->HostControl();
    const bool designing = control && control->HasState(csDesigning) && control->Enabled();
    const bool selected = selected_ || (!inPlace_ && designing);
    const bool enabled = inPlace_ && control && control->Enabled();
    Painter()->PaintButtonGroupFrame(canvas, host_->HostBounds(), selected, enabled);
    // An in-place navigator is taken out of the clip region once painted, so that later painting
    // on this canvas leaves it alone.
    if (inPlace_) canvas->CutClipRect(host_->HostBounds());
}

// Composes the button in a bitmap and copies it in one step, so the background is not seen before
// the button covers it.
void TcxNavigatorViewInfo::PaintButton(TcxCanvas* canvas, TcxNavigatorButtonViewInfo* info, int position) {
    if (!canvas->IsRectVisible(info->Bounds)) return;
    TcxLookAndFeelPainterClass painter = Painter();
    const int count = static_cast<int>(buttons_.size());
    const TRect r = painter->GroupButtonDisplayRect(info->Bounds, count, position);
    if (RectHasNoArea(r)) return;
    const TRect borders = painter->ButtonGroupFrameWidths(count, position);
    const TcxButtonState state = ButtonState(info);
    const TSize glyph = info->Button->GlyphSize();
    TRect content{r.Left + borders.Left, r.Top + borders.Top, r.Right - borders.Right, r.Bottom - borders.Bottom};
    TRect glyphRect = CenterRect(content, glyph.cx, glyph.cy);
    // The glyph moves one pixel right and down to look pushed in.
    if (state == cxbsPressed) OffsetRect(&glyphRect, 1, 1);

    TcxBitmap32 bitmap(r.Width(), r.Height());
    TcxCanvas* target = bitmap.cxCanvas();
    TWinControl* control = host_->HostControl();
    // With the origin moved, drawing in the control's coordinates lands in the bitmap: x = r.Left
    // goes to column 0. It is moved back before the copy, which uses the bitmap's own coordinates.
    target->MoveWindowOrigin(TPoint{r.Left, r.Top});
    if (control) PaintParentBackground(control, target, r, false);
    painter->PaintGroupedButton(target, r, state, count, position, clWindow);
    painter->PaintNavigatorGlyph(target, info->Button->GlyphImages(), info->Button->GlyphIndex(), glyphRect,
                                 state != cxbsDisabled, info->Button->HasCustomGlyph());
    target->MoveWindowOrigin(TPoint{-r.Left, -r.Top});
    canvas->CopyFromCanvas(r, bitmap.Canvas(), bitmap.WholeRect());
    // Drawn on the real canvas after the copy, which would otherwise cover it.
    if (host_->HostTabStop() && host_->HostFocused() && FocusedButton() == info) canvas->DrawFocusFrame(glyphRect);
    if (painter->PainterStyle() == psNative) canvas->CutClipRect(info->Bounds);
}

// The notifier.

void TcxNavigatorControlNotifier::AddNavigator(IcxNavigatorListener* navigator) {
    // A second registration is ignored, so a navigator gets one refresh per notification. The
    // pointers are not owned; a navigator must be removed before it is destroyed.
    if (std::find(navigators_.begin(), navigators_.end(), navigator) == navigators_.end())
        navigators_.push_back(navigator);
}

void TcxNavigatorControlNotifier::RemoveNavigator(IcxNavigatorListener* navigator) {
    navigators_.erase(std::remove(navigators_.begin(), navigators_.end(), navigator), navigators_.end());
}

void TcxNavigatorControlNotifier::NotifyAll() {
    // The loop walks the live vector, so RefreshNavigator must not add or remove navigators.
    for (IcxNavigatorListener* navigator : navigators_) navigator->RefreshNavigator();
}

}  // namespace controls
