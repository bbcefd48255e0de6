// The text view data (text rectangle, flags, display text, selection, the
// size a value needs) and the text view info (painting and hints).
#include "ui/editors/text_edit_view.h"

#include <algorithm>
#include <climits>
#include <typeinfo>

#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/class_cast.h"
#include "ui/editors/brush_cache.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/paint_utils.h"
#include "ui/editors/text_edit.h"
#include "ui/foundation/graphics/canvas.h"

namespace editors {

using namespace platform;
using foundation::TcxCanvas;

namespace {

// A system colour such as clHighlight is an index and no RGB value, so it is resolved before the
// bits are flipped. 0x000080 gives 0xFFFF7F.
TColor Inverse(TColor color) { return static_cast<TColor>(ColorToRGB(color) ^ 0xFFFFFF); }

}  // namespace

// --- view info ------------------------------------------------------------------------

TcxCustomTextEditViewInfo::TcxCustomTextEditViewInfo() = default;

TcxCustomTextEditViewInfo::~TcxCustomTextEditViewInfo() = default;

// Shifts a finished text layout along with the rectangles, which saves laying the text out again.
// Without one, the next DrawText starts from the moved TextRect anyway.
void TcxCustomTextEditViewInfo::MoveBy(int dx, int dy) {
    TcxCustomEditViewInfo::MoveBy(dx, dy);
    OffsetRect(&TextRect, dx, dy);
    if (!TextOutData.Prepared) return;
    OffsetRect(&TextOutData.TextRect, dx, dy);
    // The single row and the row list are alternatives: after a single row layout TextRows may be
    // null or hold rows of an earlier text, so it must not be touched here.
    if (TextOutData.SingleRow) {
        foundation::OffsetSingleTextRow(TextOutData.Row, dx, dy);
        return;
    }
    for (int i = 0; i < TextOutData.RowCount; ++i) {
        foundation::TcxTextRow& row = foundation::TextRowItem(*TextOutData.TextRows, i);
        row.TextOrigin.X += dx;
        row.TextOrigin.Y += dy;
    }
}

// Makes the next DrawText lay the text out again. The row list object stays allocated for reuse,
// and SingleRow and RowCount may be stale because they count only while Prepared is true.
void TcxCustomTextEditViewInfo::ForgetTextOut() {
    if (TextOutData.TextRows) foundation::ClearTextRows(*TextOutData.TextRows);
    TextOutData.Prepared = false;
}

// Lays Text out inside TextRect and keeps the result in TextOutData, so that repeated paints and
// moves can use it. Whatever changes the rectangle, the font or the flags has to call
// ForgetTextOut, as CalculateLayout does.
bool TcxCustomTextEditViewInfo::PrepareTextOut(HDC dc, HGDIOBJ font) {
    TcxTextOutData& out = TextOutData;
    out.TextParams = foundation::InitTextParamsOfFont(dc, font, DrawTextFlags);
    out.TextRect = TextRect;
    // Without indents only the inner margin moves the rectangle.
    if (out.TextParams.InnerMargin) foundation::PrepareTextRect(out.TextRect, out.TextParams, 0, 0);
    // Prepared is still false here, so DrawText draws nothing and tries again at the next paint.
    if (out.TextRect.Right <= out.TextRect.Left || out.TextRect.Bottom <= out.TextRect.Top) return false;
    out.SelTextColor = SelTextColor;
    out.SelBackgroundColor = SelBackgroundColor;
    out.Prepared = true;
    // The short way is only for texts without a selection, because DrawSingleTextRow takes no
    // highlight. When the text cannot be laid out as a single row, the full layout below takes
    // over.
    out.SingleRow = SelLength <= 0 && foundation::LayoutSingleTextRow(dc, Text, out.TextRect, out.TextParams, out.Row);
    if (out.SingleRow) {
        out.EndEllipsis = false;
        out.RowCount = 1;
        out.SelStart = SelStart;
        out.SelLength = 0;
        return true;
    }
    if (!out.TextRows) out.TextRows = std::make_unique<foundation::TcxTextRows>();
    foundation::TcxTextRows& rows = *out.TextRows;
    // Rows below the rectangle are never seen: the layout stops one row past
    // it, which also tells that the text does not fit.
    int maxRows = MaxLineCount;
    // An explicit line limit wins. Otherwise a rectangle 50 high with rows of 16 gets 50 / 16 + 1
    // = 4 rows, the last one partly visible. Unclipped text gets no limit, as its rows may show
    // below the rectangle.
    if (maxRows <= 0 && !out.TextParams.SingleLine && !out.TextParams.NoClip && out.TextParams.RowHeight > 0)
        maxRows = (out.TextRect.Bottom - out.TextRect.Top) / out.TextParams.RowHeight + 1;
    const bool fits =
        foundation::LayoutTextRowsOnDC(dc, Text, out.TextRect, out.TextParams, rows, out.RowCount, maxRows);
    out.EndEllipsis = !fits;
    foundation::PlaceTextRows(dc, out.TextRect, out.TextParams, rows, out.RowCount);
    const int length = static_cast<int>(rows.Text.size());
    out.SelStart = SelStart;
    // The selection is cut to the text that was laid out: start 3 and length 20 in a text of 10
    // leave 7. A start before the text or at its end leaves no selection.
    out.SelLength = SelStart < 0 || SelStart >= length ? 0 : std::clamp(SelLength, 0, length - SelStart);
    return true;
}

// Draws from the kept layout and makes it first when there is none. The background mode is
// transparent, so the caller has to paint whatever belongs behind the text beforehand.
void TcxCustomTextEditViewInfo::DrawText(TcxCanvas* canvas) {
    if (Text.empty()) return;
    if (Font) canvas->AssignFont(Font);
    // On the selection bar the highlight text colour replaces the style's own, which might not be
    // readable there.
    canvas->SetFontColor(SelectionBarDrawn ? clHighlightText : TextColor);
    const HDC dc = canvas->DCHandle();
    // Taking the handle selects the canvas font; it is selected again only
    // when someone drew on the bare handle with another since.
    const HGDIOBJ font = canvas->CurrentFont()->Handle();
    const HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT) == font ? nullptr : SelectObject(dc, font);
    if (TextOutData.Prepared || PrepareTextOut(dc, font)) {
        SetTextColor(dc, ColorToRGB(canvas->FontColor()));
        SetBkMode(dc, TRANSPARENT);
        TcxTextOutData& out = TextOutData;
        if (out.SingleRow)
            foundation::DrawSingleTextRow(dc, Text, out.Row);
        else
            foundation::DrawTextRowsHighlighted(dc, out.TextRect, out.TextParams, out.EndEllipsis, out.SelTextColor,
                                                out.SelBackgroundColor, out.SelLength, out.SelStart, *out.TextRows,
                                                out.RowCount);
    }
    // A null oldFont means the right font was already selected and there is nothing to put back.
    if (oldFont) SelectObject(dc, oldFont);
}

void TcxCustomTextEditViewInfo::PaintBody(TcxCanvas* canvas) {
    const bool saved = Transparent;
    // While a selection bar is drawn the inherited painting sees a transparent editor. The flag is
    // put back at once, because the background test below needs its real value.
    if (SelectionBarDrawn) Transparent = true;
    TcxCustomEditViewInfo::PaintBody(canvas);
    Transparent = saved;
    TRect r = ClientRect;
    if (!IsInplace) {
        // An in-place editor gets no fill here. A standalone one with native style is filled only
        // under a selection bar, and one that allows no editing is never filled here.
        if ((!NativeStyle || SelectionBarDrawn) && !Transparent && EditingStyle != edsNoEditing)
            cxFillRectWithColor(canvas, r, BackgroundColor);
        // The selection bar and the focus rectangle of a standalone editor stay one pixel inside
        // the client rectangle.
        InflateRect(&r, -1, -1);
    }
    // The bar has to come after the background and before the text, or one would cover the other.
    if (SelectionBarDrawn) cxFillRectWithColor(canvas, r, clHighlight);
    if (!IsInnerEditShown) DrawText(canvas);
    // The focus rectangle is drawn only while the editor paints its own text: not with an inner
    // edit shown, not in a cell, and not for an editor that has a popup window.
    if (!IsInnerEditShown && Focused && !IsInplace && !HasPopupWindow) {
        canvas->SetBrushColor(SelectionBarDrawn ? clHighlight : BackgroundColor);
        canvas->SetFontColor(SelectionBarDrawn ? clHighlightText : clBtnText);
        canvas->Canvas()->DrawFocusRect(r);
    }
}

// Answers true only for an in-place view with no border width, shadow, buttons, paint handlers,
// selection bar or native style, whose text is clipped to its rectangle. Anything new that
// PaintBody draws for in-place views needs a test here too.
bool TcxCustomTextEditViewInfo::PaintsPlainBackground() {
    if (!IsInplace || SelectionBarDrawn || Transparent || NativeStyle || Shadow || BorderWidth != 0) return false;
    if (OnPaint || OnDrawBackground || !Buttons.empty() || (DrawTextFlags & foundation::tlfNoClip)) return false;
    // A border of no width draws nothing; the edges of these two styles do.
    const foundation::TcxContainerBorderStyle style = BorderStyleOf();
    return Painter || (style != foundation::cbsFlat && style != foundation::cbs3D);
}

// Offers the whole text as a hint when the point is over the text and the text needs more room
// than it has.
bool TcxCustomTextEditViewInfo::GetHintAt(TPoint p, bool& multiLine, std::string& text, TRect& textRect) {
    // A prepared layout has the inner margins already taken off, so its rectangle is nearer to the
    // room the text really had.
    const TRect area = TextOutData.Prepared ? TextOutData.TextRect : TextRect;
    if (Text.empty() || !PtInRect(&area, p)) return false;
    const TRect measured = [&] {
        // No canvas is passed in, so the text is measured on a memory DC that lives only for this
        // call.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = Font ? SelectObject(dc, Font->Handle()) : nullptr;
        TRect r = area;
        // The alignment flags are dropped because only the size matters, and cxtfCalcRect makes
        // the call adjust r to the text where it would otherwise draw.
        const unsigned flags = (DrawTextFlags & ~(foundation::tlfHorzMask | foundation::tlfVertMask)) | cxtfCalcRect;
        foundation::DrawTextRowsWide(dc, Utf8ToUtf16(Text), r, 1.0, foundation::cxTextKeepColor, 0, 0, 0,
                                     foundation::cxTextKeepColor, foundation::cxTextKeepColor, nullptr, 0, 0, flags);
        // The old font goes back before the DC is deleted, so that the view's font is not left
        // selected in it.
        if (old) SelectObject(dc, old);
        DeleteDC(dc);
        return r;
    }();
    // More room in either direction is enough: a text measured 95 wide in an area of 80 gets a
    // hint, one of exactly 80 does not.
    const bool needsMore = measured.Right - measured.Left > area.Right - area.Left ||
                           measured.Bottom - measured.Top > area.Bottom - area.Top;
    if (!needsMore) return false;
    text = Text;
    textRect = TextRect;
    multiLine = (DrawTextFlags & cxtfWordBreak) && !(DrawTextFlags & cxtfSingleLine);
    return true;
}

// --- view data -----------------------------------------------------------------------

TcxCustomTextEditViewData::TcxCustomTextEditViewData(TcxCustomTextEditProperties* properties,
                                                     TcxCustomEditStyle* style, bool isInplace)
    : Derive(properties, style, isInplace) {}

// The cast is unchecked. It holds because the constructor accepts only text properties, so
// Properties must keep pointing to an object of that kind.
TcxCustomTextEditProperties* TcxCustomTextEditViewData::TextProperties() const {
    return static_cast<TcxCustomTextEditProperties*>(Properties);
}

// Edit may be null, as when a value is painted without a control, and then no inner edit is shown.
bool TcxCustomTextEditViewData::IsInnerEditShownByEditor() { return Edit && Edit->ShowsInnerEdit(); }

// Left and top alignment add no flag, being what remains when none is set. Single line is always
// set here; CalculateTextFlags takes it away again for multi-line editors.
unsigned TcxCustomTextEditViewData::GetDrawTextFlags() {
    TcxEditAlignment* alignment = TextProperties()->Alignment();
    unsigned flags = 0;
    if (alignment->Horz() == taRightJustify) flags |= cxtfRight;
    if (alignment->Horz() == taCenter) flags |= cxtfCenterH;
    if (alignment->Vert() == taVCenter) flags |= cxtfCenterV;
    if (alignment->Vert() == taBottomJustify) flags |= cxtfBottom;
    return flags | cxtfSingleLine | cxtfOverflowGuards;
}

TRect TcxCustomTextEditViewData::GetTextAreaInsets() {
    TRect insets = GetContentOffsets();
    const TcxEditingStyle style = TextProperties()->GetEditingStyle();
    // Standalone editors without free text input get one pixel more above, below and on the side
    // the text is aligned to. GetContentSize adds one pixel of width under the same condition, so
    // the two must change together.
    if (!IsInplace && (style == edsListOnly || style == edsNoEditing)) {
        ++insets.Top;
        ++insets.Bottom;
        if (TextProperties()->Alignment()->Horz() == taRightJustify)
            ++insets.Right;
        else
            ++insets.Left;
    }
    return insets;
}

TRect TcxCustomTextEditViewData::TextRectOf(TcxCanvas* canvas, const TRect& clientRect, TFont* font) {
    const TRect insets = GetTextAreaInsets();
    TRect r{clientRect.Left + insets.Left, clientRect.Top + insets.Top, clientRect.Right - insets.Right,
            clientRect.Bottom - insets.Bottom};
    if (!IsInplace) {
        if (font) canvas->AssignFont(font);
        const int zg = LineHeight(canvas);
        // A rectangle too low for one line grows downwards, but not past the client rectangle.
        // With a client height of 18, insets of 3 and a line of 14, the text runs from 3 to 17 and
        // not to 15.
        if (r.Bottom - r.Top < zg) r.Bottom = std::min(r.Top + zg, clientRect.Bottom);
    }
    return r;
}

// Needs TextRect and, for multi-line editors, Text to be set already, since the flags depend on
// how many rows the text fills.
void TcxCustomTextEditViewData::CalculateTextFlags(TcxCanvas* canvas, TcxCustomTextEditViewInfo* viewInfo) {
    unsigned flags = GetDrawTextFlags();
    if (!TextProperties()->IsSingleLineOnly() && MultiLine) {
        flags = (flags & ~cxtfSingleLine) | cxtfWordBreak | cxtfEditControl | cxtfCalcRowCount;
        const TRect insets = GetTextAreaInsets();
        int width = viewInfo->TextRect.Right - viewInfo->TextRect.Left - insets.Left - insets.Right;
        if ((flags & 3) == cxtfRight) ++width;
        if (Style) canvas->AssignFont(Style->GetFont());
        foundation::TcxTextParams params = foundation::TextParamsForCanvas(canvas, flags);
        TRect r{0, 0, std::max(width, 0), INT_MAX / 4};
        foundation::TcxTextRows rows;
        int rowCount = 0;
        const int textHeight = viewInfo->TextRect.Bottom - viewInfo->TextRect.Top;
        // At least 1, because the height is divided by it below.
        const int rowHeight = std::max(params.RowHeight, 1);
        // The limit is one row more than covers the height, which is enough to notice an overflow
        // without laying out a long text in full. A height of 40 with rows of 16 gives 55 / 16 + 1
        // = 4.
        foundation::LayoutTextRowsOnCanvas(canvas, viewInfo->Text, r, params, rows, rowCount,
                                           (textHeight + rowHeight - 1) / rowHeight + 1);
        if (rowCount > 1) {
            flags = (flags & ~cxtfSingleLine) | cxtfWordBreak | cxtfEditControl;
            // A text higher than its rectangle starts at the top. Centred or bottom alignment
            // would push its first rows out of view.
            if (rowCount * rowHeight > textHeight) flags &= ~cxtfVertMask;
        }
        foundation::ClearTextRows(rows);
    }
    if (EndEllipsis) flags |= cxtfEndEllipsis;
    viewInfo->DrawTextFlags = flags;
    viewInfo->ComboBoxStyle = IsComboBoxStyle();
}

void TcxCustomTextEditViewData::CalculateLayout(TcxCanvas* canvas, const TRect& bounds, TPoint p,
                                                bool leftButtonHeld, TcxCustomEditViewInfo* baseViewInfo,
                                                bool isMouseEvent) {
    // The inherited layout runs first: the text rectangle below is cut from the ClientRect of the
    // view info.
    TcxCustomEditViewData::CalculateLayout(canvas, bounds, p, leftButtonHeld, baseViewInfo, isMouseEvent);
    auto* viewInfo = platform::ClassCast<TcxCustomTextEditViewInfo>(baseViewInfo);
    if (!viewInfo) return;
    // Each layout clears the bar, so whoever wants it drawn has to set the flag after this call.
    viewInfo->SelectionBarDrawn = false;
    viewInfo->EditingStyle = TextProperties()->GetEditingStyle();
    viewInfo->IsInnerEditShown = IsInnerEditShownByEditor();
    viewInfo->Font = Style ? Style->GetFont() : nullptr;
    viewInfo->TextRect = TextRectOf(canvas, viewInfo->ClientRect, viewInfo->Font);
    viewInfo->MaxLineCount = GetMaxLineCount();
    // The rectangle and font may have changed, so a layout kept from before no longer applies.
    viewInfo->ForgetTextOut();
    // This works with the text the view info holds at the moment. EditValueToDrawValue repeats it
    // once a new text is in place.
    CalculateTextFlags(canvas, viewInfo);
}

int TcxCustomTextEditViewData::LineHeight(TcxCanvas* canvas) {
    // A DC or font handle is never reused and a font never changes once
    // made, so a height measured with the pair holds while they stay.
    const HDC dc = canvas->DCHandle();
    const HGDIOBJ font = dc ? GetCurrentObject(dc, OBJ_FONT) : nullptr;
    // Without a font handle nothing can be compared, and the height is measured on every call. The
    // caller has to assign the font before calling, as the canvas's current one is measured.
    if (!font || dc != lineHeightDC_ || font != lineHeightFont_) {
        lineHeight_ = canvas->Canvas()->TextHeight("Zg");
        lineHeightDC_ = dc;
        lineHeightFont_ = font;
    }
    return lineHeight_;
}

// Gives the string inside `value` when it would be shown unchanged, else null. The pointer belongs
// to the variant and is good only while that lives and keeps its value.
const std::string* TcxCustomTextEditViewData::TextShownAsStored(const Variant& value) {
    const std::string* text = value.StringData();
    if (!text) return nullptr;
    TcxCustomTextEditProperties* props = TextProperties();
    // The plain text kind checks no list and converts no string; a kind
    // of its own may do either.
    if (typeid(*props) != typeid(TcxTextEditProperties)) return nullptr;
    // Password echo and a forced letter case both change the shown text, so either one sends the
    // value through the full conversion.
    return props->EchoMode() == eemNormal && props->CharCase() == ecNormal ? text : nullptr;
}

std::string TcxCustomTextEditViewData::GetValueDisplayText(const Variant& value) {
    if (const std::string* stored = TextShownAsStored(value)) return *stored;
    TcxCustomTextEditProperties* props = TextProperties();
    std::string text;
    try {
        // A value its source has already formatted is only turned into a string; running it
        // through the kind's conversion would format it twice.
        if (ValueFormattedBySource)
            text = value.IsNull() || value.IsEmpty() ? std::string() : value.ToString();
        else
            props->ConvertValueToText(value, Focused, text);
    } catch (const Exception&) {
        // A value the kind cannot show paints as the empty text: painting a
        // cell must never raise.
        text.clear();
    }
    // This applies to both ways above, so that a password is masked even when the source formatted
    // the value.
    props->PrepareDisplayText(text);
    return text;
}

// For a value that already is display text: it is not converted, but password echo and letter case
// still apply.
void TcxCustomTextEditViewData::SetDisplayText(const Variant& value, TcxCustomTextEditViewInfo* viewInfo) {
    viewInfo->Text = value.IsNull() || value.IsEmpty() ? std::string() : value.ToString();
    TextProperties()->PrepareDisplayText(viewInfo->Text);
}

void TcxCustomTextEditViewData::EditValueToDrawValue(TcxCanvas* canvas, const Variant& value,
                                                     TcxCustomEditViewInfo* baseViewInfo) {
    auto* viewInfo = platform::ClassCast<TcxCustomTextEditViewInfo>(baseViewInfo);
    if (!viewInfo) return;
    // A plain text shown as it is stored is copied into the room the view
    // info's text already has.
    const std::string* stored =
        typeid(*this) == typeid(TcxCustomTextEditViewData) ? TextShownAsStored(value) : nullptr;
    if (stored)
        viewInfo->Text.assign(*stored);
    else
        viewInfo->Text = GetValueDisplayText(value);
    viewInfo->SelStart = SelStart;
    viewInfo->SelLength = SelLength;
    // Without a selection the colours keep their earlier values. Otherwise a colour missing from
    // the pair is the inverse of the given one, and when both are missing the system highlight
    // colours are used.
    if (SelLength != 0) {
        if (SelBackgroundColor == clNone) {
            if (SelTextColor != clNone) {
                viewInfo->SelTextColor = SelTextColor;
                viewInfo->SelBackgroundColor = Inverse(SelTextColor);
            } else if (Style && Style->GetColor() == clHighlight) {
                // On a background that is itself the highlight colour a normal selection could not
                // be seen, so it becomes white on black.
                viewInfo->SelBackgroundColor = clBlack;
                viewInfo->SelTextColor = clWhite;
            } else {
                viewInfo->SelBackgroundColor = clHighlight;
                viewInfo->SelTextColor = clHighlightText;
            }
        } else {
            viewInfo->SelBackgroundColor = SelBackgroundColor;
            viewInfo->SelTextColor = SelTextColor != clNone ? SelTextColor : Inverse(SelBackgroundColor);
        }
    }
    // The row count depends on the text just set, so the flags worked out by CalculateLayout may
    // no longer fit. A negative MaxLineCount or a missing canvas skips this.
    if (viewInfo->MaxLineCount >= 0 && canvas) CalculateTextFlags(canvas, viewInfo);
}

TSize TcxCustomTextEditViewData::GetContentSize(TcxCanvas* canvas, const Variant& value,
                                                const TcxEditSizeProperties& sizeProperties) {
    return GetContentSize(canvas, value, sizeProperties.Width, sizeProperties.MaxLineCount);
}

// A negative width asks for the size the text would like to have. Any other width asks only for
// the height needed at that width, and cx stays 0.
TSize TcxCustomTextEditViewData::GetContentSize(TcxCanvas* canvas, const Variant& value, int width, int rowCount) {
    if (Style) canvas->AssignFont(Style->GetFont());
    // Best fit measures every row: a plain text is measured in place.
    const std::string* stored = typeid(*this) == typeid(TcxCustomTextEditViewData) ? TextShownAsStored(value) : nullptr;
    std::string converted;
    if (!stored) converted = GetValueDisplayText(value);
    const std::string& text = stored ? *stored : converted;
    const unsigned baseFlags = GetDrawTextFlags();
    const TcxEditingStyle style = TextProperties()->GetEditingStyle();
    TSize size{0, 0};
    if (width < 0) {
        if (!(baseFlags & cxtfSingleLine) || MultiLine) {
            TRect r{0, 0, INT_MAX / 4, INT_MAX / 4};
            const unsigned flags = (baseFlags & ~cxtfSingleLine) | cxtfWordBreak | cxtfEditControl | cxtfCalcRect;
            foundation::TcxTextParams params = foundation::TextParamsForCanvas(canvas, flags);
            foundation::TcxTextRows rows;
            int count = 0;
            // No row limit is passed, because the longest row may be the last one.
            foundation::LayoutTextRowsOnCanvas(canvas, text, r, params, rows, count);
            size.cx = foundation::LongestTextRowWidth(rows, count);
            foundation::ClearTextRows(rows);
            // The height follows the requested row count and not the rows found: 3 rows of 16 give
            // 48, and 0 or less counts as one row.
            size.cy = LineHeight(canvas) * std::max(rowCount, 1);
        } else {
            // The extent's height is the font's row height, whatever the text.
            size = canvas->Canvas()->TextExtent(text);
        }
        // Makes up for the extra pixel GetTextAreaInsets takes on one side in the same case.
        if (!IsInplace && (style == edsListOnly || style == edsNoEditing)) ++size.cx;
        return size;
    }
    const int zg = LineHeight(canvas);
    // A fixed row count settles the height without any text layout.
    if (rowCount > 0) {
        size.cy = rowCount * zg;
        return size;
    }
    // The usable width depends on the kind of editor. From a width of 100, an in-place editor gets
    // 98, a standalone list-only or no-editing one 99, and other standalone ones 100.
    int available = width - 3;
    if (!IsInplace) available += 2;
    if (!(!IsInplace && (style == edsListOnly || style == edsNoEditing))) available += 1;
    if (available <= 0) return size;
    if (text.empty()) {
        size.cy = EmptyTextsTakeNoHeight ? 0 : zg;
        return size;
    }
    // The text is wrapped here even for a single-line editor, and vertical alignment has no part
    // in counting rows.
    const unsigned flags =
        ((baseFlags & ~(cxtfSingleLine | cxtfVertMask)) | cxtfWordBreak | cxtfEditControl | cxtfCalcRowCount);
    foundation::TcxTextParams params = foundation::TextParamsForCanvas(canvas, flags);
    TRect r{0, 0, available, INT_MAX / 4};
    foundation::TcxTextRows rows;
    int count = 0;
    foundation::LayoutTextRowsOnCanvas(canvas, text, r, params, rows, count);
    foundation::ClearTextRows(rows);
    // At least one line is reserved even if the layout reports no rows; 3 rows with a line height
    // of 16 give 48.
    size.cy = std::max(count, 1) * zg;
    return size;
}

}  // namespace editors
