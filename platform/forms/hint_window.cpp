// The hint window.
#include "platform/forms/hint_window.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace platform {

namespace {

constexpr int kTextMargin = 2;  // between the border and the text

// The canvas hands out its DC without selecting its tools: the text is
// measured and drawn in the canvas font, not in the DC's system font.
void DrawHintText(TCanvas* canvas, std::string& text, TRect* rect, UINT format) {
    HDC dc = canvas->Handle();
    const HGDIOBJ old = SelectObject(dc, canvas->Font()->Handle());
    SetTextColor(dc, ColorToRGB(canvas->Font()->Color()));
    DrawText(dc, text, rect, format);
    SelectObject(dc, old);
}

}  // namespace

THintWindow::THintWindow(TComponent* owner) : Derive(owner) {
    SetColor(clInfoBk);
    if (Screen) Canvas()->SetFont(Screen->HintFont());
    if (Screen) Font()->Assign(Screen->HintFont());
    SetVisible(false);
}

void THintWindow::DeclareMessages(TMessageMap<THintWindow>& map) {
    map.On<&THintWindow::WMNCHitTest>(WM_NCHITTEST);
}

void THintWindow::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP | WS_BORDER;
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    params.WndParent = Application ? Application->Handle() : nullptr;
    params.WindowClass.style |= CS_SAVEBITS;
}

// The mouse goes through to the window under the hint.
void THintWindow::WMNCHitTest(TMessage& m) { m.Result = HTTRANSPARENT; }

void THintWindow::Paint() {
    TRect r = ClientRect();
    r.Left += kTextMargin;
    r.Top += kTextMargin;
    Canvas()->Font()->Assign(Font());
    SetBkMode(Canvas()->Handle(), TRANSPARENT);
    std::string text = Caption();
    DrawHintText(Canvas(), text, &r, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
}

TRect THintWindow::CalcHintRect(int maxWidth, const std::string& text, void*) {
    TRect r{0, 0, maxWidth, 0};
    Canvas()->Font()->Assign(Font());
    std::string copy = text;
    DrawHintText(Canvas(), copy, &r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    // The border and the margins round the text.
    r.Right += 2 * kTextMargin + 2;
    r.Bottom += 2 * kTextMargin;
    return r;
}

void THintWindow::ActivateHint(TRect rect, const std::string& text) {
    SetCaption(text);
    // Kept on the screen: a hint too far right or down moves in.
    const int width = rect.Width(), height = rect.Height();
    const int screenWidth = Screen ? Screen->Width() : GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = Screen ? Screen->Height() : GetSystemMetrics(SM_CYSCREEN);
    rect.Left = std::max(0, std::min(rect.Left, screenWidth - width));
    rect.Top = std::max(0, std::min(rect.Top, screenHeight - height));
    SetBounds(rect.Left, rect.Top, width, height);
    SetWindowPos(Handle(), HWND_TOPMOST, rect.Left, rect.Top, width, height,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
    Update();
}

void THintWindow::ActivateHintData(TRect rect, const std::string& text, void*) { ActivateHint(rect, text); }

void THintWindow::ReleaseHandle() { DestroyHandle(); }

bool THintWindow::IsHintShowing() { return HandleAllocated() && IsWindowVisible(WindowHandle()); }

}  // namespace platform
