// Times the skinned bar painter against the flat look on a 32-bit memory DC,
// printing ratios: repainting a docked 20-button toolbar (its frame with the
// grip, the background under every button, two hot and pressed buttons) at
// most 2x, with no bar background rendered again after the first paint; and
// opening a 30-row menu (border, background, rows with glyphs and
// shortcuts, two group lines, a selected row) at most 2x.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/ui_bars/paint_item_stub.h"
#include "bench/common/editors_screen.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/units.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/skins/skin_bar_painter.h"
#include "ui/skins/skin_objects.h"
#include "ui/skins/skin_painter.h"
#include "ui/skins/skin_rendering.h"
#include "ui/skins/user_skin.h"

using namespace platform;
using namespace bars;

namespace {

constexpr int kButtons = 20;
constexpr int kRows = 30;
constexpr int kRowHeight = 22;

// A docked toolbar or a menu as the painter reads it: it fills its
// background through the painter, as the real windows do.
class Window : public IdxBarPaintWindow {
public:
    // The pointers are borrowed and must outlive the window. The painter has to be set before
    // FillBackground is called without a brush.
    TdxBarManager* manager = nullptr;
    TCanvas* canvas = nullptr;
    TFont font;
    TRect client{};
    // Where the client area lies within the window, frame included; it stays all zero for the
    // menu.
    TRect inner{};
    int kind = wkToolbar;
    TdxBar* bar = nullptr;
    TdxBarPainter* painter = nullptr;
    // Each window has its own cache, and main makes new windows for each painter, so no background
    // kept here passes from one look to the other.
    TBitmap cache;
    TdxBarManager* PaintManager() override { return manager; }
    TCanvas* PaintCanvas() override { return canvas; }
    TRect PaintClientRect() override { return client; }
    // A given brush wins; otherwise the painter draws, by window kind. The menu branch draws on
    // the canvas and not on dc, so both must belong to the same surface.
    void FillBackground(HDC dc, const TRect& rect, HBRUSH brush, TColor color) override {
        if (brush) FillRect(dc, &rect, brush);
        else if (kind == wkSubMenu) painter->FillSubMenuBackground(this, canvas, rect, BackgroundBrush(), clNone);
        else painter->PaintBarBackground(this, dc, rect, rect, nullptr, color);
    }
    void FillDockSiteBackground(HDC dc, const TRect& rect, const TRect&, HBRUSH brush, TColor) override {
        FillRect(dc, &rect, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    }
    // A system brush, shared by the whole process: whoever receives it must not delete it.
    HBRUSH BackgroundBrush() override { return GetSysColorBrush(COLOR_BTNFACE); }
    TFont* WindowFont() override { return &font; }
    int WindowKind() override { return kind; }
    // This and the sizes below are constants, so that both painters lay out the same geometry and
    // no font measuring enters the times.
    int TextSize() override { return kRowHeight; }
    int EditTextSize() override { return 21; }
    int StoredMarkSize() override { return 14; }
    int MenuArrowWidth() override { return 10; }
    int MenuArrowHeight() override { return 5; }
    int ComboArrowWidth() override { return 11; }
    int StoredIconAreaSize() override { return kRowHeight; }
    double TextRatio() override { return 1; }
    bool LargeMenuIcons() override { return false; }
    bool WantsGlyphBackground() override { return false; }
    bool IsFloating() override { return false; }
    IdxBarPaintWindow* ParentPaintWindow() override { return nullptr; }
    TdxBarDockingStyle PaintDockingStyle() override { return dsTop; }
    TdxDockControl* PaintDockSite() override { return nullptr; }
    TdxBar* PaintBar() override { return bar; }
    int SideStripWidth() override { return 0; }
    bool FillsNonRecentRow() override { return nonRecentRow; }
    void SetFillsNonRecentRow(bool value) override { nonRecentRow = value; }
    bool nonRecentRow = false;
    int DetachCaptionSize() override { return 0; }
    TRect PaintWindowRect() override { return TRect{0, 0, client.Right + inner.Left, client.Bottom + inner.Top}; }
    TRect PaintClientInWindow() override { return inner; }
    TBitmap* BackgroundCache() override { return &cache; }
};

using Item = bench::PaintItemStub<Window>;

void AddUnits() { AddBarsUnits(); }

}  // namespace

int main() {
    bench::EditorsScreen screen(1280, 1000, &AddUnits);
    SetOptionalFunctionPresent("gdiplus", true);
    foundation::RegisterPNGGraphic();
    skins::RegisterSkinClasses();
    RegisterUserSkinResource();
    skins::RegisterUserSkinPainter();
    // Asked only after the registrations above, which supply the skin. Without one there is
    // nothing to compare, so the program ends with an error code before any form exists.
    if (!skins::UserSkinInfo()) return 1;

    auto* form = new TForm(nullptr);
    auto* manager = new TdxBarManager(form);
    TdxBar* bar = manager->Bars()->Add();
    bar->SetBorderStyle(bbsSingle);
    bar->SetDockingStyle(dsTop);

    TBitmap surface;
    surface.SetPixelFormat(pf32bit);
    // The height is 30 * 22 + 80 = 740. The menu ends at 720 plus twice its frame, so it fits
    // while the frame is at most 10 pixels thick.
    surface.SetSize(800, kRows * kRowHeight + 80);
    // Fetched after the format and size are set, because this one handle is used for all the
    // painting below.
    HDC dc = surface.Canvas()->Handle();
    surface.Canvas()->Font()->Assign(manager->Font());

    TCustomImageList images(nullptr, 16, 16);
    for (int i = 0; i < 10; ++i) {
        TBitmap picture;
        picture.SetPixelFormat(pf24bit);
        picture.SetSize(16, 16);
        picture.Canvas()->Brush()->SetColor(clFuchsia);
        picture.Canvas()->FillRect(TRect{0, 0, 16, 16});
        // The colour shifts with the index, from (0, 100, 200) for the first picture to (180, 100,
        // 65) for the tenth. The fuchsia margin around it is masked out below, so the painters
        // have to draw the glyphs with transparency.
        picture.Canvas()->Brush()->SetColor(static_cast<TColor>(RGB(20 * i, 100, 200 - 15 * i)));
        picture.Canvas()->FillRect(TRect{2, 1, 14, 15});
        images.AddMasked(&picture, clFuchsia);
    }
    // The handle is asked for here so that anything built on its first use stays out of the timed
    // runs.
    images.Handle();

    skins::TdxBarSkinPainter skinned(skins::TdxSkinsUserSkinPainter::Class());
    TdxBarFlatPainter flat;
    // The order of the array matters: the reports at the end take index 0 as the skinned look and
    // index 1 as the flat one.
    struct Look {
        TdxBarPainter* painter;
        double toolbar = 0, menu = 0;
    } looks[] = {{&skinned}, {&flat}};

    for (Look& look : looks) {
        TdxBarPainter& painter = *look.painter;
        Window toolbar;
        toolbar.manager = manager;
        toolbar.canvas = surface.Canvas();
        toolbar.bar = bar;
        toolbar.painter = &painter;
        TRect widths;
        // The painter decides its own frame widths, so the inner area is worked out anew for each
        // look while the outer frame stays 520 by 30: 20 buttons at a pitch of 24, plus 40 spare.
        painter.DockedBarFrameWidths(&toolbar, widths);
        const TRect frame{0, 0, 24 * kButtons + 40, 30};
        toolbar.inner = TRect{widths.Left, widths.Top, frame.Right - widths.Right, frame.Bottom - widths.Bottom};
        toolbar.client = TRect{0, 0, toolbar.inner.Width(), toolbar.inner.Height()};
        std::vector<std::unique_ptr<Item>> buttons;
        std::vector<std::unique_ptr<TdxBarButtonLikeControlDrawParams>> params;
        for (int i = 0; i < kButtons; ++i) {
            auto item = std::make_unique<Item>();
            item->window = &toolbar;
            item->image = TdxBarGlyphSource{nullptr, &images, i % 10};
            // The parameters keep a bare pointer to the item. Moving the unique_ptr into the
            // vector does not move the item, and buttons, declared first, is destroyed after
            // params.
            auto p = std::make_unique<TdxBarButtonLikeControlDrawParams>(item.get());
            p->Canvas = surface.Canvas();
            p->PaintType = ptHorizontal;
            p->ViewStructure = vsIcon;
            p->GlyphAreaSize = TSize{23, 22};
            // Button 3 is hot and button 4 is both hot and pressed; the other 18 are plain.
            p->DrawSelected = i == 3 || i == 4;
            p->Pressed = i == 4;
            buttons.push_back(std::move(item));
            params.push_back(std::move(p));
        }
        auto paintToolbar = [&] {
            painter.PaintDockedBarBorder(&toolbar, dc, frame, nullptr);
            // Lifts any clipping left on the DC by the border, which could otherwise cut off the
            // background and the buttons.
            SelectClipRgn(dc, nullptr);
            toolbar.FillBackground(dc, toolbar.inner, nullptr, clNone);
            for (int i = 0; i < kButtons; ++i) {
                // The pitch is 24 but a button is 23 wide, so one column of bar background shows
                // between neighbours.
                const int x = toolbar.inner.Left + 24 * i;
                painter.PaintButton(params[static_cast<std::size_t>(i)].get(),
                                    TRect{x, toolbar.inner.Top + 1, x + 23, toolbar.inner.Bottom - 1});
            }
        };
        // An untimed first paint fills the caches, so the runs below measure repainting.
        paintToolbar();
        look.toolbar = bench::BestMilliseconds(30, paintToolbar);
        // Only the skinned painter has an element cache. It is counted after one more repaint and
        // before the menu is drawn, since the menu uses the same painter; the wanted count is 0.
        if (&painter == &skinned) {
            paintToolbar();
            int rendered = 0;
            for (int i = 0; i < skinned.ElementCache().Count(); ++i)
                if (skinned.ElementCache().Items(i).Rendered()) ++rendered;
            std::printf("bar backgrounds rendered again on a repaint, skinned toolbar: %d of %d\n", rendered,
                        skinned.ElementCache().Count());
        }

        Window menu;
        menu.manager = manager;
        menu.canvas = surface.Canvas();
        menu.kind = wkSubMenu;
        menu.painter = &painter;
        menu.font.Assign(manager->Font());
        const int total = painter.SubMenuFrameTotal(&menu, false);
        // Room for 30 rows of 22, two group gaps of up to 10 pixels and the frame on both sides.
        // With a frame of 3 the bottom is 40 + 660 + 20 + 6 = 726.
        const TRect bounds{0, 40, 300, 40 + kRows * kRowHeight + 2 * 10 + 2 * total};
        menu.client = TRect{bounds.Left + total, bounds.Top + total, bounds.Right - total, bounds.Bottom - total};
        std::vector<std::unique_ptr<Item>> rows;
        std::vector<std::unique_ptr<TdxBarButtonLikeControlDrawParams>> rowParams;
        for (int i = 0; i < kRows; ++i) {
            auto item = std::make_unique<Item>();
            item->window = &menu;
            // Every third row gets a glyph, ten in all, and i % 10 then uses each of the ten
            // pictures once: 0, 3, 6, 9, 2, 5, 8, 1, 4, 7.
            if (i % 3 == 0) item->image = TdxBarGlyphSource{nullptr, &images, i % 10};
            auto p = std::make_unique<TdxBarButtonLikeControlDrawParams>(item.get());
            p->Canvas = surface.Canvas();
            p->PaintType = ptMenu;
            p->GlyphAreaSize = TSize{23, 22};
            p->MenuArrowHeight = 5;
            p->Caption = "Маршрут №" + std::to_string(i + 1) + " — Остановка";
            // Only the first ten rows have a shortcut, Ctrl+A to Ctrl+J.
            p->ShortCut = i < 10 ? "Ctrl+" + std::string(1, static_cast<char>('A' + i)) : "";
            p->DrawSelected = i == 7;
            rows.push_back(std::move(item));
            rowParams.push_back(std::move(p));
        }
        auto openMenu = [&] {
            painter.PaintSubMenuBorder(&menu, dc, bounds);
            SelectClipRgn(dc, nullptr);
            painter.FillSubMenuBackground(&menu, surface.Canvas(), menu.client, nullptr, clNone);
            int top = menu.client.Top;
            for (int i = 0; i < kRows; ++i) {
                const auto index = static_cast<std::size_t>(i);
                // A group line goes before rows 10 and 20. The separator is placed from the
                // rectangle the row will have below the gap, and top moves on only afterwards, so
                // row 20 starts at 440 plus two gaps.
                if (i == 10 || i == 20) {
                    const int gap = painter.SubMenuGroupGap(&menu);
                    TRect strip;
                    painter.MenuSeparatorRect(&menu, rows[index].get(),
                                              TRect{menu.client.Left, top + gap, menu.client.Right, top + gap + 22},
                                              strip);
                    painter.PaintMenuSeparator(&menu, rows[index].get(), surface.Canvas(), strip);
                    top += gap;
                }
                painter.PaintButton(rowParams[index].get(),
                                    TRect{menu.client.Left, top, menu.client.Right, top + kRowHeight});
                top += kRowHeight;
            }
        };
        // As with the toolbar, the first drawing is not timed, so the menu times describe later
        // openings.
        openMenu();
        look.menu = bench::BestMilliseconds(20, openMenu);
    }
    bench::ReportRatio("20-button toolbar repainted, skinned", looks[0].toolbar, "the flat look", looks[1].toolbar,
                       2);
    bench::ReportRatio("30-row menu opened, skinned", looks[0].menu, "the flat look", looks[1].menu, 2);

    // The manager was created on the form, so it goes first, while the form still exists.
    delete manager;
    delete form;
    skins::UnregisterUserSkinPainter();
    return 0;
}
