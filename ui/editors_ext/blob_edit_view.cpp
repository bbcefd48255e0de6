// The blob editor's icons and view pair.
#include "ui/editors_ext/blob_edit_view.h"

#include <memory>

#include "platform/base/codepage.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/image_list.h"
#include "platform/rtl/variant.h"
#include "ui/data/values/variants.h"
#include "ui/editors/edit_style.h"
#include "ui/editors_ext/blob_edit_properties.h"
#include "ui/foundation/graphics/canvas.h"

namespace editors {

using namespace platform;

namespace {

// Draws the blob kinds' icons into one shared image list and paints a blob cell with either an
// icon or a text. EditValueToDrawValue chooses the icon index for a value and stores it in the
// view info, CalculateLayout centres the icon's rectangle in the client area, and PaintBody
// decides by the stored index what to draw. The first BlobIcons call builds the list, which lasts
// until FreeBlobIcons. The numbering in DrawBlobIcon and cxBlobIconIndex has to stay the same,
// because the index is also the position in the list.
std::unique_ptr<TCustomImageList>& IconList() {
    // A static inside the function is built at the first call, so no other file's start-up code
    // can reach it too early.
    static std::unique_ptr<TCustomImageList> icons;
    return icons;
}

// AddMasked makes pixels of this colour transparent, so no icon may be drawn with it; the hill's
// 0x008000 comes near but differs in the low byte.
constexpr TColor kIconMask = 0x008080;

// A page with a folded corner; filled pictures carry the kind's mark.
void DrawBlobIcon(TCanvas* c, int index) {
    // Odd indexes are the filled icons: 5 is filled because 5 % 2 is 1, and 5 / 2 makes it kind 2,
    // the picture.
    const bool filled = index % 2 == 1;
    const int kind = index / 2;  // 0 blob, 1 memo, 2 picture, 3 OLE
    c->Pen()->SetColor(0x404040);
    c->Brush()->SetColor(filled ? clWhite : 0xE0E0E0);
    const TPoint page[] = {{2, 1}, {10, 1}, {13, 4}, {13, 14}, {2, 14}};
    c->Polygon(std::vector<TPoint>(std::begin(page), std::end(page)));
    // The polygon already cuts the corner from (10, 1) to (13, 4); these two lines add the inner
    // edges of the fold.
    c->MoveTo(10, 1);
    c->LineTo(10, 4);
    c->LineTo(13, 4);
    if (!filled) return;
    switch (kind) {
        case 0:  // bytes: a grid of dots
            // Both steps are 2, so the colours alternate: at (4, 6) the sum 10 leaves 2 and gives
            // black, at (6, 6) the sum 12 leaves 0 and gives grey.
            for (int y = 6; y <= 12; y += 2)
                for (int x = 4; x <= 11; x += 2) c->SetPixels(x, y, (x + y) % 4 ? 0x000000 : 0x808080);
            break;
        case 1:  // text: lines
            c->Pen()->SetColor(0x800000);
            for (int y = 6; y <= 12; y += 2) {
                c->MoveTo(4, y);
                // The last line stops at 8 instead of 12, like the short end of a paragraph.
                c->LineTo(y == 12 ? 8 : 12, y);
            }
            break;
        case 2:  // a landscape: sky, sun, hill
            // The order matters, since each fill covers the one before: the sun lies on the sky,
            // and the hill hides the sky from y = 10 down.
            c->Brush()->SetColor(0xF0C080);
            c->FillRect({4, 6, 12, 13});
            c->Brush()->SetColor(0x00D0FF);
            c->FillRect({9, 7, 11, 9});
            c->Brush()->SetColor(0x008000);
            c->FillRect({4, 10, 12, 13});
            break;
        default:  // an object: a blue square with a frame
            c->Brush()->SetColor(0xC06000);
            c->FillRect({4, 6, 12, 13});
            c->Brush()->SetColor(0x000000);
            c->FrameRect({4, 6, 12, 13});
            break;
    }
}

}  // namespace

TCustomImageList* BlobIcons() {
    auto& icons = IconList();
    if (!icons) {
        icons = std::make_unique<TCustomImageList>(nullptr, 16, 16);
        for (int i = 0; i < 8; ++i) {
            TBitmap picture;
            // 24-bit pixels hold the mask colour exactly, so AddMasked finds it again.
            picture.SetPixelFormat(pf24bit);
            picture.SetSize(16, 16);
            picture.Canvas()->Brush()->SetColor(kIconMask);
            // The whole square starts in the mask colour, so whatever the drawing leaves untouched
            // becomes transparent.
            picture.Canvas()->FillRect({0, 0, 16, 16});
            DrawBlobIcon(picture.Canvas(), i);
            icons->AddMasked(&picture, kIconMask);
        }
    }
    // The list keeps ownership here; the pointer is good only until FreeBlobIcons runs, so callers
    // fetch it anew for each use.
    return icons.get();
}

void FreeBlobIcons() { IconList().reset(); }

int cxBlobIconIndex(TcxCustomBlobEditProperties* properties, const Variant& value) {
    // Resolving comes before the style check, so the kind is settled even when -1 sends the caller
    // on to the text, whose function reads the kind unresolved.
    properties->ResolveBlobEditKind();
    if (properties->BlobPaintStyle() != bpsIcon) return -1;
    int index = 0;
    switch (properties->BlobEditKind()) {
        case bekMemo: index = 2; break;
        case bekPict: index = 4; break;
        case bekOle: index = 6; break;
        default: index = 0; break;
    }
    // A filled memo gives 2 + 1 = 3, which DrawBlobIcon splits back into filled and kind 1.
    return index + (data::cxVarIsBlank(value) ? 0 : 1);
}

void cxBlobDrawIcon(foundation::TcxCanvas* canvas, const TRect& rect, int index, bool enabled, TColor background,
                    bool transparent) {
    TCustomImageList* icons = BlobIcons();
    // An index outside the list, such as -1, draws nothing at all, not even the background.
    if (index < 0 || index >= icons->Count()) return;
    if (!transparent) canvas->FillWithColor(rect, background);
    // Whole-number halves: a 21 wide rectangle puts a 16 wide icon 2 pixels in. The view's own
    // IconRect has the icon's size, so there the offset is 0 and both branches below draw at the
    // same place.
    const int x = rect.Left + (rect.Width() - icons->Width()) / 2;
    const int y = rect.Top + (rect.Height() - icons->Height()) / 2;
    icons->Draw(canvas->Canvas(), transparent ? rect.Left : x, transparent ? rect.Top : y, index, enabled);
}

// --- TcxBlobEditViewInfo -------------------------------------------------------------------

bool TcxBlobEditViewInfo::GetHintAt(TPoint, bool&, std::string& text, TRect&) {
    text.clear();
    return false;
}

void TcxBlobEditViewInfo::MoveBy(int dx, int dy) {
    TcxCustomTextEditViewInfo::MoveBy(dx, dy);
    // The inherited move does not know this rectangle; without the shift the icon would stay
    // behind when the cell moves.
    IconRect = {IconRect.Left + dx, IconRect.Top + dy, IconRect.Right + dx, IconRect.Bottom + dy};
}

void TcxBlobEditViewInfo::PaintBody(foundation::TcxCanvas* canvas) {
    if (!canvas->IsRectVisible(Bounds)) return;
    if (IconIndex < 0) {
        TcxCustomTextEditViewInfo::PaintBody(canvas);
        return;
    }
    canvas->PushClipRegion();
    canvas->NarrowClipRect(ClientRect);
    cxBlobDrawIcon(canvas, IconRect, IconIndex, Enabled, BackgroundColor, Transparent);
    // The client clip ends before the inherited painting starts, which may need to draw outside
    // the client area.
    canvas->PopClipRegion();
    canvas->PushClipRegion();
    // On an opaque view the icon's area is cut out, so that the inherited painting cannot cover
    // the icon just drawn.
    if (!Transparent) canvas->CutClipRect(IconRect);
    // The call names the class above the text view info on purpose of order: with an icon on show,
    // the text view's own body painting is skipped.
    TcxCustomEditViewInfo::PaintBody(canvas);
    canvas->PopClipRegion();
}

// --- TcxBlobEditViewData -------------------------------------------------------------------

void TcxBlobEditViewData::CalculateLayout(foundation::TcxCanvas* canvas, const TRect& bounds, TPoint p,
                                          bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) {
    // The inherited layout runs first, because the icon is centred in the ClientRect read after
    // it.
    TcxCustomTextEditViewData::CalculateLayout(canvas, bounds, p, leftButtonHeld, viewInfo, isMouseEvent);
    auto* info = dynamic_cast<TcxBlobEditViewInfo*>(viewInfo);
    if (!info) return;
    TCustomImageList* icons = BlobIcons();
    const TRect client = info->ClientRect;
    const int w = icons->Width(), h = icons->Height();
    const int left = client.Left + (client.Width() - w) / 2, top = client.Top + (client.Height() - h) / 2;
    info->IconRect = {left, top, left + w, top + h};
}

void TcxBlobEditViewData::EditValueToDrawValue(foundation::TcxCanvas* canvas, const Variant& value,
                                               TcxCustomEditViewInfo* baseViewInfo) {
    auto* viewInfo = dynamic_cast<TcxCustomTextEditViewInfo*>(baseViewInfo);
    if (!viewInfo) return;
    auto* props = static_cast<TcxCustomBlobEditProperties*>(Properties);
    const int icon = cxBlobIconIndex(props, value);
    auto* info = dynamic_cast<TcxBlobEditViewInfo*>(viewInfo);
    if (icon >= 0) {
        // Text and icon exclude each other: an icon clears the text, and a text sets the index to
        // -1 below, so a view info used again keeps nothing of an earlier value.
        viewInfo->Text.clear();
        if (info) info->IconIndex = icon;
        return;
    }
    TcxCustomTextEditViewData::EditValueToDrawValue(canvas, value, viewInfo);
    if (info) info->IconIndex = -1;
}

std::string TcxBlobEditViewData::GetValueDisplayText(const Variant& value) {
    return Utf16ToUtf8(cxBlobDisplayText(value, static_cast<TcxCustomBlobEditProperties*>(Properties), false));
}

void TcxBlobEditViewData::CalculateTextFlags(foundation::TcxCanvas*, TcxCustomTextEditViewInfo* viewInfo) {
    // The flags are replaced, not added to. An in-place cell gets the ellipsis only when
    // EndEllipsis asks for it; a standalone editor has it in any case.
    viewInfo->DrawTextFlags =
        cxtfCenterV | cxtfSingleLine | (!IsInplace || EndEllipsis ? static_cast<unsigned>(cxtfEndEllipsis) : 0u);
}

}  // namespace editors
