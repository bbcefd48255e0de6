// The item control base: view levels and structure, the draw parameters,
// the image it shows, the style font, and its sizes per view level.
#include <algorithm>

#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/user/window.h"
#include "platform/rtl/shortcut.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/controls/measured_sizes.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/glyph_cache.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/item_draw_params.h"

namespace bars {

namespace {

// This value means the style sets no colour. CalcStyleMetrics compares against it and then makes
// no background brush.
constexpr platform::TColor NoStyleColor = static_cast<platform::TColor>(0x20000000);

// Treats an assigned but empty bitmap like a missing one, so callers can fall through to the next
// image source with a plain null test.
platform::TBitmap* NonEmpty(platform::TBitmap* glyph) { return glyph && !glyph->Empty() ? glyph : nullptr; }

}  // namespace

// ---- View levels and structure ---------------------------------------------------------

TdxBarItemControlViewInfo* TdxBarItemControl::ViewInfo() {
    // The view info is created on first use. It is stored before the host is asked for the level,
    // so a call back into ViewInfo() from the host finds the same object instead of creating a
    // second one.
    if (!viewInfo_) {
        viewInfo_ = std::make_unique<TdxBarItemControlViewInfo>(this);
        viewInfo_->SetViewLevel(Host()->AssignedViewLevel(this));
    }
    return viewInfo_.get();
}

// Returns a bit set with one bit per level, shifted by the level's number. Icon with text is
// always possible because it needs no image; the icon-only level would leave nothing to draw
// without one.
TdxBarItemViewLevels TdxBarItemControl::GetPossibleViewLevels() {
    TdxBarItemViewLevels levels = 1u << ivlSmallIconWithText;
    if (HasImage(vsSmall)) levels |= 1u << ivlSmallIcon;
    return levels;
}

// Answers which parts are drawn at the current level. Both icon levels check for an image of their
// own size, so an item without one at ivlLargeIconWithText yields vsText alone, and at
// ivlSmallIcon yields 0. Levels not listed here take the control's default structure.
TdxBarViewStructure TdxBarItemControl::GetViewStructure() {
    const int level = ViewInfo()->ViewLevel();
    switch (level) {
    case ivlLargeIconWithText:
        return static_cast<TdxBarViewStructure>(vsText | (HasImage(vsLarge) ? vsIcon : 0));
    case ivlSmallIconWithText:
        return static_cast<TdxBarViewStructure>(vsText | (HasImage(vsSmall) ? vsIcon : 0));
    case ivlSmallIcon:
        return HasImage(vsSmall) ? vsIcon : 0;
    case ivlControlOnly:
        return 0;
    default:
        return GetDefaultViewStructure();
    }
}

int TdxBarItemControl::GetViewSize() {
    // A menu with large items decides the size before the manager's large icon option is looked
    // at.
    if (GetMenuItemSize() == misLarge) return vsLarge;
    // The manager's flag first: the painter is looked up only when it may
    // matter, on every paint of every item.
    TdxBarManager* manager = BarManager();
    if (!manager || !manager->LargeIcons()) return vsSmall;
    TdxBarPainter* painter = GetPainter();
    return painter && painter->AllowsLargeIcons() ? vsLargeIcons : vsSmall;
}

int TdxBarItemControl::GetPaintType() { return Host()->PaintType(); }

TdxBarMenuItemSize TdxBarItemControl::GetMenuItemSize() {
    TdxBarItemLinks* links = link_ ? link_->Owner() : nullptr;
    return links ? links->OptionSize() : misNormal;
}

std::string TdxBarItemControl::GetCaption() { return link_ ? link_->EffectiveCaption() : std::string(); }

platform::TBitmap* TdxBarItemControl::GetGlyph() { return link_ ? link_->EffectiveGlyph() : nullptr; }

// An alignment other than left holds only while the host fills the row with this control;
// otherwise the control is laid out as left aligned. The size methods ask this rather than the
// item's own alignment.
TdxBarItemAlign TdxBarItemControl::RealAlign() {
    TdxBarItem* item = Item();
    const TdxBarItemAlign align = item ? item->Align() : iaLeft;
    return align != iaLeft && !Host()->FillsRowWith(this) ? iaLeft : align;
}

bool TdxBarItemControl::IsVertical() { return parent_ && BarSeams().RotatesText(parent_); }

bool TdxBarItemControl::WantsOwnerBounds() { return !InSubMenu() && Host()->GivesOwnerBounds(); }

// Walks up the parent chain from the given window, so any descendant of the host's window counts
// as owned, as does that window itself. A null handle skips the loop and gives false.
bool TdxBarItemControl::OwnsWindow(platform::HWND handle) {
    platform::HWND own = Host()->Handle();
    for (platform::HWND window = handle; window; window = platform::GetParent(window))
        if (window == own) return true;
    return false;
}

int TdxBarItemControl::GetMenuItemIndent() {
    TdxBarPainter* painter = GetPainter();
    return painter && PaintWindow() ? painter->MenuItemIndent(this) : 0;
}

// ---- Draw parameters -------------------------------------------------------------------------

TdxBarItemControlDrawParams* TdxBarItemControl::CreateDrawParams() { return new TdxBarItemControlDrawParams(this); }

// Brings the draw parameters up to date. A partial call leaves caption, enabled state, selection
// and the other item state as they were, and refreshes what depends on canvas, view level and
// glyph size. The size methods call it with false before they read drawParams_, which also
// guarantees that the object exists.
void TdxBarItemControl::CalcDrawParams(bool full) {
    if (!drawParams_) {
        drawParams_.reset(CreateDrawParams());
        // New parameters hold no item state yet, so the first call is a full one whatever the
        // caller asked for.
        full = true;
    }
    TdxBarItemControlDrawParams* params = drawParams_.get();
    if (full) {
        TdxBarItem* item = Item();
        params->Caption = GetCaption();
        params->Description = item ? item->Description() : std::string();
        params->ShortCut.clear();
        params->PaintType = GetPaintType();
        params->Enabled = GetEnabled();
        params->CanSelect = CanSelect();
        params->DrawSelected = IsSelected();
        params->IsDropDown = HasDropDown();
        params->HotPartIndex = hotPart_;
        params->IsCustomizing = IsParentCustomizing();
        // Depends on DrawSelected, which must be set first: an unselected item is never marked as
        // selected by key.
        params->SelectedByKey = params->DrawSelected && !selectedByMouse_;
    }
    params->Canvas = Canvas();
    const int level = ViewInfo()->ViewLevel();
    // The level dictates the size where it names one; other levels fall back to GetViewSize().
    // This must come before the glyph area is computed, because the painter is given
    // params->ViewSize().
    params->SetViewSize(level == ivlLargeIconWithText                                ? vsLarge
                        : level == ivlSmallIconWithText || level == ivlSmallIcon ? vsSmall
                                                                                     : GetViewSize());
    params->ViewStructure = GetViewStructure();
    TdxBarManager* manager = BarManager();
    const int glyphSize = manager ? manager->GlyphSize() : 16;
    // Starts as a square of the manager's glyph size, 16 without a manager, which the painter may
    // then change. With no painter the square stays as it is.
    platform::TSize size{glyphSize, glyphSize};
    if (TdxBarPainter* painter = GetPainter()) painter->ButtonSizeForImage(glyphSize, params->ViewSize(), size);
    params->GlyphAreaSize = size;
}

void TdxBarItemControl::CalcParts() {
    const platform::RECT bounds = ItemBounds();
    // Every part starts out with the whole item's bounds. The count is clamped at 0 because a
    // negative one would turn into a huge size when cast to std::size_t.
    parts_.assign(static_cast<std::size_t>(std::max(GetPartCount(), 0)), bounds);
}

// ---- Images -----------------------------------------------------------------------------------

int TdxBarItemControl::GetImageIndexOfItem() {
    TdxBarItem* item = Item();
    return item ? item->ImageIndex() : -1;
}

platform::TCustomImageList* TdxBarItemControl::GetImages() {
    TdxBarManager* manager = BarManager();
    if (!manager) return nullptr;
    // The list for disabled items is optional: without it a disabled item takes its image from the
    // normal list.
    if (!GetEnabled() && manager->DisabledImages()) return manager->DisabledImages();
    return manager->Images();
}

platform::TCustomImageList* TdxBarItemControl::GetLargeImages() {
    TdxBarManager* manager = BarManager();
    if (!manager) return nullptr;
    if (!GetEnabled() && manager->DisabledLargeImages()) return manager->DisabledLargeImages();
    return manager->LargeImages();
}

platform::TCustomImageList* TdxBarItemControl::GetHotImages() {
    TdxBarManager* manager = BarManager();
    return manager ? manager->HotImages() : nullptr;
}

platform::TBitmap* TdxBarItemControl::GetLargeGlyph() {
    TdxBarItem* item = Item();
    return item ? item->LargeGlyph() : nullptr;
}

int TdxBarItemControl::GetLargeImageIndex() {
    TdxBarItem* item = Item();
    return item ? item->LargeImageIndex() : -1;
}

// Large images serve the large view size, and also the ordinary one when the manager shows large
// icons and wants large images for them. The second case excludes menus and needs a painter that
// allows large icons.
bool TdxBarItemControl::UsesLargeImages(int viewSize) {
    if (viewSize == vsLarge) return true;
    TdxBarManager* manager = BarManager();
    if (!manager || !manager->LargeIcons() || !manager->UseLargeImagesForLargeIcons()) return false;
    TdxBarPainter* painter = GetPainter();
    return GetPaintType() != ptMenu && painter && painter->AllowsLargeIcons();
}

platform::TCustomImageList* TdxBarItemControl::GetImagesFor(int viewSize) {
    if (UsesLargeImages(viewSize) && GetLargeImages()) return GetLargeImages();
    return GetImages();
}

int TdxBarItemControl::GetImageIndex(int viewSize) {
    if (UsesLargeImages(viewSize) && GetLargeImages() && GetLargeImageIndex() != -1) return GetLargeImageIndex();
    return GetImageIndexOfItem();
}

// Finds what to draw as the item's image and returns false when there is nothing. The order is: a
// large glyph if large images apply, then the item's ordinary glyph unless a large image exists in
// the list, then the image list entry, and last the host's glyph. When source.Glyph is set it
// takes precedence over the list, as GetGlyphSize shows.
bool TdxBarItemControl::GetImageInfo(int viewSize, bool hot, TdxBarGlyphSource& source) {
    (void)hot;
    source = {};
    source.Images = GetImagesFor(viewSize);
    source.ImageIndex = GetImageIndex(viewSize);
    const bool large = UsesLargeImages(viewSize);
    const bool largeImageExists = large && TdxBarItem::ImageAssigned(GetLargeImages(), GetImageIndex(viewSize));
    if (large && NonEmpty(GetLargeGlyph())) source.Glyph = GetLargeGlyph();
    else if (!largeImageExists) source.Glyph = NonEmpty(GetGlyph());
    if (source.Glyph || TdxBarItem::ImageAssigned(source.Images, source.ImageIndex)) return true;
    // Clears the list and index that led to no image, so a caller sees either the host's glyph or
    // an empty source.
    source = {};
    source.Glyph = NonEmpty(Host()->ItemGlyph());
    return source.Glyph != nullptr;
}

bool TdxBarItemControl::HasImage(int viewSize) {
    TdxBarGlyphSource source;
    return GetImageInfo(viewSize, false, source);
}

// Gives the size of the image that GetImageInfo picks, the glyph's before the list's. Without an
// image it still returns a size, 20 by 20 for vsLarge and the manager's glyph size otherwise, so a
// result above zero does not mean that an image exists; HasImage answers that.
platform::TSize TdxBarItemControl::GetGlyphSize(int viewSize, bool hot) {
    TdxBarGlyphSource source;
    if (GetImageInfo(viewSize, hot, source)) {
        if (source.Glyph) return {source.Glyph->Width(), source.Glyph->Height()};
        if (source.Images) return {source.Images->Width(), source.Images->Height()};
    }
    if (viewSize == vsLarge) return {20, 20};
    TdxBarManager* manager = BarManager();
    const int size = manager ? manager->GlyphSize() : 16;
    return {size, size};
}

// Tells whether the image can be drawn unchanged. This holds for an enabled item, and for a
// disabled one whose image comes from a list with a counterpart for disabled items. A disabled
// item with its own glyph has no such counterpart and gives false.
bool TdxBarItemControl::ShowsGlyphAsIs() {
    if (GetEnabled()) return true;
    const int viewSize = drawParams_ ? drawParams_->ViewSize() : GetViewSize();
    TdxBarGlyphSource source;
    GetImageInfo(viewSize, false, source);
    if (source.Glyph) return false;
    TdxBarManager* manager = BarManager();
    if (!manager) return false;
    const bool largeImageExists =
        UsesLargeImages(viewSize) && TdxBarItem::ImageAssigned(GetLargeImages(), GetImageIndex(viewSize));
    return (largeImageExists ? manager->DisabledLargeImages() : manager->DisabledImages()) != nullptr;
}

platform::TSize TdxBarItemControl::ImageSize() { return GetGlyphSize(vsSmall, false); }

platform::TSize TdxBarItemControl::LargeGlyphSize() {
    platform::TBitmap* glyph = NonEmpty(GetLargeGlyph());
    return glyph ? platform::TSize{glyph->Width(), glyph->Height()} : platform::TSize{0, 0};
}

// Once a view info exists its bounds are the ones read; before that the control's own field
// serves. SetImageBounds writes to both.
platform::TRect TdxBarItemControl::ImageBounds() { return viewInfo_ ? viewInfo_->ImageBounds() : imageBounds_; }

void TdxBarItemControl::SetImageBounds(const platform::TRect& bounds) {
    imageBounds_ = bounds;
    if (viewInfo_) viewInfo_->SetImageBounds(bounds);
}

// ---- Style ------------------------------------------------------------------------------------

platform::TColor TdxBarItemControl::StyleTextColor() {
    TdxBarItemStyleValues values;
    if (TdxBarItem* item = Item()) item->ResolveStyle(0, values);
    return values.TextColor;
}

platform::TColor TdxBarItemControl::StyleBackColor() {
    TdxBarItemStyleValues values;
    if (TdxBarItem* item = Item()) item->ResolveStyle(0, values);
    return values.Color;
}

// Measures under the style font, because CalcStyleMetrics reads the text size from whatever font
// the canvas holds at that moment. The canvas gets its former font back afterwards.
void TdxBarItemControl::StyleChanged() {
    std::unique_ptr<platform::TFont> saved;
    SelectStyleFont(nullptr, saved);
    CalcStyleMetrics();
    RestoreStyleFont(saved);
}

void TdxBarItemControl::CalcStyleMetrics() {
    // The control owns this brush, so the old one is deleted before the handle is overwritten;
    // otherwise each style change would leak a GDI object.
    if (backgroundBrush_) platform::DeleteObject(backgroundBrush_);
    backgroundBrush_ = nullptr;
    const platform::TColor color = StyleBackColor();
    if (color != NoStyleColor) backgroundBrush_ = platform::CreateSolidBrush(platform::ColorToRGB(color));
    platform::TCanvas* canvas = Canvas();
    TdxBarPainter* painter = GetPainter();
    textSize_ = canvas && painter ? painter->BarTextSize(canvas) : 0;
}

// Puts the given font on the canvas, then the item's style font over it, so the style wins when
// both exist. The former font goes into saved, which stays null when nothing was changed. Each
// call must be paired with RestoreStyleFont on the same pointer.
void TdxBarItemControl::SelectStyleFont(platform::TFont* font, std::unique_ptr<platform::TFont>& saved) {
    saved.reset();
    TdxBarItemStyleValues values;
    if (TdxBarItem* item = Item()) item->ResolveStyle(0, values);
    platform::TCanvas* canvas = Canvas();
    if (!canvas || (!font && !values.Font)) return;
    saved = std::make_unique<platform::TFont>();
    // The copy has to be taken before either assignment below, since both overwrite the canvas
    // font in place.
    saved->Assign(canvas->Font());
    if (font) canvas->Font()->Assign(font);
    if (values.Font) canvas->Font()->Assign(values.Font);
}

void TdxBarItemControl::RestoreStyleFont(std::unique_ptr<platform::TFont>& saved) {
    // A null pointer means that SelectStyleFont left the canvas alone, so there is nothing to
    // undo. Resetting it at the end makes a second call harmless.
    if (!saved) return;
    if (platform::TCanvas* canvas = Canvas()) canvas->Font()->Assign(saved.get());
    saved.reset();
}

// ---- Sizes ------------------------------------------------------------------------------------

namespace {

// Selects the style font for the scope of a measure.
class StyleFontScope {
public:
    explicit StyleFontScope(TdxBarItemControl* control) : control_(control) { control_->SelectStyleFont(nullptr, saved_); }
    // Restoring in the destructor covers early returns and exceptions too. Scopes may nest:
    // WidthWithMinimum opens one and GetCaptionWidth another inside it, and the inner one puts
    // back what the outer one had selected.
    ~StyleFontScope() { control_->RestoreStyleFont(saved_); }
    StyleFontScope(const StyleFontScope&) = delete;
    StyleFontScope& operator=(const StyleFontScope&) = delete;

private:
    TdxBarItemControl* control_;
    std::unique_ptr<platform::TFont> saved_;
};

// The narrowest width that lays the text out in two rows broken at a
// blank, as a menu row draws its description; the whole width when it has
// no blank.
int TwoRowWidth(platform::TCanvas* canvas, const std::string& text) {
    int best = canvas->TextWidth(text);
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        // Skips the whole run of blanks, so the second row is not measured with leading ones.
        std::size_t from = at;
        while (from < text.size() && text[from] == ' ') ++from;
        best = std::min(best, std::max(canvas->TextWidth(text.substr(0, at)), canvas->TextWidth(text.substr(from))));
    }
    return best;
}

}  // namespace

TdxBarItemControl::MeasuredSizes& TdxBarItemControl::Measured() {
    if (!measured_) measured_ = std::make_unique<MeasuredSizes>();
    return *measured_;
}

void TdxBarItemControl::DropMeasuredSizes() {
    if (measured_) measured_->Drop();
}

// Returns the level whose kept sizes may be used, or -1 when the control must be measured afresh.
// A result of 0 or more guarantees that measured_ exists and matches the present circumstances,
// which is why callers then use measured_ directly. It must run before the style font is selected,
// as it compares the canvas font.
int TdxBarItemControl::KeptSizesLevel() {
    // A menu row's width follows the widest icon and shortcut of its menu,
    // an aligned item's the row it fills: those are measured every time.
    const int level = ViewInfo()->ViewLevel();
    if (level < 0 || level >= MeasuredSizes::LevelCount) return -1;
    TdxBarItem* item = Item();
    const int paintType = GetPaintType();
    platform::TCanvas* canvas = Canvas();
    if ((item && item->Align() != iaLeft) || paintType == ptMenu || !canvas) return -1;
    IdxBarPaintWindow* window = PaintWindow();
    TdxBarManager* manager = BarManager();
    const MeasuredSizes::Circumstances now{GetPainter(),
                                           paintType,
                                           WindowKind(),
                                           IsVertical(),
                                           IsParentCustomizing(),
                                           window ? window->TextSize() : 0,
                                           manager ? manager->GlyphSize() : 0,
                                           GetViewSize()};
    MeasuredSizes& kept = Measured();
    // One difference invalidates all levels at once, because they share a single set of
    // circumstances and one font. Anything new that affects a toolbar size has to join this
    // comparison or drop the kept sizes when it changes.
    if (!kept.sizesValid || !(kept.circumstances == now) || !kept.font.Equals(*canvas->Font())) {
        kept.DropSizes();
        kept.circumstances = now;
        kept.font.SetPixelsPerInch(canvas->Font()->PixelsPerInch());
        kept.font.Assign(canvas->Font());
        kept.sizesValid = true;
    }
    return level;
}

int TdxBarItemControl::HeightWithMinimum() {
    const int level = KeptSizesLevel();
    // A height of -1 marks a level not measured yet, so 0 is a valid kept result.
    if (level >= 0 && measured_->levels[level].height >= 0) return measured_->levels[level].height;
    int height = 0;
    {
        StyleFontScope font(this);
        CalcDrawParams(false);
        // A client item in a vertical bar stretches along the bar's height, so it reports only its
        // minimum there. The value comes from GetMinWidth() because lengths along the bar are
        // computed as widths.
        height = RealAlign() == iaClient && IsVertical() ? GetMinWidth() : GetHeight();
    }
    if (level >= 0) measured_->levels[level].height = height;
    return height;
}

int TdxBarItemControl::WidthWithMinimum() {
    const int level = KeptSizesLevel();
    if (level >= 0 && measured_->levels[level].width >= 0) return measured_->levels[level].width;
    int width = 0;
    {
        StyleFontScope font(this);
        CalcDrawParams(false);
        // A client item that the host will stretch asks only for its minimum and gets the rest
        // from the row. In other cases the minimum is a floor: a width of 30 with a minimum of 50
        // gives 50.
        width = RealAlign() == iaClient && !IsVertical() && Host()->StretchesClientItems()
                    ? GetMinWidth()
                    : std::max(GetWidth(), GetMinWidth());
    }
    if (level >= 0) measured_->levels[level].width = width;
    return width;
}

// Answers from one check when both sizes are kept. Otherwise the two calls below each check again
// and measure only the missing dimension.
platform::TSize TdxBarItemControl::SizeWithMinimum() {
    const int level = KeptSizesLevel();
    if (level >= 0) {
        const MeasuredSizes::Level& kept = measured_->levels[level];
        if (kept.width >= 0 && kept.height >= 0) return {kept.width, kept.height};
    }
    return {WidthWithMinimum(), HeightWithMinimum()};
}

// Measures as if the control stood at another level, by switching the view info for the duration
// of the call. The former level is put back on both the normal and the exceptional path; otherwise
// a trial measure would change how the control is drawn. The result is kept under the level
// measured, not the current one.
int TdxBarItemControl::WidthAtViewLevel(int level) {
    TdxBarItemControlViewInfo* viewInfo = ViewInfo();
    const int saved = viewInfo->ViewLevel();
    viewInfo->SetViewLevel(level);
    try {
        const int width = WidthWithMinimum();
        viewInfo->SetViewLevel(saved);
        return width;
    } catch (...) {
        viewInfo->SetViewLevel(saved);
        throw;
    }
}

int TdxBarItemControl::GetHeight() {
    if (InSubMenu()) return CalcMenuHeight();
    // In a vertical bar the two dimensions swap: CalcWidth measures along the row and CalcHeight
    // across it, whichever way the row runs. Submenu rows do not take part in the swap.
    return IsVertical() ? CalcWidth() : CalcHeight();
}

int TdxBarItemControl::GetWidth() {
    if (GetPaintType() == ptMenu) return CalcMenuWidth();
    return IsVertical() ? CalcHeight() : CalcWidth();
}

int TdxBarItemControl::CalcHeight() {
    CalcDrawParams(false);
    return drawParams_->ViewSize() == vsLarge ? CalcLargeHeight() : CalcSmallHeight();
}

int TdxBarItemControl::CalcWidth() {
    CalcDrawParams(false);
    return drawParams_->ViewSize() == vsLarge ? CalcLargeWidth() : CalcSmallWidth();
}

int TdxBarItemControl::CalcSmallWidth() { return GetIconAreaWidth() + CalcTextAreaWidth() + GetControlAreaWidth(); }

int TdxBarItemControl::CalcMenuHeight() {
    int height = Host()->ControlTextHeight(this);
    if (TdxBarPainter* painter = GetPainter()) painter->AdjustItemHeight(height);
    return height;
}

int TdxBarItemControl::CalcMenuWidth() {
    int width = CalcSmallWidth();
    if (TdxBarPainter* painter = GetPainter()) painter->AdjustItemWidth(width);
    return width;
}

namespace {

// The extent of a size across the row and along it.
int Across(const platform::TSize& size, bool vertical) { return vertical ? size.cx : size.cy; }
int Along(const platform::TSize& size, bool vertical) { return vertical ? size.cy : size.cx; }

}  // namespace

int TdxBarItemControl::CalcSmallHeight() {
    CalcDrawParams(false);
    const TdxBarViewStructure structure = drawParams_->ViewStructure;
    int height = 0;
    if (structure & vsText) {
        TdxBarItemStyleValues values;
        if (TdxBarItem* item = Item()) item->ResolveStyle(0, values);
        IdxBarPaintWindow* window = PaintWindow();
        // textSize_ was measured in the style font by CalcStyleMetrics, so it applies when the
        // style has a font. Otherwise the window's text size is used, with textSize_ standing in
        // when there is no window.
        height = values.Font ? textSize_ : window ? window->TextSize() : textSize_;
    }
    // The taller part decides: text of 19 beside a glyph area 22 across gives 22.
    if (structure & vsIcon) height = std::max(height, Across(drawParams_->GlyphAreaSize, IsVertical()));
    return height;
}

int TdxBarItemControl::LargeTextHeight() {
    platform::TCanvas* canvas = Canvas();
    return canvas ? canvas->TextHeight("Qq") : 0;
}

// Stacks glyph and text when the glyph is above or below, and takes the taller when they are side
// by side. With a glyph of 32 and text of 13 this gives 32 + 13 + 7 = 52 stacked, and 32 + 6 = 38
// side by side or without text.
int TdxBarItemControl::CalcLargeHeight() {
    CalcDrawParams(false);
    const int glyph = Across(GetGlyphSize(vsLarge, false), IsVertical());
    if (!(drawParams_->ViewStructure & vsText)) return glyph + 6;
    TdxBarItem* item = Item();
    const int text = LargeTextHeight();
    const TdxBarGlyphLayout layout = item ? item->GlyphLayout() : glTop;
    if (layout == glTop || layout == glBottom) return glyph + text + 7;
    return std::max(glyph, text) + 6;
}

// The counterpart along the row. With a glyph of 32 and a caption of 50, the stacked layout gives
// max(32, 56) + 10 = 66, side by side gives 32 + 50 + 16 = 98, and the glyph alone gives 42.
int TdxBarItemControl::CalcLargeWidth() {
    CalcDrawParams(false);
    const int glyph = Along(GetGlyphSize(vsLarge, false), IsVertical());
    if (!(drawParams_->ViewStructure & vsText)) return glyph + 10;
    TdxBarItem* item = Item();
    const int caption = GetCaptionWidth();
    const TdxBarGlyphLayout layout = item ? item->GlyphLayout() : glTop;
    if (layout == glTop || layout == glBottom) return std::max(glyph, caption + 6) + 10;
    return glyph + caption + 16;
}

// Measures the caption through the painter and keeps the result until caption, painter or font
// differ. Unlike the sizes per level, this one is also kept for menu rows.
int TdxBarItemControl::GetCaptionWidth() {
    TdxBarPainter* painter = GetPainter();
    CalcDrawParams(false);
    if (!painter || !drawParams_->Canvas) return 0;
    StyleFontScope font(this);
    // The partial refresh above does not touch the caption, so it is read anew here; otherwise a
    // changed caption would be compared and measured with its old text.
    drawParams_->Caption = GetCaption();
    platform::TFont* used = drawParams_->Canvas->Font();
    MeasuredSizes& kept = Measured();
    // The font is compared after the style font was selected, so a change of style font alone is
    // noticed too.
    if (kept.captionValid && kept.captionPainter == painter && kept.caption == drawParams_->Caption &&
        kept.captionFont.Equals(*used))
        return kept.captionWidth;
    platform::TRect rect;
    painter->CaptionTextExtent(drawParams_.get(), rect);
    kept.captionFont.SetPixelsPerInch(used->PixelsPerInch());
    kept.captionFont.Assign(used);
    kept.caption = drawParams_->Caption;
    kept.captionPainter = painter;
    kept.captionWidth = rect.Width();
    kept.captionValid = true;
    return kept.captionWidth;
}

platform::TRect TdxBarItemControl::GetTextIndents(int kind) {
    platform::TRect indents{};
    TdxBarPainter* painter = GetPainter();
    CalcDrawParams(false);
    if (painter) painter->MenuTextIndents(drawParams_.get(), kind, indents);
    return indents;
}

int TdxBarItemControl::GetIconAreaWidth() {
    CalcDrawParams(false);
    if (GetPaintType() == ptMenu) {
        IdxBarPaintWindow* window = PaintWindow();
        // Menu rows take the icon column's width from the window rather than from their own image,
        // so a row without an icon still reserves the column.
        return window ? window->StoredIconAreaSize() : 0;
    }
    return (drawParams_->ViewStructure & vsIcon) ? Along(drawParams_->GlyphAreaSize, IsVertical()) : 0;
}

int TdxBarItemControl::GetTextIndent() {
    IdxBarPaintWindow* window = PaintWindow();
    platform::TFont* font = window ? window->WindowFont() : nullptr;
    // Half the font size, rounded toward zero: a size of 9 gives 4, so a toolbar caption without
    // an icon becomes 8 wider in CalcTextAreaWidth.
    return font ? font->Size() / 2 : 0;
}

int TdxBarItemControl::GetShortCutTextWidth() {
    TdxBarItemLinks* links = link_ ? link_->Owner() : nullptr;
    const int key = GetShortCut();
    platform::TCanvas* canvas = Canvas();
    IdxBarPaintWindow* window = PaintWindow();
    // Without a shortcut, or when the menu does not show them, no gap is reserved either.
    // Otherwise a shortcut text of 40 with a window text size of 19 takes 40 + 19 - 6 = 53.
    if (!links || !links->OptionShowShortCuts() || !key || !canvas || !window) return 0;
    return canvas->TextWidth(platform::ShortCutToText(static_cast<platform::TShortCut>(key))) + window->TextSize() - 6;
}

int TdxBarItemControl::CalcTextAreaWidth() {
    CalcDrawParams(false);
    if (!(drawParams_->ViewStructure & vsText)) return 0;
    TdxBarPainter* painter = GetPainter();
    if (GetPaintType() == ptMenu) {
        const platform::TRect indents = GetTextIndents(0);
        const int parentText = painter && PaintWindow() ? painter->ParentTextSize(drawParams_.get()) : 0;
        int text = GetCaptionWidth() + GetShortCutTextWidth();
        TdxBarItemLinks* links = link_ ? link_->Owner() : nullptr;
        TdxBarItem* item = Item();
        // The description is drawn below the caption, not beside it, so the wider of the two
        // decides rather than their sum.
        if (GetMenuItemSize() == misLarge && links && links->OptionShowDescriptions() && item &&
            !item->Description().empty() && Canvas())
            text = std::max(text, TwoRowWidth(Canvas(), item->Description()));
        return text + indents.Left + indents.Right + parentText;
    }
    if (!(drawParams_->ViewStructure & vsIcon)) return GetCaptionWidth() + 2 * GetTextIndent();
    platform::TRect indents{};
    if (painter) painter->ButtonTextIndents(indents);
    return GetCaptionWidth() + indents.Left;
}

// ---- What the view info reads ------------------------------------------------------------

std::string TdxBarItemControl::ControlClassName() { return ClassName(); }

// A control without a link is not restricted and reports all levels.
TdxViewLevelSet TdxBarItemControl::LinkViewLevels() { return link_ ? link_->ViewLevels() : AllItemViewLevels; }

bool TdxBarItemControl::LinkDistributed() { return link_ && link_->Distributed(); }

void TdxBarItemControl::SetLinkDistributed(bool value) {
    if (link_) link_->SetDistributedByLayout(value);
}

bool TdxBarItemControl::LinkDistributedChanged() {
    TdxBarItemLinks* links = link_ ? link_->Owner() : nullptr;
    return links && links->IsDistributedSet(link_);
}

int TdxBarItemControl::LinkPosition() { return link_ ? link_->Position() : ipBeginsNewRow; }

bool TdxBarItemControl::LinkBeginsGroup() { return link_ && link_->BeginGroup(); }

void TdxBarItemControl::ViewInfoFreed(TdxBarItemControlViewInfo* viewInfo) {
    // While the parent is being destroyed the host is not told, as it may already be partly torn
    // down.
    if (parent_ && !BarSeams().IsControlDestroying(parent_)) Host()->ViewInfoFreed(viewInfo);
}

int TdxBarItemControl::LinkButtonGroup() { return link_ && IsButtonLike() ? link_->ButtonGroup() : 0; }

}  // namespace bars
