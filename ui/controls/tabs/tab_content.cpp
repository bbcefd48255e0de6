// The root painter's layout and drawing of a tab's image and caption:
// horizontal, vertical (through a bitmap turned a quarter turn) or rotated.
#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tab_painter.h"
#include "ui/controls/tabs/tab_painter_routines.h"
#include "ui/foundation/graphics/bitmap.h"
#include "ui/foundation/graphics/bitmap_rotation.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/text_drawing.h"

namespace controls {

using platform::TRect;

// 0 is upright text, 1 reads from bottom to top and 2 from top to bottom. A native theme gives 0
// even for vertical text, because CalculateContent then works in an upright rectangle of its own.
// UpdateImageRotation in the control uses the same numbers for the images, so the two have to
// change together.
int TcxPCCustomPainter::TextOrientation() {
    if (UsesNativeTheme() || !control_->TabTextIsVertical()) return 0;
    return (control_->Options() & pcoTopToBottomText) ? 2 : 1;
}

std::uint32_t TcxPCCustomPainter::TabTextColor(int visibleIndex) {
    TcxTab* tab = control_->VisibleTabList()->Tab(visibleIndex);
    if (tab->Highlighted()) return kClHighlightText;
    if (tab->IsHotTrack()) return kClHotLight;
    return kClBtnText;
}

// Measures with the font on the control's canvas, so PrepareTabFont has to run first. A caption is
// placed by its position along and across the text, which "make" turns into a rectangle, so one
// calculation serves the three orientations. Without room for image or text the layout goes back
// as constructed.
TcxPCCustomPainter::TcxPCContentLayout TcxPCCustomPainter::CalculateContent(TcxTab* tab, int vi) {
    TcxCustomTabControl* c = control_;
    platform::TCanvas* canvas = c->Canvas()->Canvas();
    const int O = TextOrientation();
    const bool vertical = O != 0;
    const bool native = UsesNativeTheme();
    TRect R = tab->DisplayBounds();
    if (native) {
        // The native rectangle starts at 0, 0 and has its sides exchanged for vertical text: a tab
        // 20 wide and 80 high is laid out as 80 by 20.
        R = c->TabTextIsVertical() ? platform::Rect(0, 0, R.Height(), R.Width()) : platform::Rect(0, 0, R.Width(), R.Height());
    }
    const platform::TSize imageSize = c->ImageList()->GetImageSize();
    const bool hasImages = imageSize.cx > 0;
    const bool tabHasImage = hasImages && c->GetTabImageIndex(tab->Index()) >= 0;
    const bool buttons = TabsAreButtons();
    const bool raised = IsTabRaised(vi);
    const int kind = tab->DrawKind();
    const int border = c->ImageBorder();
    TcxPCContentLayout out;

    // Across the text: the image and the text centred between their insets.
    auto adjust = [&](TcxPCQuad q) {
        if (buttons) {
            // One inset gains what the other loses, so the content moves by a pixel and keeps its
            // room. For orientation 2, i1 lies at the right edge, and the unraised state moves
            // left instead; the two states still differ by the same pixel.
            if (O == 2 ? !raised : raised) q.i1 += 1, q.i3 -= 1;
        } else if (c->Rotate()) {
            q.i1 = q.i3 = 0;
        }
        if (SelectedRowToFront() && KindIn(kind, {5, 7, 10})) std::swap(q.i1, q.i3);
        return q;
    };
    // The start and the end of an extent across the text.
    auto across = [&](const TcxPCQuad& q, int size) -> std::pair<int, int> {
        // i1 is the inset above the letters and i3 the one below them, whichever way the text is
        // turned, hence orientation 2 takes i3 on the left. It also counts back from the far edge,
        // so an odd pixel changes sides: 16 pixels in a room of 21 start at 2 for orientations 0
        // and 1, but at 3 for 2.
        if (O == 0) {
            const int a = R.Top + q.i1, b = R.Bottom - q.i3;
            const int start = a + (b - a - size) / 2;
            return {start, start + size};
        }
        if (O == 1) {
            const int a = R.Left + q.i1, b = R.Right - q.i3;
            const int start = a + (b - a - size) / 2;
            return {start, start + size};
        }
        const int a = R.Left + q.i3, b = R.Right - q.i1;
        const int end = b - (b - a - size) / 2;
        return {end - size, end};
    };
    // A rectangle from an extent along the text and one across it.
    auto make = [&](int along0, int along1, std::pair<int, int> ac) {
        if (O == 0) return platform::Rect(along0, ac.first, along1, ac.second);
        if (O == 2) return platform::Rect(ac.first, along0, ac.second, along1);
        // For orientation 1 the position along the text starts at R.Bottom and grows past it, and
        // is mirrored back here: with Bottom at 100, 104 to 120 becomes 80 to 96.
        return platform::Rect(ac.first, R.Bottom - (along1 - R.Bottom), ac.second, R.Bottom - (along0 - R.Bottom));
    };
    const int imageAcross = vertical ? imageSize.cx : imageSize.cy;
    const int imageAlong = vertical ? imageSize.cy : imageSize.cx;
    std::pair<int, int> imageAc{}, textAc{};
    if (tabHasImage) imageAc = across(adjust(ImageInsets(vi)), imageAcross);

    if (tab->Caption().empty()) {
        if (!tabHasImage) return out;
        TcxPCPair j = ImageOnlyInsets(vi);
        if (native && KindIn(kind, {2, 9, 12})) std::swap(j.first, j.second);
        if (buttons && raised) {
            j.first += O == 1 ? -1 : 1;
            j.second += O == 1 ? 1 : -1;
        }
        int start;
        if (O == 0) {
            start = R.Left + j.first + (R.Width() - j.first - j.second - imageAlong) / 2;
            out.imageRect = platform::Rect(start, imageAc.first, start + imageAlong, imageAc.second);
        } else if (O == 2) {
            start = R.Top + j.first + (R.Height() - j.first - j.second - imageAlong) / 2;
            out.imageRect = platform::Rect(imageAc.first, start, imageAc.second, start + imageAlong);
        } else {
            const int a = R.Top + j.second, b = R.Bottom - j.first;
            start = buttons ? a + (b - a - imageAlong) / 2 : b - (b - a - imageAlong) / 2 - imageAlong;
            out.imageRect = platform::Rect(imageAc.first, start, imageAc.second, start + imageAlong);
        }
        return out;
    }

    const int textHeight = canvas->TextExtent("Zg").cy;
    textAc = across(adjust(TextInsets(vi)), textHeight);
    const int length = vertical ? R.Height() : R.Width();
    auto margins = [&](TcxPCPair m) {
        if (native && KindIn(kind, {2, 9, 12})) std::swap(m.first, m.second);
        if (buttons && raised) {
            m.first += O == 1 ? -1 : 1;
            m.second += O == 1 ? 1 : -1;
        }
        if (buttons && hasImages && O == 1) m.first += 1, m.second -= 1;
        return m;
    };
    TcxPCPair m = margins(TextMargins(vi));
    int L = length - m.first - m.second;
    // With Rotate the place of the image is kept free on tabs without one too, so their captions
    // get the same room. With a gap of 4, a border of 1 and an image of 16, P is 22.
    const bool imagePart = (hasImages && c->Rotate()) || tabHasImage;
    const int P = imagePart ? ImageTextGap(vi) + 2 * border + imageAlong : 0;
    const int captionWidth = canvas->TextExtent(tab->Caption()).cx;
    // The caption may fit after all with the cut margins: with a length of 60, P 20 and margins of
    // 6 and 6, a caption of 30 has only 28 pixels, but with 3 and 3 it has 34. The flag stays set,
    // and the content then starts at the margin instead of being centred.
    const bool cut = L - P < captionWidth;
    if (cut) {
        m = margins(CutTextMargins(vi));
        L = length - m.first - m.second;
    }
    std::string text = tab->Caption();
    int W = 0;
    if (L - P >= captionWidth && text.find_first_of("&\r\n") == std::string::npos) {
        // A caption that fits, with no prefix character or line break, is
        // laid out on one line just as it was measured.
        W = captionWidth;
    } else if (L - P > 0) {
        // DT_MODIFYSTRING writes the shortened caption back into text, which is a copy, so the
        // tab's own caption stays whole. A result that is still too wide, or has nothing left but
        // the ellipsis, counts as no text.
        TRect calc = platform::Rect(0, 0, L - P, textHeight);
        platform::DrawText(canvas->Handle(), text, &calc,
                           platform::DT_CALCRECT | platform::DT_SINGLELINE | platform::DT_END_ELLIPSIS |
                               platform::DT_MODIFYSTRING);
        W = calc.Width();
        if (L - P < W || text == "&...") W = 0;
    }
    const int C = P + W;
    if (C <= 0 || W == 0) {
        if (C <= 0) return out;
        text.clear();
    }
    auto offset = [&](int len, int span) {
        // Rotated captions without a set width are aligned inside a block as wide as the widest
        // one, and the block is centred. In a span of 100 with a widest caption of 60, one of 40
        // starts at 20 when aligned left, 40 when right and 30 when centred.
        if (c->Rotate() && c->TabWidth() <= 0 && c->MaxRotatedTabWidth() <= 0) {
            const int w = c->WidestRotatedCaption();
            switch (c->RotatedCaptionAlignment()) {
                case platform::taLeftJustify: return (span - w) / 2;
                case platform::taRightJustify: return w + (span - w) / 2 - len;
                default: break;
            }
        }
        return (span - len) / 2;
    };
    const int start = O == 0 ? R.Left : (O == 2 ? R.Top : R.Bottom);
    const int end = start + length;
    int x = start + m.first;
    // Image and caption are centred as one group, except with Rotate and images: there the image
    // stays at the margin and the caption alone is centred in what is left after it.
    if (!cut && !(hasImages && c->Rotate())) x += offset(C, L);
    if (tabHasImage) out.imageRect = make(x + border, x + border + imageAlong, imageAc);
    if (imagePart) x += P;
    if (!cut && hasImages && c->Rotate()) x += offset(W, end - m.second - x);
    if (W > 0) out.textRect = make(x, x + W, textAc);
    out.text = W > 0 ? text : std::string();
    if (native && IsTabRaised(vi) && KindIn(kind, {5, 7, 10})) {
        platform::OffsetRect(&out.imageRect, 0, 1);
        platform::OffsetRect(&out.textRect, 0, 1);
    }
    return out;
}

void TcxPCCustomPainter::DrawTabText(foundation::TcxCanvas* canvas, const std::string& text, int visibleIndex,
                                     const TRect& rect) {
    (void)visibleIndex;
    // Measuring selects the canvas font into its device context; nothing
    // needs measuring for that.
    canvas->Canvas()->TextExtent(std::string());
    TRect r = rect;
    foundation::DrawTextWithColor(canvas->Canvas()->Handle(), text, r, platform::TRANSPARENT, canvas->FontColor(), -1,
                                  platform::DT_SINGLELINE | platform::DT_END_ELLIPSIS);
}

void TcxPCCustomPainter::DrawTabContent(TcxTab* tab, int vi) {
    TcxCustomTabControl* c = control_;
    foundation::TcxCanvas* canvas = c->Canvas();
    contentTab_ = vi;
    c->PrepareTabFont(tab, canvas);
    TcxPCContentLayout layout = CalculateContent(tab, vi);
    // The layout is stored before the early return below, so that DrawContentParts can draw from
    // content_ without laying the tab out again.
    content_.text = layout.text;
    StoreContentRects(vi, layout.imageRect, layout.textRect);
    if (DrawsCaptionAfterShape(tab, vi)) return;
    DrawContentParts(tab, vi);
    if (UsesNativeTheme()) return;
    // The background and the shape, drawn afterwards, leave the content alone.
    auto* content = new foundation::TcxRegion(content_.textRect);
    content->CombineWithRect(content_.imageRect, foundation::roAdd);
    // Parts of the rectangles outside the tab's outline stay paintable, since only what lies
    // inside TabRegion is taken out of the clip. The control's Paint restores the clip afterwards.
    content->CombineWith(TabRegion(vi), foundation::roIntersect, true);
    canvas->ApplyClipRegion(content, foundation::roSubtract);
}

void TcxPCCustomPainter::DrawContentParts(TcxTab* tab, int vi) {
    TcxCustomTabControl* c = control_;
    foundation::TcxCanvas* canvas = c->Canvas();
    platform::TCanvas* target = contentTarget_ != nullptr ? contentTarget_ : canvas->Canvas();
    const std::uint32_t back = TabBackColor(vi);
    const int imageIndex = c->GetTabImageIndex(tab->Index());
    if (imageIndex != -1 && content_.imageRect.Width() > 0)
        c->ImageList()->Draw(target, content_.imageRect.Left, content_.imageRect.Top, imageIndex, back,
                             tab->RealEnabled());
    const TRect& tr = content_.textRect;
    if (content_.text.empty() || tr.Width() <= 0 || tr.Height() <= 0) return;
    const int O = TextOrientation();
    // The caption is drawn upright into a bitmap whose turn gives exactly
    // the text rectangle: for vertical text its sides are exchanged.
    const int w = O == 0 ? tr.Width() : tr.Height();
    const int h = O == 0 ? tr.Height() : tr.Width();
    // A turned caption is drawn once and kept in the tab until it changes.
    std::string key;
    if (O != 0) {
        // The key lists what the caption is drawn with. A new property that changes its look has
        // to be added here, or the tab would go on showing the old bitmap.
        key = content_.text + '\n' + std::to_string(w) + 'x' + std::to_string(h) + ' ' + std::to_string(back) + ' ' +
              std::to_string(canvas->FontColor()) + (tab->RealEnabled() ? " e" : " d");
        // OnDrawTabEx may change more of the font than its colour.
        const platform::TFont* font = canvas->Canvas()->Font();
        key += ' ' + font->Name() + ' ' + std::to_string(font->Height()) + ' ' + std::to_string(font->Style());
        if (platform::TBitmap* cached = tab->CachedCaption(key)) {
            target->Draw(tr.Left, tr.Top, cached);
            return;
        }
    }
    // A turned caption is drawn as a bitmap of 24 bits: text drawing leaves
    // no alpha that the drawing of the turned copy would blend with. An
    // upright one is copied pixel for pixel, and 32 bits are the quick way
    // to fill, draw into and copy. One bitmap of each serves every caption,
    // so its font is made once; it only grows, except for a turned caption,
    // which must fill it exactly.
    std::unique_ptr<foundation::TcxBitmap>& reused = O != 0 ? turnedCaptionBitmap_ : captionBitmap_;
    if (!reused) reused = std::make_unique<foundation::TcxBitmap>(w, h, O != 0 ? platform::pf24bit : platform::pf32bit);
    foundation::TcxBitmap& bitmap = *reused;
    // Growing keeps the larger side: an upright bitmap of 80 by 14 asked for 50 by 20 becomes 80
    // by 20. A turned one is left with its sides exchanged, so it can need setting back here even
    // for a caption of the same size.
    if (O != 0 ? (bitmap.Width() != w || bitmap.Height() != h) : (bitmap.Width() < w || bitmap.Height() < h))
        bitmap.SetSize(O != 0 ? w : std::max(w, bitmap.Width()), O != 0 ? h : std::max(h, bitmap.Height()));
    platform::TCanvas* bc = bitmap.Canvas();
    bc->Font()->Assign(canvas->Canvas()->Font());
    bc->Brush()->SetStyle(platform::bsSolid);
    bc->Brush()->SetColor(platform::ColorToRGB(back));
    // An upright bitmap may still hold an earlier caption, so the area in use is filled before
    // anything is drawn.
    bc->FillRect(platform::Rect(0, 0, w, h));
    PaintTextBackground(&bitmap, tr, back);
    bc->Brush()->SetStyle(platform::bsClear);
    foundation::TcxCanvas upright(bc);
    TRect r = platform::Rect(0, 0, w, h);
    if (!tab->RealEnabled()) {
        // An embossed caption is drawn twice, first one pixel right and down in the highlight
        // colour, then in the shadow colour on top. Without embossing the single pass uses the
        // highlight colour.
        upright.SetFontColor(kClBtnHighlight);
        if (EmbossDisabledText()) {
            TRect shifted = platform::Rect(1, 1, w + 1, h + 1);
            DrawTabText(&upright, content_.text, vi, shifted);
            upright.SetFontColor(kClBtnShadow);
        }
    }
    DrawTabText(&upright, content_.text, vi, r);
    if (O != 0) {
        foundation::RotateBitmap(&bitmap, O, false);
        target->Draw(tr.Left, tr.Top, &bitmap);
        auto kept = std::make_unique<platform::TBitmap>();
        // The tab needs a copy of its own, because the shared bitmap is overwritten by the next
        // turned caption.
        kept->Assign(&bitmap);
        tab->SetCachedCaption(std::move(kept), key);
    } else {
        platform::BitBlt(target->Handle(), tr.Left, tr.Top, w, h, bc->Handle(), 0, 0, platform::SRCCOPY);
    }
}

}  // namespace controls
