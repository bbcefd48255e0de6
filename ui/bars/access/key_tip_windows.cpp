// The key-tip windows and their set.
#include "ui/bars/access/key_tip_windows.h"

#include <algorithm>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"

namespace bars {

namespace {

// Builds, sizes, places and paints the small hint windows that carry key tips, and keeps the set
// of those now shown. The manager makes a window, records it and calls ShowAt, which measures the
// text, turns the base point and alignment codes into a rectangle and activates the hint there.
// Painting later uses the same font as the measuring, so the text fits the box computed for it.
// The manager owns each window until it is destroyed by request or along with the manager.
constexpr int TextMargin = 3;  // between the frame and the text

// With extent 21 and base 100, code 2 gives 90 (the half is rounded down), code 3 gives 79, and
// other codes give 100.
int Start(int extent, int base, int align) {
    if (align == 2) return base - extent / 2;
    if (align == 3) return base - extent;
    return base;
}

}  // namespace

TdxBarKeyTipWindow::TdxBarKeyTipWindow(const std::string& text, bool enabled)
    : Derive(nullptr), text_(text), enabled_(enabled) {
    SetCaption(text);
}

platform::TSize TdxBarKeyTipWindow::TipSize() {
    Canvas()->Font()->Assign(Font());
    // An empty text is measured as a space, so the box still gets the height of a text line.
    const platform::TSize extent = Canvas()->TextExtent(text_.empty() ? std::string(" ") : text_);
    // The window's border is a pixel on each side.
    const int height = extent.cy + 2 + 2;
    // A 6 by 13 text gives height 17 and width max(14, 17) = 17, so a single letter gets a square
    // box.
    const int width = std::max(extent.cx + 2 * TextMargin + 2, height);
    return {width, height};
}

platform::TRect TdxBarKeyTipWindow::PlaceTip(const platform::TSize& size, const platform::TPoint& basePoint,
                                             int horzAlign, int vertAlign) {
    const int left = Start(size.cx, basePoint.X, horzAlign);
    const int top = Start(size.cy, basePoint.Y, vertAlign);
    return {left, top, left + size.cx, top + size.cy};
}

void TdxBarKeyTipWindow::ShowAt(const platform::TPoint& basePoint, int horzAlign, int vertAlign) {
    ActivateHint(PlaceTip(TipSize(), basePoint, horzAlign, vertAlign), text_);
}

void TdxBarKeyTipWindow::Paint() {
    platform::TCanvas* canvas = Canvas();
    const platform::TRect client = ClientRect();
    canvas->Brush()->SetColor(platform::clInfoBk);
    canvas->FillRect(client);
    canvas->Font()->Assign(Font());
    platform::HDC dc = canvas->Handle();
    platform::SetBkMode(dc, platform::TRANSPARENT);
    platform::SetTextColor(dc, platform::ColorToRGB(enabled_ ? platform::clInfoText : platform::clGrayText));
    platform::TRect rect = client;
    std::string text = text_;
    // DT_NOPREFIX draws an "&" in the tip as itself instead of underlining the next letter.
    platform::DrawText(dc, text, &rect, platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE |
                                            platform::DT_NOPREFIX);
}

TdxBarKeyTipWindowsManager::~TdxBarKeyTipWindowsManager() {
    // Deletes directly, because DestroyKeyTipWindow would erase from the vector this loop walks.
    for (TdxBarKeyTipWindow* window : windows_) delete window;
}

platform::TObject* TdxBarKeyTipWindowsManager::CreateKeyTipWindow(const std::string& text,
                                                                  const platform::TPoint& basePoint, int horzAlign,
                                                                  int vertAlign, bool enabled) {
    auto* window = new TdxBarKeyTipWindow(text, enabled);
    windows_.push_back(window);
    window->ShowAt(basePoint, horzAlign, vertAlign);
    return window;
}

void TdxBarKeyTipWindowsManager::DestroyKeyTipWindow(platform::TObject* window) {
    const auto found = std::find(windows_.begin(), windows_.end(), window);
    // A window that is not in the set, null included, is ignored.
    if (found == windows_.end()) return;
    TdxBarKeyTipWindow* tip = *found;
    // Taken out of the set before it is freed, so Windows() does not list a deleted window.
    windows_.erase(found);
    delete tip;
}

}  // namespace bars
