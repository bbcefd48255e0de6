// Measuring, placing and painting the bands of a full screen tip. Lengths
// are designed at 96 dots per inch and scaled to the screen.
#include "ui/bars/hints/screen_tip_view_info.h"

#include <algorithm>

#include "platform/forms/canvas.h"
#include "platform/base/intmath.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/bars/painters/bar_painter.h"

namespace bars {

using platform::TCanvas;
using platform::TRect;

// Turns a tip's header, description and footer into a stack of measured rectangles and draws them.
// CalcBounds builds one band layout per shown band, asks CalcHeight for its height and hands that
// to CalcLayout, which relies on the text and glyph sizes CalcHeight stored. Paint works from the
// stored rectangles, so it must follow CalcBounds. Tip, bands and painter are held as plain
// pointers and have to outlive the layout. CreateItemHintViewInfo chooses between this stack and a
// single text.
TdxBarScreenTipBandViewInfo::TdxBarScreenTipBandViewInfo(TdxBarCustomScreenTipBand* band, const std::string& hint,
                                                         const std::string& shortCut)
    : band_(band), text_(band->Text()) {
    if (band->BandType() == stbHeader) {
        if (!hint.empty()) text_ = hint;
        text_ += shortCut;
    }
}

int TdxBarScreenTipBandViewInfo::Indent() const { return ScaleTipLength(band_->BandType() == stbDescription ? 14 : 6); }

// The description's glyph column ends at 108 at 96 dots per inch: indent 14 plus area 94. Indent
// and area are rounded separately, so at 120 they give 18 + 118 = 136, while 108 alone would scale
// to 135.
int TdxBarScreenTipBandViewInfo::GlyphAreaWidth() const {
    return band_->BandType() == stbDescription ? ScaleTipLength(108 - 14) : ScaleTipLength(16);
}

// The separator's height counts into the footer's indent, which keeps the text below the line.
// CalcHeight takes the indent twice, so the same space is left under the text.
int TdxBarScreenTipBandViewInfo::VerticalIndent(TdxBarPainter* painter) const {
    const int separator = band_->BandType() == stbFooter && painter ? painter->ScreenTipSeparatorHeight() : 0;
    return ScaleTipLength(separator + 6);
}

// Only the description wraps while it is measured. A header has to report its natural width, which
// CalcBounds needs to widen the tip.
unsigned TdxBarScreenTipBandViewInfo::TextFlags() const {
    return band_->BandType() == stbDescription ? platform::DT_WORDBREAK | platform::DT_EDITCONTROL | platform::DT_NOPREFIX
                                              : platform::DT_NOPREFIX;
}

int TdxBarScreenTipBandViewInfo::CalcHeight(TCanvas* canvas, int width, TdxBarPainter* painter) {
    width_ = width;
    glyphSize_ = {0, 0};
    textSize_ = {0, 0};
    // A band with nothing to show takes no indents either; the sizes cleared above keep a repeated
    // call from leaving old ones behind.
    if (text_.empty() && !HasGlyph()) return 0;
    const int area = GlyphAreaWidth();
    int available = width - 2 * Indent();
    if (HasGlyph()) {
        platform::TBitmap* glyph = band_->Glyph();
        // A glyph narrower than the area keeps its size; a wider one shrinks to the area in
        // proportion: 120 x 60 in 94 gives 94 x 47.
        if (glyph->Width() < area)
            glyphSize_ = {glyph->Width(), glyph->Height()};
        else
            glyphSize_ = {area, platform::MulDiv(glyph->Height(), area, glyph->Width())};
        available -= area + Indent();
    }
    // A width the user set narrower than the indents leaves no room: the
    // text is measured at 0 rather than at a negative width.
    available = std::max(available, 0);
    if (!text_.empty()) {
        canvas->Font()->Assign(band_->GetFont());
        TRect r{0, 0, available, 0};
        std::string text = text_;
        platform::DrawText(canvas->Handle(), text, &r, TextFlags() | platform::DT_CALCRECT);
        textSize_ = {std::max(r.Width(), 0), r.Height()};
    }
    return std::max(glyphSize_.cy, textSize_.cy) + 2 * VerticalIndent(painter);
}

void TdxBarScreenTipBandViewInfo::CalcLayout(int width, int top, int height, TdxBarPainter* painter) {
    width_ = width;
    top_ = top;
    height_ = height;
    const int indent = Indent(), area = GlyphAreaWidth();
    const int textTop = top + VerticalIndent(painter);
    int left = indent;
    if (band_->TextAlign() == stbtaRight) {
        if (HasGlyph()) left += area + indent;
        // This text gets all the room up to the right indent. At width 20 with a description
        // glyph, left is 14 + 94 + 14 = 122 and the right edge would be 6, so the maximum keeps
        // the rectangle from turning inside out.
        textBounds_ = TRect{left, textTop, std::max(left, width - indent), textTop + textSize_.cy};
    } else {
        textBounds_ = TRect{left, textTop, left + textSize_.cx, textTop + textSize_.cy};
    }
    if (!HasGlyph()) {
        glyphBounds_ = TRect{};
        return;
    }
    // A description's glyph starts level with its text; in the other bands it is centred in the
    // band's height.
    const int glyphTop =
        band_->BandType() == stbDescription ? top + VerticalIndent(painter) : top + (height - glyphSize_.cy) / 2;
    const int areaLeft = band_->TextAlign() == stbtaRight ? indent : width - indent - area;
    const int glyphLeft = areaLeft + (area - glyphSize_.cx) / 2;
    glyphBounds_ = TRect{glyphLeft, glyphTop, glyphLeft + glyphSize_.cx, glyphTop + glyphSize_.cy};
}

void TdxBarScreenTipBandViewInfo::Paint(TCanvas* canvas, TdxBarPainter* painter) {
    if (!text_.empty()) {
        canvas->Font()->Assign(band_->GetFont());
        // The painter's colour applies only while the band's font has the default colour, so a
        // colour the user chose survives. It is set after Assign, which would overwrite it.
        if (painter && band_->UsesDefaultColor()) {
            const platform::TColor color = band_->BandType() == stbDescription ? painter->ScreenTipTextColor()
                                                                               : painter->ScreenTipTitleColor();
            if (color != dxDefaultColor) canvas->Font()->SetColor(color);
        }
        const platform::HDC dc = canvas->Handle();
        platform::SetBkMode(dc, platform::TRANSPARENT);
        platform::SetTextColor(dc, platform::ColorToRGB(canvas->Font()->Color()));
        TRect r = textBounds_;
        std::string text = text_;
        platform::DrawText(dc, text, &r, platform::DT_WORDBREAK | platform::DT_EDITCONTROL | platform::DT_NOPREFIX);
    }
    if (HasGlyph()) canvas->StretchDraw(glyphBounds_, band_->Glyph());
    if (band_->BandType() == stbFooter && painter)
        painter->PaintScreenTipSeparator(canvas, TRect{5, top_, width_ - 5, top_ + painter->ScreenTipSeparatorHeight()});
}

// ---- The whole tip ----------------------------------------------------------------------------

TdxBarScreenTipViewInfo::TdxBarScreenTipViewInfo(TdxBarManager* manager, TdxBarPainter* painter, TdxBarScreenTip* tip,
                                                 const std::string& hint, const std::string& shortCut)
    : Derive(manager),
      painter_(painter),
      tip_(tip),
      hint_(tip && tip->UseHintAsHeader() ? hint : std::string()),
      shortCut_(shortCut) {}

TdxBarScreenTipViewInfo::~TdxBarScreenTipViewInfo() = default;

TdxBarScreenTipBandViewInfo* TdxBarScreenTipViewInfo::CreateBandViewInfo(TdxBarCustomScreenTipBand* band) {
    return new TdxBarScreenTipBandViewInfo(band, hint_, shortCut_);
}

void TdxBarScreenTipViewInfo::CalcBounds(TCanvas* canvas) {
    bands_.clear();
    bounds_ = TRect{};
    if (!tip_) return;
    int width = tip_->GetDefaultWidth();
    int top = 0;
    for (TdxBarScreenTipBandType type : {stbHeader, stbDescription, stbFooter}) {
        TdxBarCustomScreenTipBand* band = tip_->BandFor(type);
        if (!tip_->ShownBand(band, hint_)) continue;
        std::unique_ptr<TdxBarScreenTipBandViewInfo> info(CreateBandViewInfo(band));
        const int height = info->CalcHeight(canvas, width, painter_);
        if (type == stbHeader) {
            // A header wider than the tip widens it, glyph area included.
            int needed = 2 * info->Indent() + (info->Text().empty() ? 0 : info->TextSize().cx);
            if (info->HasGlyph()) needed += info->GlyphAreaWidth() + info->Indent();
            // Header text 400 wide without a glyph needs 2 * 6 + 400 = 412, so a 210 tip grows to
            // 412 and the bands below are measured at that width. The header's own height stays
            // valid, as it was measured without wrapping.
            width = std::max(width, needed);
        }
        info->CalcLayout(width, top, height, painter_);
        top += height;
        bands_.push_back(std::move(info));
    }
    bounds_ = TRect{0, 0, width, top};
}

void TdxBarScreenTipViewInfo::Paint(TCanvas* canvas) {
    if (painter_) painter_->PaintScreenTipBackground(canvas, bounds_);
    for (auto& band : bands_) band->Paint(canvas, painter_);
}

TdxBarCustomHintViewInfo* CreateItemHintViewInfo(TdxBarManager* manager, const std::string& hint,
                                                 const std::string& shortCut, TdxBarPainter* painter,
                                                 TdxBarScreenTip* tip) {
    if (tip) {
        // Only the tip's own bands count: a tip whose sole content is the repository's standard
        // footer, or the hint as header, falls through to the single text. The caller owns the
        // returned layout.
        const bool content =
            tip->Header()->HasContent() || tip->Description()->HasContent() || tip->Footer()->HasContent();
        TdxBarScreenTipRepository* repository = tip->Repository();
        if (content && (!repository || repository->ShowDescription()))
            return new TdxBarScreenTipViewInfo(manager, painter, tip, hint, shortCut);
        if (!tip->UseHintAsHeader() && !tip->Header()->Text().empty())
            return new TdxBarLikeHintScreenTipViewInfo(manager, painter, tip->Header()->Text(), shortCut);
    }
    return new TdxBarLikeHintScreenTipViewInfo(manager, painter, hint, shortCut);
}

}  // namespace bars
