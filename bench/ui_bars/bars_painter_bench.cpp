// Times the bar painters on a 32-bit memory DC: 30 toolbar buttons with
// glyph and caption, every sixth one hot, through PaintButton of the base,
// enhanced, flat and Office 2003 looks against FillRect, DrawText and
// ImageList_Draw per button (at most 2x, 3x for the Office 2003 gradients),
// counting the glyph images built after a first paint; and a cached 16 x 16 glyph through DrawItemGlyph
// against ImageList_Draw of the same image (at most 1.5x).
#include "bench/common/bench_timing.h"
#include "bench/ui_bars/bar_looks.h"
#include "bench/common/editors_screen.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/imagelist.h"
#include "platform/gdi/text.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/units.h"
#include "ui/bars/items/glyph_cache.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/item_draw_params.h"

using namespace platform;
using namespace bars;

namespace {

constexpr int kButtons = 30;

// A toolbar as the painter reads it.
class Toolbar : public IdxBarPaintWindow {
public:
    // Both pointers are borrowed: main deletes the manager itself, and the canvas belongs to the
    // surface bitmap, so neither may be used once its owner is gone.
    TdxBarManager* manager = nullptr;
    TCanvas* canvas = nullptr;
    TFont font;
    TdxBarManager* PaintManager() override { return manager; }
    TCanvas* PaintCanvas() override { return canvas; }
    TRect PaintClientRect() override { return TRect{0, 0, 1200, 26}; }
    // A null brush falls back to the button face colour, the same brush the reference loop fills
    // with, so both sides of the ratio do a like background fill. The colour argument is ignored.
    void FillBackground(HDC dc, const TRect& rect, HBRUSH brush, TColor) override {
        FillRect(dc, &rect, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    }
    HBRUSH BackgroundBrush() override { return GetSysColorBrush(COLOR_BTNFACE); }
    TFont* WindowFont() override { return &font; }
    int WindowKind() override { return wkToolbar; }
    int TextSize() override { return 22; }
    int EditTextSize() override { return 21; }
    int StoredMarkSize() override { return 11; }
    int MenuArrowWidth() override { return 10; }
    int MenuArrowHeight() override { return 5; }
    int ComboArrowWidth() override { return 11; }
    int StoredIconAreaSize() override { return 22; }
    double TextRatio() override { return 1; }
    bool LargeMenuIcons() override { return false; }
    bool WantsGlyphBackground() override { return false; }
    bool IsFloating() override { return false; }
    IdxBarPaintWindow* ParentPaintWindow() override { return nullptr; }
    TdxBarDockingStyle PaintDockingStyle() override { return dsTop; }
    TdxDockControl* PaintDockSite() override { return nullptr; }
    TdxBar* PaintBar() override { return nullptr; }
    int SideStripWidth() override { return 0; }
    bool FillsNonRecentRow() override { return nonRecentRow; }
    void SetFillsNonRecentRow(bool value) override { nonRecentRow = value; }
    // Plain storage for the flag that the two methods above read and write; the bench itself never
    // sets it.
    bool nonRecentRow = false;
    int DetachCaptionSize() override { return 0; }
};

// A button with its glyph cache; the cache is found by the button's
// address standing for its control.
class Button : public IdxBarPaintItem {
public:
    Toolbar* window = nullptr;
    TdxBarGlyphSource image;
    TRect bounds{};
    // One cache for each button. DrawCachedItemGlyph draws through it, and main adds up its
    // BuildCount to see how many images were built.
    TdxCachedImageOptions cache;
    IdxBarPaintWindow* PaintWindow() override { return window; }
    TdxBarManager* PaintManager() override { return window->manager; }
    HBRUSH OwnBrush() override { return nullptr; }
    TColor StyleTextColor() override { return dxDefaultColor; }
    TColor StyleBackColor() override { return dxDefaultColor; }
    bool IsEnabled() override { return true; }
    bool IsNonRecent() override { return false; }
    bool IsHighlighted() override { return false; }
    int TextIndent() override { return 4; }
    // The image number is ignored and the answer is true in every case, so main must give each
    // button an image source before the first paint.
    bool ImageInfo(int, TdxBarGlyphSource& source) override {
        source = image;
        return true;
    }
    TSize ImageSize() override { return TSize{16, 16}; }
    TSize LargeGlyphSize() override { return TSize{0, 0}; }
    void BeginRowBackground() override {}
    void EndRowBackground() override {}
    bool ShowsGlyphAsIs() override { return true; }
    bool IsAutoGrayed(int) override { return false; }
    TRect ImageBounds() override { return bounds; }
    void SetImageBounds(const TRect& value) override { bounds = value; }
    // No TdxBarItemControl exists behind this pointer. It is only the button's address in another
    // type, and it must be cast back to Button, as DrawCachedItemGlyph does, before anything is
    // read through it.
    TdxBarItemControl* GlyphCacheControl() override { return reinterpret_cast<TdxBarItemControl*>(this); }
    void DropCachedImage() override { cache.Invalidate(); }
};

class CachingServices : public TdxBarSeams {
public:
    TdxBarManager* manager = nullptr;
    // Routes a glyph request to the cache of the button it came from. It accepts only pointers
    // made by Button::GlyphCacheControl, because the cast has no check and a real item control
    // would be read as a Button. The manager field must be set before the first paint, since it is
    // passed on here.
    bool DrawCachedItemGlyph(TdxBarItemControl* control, HDC dc, HBRUSH background, const TdxItemGlyph& glyph,
                             int mode, TColor bkColor) override {
        auto* button = reinterpret_cast<Button*>(control);
        return DrawCachedGlyph(button->cache, manager, dc, background, glyph, mode, bkColor);
    }
};

}  // namespace

int main() {
    bench::EditorsScreen screen(1280, 800, &AddBarsUnits);
    CachingServices seams;
    CachingServices* services = &seams;
    // The seams object is a local of main and is installed by pointer, so it has to be taken out
    // again with SetBarSeams(nullptr) before main returns.
    SetBarSeams(services);
    auto* form = new TForm(nullptr);
    auto* manager = new TdxBarManager(form);
    services->manager = manager;

    TBitmap surface;
    surface.SetPixelFormat(pf32bit);
    surface.SetSize(1200, 40);
    HDC dc = surface.Canvas()->Handle();
    surface.Canvas()->Font()->Assign(manager->Font());
    // The raw DrawText calls of the reference use whatever font is selected in the DC, so the
    // manager's font is selected here to make both sides draw the same text.
    SelectObject(dc, surface.Canvas()->Font()->Handle());

    TCustomImageList images(nullptr, 16, 16);
    for (int i = 0; i < 10; ++i) {
        TBitmap picture;
        picture.SetPixelFormat(pf24bit);
        picture.SetSize(16, 16);
        // Fuchsia is the mask colour given to AddMasked below, so the margin left around the inner
        // rectangle becomes transparent and each image needs a masked draw.
        picture.Canvas()->Brush()->SetColor(clFuchsia);
        picture.Canvas()->FillRect(TRect{0, 0, 16, 16});
        // The colour depends on i, which makes the ten images differ: i = 0 gives RGB(0, 100, 200)
        // and i = 9 gives RGB(180, 100, 65).
        picture.Canvas()->Brush()->SetColor(static_cast<TColor>(RGB(20 * i, 100, 200 - 15 * i)));
        picture.Canvas()->FillRect(TRect{2, 1, 14, 15});
        images.AddMasked(&picture, clFuchsia);
    }

    Toolbar toolbar;
    toolbar.manager = manager;
    toolbar.canvas = surface.Canvas();
    toolbar.font.Assign(manager->Font());
    // The draw parameters keep a pointer to their button. Holding the buttons through unique_ptr
    // keeps their addresses fixed while the vector grows, and declaring params after buttons means
    // they are destroyed first.
    std::vector<std::unique_ptr<Button>> buttons;
    std::vector<std::unique_ptr<TdxBarButtonLikeControlDrawParams>> params;
    std::vector<TRect> rects;
    std::vector<std::string> captions;
    int x = 0;
    for (int i = 0; i < kButtons; ++i) {
        auto button = std::make_unique<Button>();
        button->window = &toolbar;
        // Thirty buttons share ten images, so buttons 3, 13 and 23 show the same picture but each
        // has a cache of its own.
        button->image = TdxBarGlyphSource{nullptr, &images, i % 10};
        auto p = std::make_unique<TdxBarButtonLikeControlDrawParams>(button.get());
        p->Canvas = surface.Canvas();
        p->Caption = i % 3 == 0 ? "Записать в ККМ" : "Стереть";
        // Buttons 0, 6, 12, 18 and 24 are hot. As multiples of six they are also multiples of
        // three, so the hot ones all carry the longer caption.
        p->DrawSelected = i % 6 == 0;
        p->GlyphAreaSize = TSize{23, 22};
        // The width is the 23 pixel glyph area, the measured caption and 4 pixels of padding; a
        // caption 40 pixels wide gives a button of 67.
        const int width = 23 + surface.Canvas()->TextWidth(p->Caption) + 4;
        // x is a running total that is never reset, and the remainder folds it back to the left
        // edge: a button at x = 1200 starts at 40. Buttons past the first 1160 pixels therefore
        // paint over earlier ones, which does not matter for timing.
        rects.push_back(TRect{x % 1160, 2, x % 1160 + width, 24});
        captions.push_back(p->Caption);
        x += width;
        buttons.push_back(std::move(button));
        params.push_back(std::move(p));
    }

    // The reference does the same visible work with bare calls. It works on a copy of each
    // rectangle, because the left edge is moved past the glyph area before the caption is drawn
    // and the painters need the original later.
    const double reference = bench::BestMilliseconds(20, [&] {
        for (int i = 0; i < kButtons; ++i) {
            TRect r = rects[static_cast<std::size_t>(i)];
            FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
            ImageList_Draw(images.Handle(), i % 10, dc, r.Left + 3, r.Top + 3, ILD_TRANSPARENT);
            r.Left += 23;
            SetBkMode(dc, TRANSPARENT);
            DrawText(dc, captions[static_cast<std::size_t>(i)], &r, DT_SINGLELINE | DT_VCENTER);
        }
    });
    bench::BarLooks looks;
    looks.ForEach([&](const bench::BarLook& look) {
        auto paintAll = [&] {
            for (int i = 0; i < kButtons; ++i)
                look.painter->PaintButton(params[static_cast<std::size_t>(i)].get(), rects[static_cast<std::size_t>(i)]);
        };
        // The build counts add up over the whole run and the same buttons serve every look, so
        // only differences between two calls say anything about one look.
        const auto built = [&] {
            int count = 0;
            for (auto& b : buttons) count += b->cache.BuildCount();
            return count;
        };
        // The order matters here: the count is read before the first paint, again after it, and
        // once more in the printf after the timed repaints. Images built in the untimed first
        // paint thus stay out of both the timing and the repaint count.
        const int start = built();
        paintAll();
        const int afterFirst = built();
        const double ours = bench::BestMilliseconds(100, paintAll, false);
        // Each look brings its own limit, so the gradient looks can be allowed more than the
        // others.
        bench::ReportRatio((std::string("30 toolbar buttons through PaintButton, ") + look.name + " look").c_str(), ours,
                           "FillRect + DrawText + ImageList_Draw", reference, look.limit);
        std::printf("glyph images built, %s look: %d in the first paint, %d in the repaints after it\n", look.name,
                    afterFirst - start, built() - afterFirst);
    });

    TdxItemGlyph glyph;
    // The rectangle runs from 4 to 20 both ways, exactly 16 x 16, so the image is drawn at its own
    // size and at the same spot as in the ImageList_Draw loop below.
    glyph.GlyphRect = glyph.DestRect = TRect{4, 4, 20, 20};
    glyph.Images = &images;
    // Must stay equal to the index in the ImageList_Draw loop, or the two timings would compare
    // different pictures.
    glyph.ImageIndex = 3;
    glyph.States = 1;
    Button& first = *buttons[0];
    // A single glyph draw is too short to time well, so each sample covers 1000 of them. Both
    // loops use the same count, which leaves the ratio unaffected.
    const int kDraws = 1000;
    const double cached = bench::BestMilliseconds(10, [&] {
        for (int i = 0; i < kDraws; ++i) DrawItemGlyph(first.GlyphCacheControl(), dc, nullptr, glyph);
    });
    const double list = bench::BestMilliseconds(10, [&] {
        for (int i = 0; i < kDraws; ++i) ImageList_Draw(images.Handle(), 3, dc, 4, 4, ILD_TRANSPARENT);
    });
    bench::ReportRatio("cached 16 x 16 glyph through DrawItemGlyph", cached, "ImageList_Draw", list, 1.5);

    // The manager was created with the form as its owner, so it is deleted first; after the form
    // is gone the pointer could no longer be used.
    delete manager;
    delete form;
    SetBarSeams(nullptr);
    return 0;
}
