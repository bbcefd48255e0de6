// Drawing menu items that carry pictures.
#include "platform/forms/menu_drawing.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/image_list.h"
#include "platform/forms/menus.h"
#include "platform/forms/screen.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/messages.h"

namespace platform {

namespace {

// Measures and paints menu items that the program draws itself; MenuItemsOwnerDrawn decides this
// for all items of a parent together. An item consists, from left to right, of a picture column,
// the caption, the shortcut and an arrow column. MeasureMenuItem and DrawMenuItem share GlyphSize,
// SelectMenuFont and these distances, so a change in the layout must be made in both or the text
// no longer fits the width asked for. Drawing goes from the background to the picture or check
// mark, then the text and the arrow.
constexpr int kGlyphMargin = 3;    // round the picture in its column
constexpr int kTextGap = 6;        // between the picture column and the caption
constexpr int kShortCutGap = 16;   // between the caption and the shortcut
constexpr int kArrowWidth = 12;    // the sub-menu arrow's column
constexpr int kLineHeight = 9;     // a separator, as the window system draws it

// The picture column fits the menu's image list and the widest bitmap of
// the item's menu.
TSize GlyphSize(const TMenuItem* item) {
    TSize size{16, 16};
    // The image list's size replaces the 16 by 16 default, even when smaller, while bitmaps can
    // just enlarge it. A 24 by 24 list and a bitmap of 32 by 20 give 32 by 24.
    if (const TCustomImageList* images = item->GetImageList()) size = TSize{images->Width(), images->Height()};
    if (const TMenuItem* parent = item->Parent()) {
        // Looks at all items of the parent, not just this one, so that a wide bitmap on one item
        // widens the column of its neighbours too and the captions line up.
        for (int i = 0; i < parent->Count(); ++i) {
            TMenuItem* sibling = parent->Items(i);
            if (!sibling->HasBitmap()) continue;
            size.cx = std::max(size.cx, sibling->Bitmap()->Width());
            size.cy = std::max(size.cy, sibling->Bitmap()->Height());
        }
    }
    return size;
}

void SelectMenuFont(TCanvas& canvas, const TMenuItem* item) {
    if (Screen) canvas.SetFont(Screen->MenuFont());
    // Bold text is wider, so measuring has to select the font through this function as well.
    if (item->Default()) canvas.Font()->SetStyle(canvas.Font()->Style() | fsBold);
}

void DrawCaption(TCanvas& canvas, std::string text, TRect r, UINT format, TColor color) {
    HDC dc = canvas.Handle();
    SetTextColor(dc, ColorToRGB(color));
    SetBkMode(dc, TRANSPARENT);
    // An ampersand in `text` underlines the next character unless `format` has DT_NOPREFIX, which
    // the shortcut texts pass to show theirs literally.
    DrawText(dc, text, &r, format | DT_SINGLELINE | DT_VCENTER);
}

void DrawCheck(TCanvas& canvas, const TRect& box, bool radio, TColor color) {
    const int cx = (box.Left + box.Right) / 2, cy = (box.Top + box.Bottom) / 2;
    canvas.Pen()->SetColor(color);
    canvas.Brush()->SetColor(color);
    if (radio) {
        canvas.Ellipse(cx - 3, cy - 3, cx + 3, cy + 3);
        return;
    }
    // Three copies of the same stroke, each one pixel lower, make the check mark three pixels
    // thick.
    for (int k = 0; k < 3; ++k) {
        canvas.MoveTo(cx - 3, cy - 1 + k);
        canvas.LineTo(cx - 1, cy + 1 + k);
        canvas.LineTo(cx + 4, cy - 4 + k);
    }
}

void DrawArrow(TCanvas& canvas, const TRect& r, TColor color) {
    const int x = r.Right - kArrowWidth + 4, cy = (r.Top + r.Bottom) / 2;
    canvas.Pen()->SetColor(color);
    // Draws four upright lines of 7, 5, 3 and 1 pixels, since LineTo leaves out its end point;
    // together they form a triangle pointing right.
    for (int k = 0; k < 4; ++k) {
        canvas.MoveTo(x + k, cy - 3 + k);
        canvas.LineTo(x + k, cy + 4 - k);
    }
}

}  // namespace

bool MenuItemsOwnerDrawn(const TMenuItem* parent) {
    if (const TMenu* menu = parent->GetParentMenu(); menu && menu->OwnerDraw()) return true;
    for (int i = 0; i < parent->Count(); ++i) {
        const TMenuItem* item = parent->Items(i);
        if (item->Visible() && (item->HasBitmap() || item->HasListImage())) return true;
    }
    return false;
}

void MeasureMenuItem(TMenuItem* item, TCanvas* canvas, int& width, int& height) {
    if (item->IsLine()) {
        // With width 0 a separator leaves the menu's width to the other items.
        width = 0;
        height = kLineHeight;
        return;
    }
    SelectMenuFont(*canvas, item);
    const TSize glyph = GlyphSize(item);
    // The hotkey mark is stripped because it takes no room when drawn. A 16 pixel picture and a 50
    // pixel caption give 16 + 6 + 6 + 50 = 78, and 90 with the arrow column, which is reserved
    // even without a sub-menu. A 40 pixel shortcut adds 56.
    width = glyph.cx + 2 * kGlyphMargin + kTextGap + canvas->TextWidth(StripHotkey(item->Caption()));
    if (item->ShortCut()) width += kShortCutGap + canvas->TextWidth(ShortCutToText(item->ShortCut()));
    width += kArrowWidth;
    height = std::max(canvas->TextHeight("Qg") + 4, glyph.cy + 2 * kGlyphMargin);
}

void DrawMenuItem(TMenuItem* item, HDC dc, const RECT& rect, UINT state) {
    TCanvas canvas;
    canvas.SetHandle(dc);
    const bool selected = state & ODS_SELECTED;
    const bool grayed = state & (ODS_GRAYED | ODS_DISABLED);
    const TRect r = rect;
    canvas.Brush()->SetColor(selected ? clHighlight : clMenu);
    canvas.FillRect(r);

    const TSize glyph = GlyphSize(item);
    const TRect column{r.Left, r.Top, r.Left + glyph.cx + 2 * kGlyphMargin, r.Bottom};
    // Grayed wins over selected. For a grayed item this colour serves the check mark; the text and
    // the arrow use clBtnShadow.
    const TColor ink = grayed ? clGrayText : selected ? clHighlightText : clMenuText;
    const bool listImage = item->HasListImage();
    // An image from the list goes before the item's own bitmap. Either one takes up the column, so
    // the check mark is drawn just for items without a picture.
    if (listImage || item->HasBitmap()) {
        if (item->Checked()) {
            // A checked item with a picture shows it pushed in.
            TRect frame{column.Left + 1, column.Top + 1, column.Right - 1, column.Bottom - 1};
            DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
        }
        if (listImage) {
            TCustomImageList* images = item->GetImageList();
            const int x = column.Left + (column.Width() - images->Width()) / 2;
            const int y = column.Top + (column.Height() - images->Height()) / 2;
            images->Draw(&canvas, x, y, item->ImageIndex(), !grayed);
        } else {
            TBitmap* bitmap = item->Bitmap();
            const int x = column.Left + (column.Width() - bitmap->Width()) / 2;
            const int y = column.Top + (column.Height() - bitmap->Height()) / 2;
            canvas.Draw(x, y, bitmap);
        }
    } else if (item->Checked()) {
        DrawCheck(canvas, column, item->RadioItem(), ink);
    }

    SelectMenuFont(canvas, item);
    // Caption and shortcut share this rectangle, one aligned left and the other right; the
    // measured width keeps them apart.
    TRect text{column.Right + kTextGap, r.Top, r.Right - kArrowWidth, r.Bottom};
    const std::string shortCut = item->ShortCut() ? ShortCutToText(item->ShortCut()) : std::string();
    if (grayed && !selected) {
        // Grayed items are engraved: a light copy one pixel down and right.
        TRect shifted = text;
        OffsetRect(&shifted, 1, 1);
        // The light copy goes first so that the dark text drawn below covers it where they
        // overlap.
        DrawCaption(canvas, item->Caption(), shifted, DT_LEFT, clBtnHighlight);
        DrawCaption(canvas, shortCut, shifted, DT_RIGHT | DT_NOPREFIX, clBtnHighlight);
    }
    DrawCaption(canvas, item->Caption(), text, DT_LEFT, grayed ? clBtnShadow : ink);
    DrawCaption(canvas, shortCut, text, DT_RIGHT | DT_NOPREFIX, grayed ? clBtnShadow : ink);
    if (item->Count() > 0) DrawArrow(canvas, r, grayed ? clBtnShadow : ink);
    // The device context belongs to the caller, so the canvas lets go of it before it is
    // destroyed.
    canvas.SetHandle(nullptr);
}

}  // namespace platform
