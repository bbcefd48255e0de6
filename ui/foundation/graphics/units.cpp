// The graphics units.
#include "ui/foundation/graphics/units.h"

#include "platform/rtl/units.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/screen_canvas.h"

namespace foundation {

void AddGraphicsUnits() {
    platform::AddUnit(
        "cxGraphics",
        [] {
            AllowSharedCanvases();
            platform::RegisterClass(TcxBitmap::StaticClass());
            platform::RegisterClass(TcxBitmap32::StaticClass());
        },
        [] {
            FreeSharedCanvases();
            platform::UnRegisterClass(TcxBitmap32::StaticClass());
            platform::UnRegisterClass(TcxBitmap::StaticClass());
        });
}

}  // namespace foundation
