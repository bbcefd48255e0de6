// See-through forms: a form with AlphaBlend or TransparentColor is a layered
// window, when the window system offers layered windows at all.
#include "platform/forms/form.h"

#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace platform {

void TCustomForm::SetAlphaBlend(bool value) {
    if (value == alphaBlend_) return;
    alphaBlend_ = value;
    ApplyLayered();
}

// A value set while AlphaBlend is off is only remembered: ApplyLayered then leaves out LWA_ALPHA,
// so the number has no effect until blending is turned on.
void TCustomForm::SetAlphaBlendValue(std::uint8_t value) {
    if (value == alphaBlendValue_) return;
    alphaBlendValue_ = value;
    ApplyLayered();
}

void TCustomForm::SetTransparentColor(bool value) {
    if (value == transparentColor_) return;
    transparentColor_ = value;
    ApplyLayered();
}

void TCustomForm::SetTransparentColorValue(TColor color) {
    if (color == transparentColorValue_) return;
    transparentColorValue_ = color;
    ApplyLayered();
}

void TCustomForm::ApplyLayered() {
    // Without a window the setters change just the fields; nothing is sent to the window system.
    if (!HandleAllocated() || HasState(csDesigning) || formStyle_ == fsMDIChild ||
        !IsOptionalFunctionPresent("SetLayeredWindowAttributes"))
        return;
    HWND hwnd = WindowHandle();
    const auto style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE));
    if (alphaBlend_ || transparentColor_) {
        // The style bit has to come first, because SetLayeredWindowAttributes fails on a window
        // that lacks WS_EX_LAYERED.
        if (!(style & WS_EX_LAYERED)) SetWindowLongPtr(hwnd, GWL_EXSTYLE, style | WS_EX_LAYERED);
        // The flags pick which values count: AlphaBlend alone with 128 passes LWA_ALPHA, giving
        // about half opacity and ignoring the colour key.
        SetLayeredWindowAttributes(hwnd, ColorToRGB(transparentColorValue_), alphaBlendValue_,
                                   (alphaBlend_ ? DWORD{LWA_ALPHA} : 0u) | (transparentColor_ ? DWORD{LWA_COLORKEY} : 0u));
    } else if (style & WS_EX_LAYERED) {
        SetWindowLongPtr(hwnd, GWL_EXSTYLE, style & ~static_cast<DWORD>(WS_EX_LAYERED));
        // After the layered bit goes, the frame and all children must be repainted too, hence
        // RDW_FRAME and RDW_ALLCHILDREN.
        RedrawWindow(hwnd, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

}  // namespace platform
