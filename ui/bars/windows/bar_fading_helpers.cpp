// The fading helpers of a toolbar window's mark and MDI buttons.
#include "ui/bars/windows/bar_fading_helpers.h"

#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/png_image.h"

namespace bars {

namespace {

using platform::TRect;

// A picture of `rect` of the window drawn by `draw` on a bitmap whose
// origin is moved to the rectangle, so the painter draws in window
// coordinates; plain drawing leaves alpha 0, which the fade would blend to
// nothing, so a painter asking for it gets opaque pictures.
template <typename Draw>
std::unique_ptr<foundation::TdxGPImage> PictureOf(const TRect& rect, bool opaque, Draw draw) {
    foundation::TcxBitmap32 bitmap(rect.Width(), rect.Height(), true);
    platform::HDC dc = bitmap.Canvas()->Handle();
    platform::TPoint origin{};
    platform::SetWindowOrgEx(dc, rect.Left, rect.Top, &origin);
    draw(dc);
    platform::SetWindowOrgEx(dc, origin.X, origin.Y, nullptr);
    if (opaque) bitmap.MakeOpaque();
    return foundation::TdxGPImage::CreateFromBitmap(&bitmap);
}

IdxBarFadingPainter* FadingPainterOf(TdxBarControl* window) {
    TdxBarPainter* painter = window->ActivePainter();
    return painter ? painter->FadingPainter() : nullptr;
}

}  // namespace

bool TdxBarControlMarkFadingHelper::CanFadeNow() {
    return window_->CanFade() && window_->MarkVisible() && window_->MarkStateValue() != 2;
}

void TdxBarControlMarkFadingHelper::RepaintFaded() { window_->InvalidateMark(); }

void TdxBarControlMarkFadingHelper::MakeFadeImages(std::unique_ptr<foundation::TdxGPImage>& cold,
                                                   std::unique_ptr<foundation::TdxGPImage>& hot) {
    IdxBarFadingPainter* fading = FadingPainterOf(window_);
    const TRect mark = window_->MarkRect();
    if (!fading || mark.Width() <= 0 || mark.Height() <= 0) return;
    const bool opaque = fading->ImagesNeedOpaqueAlpha();
    cold = PictureOf(mark, opaque, [&](platform::HDC dc) { fading->DrawMarkImage(window_, dc, mark, 0); });
    hot = PictureOf(mark, opaque, [&](platform::HDC dc) { fading->DrawMarkImage(window_, dc, mark, 1); });
}

bool TdxBarControlMDIButtonFadingHelper::CanFadeNow() {
    return window_->CanFade() && window_->HasMDIOrCloseButtons();
}

void TdxBarControlMDIButtonFadingHelper::RepaintFaded() {
    if (!window_->platform::TWinControl::HandleAllocated()) return;
    const TRect rect = window_->MDIButtonRect(index_);
    platform::InvalidateRect(window_->WindowHandle(), &rect, true);
}

void TdxBarControlMDIButtonFadingHelper::MakeFadeImages(std::unique_ptr<foundation::TdxGPImage>& cold,
                                                        std::unique_ptr<foundation::TdxGPImage>& hot) {
    TdxBarPainter* painter = window_->ActivePainter();
    IdxBarFadingPainter* fading = FadingPainterOf(window_);
    const TRect rect = window_->MDIButtonRect(index_);
    if (!fading || rect.Width() <= 0 || rect.Height() <= 0) return;
    const bool opaque = fading->ImagesNeedOpaqueAlpha();
    cold = PictureOf(rect, opaque, [&](platform::HDC dc) { painter->PaintMDIButton(window_, index_, 0, dc, rect); });
    hot = PictureOf(rect, opaque, [&](platform::HDC dc) { painter->PaintMDIButton(window_, index_, 2, dc, rect); });
}

}  // namespace bars
