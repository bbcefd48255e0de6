// Caption measurement on the shared screen canvas.
#include "ui/controls/buttons/text_metrics.h"

#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/foundation/graphics/screen_canvas.h"

namespace controls {

using namespace platform;

// Measures text without a window of its own: each function borrows the shared screen canvas, sets
// the font, measures and releases the canvas's device context before returning. Without a canvas
// the result is zero.
TSize MeasureCaption(TFont* font, const std::string& text, unsigned flags, int width) {
    foundation::TcxScreenCanvas* canvas = foundation::SharedScreenCanvas();
    if (!canvas || text.empty()) return {0, 0};
    canvas->AssignFont(font);
    HDC dc = canvas->DCHandle();
    SelectObject(dc, canvas->CurrentFont()->Handle());
    std::string copy = text;
    // Without word breaking, the calculation widens the rectangle to the text, so 1 pixel is
    // enough to start from. With word breaking, the given width sets where lines end.
    TRect r{0, 0, width > 0 ? width : 1, 1};
    DrawText(dc, copy, &r, flags | DT_CALCRECT);
    canvas->ReleaseDC();
    return {r.Width(), r.Height()};
}

int TextHeightIn(TFont* font, const std::string& text) {
    foundation::TcxScreenCanvas* canvas = foundation::SharedScreenCanvas();
    if (!canvas) return 0;
    canvas->AssignFont(font);
    const int height = canvas->HeightOfText(text);
    canvas->ReleaseDC();
    return height;
}

int TextWidthIn(TFont* font, const std::string& text) {
    foundation::TcxScreenCanvas* canvas = foundation::SharedScreenCanvas();
    if (!canvas) return 0;
    canvas->AssignFont(font);
    const int width = canvas->WidthOfText(text);
    canvas->ReleaseDC();
    return width;
}

}  // namespace controls
