// The Office 11 painter (kind lfOffice11): the ultra-flat geometry in the
// colours of the Office 11 palette, gradient header faces with a hot
// underline, orange hot and pressed buttons and bitmap expand boxes.
#pragma once

#include "ui/foundation/painters/ultraflat_painter.h"

namespace foundation {

class TcxOffice11LookAndFeelPainter
    : public platform::Derive<TcxOffice11LookAndFeelPainter, TcxUltraFlatLookAndFeelPainter> {
public:
    static TcxLookAndFeelPainterClass Class();

    TcxPainterStyle PainterStyle() const override;
    bool IsSmoothStyle() const override;
};

}  // namespace foundation
