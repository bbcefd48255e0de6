// The headless screen and unit start-up shared by the editor benchmarks.
#include "bench/common/editors_screen.h"

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/screen.h"
#include "platform/rtl/units.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/units.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

namespace bench {

EditorsScreen::EditorsScreen(int width, int height, void (*moreUnits)())
    : screen_(std::make_unique<platform::HeadlessBackend>(width, height)) {
    platform::SetBackend(screen_.get());
    platform::InitializeForms();
    foundation::ComputePlatformFlags();
    foundation::AddPainterUnits();
    foundation::AddLookAndFeelUnits();
    foundation::AddControlsUnits();
    editors::AddEditorUnits();
    if (moreUnits) moreUnits();
    platform::InitializeUnits();
}

EditorsScreen::~EditorsScreen() {
    // Undoes the constructor in reverse. `screen_` is freed only after this body, so units and
    // forms finish with the backend still alive, and the global pointer is cleared before it could
    // dangle.
    platform::FinalizeUnits();
    platform::FinalizeForms();
    platform::SetBackend(nullptr);
}

CellSurface::CellSurface(int width, int height)
    : bitmap_(std::make_unique<platform::TBitmap>()),
      styles_(std::make_unique<foundation::TcxContainerStyles>(
          nullptr, &foundation::NewContainerStyle<editors::TcxEditStyle>)) {
    bitmap_->SetPixelFormat(platform::pf32bit);
    bitmap_->SetSize(width, height);
    // Made here, not in the initializer list, so that the bitmap already has its format and size.
    // Being declared after `bitmap_`, the canvas is destroyed before it.
    canvas_ = std::make_unique<foundation::TcxCanvas>(bitmap_->Canvas());
}

// Defined here because the header only forward-declares the types its `unique_ptr` members delete.
CellSurface::~CellSurface() = default;

editors::TcxEditStyle* CellSurface::Style() const {
    // The unchecked cast relies on the constructor passing the factory for `TcxEditStyle`.
    return static_cast<editors::TcxEditStyle*>(styles_->NormalStyle());
}

}  // namespace bench
