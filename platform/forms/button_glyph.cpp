// The face of a button drawn by the class library.
#include "platform/forms/button_glyph.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/control_drawing.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"

namespace platform {

namespace {

// Which image of the strip shows a state; -1: the disabled look is made
// from the up image.
int ImageIndex(int count, TButtonState state) {
    // A strip too short for a state falls back. With two images bsDown returns 0, because index 1
    // is the disabled picture, and with three bsExclusive shares the down image. For a count of 1
    // or more the result stays below the count.
    switch (state) {
        case bsDisabled: return count > 1 ? 1 : -1;
        case bsDown: return count > 2 ? 2 : 0;
        case bsExclusive: return count > 3 ? 3 : count > 2 ? 2 : 0;
        default: return 0;
    }
}

// Light pixels vanish from the embossed glyph; the rest is its ink.
bool IsInk(COLORREF c) {
    // Weighted brightness from 0 to 255, the weights adding up to 100. Grey 128 gives 128 and is
    // ink; yellow (255, 255, 0) gives 226 and is dropped.
    const int light = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
    return light < 192;
}

// Copies pixel by pixel so that the transparent colour can be skipped. The count must not be zero;
// DrawButtonFace checks that before calling.
void DrawGlyph(HDC dc, TBitmap* glyph, int count, TButtonState state, TPoint at) {
    const int width = glyph->Width() / count, height = glyph->Height();
    // Resolved to a plain COLORREF so that it can be compared with what GetPixel returns.
    const COLORREF transparent = ColorToRGB(glyph->TransparentColor());
    HDC src = glyph->Canvas()->Handle();
    const int index = ImageIndex(count, state);
    const int left = std::max(index, 0) * width;
    if (index >= 0) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (const COLORREF c = GetPixel(src, left + x, y); c != transparent)
                    SetPixel(dc, at.X + x, at.Y + y, c);
        return;
    }
    const COLORREF highlight = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow);
    // The highlight goes down first, one pixel right and below, then the shadow at the true place.
    // An ink pixel at (3, 3) lights (4, 4), but if (4, 4) is ink too the shadow covers it. The
    // reverse order would let highlight overwrite the shadow.
    for (const auto& [offset, colour] : {std::pair{1, highlight}, std::pair{0, shadow}})
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (const COLORREF c = GetPixel(src, x, y); c != transparent && IsInk(c))
                    SetPixel(dc, at.X + x + offset, at.Y + y + offset, colour);
}

}  // namespace

TButtonGlyph::TButtonGlyph() : glyph_(std::make_unique<TBitmap>()) {
    // Edits made directly on the bitmap thus reach OnChange as well. The callback holds this
    // object's address.
    glyph_->OnChange = TNotifyEvent([this](TObject*) { Changed(); });
}

// Unhooked first, so nothing the bitmap raises while being freed can call back into this object.
TButtonGlyph::~TButtonGlyph() { glyph_->OnChange = nullptr; }

void TButtonGlyph::Changed() {
    if (OnChange) OnChange();
}

// Assigns into the owned bitmap, so pointers from Glyph stay good; notification comes through the
// bitmap's hook.
void TButtonGlyph::SetGlyph(TBitmap* glyph) { glyph_->Assign(glyph); }

void TButtonGlyph::SetNumGlyphs(int value) {
    // Clamped before the comparison, so asking for 9 when 4 is already set notifies nobody.
    value = std::clamp(value, 1, 4);
    if (value == numGlyphs_) return;
    numGlyphs_ = value;
    Changed();
}

void TButtonGlyph::SetLayout(TButtonLayout value) {
    if (value == layout_) return;
    layout_ = value;
    Changed();
}

void TButtonGlyph::SetMargin(int value) {
    // Any negative value becomes -1, the centring value.
    value = std::max(value, -1);
    if (value == margin_) return;
    margin_ = value;
    Changed();
}

void TButtonGlyph::SetSpacing(int value) {
    if (value == spacing_) return;
    spacing_ = value;
    Changed();
}

TButtonFace TButtonGlyph::Face(const std::string& caption, TFont* font) const {
    TButtonFace face;
    // The bitmap and font are borrowed: the face must not outlive this object or the font.
    face.glyph = glyph_.get();
    face.numGlyphs = numGlyphs_;
    face.caption = caption;
    face.font = font;
    face.layout = layout_;
    face.margin = margin_;
    face.spacing = spacing_;
    return face;
}

void DrawButtonFace(HDC dc, const TButtonFace& face, const TRect& client, TButtonState state) {
    // Also guards the divisions by numGlyphs below and in DrawGlyph.
    const bool hasGlyph = face.glyph && !face.glyph->Empty() && face.numGlyphs > 0;
    const TSize glyphSize = hasGlyph ? TSize{face.glyph->Width() / face.numGlyphs, face.glyph->Height()}
                                     : TSize{0, 0};
    TRect text = Rect(0, 0, client.Width(), 0);
    // DT_CALCRECT measures without drawing. The font is touched only when there is a caption.
    if (!face.caption.empty())
        DrawTextInFont(dc, face.font, face.font->Color(), face.caption, text, DT_CALCRECT | DT_SINGLELINE);
    const TSize textSize{face.caption.empty() ? 0 : text.Width(), face.caption.empty() ? 0 : text.Height()};
    const bool horizontal = face.layout == blGlyphLeft || face.layout == blGlyphRight;
    // The gap counts only when both parts exist, otherwise a lone one would sit off centre.
    const int spacing = glyphSize.cx > 0 && textSize.cx > 0 ? face.spacing : 0;
    const int room = horizontal ? client.Width() : client.Height();
    const int total = horizontal ? glyphSize.cx + spacing + textSize.cx : glyphSize.cy + spacing + textSize.cy;
    // With a width of 100, a glyph of 16, spacing 4 and text of 40, the total is 60 and the margin
    // 20: blGlyphLeft puts the glyph at 20 and the text at 40. Contents larger than the room give
    // a negative margin.
    const int margin = face.margin < 0 ? (room - total) / 2 : face.margin;
    TPoint glyphAt, textAt;
    const int glyphAcross = horizontal ? (client.Height() - glyphSize.cy) / 2 : (client.Width() - glyphSize.cx) / 2;
    const int textAcross = horizontal ? (client.Height() - textSize.cy) / 2 : (client.Width() - textSize.cx) / 2;
    switch (face.layout) {
        case blGlyphLeft:
            glyphAt = {margin, glyphAcross};
            textAt = {margin + glyphSize.cx + spacing, textAcross};
            break;
        case blGlyphRight:
            // Here the margin counts from the far edge: the same numbers put the glyph at 64 and
            // the text at 20.
            glyphAt = {room - margin - glyphSize.cx, glyphAcross};
            textAt = {glyphAt.X - spacing - textSize.cx, textAcross};
            break;
        case blGlyphTop:
            glyphAt = {glyphAcross, margin};
            textAt = {textAcross, margin + glyphSize.cy + spacing};
            break;
        case blGlyphBottom:
            glyphAt = {glyphAcross, room - margin - glyphSize.cy};
            textAt = {textAcross, glyphAt.Y - spacing - textSize.cy};
            break;
    }
    if (hasGlyph)
        DrawGlyph(dc, face.glyph, face.numGlyphs, state, {client.Left + glyphAt.X, client.Top + glyphAt.Y});
    if (textSize.cx > 0) {
        // Positions so far are relative to the client area, so its origin is added here.
        TRect r = Bounds(client.Left + textAt.X, client.Top + textAt.Y, textSize.cx, textSize.cy);
        DrawCaptionText(dc, face.font, face.caption, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER,
                        state != bsDisabled);
    }
}

}  // namespace platform
