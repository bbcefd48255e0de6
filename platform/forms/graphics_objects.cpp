// Fonts, pens and brushes: their descriptions and the graphics layer's
// objects made from them.
#include "platform/forms/graphics_objects.h"

#include <cstring>
#include <iterator>

#include "platform/base/intmath.h"
#include "platform/forms/bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/class_cast.h"

namespace platform {

void TGraphicsObject::Changed() {
    if (OnChange) OnChange(this);
}

// --- TFont -------------------------------------------------------------------

TFont::TFont() = default;
// Goes straight to FreeHandle, not Changed, so destruction fires no OnChange.
TFont::~TFont() { FreeHandle(); }

void TFont::FreeHandle() {
    if (handle_) DeleteObject(handle_);
    handle_ = nullptr;
}

// The old handle goes before OnChange runs, so a handler that asks for Handle gets a font made
// from the new description. A handle fetched earlier is dead after this; callers ask again.
void TFont::Changed() {
    FreeHandle();
    TGraphicsObject::Changed();
}

HFONT TFont::Handle() {
    if (!handle_) {
        LOGFONT lf{};
        lf.lfHeight = height_;
        lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (style_ & fsItalic) ? 1 : 0;
        lf.lfUnderline = (style_ & fsUnderline) ? 1 : 0;
        lf.lfStrikeOut = (style_ & fsStrikeOut) ? 1 : 0;
        lf.lfCharSet = charset_;
        lf.lfPitchAndFamily = pitch_ == fpFixed ? FIXED_PITCH
                              : pitch_ == fpVariable ? VARIABLE_PITCH
                                                     : DEFAULT_PITCH;
        // The structure starts zeroed and one byte is left over, so a name too long for the field
        // is cut and still ends in a null.
        std::strncpy(lf.lfFaceName, name_.c_str(), LF_FACESIZE - 1);
        handle_ = CreateFontIndirect(&lf);
    }
    return handle_;
}

// A null handle, or one GetObject cannot describe, leaves the font as it was. Colour and pixels
// per inch keep their values, since a LOGFONT carries neither.
void TFont::SetHandle(HFONT font) {
    LOGFONT lf{};
    if (!font || GetObject(font, sizeof lf, &lf) == 0) return;
    name_ = lf.lfFaceName;
    height_ = lf.lfHeight;
    // Weight shrinks to bold or not: 600 reads as normal, and Handle would then ask for FW_NORMAL;
    // 700 and above read as bold.
    style_ = (lf.lfWeight >= FW_BOLD ? fsBold : 0u) | (lf.lfItalic ? fsItalic : 0u) |
             (lf.lfUnderline ? fsUnderline : 0u) | (lf.lfStrikeOut ? fsStrikeOut : 0u);
    charset_ = lf.lfCharSet;
    // The low two bits hold the pitch; the family bits above them are dropped.
    const int pitch = lf.lfPitchAndFamily & 3;
    pitch_ = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
    Changed();
}

void TFont::SetName(const std::string& name) {
    if (name.empty() || name == name_) return;
    name_ = name;
    Changed();
}

// The sign flips because a negative height means character height: -12 at 96 pixels per inch gives
// 12 * 72 / 96 = 9 points. SetSize is the inverse, 9 points giving -12.
int TFont::Size() const { return -MulDiv(height_, 72, pixelsPerInch_); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, pixelsPerInch_, 72)); }

void TFont::SetHeight(int height) {
    if (height == height_) return;
    height_ = height;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    // The colour is not part of the logical font: keep the handle.
    TGraphicsObject::Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TFont::SetCharset(TFontCharset charset) {
    if (charset == charset_) return;
    charset_ = charset;
    Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
    if (pitch == pitch_) return;
    pitch_ = pitch;
    Changed();
}

// Pixels per inch is left out, so fonts of equal height match even when their sizes in points
// differ.
bool TFont::Equals(const TFont& o) const {
    return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_ &&
           charset_ == o.charset_ && pitch_ == o.pitch_;
}

void TFont::Assign(TPersistent* source) {
    // A canvas takes the font of every cell it draws, nearly always the one
    // it holds already: the checks below are kept cheap for that case.
    if (auto* f = ClassCast<TFont>(source)) {
        if (f == this) return;
        // These comparisons must come before the copies below, which overwrite the values they
        // test.
        const bool sameName = name_ == f->name_;
        const bool sameFace = sameName && style_ == f->style_ && charset_ == f->charset_ && pitch_ == f->pitch_;
        // Across resolutions the point sizes decide: -12 at 96 and -15 at 120 are both 9 points,
        // and the height converted below is again -12, so the handle still fits. This font's own
        // pixels per inch is never replaced.
        const bool sameFont =
            sameFace && ((height_ == f->height_ && pixelsPerInch_ == f->pixelsPerInch_) ||
                         MulDiv(height_, 72, pixelsPerInch_) == MulDiv(f->height_, 72, f->pixelsPerInch_));
        const bool sameColor = color_ == f->color_;
        if (!sameName) name_ = f->name_;
        // The size in points carries over between resolutions.
        height_ = f->pixelsPerInch_ == pixelsPerInch_
                      ? f->height_
                      : MulDiv(f->height_, pixelsPerInch_, f->pixelsPerInch_);
        color_ = f->color_;
        style_ = f->style_;
        charset_ = f->charset_;
        pitch_ = f->pitch_;
        // The colour is not part of the logical font: a colour alone keeps the handle.
        if (!sameFont)
            Changed();
        else if (!sameColor)
            TGraphicsObject::Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

// --- TPen --------------------------------------------------------------------

int PenModeToRop2(TPenMode mode) {
    // Indexed by the enumerator's value, so the order must follow TPenMode: pmCopy is 4 and picks
    // R2_COPYPEN.
    static const int rops[] = {R2_BLACK,       R2_WHITE,       R2_NOP,        R2_NOT,
                               R2_COPYPEN,     R2_NOTCOPYPEN,  R2_MERGEPENNOT, R2_MASKPENNOT,
                               R2_MERGENOTPEN, R2_MASKNOTPEN,  R2_MERGEPEN,   R2_NOTMERGEPEN,
                               R2_MASKPEN,     R2_NOTMASKPEN,  R2_XORPEN,     R2_NOTXORPEN};
    return rops[mode];
}

TPen::~TPen() {
    if (handle_) DeleteObject(handle_);
}

void TPen::Changed() {
    if (handle_) DeleteObject(handle_);
    handle_ = nullptr;
    TGraphicsObject::Changed();
}

// The style table follows the order of TPenStyle, psClear giving PS_NULL. A system colour is
// resolved when the pen is made and stays so until the next Changed.
HPEN TPen::Handle() {
    if (!handle_) {
        static const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL,
                                     PS_INSIDEFRAME};
        handle_ = CreatePen(styles[style_], width_, ColorToRGB(color_));
    }
    return handle_;
}

void TPen::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

// Negative widths are ignored; zero is accepted and gives GDI's one-pixel pen.
void TPen::SetWidth(int width) {
    if (width < 0 || width == width_) return;
    width_ = width;
    Changed();
}

void TPen::SetStyle(TPenStyle style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TPen::SetMode(TPenMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    // The mode belongs to the DC, not to the pen object.
    TGraphicsObject::Changed();
}

// Fields are copied directly rather than through the setters, so OnChange fires once. It fires,
// and the handle is remade, even when both pens were equal.
void TPen::Assign(TPersistent* source) {
    if (auto* p = dynamic_cast<TPen*>(source)) {
        if (p == this) return;
        color_ = p->color_;
        width_ = p->width_;
        style_ = p->style_;
        mode_ = p->mode_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

// --- TBrush ------------------------------------------------------------------

TBrush::TBrush() = default;

// The current handle is never also in a kept slot, because Handle empties the slot it takes from;
// nothing is deleted twice.
TBrush::~TBrush() {
    if (handle_) DeleteObject(handle_);
    for (const KeptHandle& k : kept_)
        if (k.handle) DeleteObject(k.handle);
}

namespace {

bool SameLook(const LOGBRUSH& a, const LOGBRUSH& b) {
    return a.lbStyle == b.lbStyle && a.lbColor == b.lbColor && a.lbHatch == b.lbHatch;
}

}  // namespace

// A plain handle is parked under look_, the look it was made with, as color_ and style_ already
// hold new values here. The slots form a ring: after 0, 1, 2, 3 the next goes to 0 and deletes
// what was there. A pattern brush is deleted outright, since a look does not describe its bitmap.
void TBrush::Changed() {
    if (handle_ && plain_) {
        KeptHandle& slot = kept_[nextKept_];
        nextKept_ = (nextKept_ + 1) % static_cast<int>(std::size(kept_));
        if (slot.handle) DeleteObject(slot.handle);
        slot = {handle_, look_};
    } else if (handle_) {
        DeleteObject(handle_);
    }
    handle_ = nullptr;
    TGraphicsObject::Changed();
}

// A plain brush's look is taken from the colour's value now, so a system
// colour changed since makes a brush of its own.
HBRUSH TBrush::Handle() {
    // A missing or empty bitmap falls back to style and colour.
    if (!handle_) {
        plain_ = !(bitmap_ && !bitmap_->Empty());
        if (!plain_) {
            handle_ = CreatePatternBrush(bitmap_->Handle());
        } else {
            LOGBRUSH lb{};
            lb.lbColor = ColorToRGB(color_);
            switch (style_) {
                case bsSolid: lb.lbStyle = BS_SOLID; break;
                case bsClear: lb.lbStyle = BS_NULL; break;
                default:
                    lb.lbStyle = BS_HATCHED;
                    // Relies on the hatched styles following the order of the HS_ codes:
                    // bsHorizontal gives 0, bsDiagCross 7 - 2 = 5.
                    lb.lbHatch = static_cast<int>(style_) - static_cast<int>(bsHorizontal);
                    break;
            }
            look_ = lb;
            // White to red and back: white is parked in slot 0, red is created, then red is parked
            // in slot 1 and white comes back from slot 0 with no new GDI object.
            for (KeptHandle& k : kept_)
                if (k.handle && SameLook(k.look, lb)) {
                    handle_ = k.handle;
                    // Ownership moves to handle_; left in the slot, the handle would be deleted
                    // when the ring came round, while still in use.
                    k.handle = nullptr;
                    return handle_;
                }
            handle_ = CreateBrushIndirect(&lb);
        }
    }
    return handle_;
}

void TBrush::SetColor(TColor color) {
    // A clear brush goes on even with an equal colour, because it must still turn solid.
    if (color == color_ && style_ != bsClear) return;
    color_ = color;
    if (style_ == bsClear) style_ = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
    // With a bitmap set, even the current style must go through, as this call is what drops the
    // bitmap.
    if (style == style_ && !bitmap_) return;
    style_ = style;
    bitmap_ = nullptr;
    Changed();
}

// No equality test: passing the same bitmap again still drops the handle, so the next Handle
// builds the pattern afresh.
void TBrush::SetBitmap(TBitmap* bitmap) {
    bitmap_ = bitmap;
    Changed();
}

// Both brushes end up pointing at the same bitmap, but handles are not shared: each brush makes
// and deletes its own.
void TBrush::Assign(TPersistent* source) {
    if (auto* b = dynamic_cast<TBrush*>(source)) {
        if (b == this) return;
        color_ = b->color_;
        style_ = b->style_;
        bitmap_ = b->bitmap_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

}  // namespace platform
