// The four bar looks the bars' benches time, each with the ratio it may
// reach against its plain reference.
#pragma once

#include <array>

#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/standard_painter.h"

namespace bench {

struct BarLook {
    bars::TdxBarPainter* painter;
    const char* name;
    double limit;
};

class BarLooks {
public:
    const std::array<BarLook, 4>& All() const { return looks_; }

private:
    bars::TdxBarPainter base_;
    bars::TdxBarEnhancedPainter enhanced_;
    bars::TdxBarFlatPainter flat_;
    bars::TdxBarOffice11Painter office11_;
    std::array<BarLook, 4> looks_{{{&base_, "base", 2},
                                   {&enhanced_, "enhanced", 2},
                                   {&flat_, "flat", 2},
                                   {&office11_, "Office 2003", 3}}};
};

}  // namespace bench
