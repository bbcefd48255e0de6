// The painters' process-wide resources and their start-up and shut-down.
#include "ui/foundation/painters/painter_resources.h"

#include <memory>

#include "platform/forms/bitmap.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/units.h"
#include "ui/foundation/graphics/image_list.h"
#include "ui/foundation/painters/palette_notifier.h"
#include "ui/foundation/painters/radio_images.h"
#include "ui/foundation/painters/skin_painters.h"

// Holds the drawing resources the painters share for the life of the process and ties them to a
// unit's start and stop. AddPainterUnits registers the two routines: the first fills the
// file-level variables below, the second empties the image, pattern and notifier ones. The
// accessors hand out plain pointers that stay owned here, so callers must not keep them past the
// matching Free call.
void RegisterPainterResources();

namespace foundation {

using namespace platform;

namespace {

// Keeps the default glyph size until a measurement succeeds.
TSize checkBoxSize{CheckBoxGlyphSize, CheckBoxGlyphSize};
std::unique_ptr<TcxImageList> indicatorImages;
std::unique_ptr<TBitmap> trackPatterns[2];

class TSystemPaletteChangedNotifier : public Derive<TSystemPaletteChangedNotifier, TcxSystemPaletteChangedNotifier> {
public:
    TSystemPaletteChangedNotifier() : Derive(true) {}
    void Notify() override {
        // The existence test matters because RadioButtonImages would otherwise build the whole set
        // just to rebuild it at once. Being a primary notifier, this runs before the ordinary ones
        // are told.
        if (RadioButtonImagesExist()) RadioButtonImages()->Reset();
    }
};
std::unique_ptr<TSystemPaletteChangedNotifier> paletteNotifier;

constexpr const char* IndicatorResources[] = {"CX_ARROWBITMAP",      "CX_EDITBITMAP",       "CX_INSERTBITMAP",
                                              "CX_MULTIDOTBITMAP",   "CX_MULTIARROWBITMAP", "CX_FILTERBITMAP"};

// Pixels with an odd x + y get `differ`. The side of 8 is even, so the checkerboard continues
// without a seam when tiled. System colours are resolved here, so the bitmap keeps the old ones
// until it is painted again.
void PaintPattern(TBitmap& bitmap, TColor differ, TColor same) {
    HDC dc = bitmap.Canvas()->Handle();
    const COLORREF a = ColorToRGB(differ), b = ColorToRGB(same);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) SetPixelV(dc, x, y, (x + y) % 2 != 0 ? a : b);
}

}  // namespace

TSize CheckBoxSize() { return checkBoxSize; }

void MeasureCheckBoxSize() {
    HBITMAP boxes = LoadSystemBitmap(OBM_CHECKBOXES);
    if (!boxes) return;
    BITMAP info{};
    // The system bitmap is a grid of 4 by 3 glyphs: 52 by 39 pixels give 13 by 13. When loading or
    // GetObject fails, the earlier size stays.
    if (GetObject(boxes, sizeof info, &info)) checkBoxSize = TSize{info.bmWidth / 4, info.bmHeight / 3};
    DeleteObject(boxes);
}

TCustomImageList* IndicatorImages() { return indicatorImages.get(); }

void LoadIndicatorImages() {
    RegisterPainterResources();
    for (const char* name : IndicatorResources) {
        TBitmap bitmap;
        TResourceStream stream(name, "BITMAP");
        bitmap.LoadFromStream(stream);
        // The first bitmap sets the cell size for the list. Images are appended in the order of
        // IndicatorResources, which fixes their indices, and white becomes the transparent colour.
        if (!indicatorImages) indicatorImages = std::make_unique<TcxImageList>(nullptr, bitmap.Width(), bitmap.Height());
        indicatorImages->AddMasked(&bitmap, clWhite);
    }
}

void FreeIndicatorImages() { indicatorImages.reset(); }

TBitmap* ScrollTrackPattern(bool pressed) { return trackPatterns[pressed ? 1 : 0].get(); }

void UpdateScrollTrackPatterns() {
    for (auto& pattern : trackPatterns)
        if (!pattern) {
            // Bitmaps are made once and then repainted in place, so pointers from
            // ScrollTrackPattern survive a colour update.
            pattern = std::make_unique<TBitmap>();
            pattern->SetPixelFormat(pf24bit);
            pattern->SetSize(8, 8);
        }
    PaintPattern(*trackPatterns[0], clBtnHighlight, clBtnFace);
    PaintPattern(*trackPatterns[1], cl3DDkShadow, clBlack);
}

void FreeScrollTrackPatterns() {
    for (auto& pattern : trackPatterns) pattern.reset();
}

void CreatePainterPaletteNotifier() { paletteNotifier = std::make_unique<TSystemPaletteChangedNotifier>(); }
void FreePainterPaletteNotifier() { paletteNotifier.reset(); }

void AddPainterUnits() {
    AddUnit(
        "cxLookAndFeelPainters",
        [] {
            CreateSkinPainterRegistry();
            LoadIndicatorImages();
            UpdateScrollTrackPatterns();
            CreatePainterPaletteNotifier();
            MeasureCheckBoxSize();
        },
        [] {
            // The notifier goes first, so that no colour change reaches the radio images while the
            // rest is being freed.
            FreePainterPaletteNotifier();
            FreeProgressTextMasks();
            FreeScrollTrackPatterns();
            FreeIndicatorImages();
            FreeRadioButtonImages();
            FreeSkinPainterRegistry();
        });
}

}  // namespace foundation
