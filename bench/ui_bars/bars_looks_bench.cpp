// Times the bar windows and menus of the base, enhanced, flat, Office 2003
// and XP looks on a 32-bit memory DC, printing ratios: a 40-row submenu
// (shortcuts, ten glyphs, three group lines, two sub-item arrows, the
// expand button)
// against FillRect, DrawText and ImageList_Draw per row (at most 2x, 3x for
// the Office 2003 look and its gradients), with
// the GDI objects its painting leaves behind; and the frames and
// backgrounds of the main window's menu bar and toolbar against FillRect of
// the same rectangles (at most 3x).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/ui_bars/paint_item_stub.h"
#include "bench/ui_bars/bar_looks.h"
#include "bench/common/editors_screen.h"
#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/imagelist.h"
#include "platform/gdi/text.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/units.h"
#include "ui/bars/painters/item_draw_params.h"

using namespace platform;
using namespace bars;

namespace {

constexpr int kRows = 40;
constexpr int kRowHeight = 22;

// A bar window or a submenu as the painter reads it.
class Window : public IdxBarPaintWindow {
public:
    TdxBarManager* manager = nullptr;
    TCanvas* canvas = nullptr;
    TFont font;
    TRect client{};
    int kind = wkSubMenu;
    // A submenu draws its own background through its painter.
    TdxBarPainter* painter = nullptr;
    TdxBarManager* PaintManager() override { return manager; }
    TCanvas* PaintCanvas() override { return canvas; }
    TRect PaintClientRect() override { return client; }
    void FillBackground(HDC dc, const TRect& rect, HBRUSH brush, TColor) override {
        // Without a brush a submenu hands the filling to its painter, with a brush that is not
        // null. Should the painter call back here with that brush, the plain FillRect below is
        // taken and the two do not call each other forever. Toolbars and windows without a painter
        // always use the plain fill.
        if (!brush && painter && kind == wkSubMenu) {
            painter->FillSubMenuBackground(this, canvas, rect, BackgroundBrush(), clNone);
            return;
        }
        FillRect(dc, &rect, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    }
    void FillDockSiteBackground(HDC dc, const TRect& rect, const TRect&, HBRUSH brush, TColor) override {
        FillRect(dc, &rect, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    }
    // System colour brushes are shared and must not be deleted; they add nothing to the count of
    // GDI objects left.
    HBRUSH BackgroundBrush() override { return GetSysColorBrush(COLOR_BTNFACE); }
    TFont* WindowFont() override { return &font; }
    int WindowKind() override { return kind; }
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
    TdxBar* PaintBar() override { return nullptr; }
    int SideStripWidth() override { return 0; }
    bool FillsNonRecentRow() override { return nonRecentRow; }
    void SetFillsNonRecentRow(bool value) override { nonRecentRow = value; }
    // Keeps what a painter sets, so that a later question during the same painting gets that
    // answer.
    bool nonRecentRow = false;
    int DetachCaptionSize() override { return 0; }
};

using Row = bench::PaintItemStub<Window>;

// The GDI handles alive now, by probing the handle numbers made since
// `first`.
std::uintptr_t ProbeHandle() {
    // The brush is made only to learn the current handle number and is deleted at once, so the
    // probe itself is never counted as left behind.
    HBRUSH probe = CreateSolidBrush(0);
    const auto id = reinterpret_cast<std::uintptr_t>(probe);
    DeleteObject(probe);
    return id;
}

int LiveSince(std::uintptr_t first) {
    const std::uintptr_t last = ProbeHandle();
    int live = 0;
    // Both ends are probes already deleted, so only the numbers between them are tried: with first
    // 0x1000 and last 0x1040 these are 0x1010, 0x1020 and 0x1030. This relies on handle numbers
    // growing by 16 and not being used again; if last were not above first, the result would be 0.
    for (std::uintptr_t id = first + 16; id < last; id += 16)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(id)) != 0) ++live;
    return live;
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1280, 1000, &AddBarsUnits);
    auto* form = new TForm(nullptr);
    auto* manager = new TdxBarManager(form);

    TBitmap surface;
    surface.SetPixelFormat(pf32bit);
    // The height is 40 * 22 + 80 = 960, which leaves room for the menu's 930 pixels, so no row is
    // clipped away and drawn too cheaply.
    surface.SetSize(800, kRows * kRowHeight + 80);
    HDC dc = surface.Canvas()->Handle();
    surface.Canvas()->Font()->Assign(manager->Font());
    // The reference calls DrawText on the bare DC, so the font is selected here; otherwise it
    // would draw with the DC's default font and not the one the menu uses.
    SelectObject(dc, surface.Canvas()->Font()->Handle());

    TCustomImageList images(nullptr, 16, 16);
    for (int i = 0; i < 10; ++i) {
        TBitmap picture;
        picture.SetPixelFormat(pf24bit);
        picture.SetSize(16, 16);
        picture.Canvas()->Brush()->SetColor(clFuchsia);
        picture.Canvas()->FillRect(TRect{0, 0, 16, 16});
        picture.Canvas()->Brush()->SetColor(static_cast<TColor>(RGB(20 * i, 100, 200 - 15 * i)));
        picture.Canvas()->FillRect(TRect{2, 1, 14, 15});
        // The fuchsia border becomes the transparent part, so the glyphs need masked drawing both
        // in the menu and in the reference.
        images.AddMasked(&picture, clFuchsia);
    }
    // Asking for the handle now keeps a list that is created on first use out of the timed part.
    images.Handle();

    const int width = 300;
    Window menu;
    menu.manager = manager;
    menu.canvas = surface.Canvas();
    menu.font.Assign(manager->Font());
    // Forty rows, three group gaps of 10, the expand button of 14 and a margin of 3 above and
    // below: 880 + 30 + 14 + 6 = 930.
    menu.client = TRect{0, 0, width, kRows * kRowHeight + 3 * 10 + 14 + 6};
    // The parameters point to their rows, so the rows are held by pointer, which keeps their
    // addresses when the vector grows, and are declared first, so that they are destroyed last.
    std::vector<std::unique_ptr<Row>> rows;
    std::vector<std::unique_ptr<TdxBarButtonLikeControlDrawParams>> params;
    std::vector<TRect> rects;
    std::vector<bool> groupStarts;
    int top = 3;
    for (int i = 0; i < kRows; ++i) {
        const bool group = i == 10 || i == 20 || i == 30;
        // The gap goes above the row that starts the group: row 10 begins at 3 + 220 + 10 = 233.
        // The separator is drawn there later.
        if (group) top += 10;
        auto row = std::make_unique<Row>();
        row->window = &menu;
        // Rows 0, 4, 8 and so on to 36 get the images 0 to 9, one each.
        if (i % 4 == 0) row->image = TdxBarGlyphSource{nullptr, &images, (i / 4) % 10};
        auto p = std::make_unique<TdxBarButtonLikeControlDrawParams>(row.get());
        p->Canvas = surface.Canvas();
        p->PaintType = ptMenu;
        p->GlyphAreaSize = TSize{23, 22};
        p->MenuArrowHeight = 5;
        p->Caption = "Маршрут №" + std::to_string(i + 1) + " — Остановка";
        // The first twelve rows show Ctrl+A to Ctrl+L; the others have an empty shortcut text.
        p->ShortCut = i < 12 ? "Ctrl+" + std::string(1, static_cast<char>('A' + i)) : "";
        p->IsDropDown = i == 5 || i == 25;
        rects.push_back(TRect{3, top, width - 3, top + kRowHeight});
        groupStarts.push_back(group);
        top += kRowHeight;
        rows.push_back(std::move(row));
        params.push_back(std::move(p));
    }
    const TRect expand{3, top, width - 3, top + 14};

    bench::BarLooks looks;
    looks.ForEach([&](const bench::BarLook& look) {
        TdxBarPainter& painter = *look.painter;
        const char* name = look.name;
        // The window has to know the look's painter before the first painting, since
        // FillBackground passes submenu fills on to it.
        menu.painter = &painter;
        auto paintMenu = [&] {
            painter.PaintSubMenuBorder(&menu, dc, menu.client);
            for (int i = 0; i < kRows; ++i) {
                const auto index = static_cast<std::size_t>(i);
                if (groupStarts[index]) {
                    TRect strip;
                    // The painter works out the strip from the row's rectangle first, so each look
                    // decides itself where its line goes.
                    painter.MenuSeparatorRect(&menu, rows[index].get(), rects[index], strip);
                    painter.PaintMenuSeparator(&menu, rows[index].get(), surface.Canvas(), strip);
                }
                painter.PaintButton(params[index].get(), rects[index]);
            }
            painter.PaintExpandButton(&menu, expand, true);
            // Drops whatever clip region the painting left on the shared DC; it would otherwise
            // cut off the next run or the reference.
            SelectClipRgn(dc, nullptr);
        };
        const double reference = bench::BestMilliseconds(20, [&] {
            for (int i = 0; i < kRows; ++i) {
                // A copy, because the text's left edge is moved past the glyph below. The
                // reference draws a glyph in each row, while the menu has one in every fourth.
                TRect r = rects[static_cast<std::size_t>(i)];
                FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
                ImageList_Draw(images.Handle(), i % 10, dc, r.Left + 3, r.Top + 3, ILD_TRANSPARENT);
                r.Left += 25;
                SetBkMode(dc, TRANSPARENT);
                DrawText(dc, params[static_cast<std::size_t>(i)]->Caption, &r, DT_SINGLELINE | DT_VCENTER);
            }
        });
        // One painting before the first probe lets a look create the brushes and bitmaps it keeps.
        // What is counted afterwards comes from repeated painting, where a growing number means
        // objects that are not released.
        paintMenu();
        const std::uintptr_t first = ProbeHandle();
        const double ours = bench::BestMilliseconds(20, paintMenu, false);
        const int left = LiveSince(first);
        bench::ReportRatio((std::string("40-row submenu, ") + name + " look").c_str(), ours,
                           "FillRect + DrawText + ImageList_Draw per row", reference, look.limit);
        std::printf("GDI objects left by the submenu's painting, %s look: %d\n", name, left);

        // The main window's menu bar and toolbar: backgrounds, frames with
        // the grip and the six group separators of the toolbar.
        Window bar;
        bar.manager = manager;
        bar.canvas = surface.Canvas();
        // With this kind a fill without a brush takes the plain path, so the bar needs neither a
        // painter nor a submenu background.
        bar.kind = wkToolbar;
        const TRect menuBar{0, 0, 800, 24};
        const TRect toolbar{0, 24, 800, 50};
        auto paintBars = [&] {
            // One window plays both bars in turn, so its client rectangle has to be switched
            // before each bar is painted.
            bar.client = menuBar;
            painter.PaintBarBackground(&bar, dc, menuBar, menuBar, nullptr, dxNoColor);
            painter.PaintDockedBarBorder(&bar, dc, menuBar, nullptr);
            bar.client = toolbar;
            painter.PaintBarBackground(&bar, dc, toolbar, toolbar, nullptr, dxNoColor);
            for (int s = 0; s < 6; ++s) {
                // The separators are 6 wide and 60 apart, from 100..106 to 400..406, and stay 2
                // pixels inside the toolbar's top and bottom.
                const TRect separator{100 + 60 * s, 26, 106 + 60 * s, 48};
                painter.PaintBarSeparator(&bar, dc, separator, nullptr, false);
            }
            painter.PaintDockedBarBorder(&bar, dc, toolbar, nullptr);
            SelectClipRgn(dc, nullptr);
        };
        const double fills = bench::BestMilliseconds(50, [&] {
            FillRect(dc, &menuBar, GetSysColorBrush(COLOR_BTNFACE));
            FillRect(dc, &toolbar, GetSysColorBrush(COLOR_BTNFACE));
        });
        const double bars = bench::BestMilliseconds(50, paintBars);
        bench::ReportRatio((std::string("menu bar and toolbar frames and backgrounds, ") + name + " look").c_str(), bars,
                           "FillRect of the same rectangles", fills, 3);
    });

    // The form owns the manager, so the manager goes first and leaves its owner; after the form it
    // would be deleted a second time.
    delete manager;
    delete form;
    return 0;
}
