// The face of a button drawn by the class library: a glyph bitmap holding
// one to four images side by side (up, disabled, down, held down), drawn
// with its bottom-left colour left out, and the caption beside it in the
// chosen layout.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gdi/gdi_types.h"

namespace platform {

class TBitmap;
class TFont;

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

struct TButtonFace {
    TBitmap* glyph = nullptr;  // null or empty: caption only
    int numGlyphs = 1;
    std::string caption;
    TFont* font = nullptr;
    TButtonLayout layout = blGlyphLeft;
    // Pixels from the edge to the glyph; -1 centres glyph and caption together.
    int margin = -1;
    // Pixels between the glyph and the caption.
    int spacing = 4;
};

// The glyph settings of a drawn button; every change calls OnChange.
class TButtonGlyph {
public:
    TButtonGlyph();
    ~TButtonGlyph();
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;

    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(TBitmap* glyph);
    // 1 to 4 images in the strip.
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return margin_; }
    void SetMargin(int value);
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);
    // What DrawButtonFace needs to draw these settings with a caption.
    TButtonFace Face(const std::string& caption, TFont* font) const;

    std::function<void()> OnChange;

private:
    void Changed();

    std::unique_ptr<TBitmap> glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
};

// Draws the glyph and caption inside `client` for the state; a disabled
// state without its own image shows the glyph embossed, as disabled text is.
void DrawButtonFace(HDC dc, const TButtonFace& face, const TRect& client, TButtonState state);

}  // namespace platform
