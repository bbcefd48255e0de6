// The painter classes by real style.
#include "ui/bars/core/bar_painter_classes.h"

#include <map>

namespace bars {

namespace {

// Maps each style to its painter class in one function-local static, built on first use so that
// units registering during static initialisation find it ready.
std::map<TdxBarRealStyle, TdxBarPainterClass>& PainterClasses() {
    static std::map<TdxBarRealStyle, TdxBarPainterClass> classes;
    return classes;
}

}  // namespace

void RegisterBarPainterClass(TdxBarRealStyle style, const TdxBarPainterClass& painterClass) {
    // Registering a style again replaces its earlier entry.
    PainterClasses()[style] = painterClass;
}

void UnregisterBarPainterClass(TdxBarRealStyle style) { PainterClasses().erase(style); }

TdxBarPainterClass BarPainterClass(TdxBarRealStyle style) {
    const auto& classes = PainterClasses();
    if (auto it = classes.find(style); it != classes.end()) return it->second;
    if (auto it = classes.find(brsStandard); it != classes.end()) return it->second;
    // Create is null here, so check it before calling.
    return {};
}

}  // namespace bars
