// The Office 11 painter.
#include "ui/foundation/painters/office11_painter.h"

namespace foundation {

using Painter = TcxOffice11LookAndFeelPainter;

TcxLookAndFeelPainterClass Painter::Class() {
    static const TcxOffice11LookAndFeelPainter instance;
    return &instance;
}

TcxPainterStyle Painter::PainterStyle() const { return psOffice11; }
bool Painter::IsSmoothStyle() const { return true; }

}  // namespace foundation
