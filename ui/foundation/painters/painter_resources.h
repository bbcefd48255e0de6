// Process-wide objects of the painters: the measured check-box glyph size,
// the row-indicator images, the two 8 x 8 scroll-track patterns and the
// primary system-colour notifier that rebuilds the radio-button images.
#pragma once

#include "platform/base/geometry.h"

namespace platform {
class TBitmap;
class TCustomImageList;
}  // namespace platform

namespace foundation {

// The system check-box glyph: the check-box bitmap's width div 4 and height
// div 3, measured at start-up.
platform::TSize CheckBoxSize();
void MeasureCheckBoxSize();

// Indicator kind k (1 to 6) is image k - 1; null outside the unit's
// lifetime.
platform::TCustomImageList* IndicatorImages();
void LoadIndicatorImages();
void FreeIndicatorImages();
// The cached masks of inverted progress texts.
void FreeProgressTextMasks();

// The normal (button highlight and face) or the pressed (dark shadow and
// black) checkerboard; null outside the unit's lifetime.
platform::TBitmap* ScrollTrackPattern(bool pressed);
// Repaints both patterns from the current system colours, making them first
// when they do not exist.
void UpdateScrollTrackPatterns();
void FreeScrollTrackPatterns();

void CreatePainterPaletteNotifier();
void FreePainterPaletteNotifier();

// Adds the painter unit (registry, indicator images, track patterns, palette
// notifier, check-box size; stopped in the reverse order with the radio
// images) to the platform's unit registry.
void AddPainterUnits();

}  // namespace foundation
