// The tab painters' unit: registration of the built-in styles and the
// listeners that keep their colours current.
#include "ui/controls/tabs/tab_painters_unit.h"

#include <memory>

#include "platform/rtl/units.h"
#include "ui/controls/tabs/button_tab_painters.h"
#include "ui/controls/tabs/flat_tab_painters.h"
#include "ui/controls/tabs/painters_factory.h"
#include "ui/controls/tabs/slanted_tab_painters.h"
#include "ui/controls/tabs/tab_painter_routines.h"
#include "ui/controls/tabs/tabs_painter.h"
#include "ui/foundation/painters/palette_notifier.h"
#include "ui/foundation/theme/theme_manager.h"

namespace controls {

namespace {

// Brings the tab painters into service and takes them out again. Starting computes the shared
// colours, sets up the two change listeners and then registers each class of this table in table
// order; stopping walks the same table to unregister them and then drops the listeners. Both
// listeners run the same recalculation as the start does.
const TcxPCPainterClass* const kStyles[] = {
    &TcxPCTabsPainter::kClass,
    &TcxPCButtonsPainter::kClass,
    &TcxPCFlatButtonsPainter::kClass,
    &TcxPCExtraFlatPainter::kClass,
    &TcxPCUltraFlatPainter::kClass,
    &TcxPCFlatPainter::kClass,
    &TcxPCOffice11Painter::kClass,
    &TcxPCSlantedPainter::kClass,
    &TcxPCOneNotePainter::kClass,
};

struct Listeners {
    std::unique_ptr<foundation::TcxSystemPaletteChangedNotifier> palette;
    std::unique_ptr<foundation::TdxThemeChangedNotificator> theme;
};

// The one owner of the listeners, empty before the start and again after the stop.
std::unique_ptr<Listeners>& UnitListeners() {
    static std::unique_ptr<Listeners> listeners;
    return listeners;
}

}  // namespace

void RecalcTabPainterColors() {
    RecalcLightButtonFaceColor();
    LoadOneNoteColors();
}

void StartTabPainters() {
    // The colours are computed before any style is registered, so a painter obtained through the
    // factory finds them ready.
    RecalcTabPainterColors();
    auto listeners = std::make_unique<Listeners>();
    listeners->palette = std::make_unique<foundation::TcxSystemPaletteChangedNotifier>();
    listeners->palette->OnSystemColorsChanged = [] { RecalcTabPainterColors(); };
    // Heard only while the theme library is bound: a new theme may bring a
    // new Office 2003 scheme.
    listeners->theme = std::make_unique<foundation::TdxThemeChangedNotificator>();
    listeners->theme->OnThemeChanged = [] { RecalcTabPainterColors(); };
    // The pair is handed over only when both callbacks are set. From here it lives until
    // StopTabPainters resets it, which destroys both notifiers and their callbacks.
    UnitListeners() = std::move(listeners);
    for (const TcxPCPainterClass* cls : kStyles) RegisterPCPainterClass(cls);
}

void StopTabPainters() {
    for (const TcxPCPainterClass* cls : kStyles) UnregisterPCPainterClass(cls);
    UnitListeners().reset();
}

void AddTabPainterUnits() { platform::AddUnit("cxPCPainters", StartTabPainters, StopTabPainters); }

}  // namespace controls
