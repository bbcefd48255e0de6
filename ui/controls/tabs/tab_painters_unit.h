// The start-up of the built-in tab painters: the nine styles registered with
// the painter factory in their fixed order, and the colours they keep (the
// light button face and the OneNote set) brought up to date whenever the
// system colours or the theme change.
#pragma once

namespace controls {

void StartTabPainters();
void StopTabPainters();
// Adds StartTabPainters/StopTabPainters to the platform's unit registry.
void AddTabPainterUnits();
// Recomputes the kept colours, as a change of system colours or theme does.
void RecalcTabPainterColors();

}  // namespace controls
