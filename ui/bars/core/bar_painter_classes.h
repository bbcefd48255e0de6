// The painter class of each real bar style: the painters register their
// classes at start-up, the managers make their painters from them.
#pragma once

#include "ui/bars/core/bar_types.h"

namespace platform {
struct TClassInfo;
}

namespace foundation {
class TcxCustomLookAndFeelPainter;
using TcxLookAndFeelPainterClass = const TcxCustomLookAndFeelPainter*;
}  // namespace foundation

namespace bars {

using TdxBarPainterFactory = TdxBarPainter* (*)(foundation::TcxLookAndFeelPainterClass skinPainter);
using TdxBarPainterRelease = void (*)(TdxBarPainter* painter);
struct TdxBarPainterClass {
    const platform::TClassInfo* Class = nullptr;
    TdxBarPainterFactory Create = nullptr;
    TdxBarPainterRelease Release = nullptr;
};
// Registers the painter of a real style; the skin slot holds the skin
// engine's painter and falls back to the standard one.
void RegisterBarPainterClass(TdxBarRealStyle style, const TdxBarPainterClass& painterClass);
void UnregisterBarPainterClass(TdxBarRealStyle style);
// The class registered for the style, else the standard one; empty when
// no painter is registered at all.
TdxBarPainterClass BarPainterClass(TdxBarRealStyle style);

}  // namespace bars
