// Bar window shadows and their strips.
#include "ui/bars/docking/bar_shadow.h"

#include <algorithm>

#include "platform/base/intmath.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/foundation/graphics/bitmap32.h"

namespace bars {

using platform::TMessage;
using platform::TRect;

// Surrounds the lower and right edges of a bar window with thin strip windows that look like a
// shadow. SetRects puts the two rectangles in order and calls Refresh, which sets the current
// strips aside, lets BuildParts work out the new ones and frees those not used again. AddPart
// gives every strip a slot, and the strip then builds its alpha picture if its size changed and
// shows itself while the shadow is visible. This test chooses between layered windows with a
// picture and plain filled ones, and through ShadowSize it also sets the thickness of the strips.
bool TdxBarShadow::IsTransparent() {
    return platform::IsOptionalFunctionPresent("UpdateLayeredWindow") && ScreenColorDepth() > 8;
}

int TdxBarShadow::ShadowSize() { return IsTransparent() ? 4 : 2; }

// ---- Parts ------------------------------------------------------------------------------------

TdxBarShadowPart::TdxBarShadowPart(TdxBarShadow* shadow, unsigned corners, int kind)
    : Derive(nullptr), shadow_(shadow), corners_(corners), kind_(kind),
      image_(std::make_unique<foundation::TcxBitmap32>()) {
    // The control stays invisible to the framework; ShowPart and HidePart show and hide the window
    // through the system calls.
    SetVisible(false);
}

// Defined here because the header only declares the bitmap class, and the unique_ptr needs the
// full type to delete it.
TdxBarShadowPart::~TdxBarShadowPart() = default;

void TdxBarShadowPart::DeclareMessages(platform::TMessageMap<TdxBarShadowPart>& map) {
    map.On<&TdxBarShadowPart::WMNCHitTest>(platform::WM_NCHITTEST);
    map.On<&TdxBarShadowPart::WMEraseBkgnd>(platform::WM_ERASEBKGND);
    map.On<&TdxBarShadowPart::WMPaint>(platform::WM_PAINT);
}

void TdxBarShadowPart::CreateParams(platform::TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // The inherited styles are replaced outright, so the strip has no caption, border or scroll
    // bars.
    params.Style = platform::WS_POPUP;
    params.ExStyle = 0;
    if (TdxBarShadow::IsTransparent()) params.ExStyle |= platform::WS_EX_LAYERED;
    platform::TWinControl* owner = shadow_->Owner();
    const platform::HWND ownerWindow = owner && owner->HandleAllocated() ? owner->WindowHandle() : nullptr;
    // A strip of a topmost bar window must be topmost too, or it would lie beneath ordinary
    // windows that the bar itself covers.
    if (ownerWindow && (platform::GetWindowLongPtr(ownerWindow, platform::GWL_EXSTYLE) & platform::WS_EX_TOPMOST))
        params.ExStyle |= platform::WS_EX_TOPMOST;
    // For a popup-style window this handle is the owner, not a parent: coordinates stay those of
    // the screen, and Windows destroys the strip's window together with the bar's.
    params.WndParent = ownerWindow;
    params.WindowClass.style = 0;
}

// A strip with a faded end must measure at least the shadow size both ways. With a size of 4, a
// strip 4 wide and 3 high with a faded top is not drawn, while one without faded ends passes at
// any size.
bool TdxBarShadowPart::CanDraw() {
    const int s = TdxBarShadow::ShadowSize();
    return corners_ == 0 || (Width() >= s && Height() >= s);
}

// The picture depends only on the strip's size, its ends and the shadow
// size: a strip that keeps them (a menu moved, a refresh) keeps its picture,
// and its window keeps what was pushed to it.
void TdxBarShadowPart::SetBoundsAndImage(const TRect& rect) {
    SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
    const int size = TdxBarShadow::ShadowSize();
    if (Width() != builtWidth_ || Height() != builtHeight_ || size != builtShadowSize_) {
        BuildImage();
        builtWidth_ = Width();
        builtHeight_ = Height();
        builtShadowSize_ = size;
        pushed_ = false;
    }
    // A strip too small to draw is hidden even while the shadow is visible. While the shadow is
    // hidden the picture is still built, ready for SetVisible to show it.
    if (!CanDraw())
        HidePart();
    else if (shadow_->Visible())
        ShowPart();
}

void TdxBarShadowPart::BuildImage() {
    alphas_.clear();
    if (!CanDraw()) {
        image_->SetSize(0, 0);
        return;
    }
    const int width = Width(), height = Height(), s = TdxBarShadow::ShadowSize();
    image_->SetSize(width, height);
    alphas_.assign(static_cast<std::size_t>(width) * height, 0);
    auto at = [&](int x, int y) -> std::uint8_t& { return alphas_[static_cast<std::size_t>(y) * width + x]; };
    // The alpha falls by 15 for each pixel away from the window's edge: a strip 4 thick gets 60,
    // 45, 30 and 15. The clamp matters from a thickness of 18 on, where 15 * 18 = 270 would not
    // fit in a byte.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            at(x, y) = static_cast<std::uint8_t>(std::clamp(15 * (kind_ == skHorizontal ? height - y : width - x), 0, 255));
    // Each faded end: the pixel i steps from the outer end keeps (i + 1) / (S + 1).
    auto fade = [&](int x, int y, int step) { at(x, y) = static_cast<std::uint8_t>(platform::MulDiv(at(x, y), step + 1, s + 1)); };
    // With S = 4 an alpha of 60 becomes 12, 24, 36 and 48 over the first four pixels from the end.
    // If a strip with two faded ends is shorter than 2 * S, the pixels in the middle are reduced
    // by both. The top end counts for vertical strips only, the left and right ends for horizontal
    // ones only.
    if (kind_ == skHorizontal) {
        if (corners_ & scLeftEnd)
            for (int i = 0; i < std::min(s, width); ++i)
                for (int y = 0; y < height; ++y) fade(i, y, i);
        if (corners_ & scRightEnd)
            for (int i = 0; i < std::min(s, width); ++i)
                for (int y = 0; y < height; ++y) fade(width - 1 - i, y, i);
    } else if (corners_ & scTopEnd) {
        for (int i = 0; i < std::min(s, height); ++i)
            for (int x = 0; x < width; ++x) fade(x, i, i);
    }
    // The alpha goes into the top byte and the colour stays black. UpdateLayeredWindow expects
    // colours already multiplied by alpha, and for black that product is zero at any alpha.
    foundation::TRGBColors pixels(alphas_.size());
    for (std::size_t i = 0; i < alphas_.size(); ++i) pixels[i] = static_cast<std::uint32_t>(alphas_[i]) << 24;
    foundation::PutBitmapPixels(*image_, pixels, true);
}

void TdxBarShadowPart::ShowPart() {
    if (!CanDraw()) return;
    // A window created anew holds no picture, so the push has to be done again. This must be
    // tested before HandleNeeded creates the window.
    if (!HandleAllocated()) pushed_ = false;
    HandleNeeded();
    if (TdxBarShadow::IsTransparent() && !image_->Empty() && !pushed_) {
        platform::SIZE size{ClientWidth(), ClientHeight()};
        platform::POINT source{0, 0};
        platform::BLENDFUNCTION blend{platform::AC_SRC_OVER, 0, 255, platform::AC_SRC_ALPHA};
        // The null position leaves the window where SetBounds put it. A layered window keeps its
        // content by itself, so one push lasts until the picture or the window changes.
        platform::UpdateLayeredWindow(WindowHandle(), nullptr, nullptr, &size, image_->Canvas()->Handle(), &source, 0,
                                      &blend, platform::ULW_ALPHA);
        image_->Dormant();
        pushed_ = true;
    }
    platform::TWinControl* owner = shadow_->Owner();
    const platform::HWND after = owner && owner->HandleAllocated() ? owner->WindowHandle() : platform::HWND_TOP;
    // Inserting after the owner's window puts the strip directly beneath it, and SWP_NOACTIVATE
    // keeps the focus where it is. Without an owner window the strip goes to the top.
    platform::SetWindowPos(WindowHandle(), after, 0, 0, 0, 0,
                           platform::SWP_NOACTIVATE | platform::SWP_NOMOVE | platform::SWP_NOSIZE |
                               platform::SWP_SHOWWINDOW);
}

// The window is destroyed, not just hidden, and the pushed picture goes with it. That is why
// pushed_ is cleared, while image_ and the built sizes stay valid for the next ShowPart.
void TdxBarShadowPart::HidePart() {
    pushed_ = false;
    if (!HandleAllocated()) return;
    platform::ShowWindow(WindowHandle(), platform::SW_HIDE);
    DestroyHandle();
}

// HTTRANSPARENT passes mouse input on to the window of the same thread that lies under the strip.
void TdxBarShadowPart::WMNCHitTest(TMessage& m) {
    InheritedMessage(m);
    m.Result = platform::HTTRANSPARENT;
}

// A layered part shows only its picture. A plain one (no layered windows,
// or a screen of 256 colours) would show whatever the screen held under it:
// it is filled with the button shadow colour instead.
void TdxBarShadowPart::FillPlain(platform::HDC dc) {
    const TRect r = ClientRect();
    platform::FillRect(dc, &r, platform::GetSysColorBrush(platform::COLOR_BTNSHADOW));
}

void TdxBarShadowPart::WMEraseBkgnd(TMessage& m) {
    if (!TdxBarShadow::IsTransparent()) FillPlain(reinterpret_cast<platform::HDC>(m.WParam));
    m.Result = TdxBarShadow::IsTransparent() ? 0 : 1;
}

void TdxBarShadowPart::WMPaint(TMessage& m) {
    // BeginPaint and EndPaint run even when nothing is drawn: they validate the update region, and
    // without them Windows would keep sending WM_PAINT.
    platform::PAINTSTRUCT ps;
    const platform::HDC dc = platform::BeginPaint(WindowHandle(), &ps);
    if (!TdxBarShadow::IsTransparent()) FillPlain(dc);
    platform::EndPaint(WindowHandle(), &ps);
    m.Result = 0;
}

// ---- The shadow -------------------------------------------------------------------------------

TdxBarShadow::TdxBarShadow(platform::TWinControl* owner) : owner_(owner) {}

TdxBarShadow::~TdxBarShadow() = default;

int TdxBarShadow::PartCount() const {
    return static_cast<int>(std::count_if(std::begin(parts_), std::end(parts_), [](const auto& p) { return p != nullptr; }));
}

void TdxBarShadow::SetRects(const TRect& ownerRect, const TRect& windowRect) {
    ownerRect_ = ownerRect;
    windowRect_ = windowRect;
    const bool ownerEmpty = platform::IsRectEmpty(&ownerRect_);
    // The rectangles count as stacked when a bottom edge equals the other's top edge exactly, or
    // when there is no owner rectangle; anything else is treated as side by side. A button at
    // {100,100,150,120} with a menu above it at {100,20,220,100} is stacked and gets swapped, so
    // ownerRect_ then holds the menu. BuildParts relies on ownerRect_ being the upper or left one.
    horizontal_ = ownerEmpty || ownerRect_.Bottom == windowRect_.Top || ownerRect_.Top == windowRect_.Bottom;
    if (!ownerEmpty && ((horizontal_ && ownerRect_.Top == windowRect_.Bottom) ||
                        (!horizontal_ && ownerRect_.Left == windowRect_.Right)))
        std::swap(ownerRect_, windowRect_);
    Refresh();
}

void TdxBarShadow::SetVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    for (auto& part : parts_)
        if (part) {
            if (value)
                part->ShowPart();
            else
                part->HidePart();
        }
}

// Strips take slots in the order of the calls, and an empty rectangle takes none. A window is used
// again only if the same slot held the same kind and ends before, so changing the order of calls
// in BuildParts costs reuse. With all five slots taken, a further strip is dropped.
void TdxBarShadow::AddPart(int kind, unsigned corners, const TRect& rect) {
    if (platform::IsRectEmpty(&rect)) return;
    for (int slot = 0; slot < 5; ++slot) {
        if (parts_[slot]) continue;
        // The window of the same strip before the refresh is used again.
        std::unique_ptr<TdxBarShadowPart>& old = previous_[slot];
        if (old && old->Kind() == kind && old->Corners() == corners)
            parts_[slot] = std::move(old);
        else
            parts_[slot] = std::make_unique<TdxBarShadowPart>(this, corners, kind);
        parts_[slot]->SetBoundsAndImage(rect);
        return;
    }
}

void TdxBarShadow::Refresh() {
    // The old strips stay alive until the new set stands, so AddPart can take them over; what is
    // left in previous_ afterwards is freed with its window.
    for (int slot = 0; slot < 5; ++slot) previous_[slot] = std::move(parts_[slot]);
    BuildParts();
    for (auto& old : previous_) old.reset();
}

void TdxBarShadow::BuildParts() {
    const int s = ShadowSize();
    const TRect& a = ownerRect_;
    const TRect& b = windowRect_;
    const bool noOwner = platform::IsRectEmpty(&a);
    // Stacked, a above b. With s = 4, a = {100,100,150,120} and b = {100,120,220,300} give
    // {150,104,154,120} beside a, {104,300,224,304} under b and {220,124,224,300} beside b.
    // Vertical strips stop at the bottom edge and the horizontal one covers the corner, so the
    // corner is not darkened twice.
    if (horizontal_) {
        if (!noOwner) AddPart(skVertical, scTopEnd, {a.Right, a.Top + s, a.Right + s, a.Bottom});
        AddPart(skHorizontal, scLeftEnd | scRightEnd, {b.Left + s, b.Bottom, b.Right + s, b.Bottom + s});
        if (!noOwner) {
            // These two lie under the parts of a's bottom edge that stick out to the left and
            // right of b.
            if (a.Left + s < b.Left) AddPart(skHorizontal, scLeftEnd, {a.Left + s, a.Bottom, b.Left, a.Bottom + s});
            if (b.Right < a.Right) AddPart(skHorizontal, scRightEnd, {b.Right, a.Bottom, a.Right + s, a.Bottom + s});
        }
        // If b reaches further right than a, its right strip starts s lower with a faded top.
        // Otherwise it starts unfaded at b's top; with equal right edges it carries on the strip
        // beside a without a break.
        if (noOwner || a.Right < b.Right)
            AddPart(skVertical, scTopEnd, {b.Right, b.Top + s, b.Right + s, b.Bottom});
        else
            AddPart(skVertical, 0, {b.Right, b.Top, b.Right + s, b.Bottom});
        return;
    }
    // Side by side, a to the left of b. With s = 4, a = {100,100,200,120} and b =
    // {200,100,300,250} give {300,104,304,250} beside b, {104,120,200,124} under a and
    // {204,250,304,254} under b.
    AddPart(skVertical, scTopEnd, {b.Right, b.Top + s, b.Right + s, b.Bottom});
    if (a.Top + s < b.Top) AddPart(skVertical, scTopEnd, {a.Right, a.Top + s, a.Right + s, b.Top});
    // If a reaches lower than b, its right edge is free below b and gets a strip, and the strip
    // under a runs round the corner. Otherwise the strip under a ends unfaded against b.
    if (b.Bottom < a.Bottom) {
        AddPart(skHorizontal, scLeftEnd | scRightEnd, {a.Left + s, a.Bottom, a.Right + s, a.Bottom + s});
        AddPart(skVertical, 0, {a.Right, b.Bottom, a.Right + s, a.Bottom});
    } else {
        AddPart(skHorizontal, scLeftEnd, {a.Left + s, a.Bottom, a.Right, a.Bottom + s});
    }
    // If b reaches lower, its bottom strip starts s further in with a faded left end. With equal
    // bottom edges it starts at b.Left, unfaded, and continues the strip under a.
    if (a.Bottom < b.Bottom)
        AddPart(skHorizontal, scLeftEnd | scRightEnd, {b.Left + s, b.Bottom, b.Right + s, b.Bottom + s});
    else
        AddPart(skHorizontal, scRightEnd, {b.Left, b.Bottom, b.Right + s, b.Bottom + s});
}

}  // namespace bars
