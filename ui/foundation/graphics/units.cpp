// The graphics units.
#include "ui/foundation/graphics/units.h"

#include "platform/rtl/units.h"
#include "ui/foundation/graphics/alpha_drawing.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/graphics/screen_canvas.h"

namespace foundation {

// Adds the graphics layer to the platform's unit registry as one pair of steps. The shut-down step
// frees the shared canvases and brushes first, then unregisters the bitmap classes in the reverse
// of their registration and unbinds AlphaBlend last; reading the pixels per inch has no
// counterpart there.
void AddGraphicsUnits() {
    platform::AddUnit(
        "cxGraphics",
        [] {
            AllowSharedCanvases();
            CreatePredefinedBrushes();
            BindAlphaBlend();
            platform::RegisterClass(TcxBitmap::StaticClass());
            platform::RegisterClass(TcxBitmap32::StaticClass());
            ReadScreenPixelsPerInch();
        },
        [] {
            FreeSharedCanvases();
            FreePredefinedBrushes();
            platform::UnRegisterClass(TcxBitmap32::StaticClass());
            platform::UnRegisterClass(TcxBitmap::StaticClass());
            UnbindAlphaBlend();
        });
}

}  // namespace foundation
