// The five bar looks the bars' benches time, each with the ratio it may
// reach against its plain reference. The XP look draws through a theme
// provider that paints each part as a flat box; it is installed only while
// that look runs, so that the other looks draw as without themes.
#pragma once

#include <functional>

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
    // Runs `f` for each look in turn: base, enhanced, flat, Office 2003,
    // then XP with the theme provider installed.
    void ForEach(const std::function<void(const BarLook&)>& f);

private:
    bars::TdxBarPainter base_;
    bars::TdxBarEnhancedPainter enhanced_;
    bars::TdxBarFlatPainter flat_;
    bars::TdxBarOffice11Painter office11_;
};

}  // namespace bench
