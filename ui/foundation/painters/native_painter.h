// The native-theme painter: draws with the visual styles of the installed
// theme, one class, part and state per operation; where the class does not
// open it draws as the standard painter or the base does.
#pragma once

#include "ui/foundation/painters/standard_painter.h"

namespace foundation {

class TcxWinXPLookAndFeelPainter
    : public platform::Derive<TcxWinXPLookAndFeelPainter, TcxStandardLookAndFeelPainter> {
public:
    static TcxLookAndFeelPainterClass Class();

    TcxPainterStyle PainterStyle() const override;
    bool IsSmoothStyle() const override;
};

}  // namespace foundation
