// The native-theme painter.
#include "ui/foundation/painters/native_painter.h"

#include "ui/foundation/theme/theme_manager.h"

namespace foundation {

using Painter = TcxWinXPLookAndFeelPainter;

TcxLookAndFeelPainterClass Painter::Class() {
    static const TcxWinXPLookAndFeelPainter instance;
    return &instance;
}

TcxPainterStyle Painter::PainterStyle() const { return psNative; }
bool Painter::IsSmoothStyle() const { return AreVisualStylesAvailable(); }

}  // namespace foundation
