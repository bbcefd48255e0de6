// The drawing tools of the class library: fonts, pens and brushes. Each
// describes its tool in the class library's terms, makes the graphics
// layer's object on demand and tells its owner (a canvas, a control) of every
// change through OnChange.
#pragma once

#include <string>

#include "platform/forms/color_names.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/event.h"
#include "platform/rtl/persistent.h"

namespace platform {

class TBitmap;

class TGraphicsObject : public Derive<TGraphicsObject, TPersistent> {
public:
    TNotifyEvent OnChange;

protected:
    // Tells OnChange; the tool's handle is made again when next asked for.
    virtual void Changed();
};

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = unsigned char;

class TFont : public Derive<TFont, TGraphicsObject> {
public:
    TFont();
    ~TFont() override;

    // The logical font; made on first use and after every change.
    HFONT Handle();
    // Takes over the description of `font` (the handle is not kept).
    void SetHandle(HFONT font);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    // Points at PixelsPerInch; negative Height is the character height.
    int Size() const;
    void SetSize(int points);
    int Height() const { return height_; }
    void SetHeight(int height);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset charset);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int ppi) { pixelsPerInch_ = ppi; }

    void Assign(TPersistent* source) override;
    // Whether both describe the same font (colour included).
    bool Equals(const TFont& other) const;

protected:
    void Changed() override;

private:
    void FreeHandle();
    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    TColor color_ = clWindowText;
    TFontStyles style_ = 0;
    TFontCharset charset_ = DEFAULT_CHARSET;
    TFontPitch pitch_ = fpDefault;
    int pixelsPerInch_ = 96;
    HFONT handle_ = nullptr;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
// The ROP2 code of a pen mode.
int PenModeToRop2(TPenMode mode);

class TPen : public Derive<TPen, TGraphicsObject> {
public:
    TPen() = default;
    ~TPen() override;

    HPEN Handle();
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode mode);

    void Assign(TPersistent* source) override;

protected:
    void Changed() override;

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
    HPEN handle_ = nullptr;
};

enum TBrushStyle {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

class TBrush : public Derive<TBrush, TGraphicsObject> {
public:
    TBrush();
    ~TBrush() override;

    HBRUSH Handle();
    TColor Color() const { return color_; }
    // Setting a colour makes a clear brush solid.
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);
    // A pattern brush from the bitmap (copied; null goes back to the style).
    TBitmap* Bitmap() const { return bitmap_; }
    void SetBitmap(TBitmap* bitmap);

    void Assign(TPersistent* source) override;

protected:
    void Changed() override;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    TBitmap* bitmap_ = nullptr;  // not owned, as the platform does
    HBRUSH handle_ = nullptr;
    // Painters flip a brush between a few colours and back over and over:
    // the handles of the last few plain brushes are kept for their return.
    struct KeptHandle {
        HBRUSH handle = nullptr;
        LOGBRUSH look{};
    };
    LOGBRUSH look_{};
    bool plain_ = false;
    KeptHandle kept_[4];
    int nextKept_ = 0;
};

}  // namespace platform
