// The gallery of the skinned bar painter, a sheet a person looks at: under
// "UserSkin" on the left and in the flat look on the right, a dock with a
// main menu (a maximised child's MDI buttons at its end) and a toolbar with
// its grip, separators, checked and pressed buttons, an edit, a combo and a
// spin item and its mark; the "Маршрут" menu open with a checked item, a
// split item, a disabled one, separators and the expand button; a floating
// caption; a status bar with framed panes, a progress item and its size grip.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/skins/skin_bar_painter_support.h"
#include "ui/skins/tests/skin_bar_painter_fixture.h"

namespace skins::testing {
namespace {

using namespace bars;
using namespace platform;

// A bar window drawn in a bitmap of its own, in window coordinates, that
// fills its background through the painter as a real toolbar does and has
// a dock site behind it.
class GalleryWindow : public bars::testing::StubWindow {
public:
    // Paints the dock behind the bar. DrawBar sets it; while it is empty, as for the menu and the
    // floating window, FillDockSiteBackground draws nothing.
    std::function<void(HDC, const TRect&, const TRect&)> dockFill;
    // The area inside the border, in window coordinates. The client rectangle has the same size
    // but starts at 0, 0.
    TRect inner{};
    bool showsMark = false;

    void FillBackground(HDC dc, const TRect& rect, HBRUSH fillBrush, TColor color) override {
        // Submenus and windows without a painter keep the stub's own fill; the others go through
        // the painter under test.
        if (kind == wkSubMenu || !painter) {
            StubWindow::FillBackground(dc, rect, fillBrush, color);
            return;
        }
        painter->PaintBarBackground(this, dc, rect, rect, nullptr, color);
    }
    void FillDockSiteBackground(HDC dc, const TRect& rect, const TRect& origin, HBRUSH, TColor) override {
        if (dockFill) dockFill(dc, rect, origin);
    }
    bool ShowsMark() override { return showsMark; }
    TRect PaintClientInWindow() override { return inner; }
};

// Paints the same set of bars twice, once per look, on one sheet. DrawLook places the parts.
// DrawBar renders a docked bar in its own bitmap and copies it over, while the menu and the
// floating window are painted straight onto the sheet. The fixture's shared item, its window and
// sheetCanvas point at whatever is being drawn at the moment, so the order of redirecting, drawing
// and restoring matters.
class SkinBarGalleryTest : public SkinBarPainterTest {
protected:
    // The dock behind the bars on the sheet: the skin's "Dock" or the face.
    void FillDock(TdxBarPainter& look, HDC target, const TRect& rect, const TRect& origin, const TRect& dock) {
        // The skin branch draws the dock at its full size, so the clip is what confines it to the
        // requested rectangle.
        ClipScope clip(target, rect);
        // The looks are told apart by address: the fixture's painter gets the skin's dock, any
        // other gets the plain face colour.
        if (&look == painter.get()) {
            TRect whole = dock;
            // Shifts the whole dock so that the requested slice falls on rect. For a bar 28 pixels
            // down the dock, rect starts at 0 and origin at 28, so the dock is drawn from -28 and
            // its pattern continues that of the sheet.
            OffsetRect(&whole, rect.Left - origin.Left, rect.Top - origin.Top);
            TdxBarSkinPainter::DrawElement(target, Table().Bars.Dock, whole);
        } else {
            FillRect(target, &rect, GetSysColorBrush(COLOR_BTNFACE));
        }
    }

    struct ClipScope {
        // Saves the DC before narrowing its clip. The destructor restores the latest saved state,
        // so nested scopes must end in reverse order.
        ClipScope(HDC dc, const TRect& rect) : dc_(dc) {
            SaveDC(dc);
            IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
        }
        ~ClipScope() { RestoreDC(dc_, -1); }
        HDC dc_;
    };

    // A docked bar at `at` on the sheet: its frame, its items drawn by
    // `items` in window coordinates, its mark; then copied onto the sheet.
    void DrawBar(TdxBarPainter& look, TdxBar* bar, const TRect& at, const TRect& dock,
                 const std::function<void(GalleryWindow&, int left)>& items, bool mark) {
        // The window lives only for this call, yet the painter and the fixture's item point to it
        // while the bar is drawn, so nothing may keep it afterwards.
        GalleryWindow bw;
        bw.manager = manager;
        bw.painter = &look;
        bw.bar = bar;
        bw.showsMark = mark;
        bw.markSize = 12;
        // The window starts at 0, 0 in its own bitmap; where it sits in the dock is kept apart in
        // dockPosition.
        bw.windowRect = TRect{0, 0, at.Width(), at.Height()};
        bw.dockPosition = TPoint{at.Left - dock.Left, at.Top - dock.Top};
        TRect widths;
        // The painter reports its border widths and the client area follows from them: 2 on every
        // side of a 540 by 26 bar leaves an inner area from 2, 2 to 538, 24.
        look.DockedBarFrameWidths(&bw, widths);
        bw.inner = TRect{widths.Left, widths.Top, at.Width() - widths.Right, at.Height() - widths.Bottom};
        bw.client = TRect{0, 0, bw.inner.Width(), bw.inner.Height()};
        TBitmap local;
        local.SetPixelFormat(pf32bit);
        local.SetSize(at.Width(), at.Height());
        bw.canvas = local.Canvas();
        bw.font->Assign(manager->Font());
        // The bitmap's canvas needs the manager's font as well, because the item callbacks measure
        // their captions on it.
        local.Canvas()->Font()->Assign(manager->Font());
        HDC ldc = local.Canvas()->Handle();
        // The origin comes in the dock's coordinates.
        bw.dockFill = [&](HDC target, const TRect& rect, const TRect& origin) {
            FillDock(look, target, rect, origin, TRect{0, 0, dock.Width(), dock.Height()});
        };
        // The border comes first, then the background inside it, then the items and last the mark,
        // each on top of the one before.
        look.PaintDockedBarBorder(&bw, ldc, bw.windowRect, nullptr);
        // Removes any clip the border painting left on the DC, which would otherwise cut the
        // background and the items.
        SelectClipRgn(ldc, nullptr);
        bw.FillBackground(ldc, bw.inner, nullptr, clNone);
        // Items and the mark take the window's canvas.
        item.window = &bw;
        // The parameter objects made in the callback refer to the fixture's item, so the item, its
        // window and sheetCanvas must all lead to the bitmap before the callback runs.
        window.canvas = local.Canvas();
        sheetCanvas = local.Canvas();
        items(bw, bw.inner.Left);
        if (mark) {
            TRect markRect;
            look.MarkRect(&bw, markRect);
            // The mark's rectangle is taken as relative to the client area and has to be moved
            // into window coordinates.
            OffsetRect(&markRect, bw.inner.Left, bw.inner.Top);
            // Set only now, so the border, background and items were drawn with the bar not yet
            // marked as truncated.
            bw.truncated = true;
            look.PaintMark(&bw, local.Canvas(), markRect, nullptr);
        }
        // Copies the finished bar in one go, so nothing drawn past the bitmap's edges can reach
        // its neighbours on the sheet.
        BitBlt(dc, at.Left, at.Top, at.Width(), at.Height(), ldc, 0, 0, SRCCOPY);
        // Undoes the redirection. Both the window and the bitmap end with this call, so these
        // pointers would otherwise dangle.
        item.window = &window;
        window.canvas = sheet->Canvas();
        sheetCanvas = sheet->Canvas();
    }

    TdxBarButtonLikeControlDrawParams* Button(int paintType) {
        auto* p = Params(paintType);
        // Takes the canvas current at the time of the call, so inside an item callback it is the
        // bar's bitmap and not the sheet.
        p->Canvas = sheetCanvas;
        return p;
    }

    void DrawLook(TdxBarPainter& look, int x0) {
        sheetCanvas = sheet->Canvas();
        // One dock holds both bars, the menu from 0 to 26 and the toolbar from 28 to 58. It is
        // painted directly on the sheet so that it also shows in the gap between them.
        const TRect dock{x0, 0, x0 + 540, 58};
        if (&look == painter.get()) TdxBarSkinPainter::DrawElement(dc, Table().Bars.Dock, dock);
        else FillRect(dc, &dock, GetSysColorBrush(COLOR_BTNFACE));

        // The main menu, a maximised child's buttons at its end.
        DrawBar(look, mainMenu, TRect{x0, 0, x0 + 540, 26}, dock, [&](GalleryWindow& bw, int left) {
            int x = left + 2;
            FadingItem onMenu;
            // The captions share this one item. It is declared outside the loop because each
            // parameter object keeps its address.
            onMenu.window = &bw;
            onMenu.onMainMenu = true;
            for (const char* caption : {"Маршрут", "Порт", "Окно", "Справка"}) {
                auto own = std::make_unique<TdxBarButtonLikeControlDrawParams>(&onMenu);
                auto* p = own.get();
                p->Canvas = sheetCanvas;
                p->GlyphAreaSize = TSize{23, 22};
                p->Caption = caption;
                p->ViewStructure = vsText;
                // The first caption looks selected and dropped down, to match the menu drawn open
                // below it.
                p->DrawSelected = std::string(caption) == "Маршрут";
                p->DroppedDown = p->DrawSelected;
                // The width follows the text in the current font, with 14 pixels to spare, and the
                // next caption starts where this one ends.
                const int width = sheetCanvas->TextWidth(caption) + 14;
                look.PaintButton(p, TRect{x, bw.inner.Top + 1, x + width, bw.inner.Bottom - 1});
                x += width;
            }
            const int right = bw.inner.Right - 2;
            for (int button = 0; button < 3; ++button) {
                // Buttons are 16 wide at a step of 18, counted back from the right end. With right
                // at 536 the first runs from 482 to 498 and the last from 518 to 534.
                const TRect r{right - 18 * (3 - button), bw.inner.Top + 2, right - 18 * (2 - button) - 2,
                              bw.inner.Top + 18};
                look.PaintMDIButton(&bw, button, button == 2 ? 2 : 0, bw.canvas->Handle(), r);
            }
        }, false);

        // The toolbar: buttons in their states, a separator, edit, combo
        // and spin items, its mark.
        DrawBar(look, toolbar, TRect{x0, 28, x0 + 540, 58}, dock, [&](GalleryWindow& bw, int left) {
            int x = left + 1;
            const int top = bw.inner.Top + 1, bottom = bw.inner.Bottom - 1;
            // The rows combine the flags: plain, selected, selected and pressed, down, selected
            // and down, and plain again.
            struct B {
                int image;
                bool selected, down, pressed;
            } buttons[] = {{0, false, false, false}, {1, true, false, false}, {2, true, false, true},
                           {3, false, true, false},  {4, true, true, false},  {5, false, false, false}};
            for (const B& b : buttons) {
                auto* p = Button(ptHorizontal);
                p->ViewStructure = vsIcon;
                p->DrawSelected = b.selected;
                p->Down = b.down;
                p->Pressed = b.pressed;
                // The picture travels with the shared item and not with the parameters, so it must
                // be set before each PaintButton.
                item.image = TdxBarGlyphSource{nullptr, images.get(), b.image};
                look.PaintButton(p, TRect{x, top, x + 23, bottom});
                x += 23;
            }
            // Clears the last button's picture, or the items that follow would still carry it.
            item.image = {};
            // The width comes from the painter, so what follows shifts with the look being drawn.
            const int separator = look.BarSeparatorSize();
            look.PaintBarSeparator(&bw, bw.canvas->Handle(), TRect{x, top, x + separator, bottom}, nullptr, false);
            x += separator + 2;
            auto* split = Button(ptHorizontal);
            split->Caption = "Записать в ККМ";
            split->ViewStructure = vsText;
            // Both flags are set to get a split button, and the 30 pixels added to the text leave
            // room for its arrow part.
            split->IsDropDown = split->SplitDropDown = true;
            split->DrawSelected = true;
            split->HotPartIndex = 0;
            const int width = sheetCanvas->TextWidth(split->Caption) + 30;
            look.PaintButton(split, TRect{x, top, x + width, bottom});
            x += width + 4;
            // An edit, a combo and a spin item.
            auto edit = std::make_unique<TdxBarEditLikeControlDrawParams>(&item);
            edit->Canvas = sheetCanvas;
            edit->EditRect = TRect{x, top + 1, x + 70, bottom - 1};
            // The painter works on a copy, so EditRect keeps the outer bounds. The window-colour
            // fill and the text then go by frame as the painter leaves it.
            TRect frame = edit->EditRect;
            look.PaintEditFrame(edit.get(), frame);
            FillRect(bw.canvas->Handle(), &frame, GetSysColorBrush(COLOR_WINDOW));
            bw.canvas->TextOut(frame.Left + 2, frame.Top + 1, "12");
            x += 74;
            auto combo = std::make_unique<TdxBarEditLikeControlDrawParams>(&item);
            combo->Canvas = sheetCanvas;
            combo->EditRect = TRect{x, top + 1, x + 90, bottom - 1};
            combo->DrawSelected = true;
            frame = combo->EditRect;
            look.PaintEditFrame(combo.get(), frame);
            FillRect(bw.canvas->Handle(), &frame, GetSysColorBrush(COLOR_WINDOW));
            const int arrow = look.ComboArrowWidthForText(&bw, 7);
            // The arrow takes the right end of the frame, with its width asked from the look.
            const TRect button{frame.Right - arrow, frame.Top, frame.Right, frame.Bottom};
            bw.canvas->TextOut(frame.Left + 2, frame.Top + 1, "Городской");
            look.PaintComboButton(combo.get(), button);
            x += 94;
            auto spin = std::make_unique<TdxBarEditLikeControlDrawParams>(&item);
            spin->Canvas = sheetCanvas;
            spin->EditRect = TRect{x, top + 1, x + 50, bottom - 1};
            frame = spin->EditRect;
            look.PaintEditFrame(spin.get(), frame);
            FillRect(bw.canvas->Handle(), &frame, GetSysColorBrush(COLOR_WINDOW));
            bw.canvas->TextOut(frame.Left + 2, frame.Top + 1, "5");
            const int spinWidth = look.SpinButtonWidth(ptHorizontal, frame);
            // The two halves share this edge, so no row is left between them. When the height is
            // odd the lower one is taller: a frame from 4 to 25 splits at 14 into 10 and 11.
            const int middle = (frame.Top + frame.Bottom) / 2;
            look.PaintSpinButton(spin.get(), TRect{frame.Right - spinWidth, frame.Top, frame.Right, middle}, sbUp);
            look.PaintSpinButton(spin.get(), TRect{frame.Right - spinWidth, middle, frame.Right, frame.Bottom},
                                 sbDown);
        }, true);

        // "Маршрут" open below the main menu.
        DrawMenu(look, TRect{x0 + 4, 60, x0 + 254, 60 + 4 + 7 * 22 + 3 * 8 + 16});

        // A floating caption with its close button.
        GalleryWindow floating;
        floating.manager = manager;
        floating.painter = &look;
        floating.bar = toolbar;
        floating.floating = true;
        floating.showsClose = true;
        // Painted directly on the sheet, so its rectangles are in sheet coordinates, unlike those
        // of the docked bars, which start at 0, 0.
        floating.canvas = sheet->Canvas();
        const TRect frameRect{x0 + 280, 70, x0 + 520, 110};
        floating.windowRect = frameRect;
        // Keeps 2 pixels of border at the sides and starts below the caption, whose height depends
        // on the look.
        floating.client = TRect{frameRect.Left + 2, frameRect.Top + 2 + look.SmallCaptionHeight(), frameRect.Right - 2,
                                frameRect.Bottom - 2};
        look.PaintFloatingBorder(&floating, dc, frameRect, TRect{frameRect.Left + 2, frameRect.Top + 16,
                                                                 frameRect.Right - 2, frameRect.Bottom - 2},
                                 true);
        const TRect caption{frameRect.Left + 2, frameRect.Top + 2, frameRect.Right - 2,
                            frameRect.Top + 2 + look.SmallCaptionHeight()};
        // The caption goes over the border and the close button over the caption; the other order
        // would hide the button.
        look.PaintFloatingCaption(&floating, dc, caption, frameRect, nullptr);
        // The button is 13 pixels wide and stays 1 pixel inside the caption at the top, right and
        // bottom.
        look.PaintCloseButton(&floating, dc, TRect{caption.Right - 14, caption.Top + 1, caption.Right - 1,
                                                   caption.Bottom - 1});
        look.FillBarBackground(&floating, dc, TRect{frameRect.Left + 2, caption.Bottom, frameRect.Right - 2,
                                                    frameRect.Bottom - 2},
                               TRect{frameRect.Left + 2, caption.Bottom, frameRect.Right - 2, frameRect.Bottom - 2},
                               GetSysColorBrush(COLOR_BTNFACE), clNone);

        // A status bar with two framed panes, a progress item and its grip.
        const TRect statusDock{x0, 300, x0 + 540, 326};
        // Bar and dock are the same rectangle, so the bar's position in its dock is 0, 0 and no
        // shift applies.
        DrawBar(look, status, statusDock, statusDock, [&](GalleryWindow& bw, int) {
            HDC bdc = bw.canvas->Handle();
            look.PaintStatusBarTopBorder(&bw, bdc, bw.windowRect, nullptr);
            // One parameter object serves both panes; only the caption changes between them.
            auto pane = std::make_unique<TdxBarStaticLikeControlDrawParams>(&item);
            pane->Canvas = sheetCanvas;
            pane->BorderKind = sbLowered;
            pane->ViewStructure = vsText;
            int x = bw.inner.Left + 2;
            for (const char* text : {"Маршрут 12", "Порт СОМ1"}) {
                pane->Caption = text;
                TRect r{x, bw.inner.Top + 1, x + 120, bw.inner.Bottom - 1};
                // Background, frame and text are drawn in this order, so the text ends up on top.
                look.PaintStaticBackground(pane.get(), r);
                look.PaintControlFrame(pane.get(), r);
                look.PaintStaticItem(pane.get(), r);
                x += 124;
            }
            auto progress = std::make_unique<TdxBarStaticLikeControlDrawParams>(&item);
            progress->Canvas = sheetCanvas;
            progress->Position = 60;
            progress->Smooth = true;
            look.PaintProgressBar(progress.get(), TRect{x, bw.inner.Top + 2, x + 140, bw.inner.Bottom - 2},
                                  look.ProgressColor());
            TSize grip;
            // The look fills in the grip's size, and the grip is then set into the lower right
            // corner of the inner area.
            look.SizeGripSize(&bw, grip);
            look.PaintSizeGrip(&bw, bdc, TRect{bw.inner.Right - grip.cx, bw.inner.Bottom - grip.cy, bw.inner.Right,
                                               bw.inner.Bottom},
                               0);
        }, false);
    }

    // DrawLook passes bounds 4 + 7 * 22 + 3 * 8 + 16 = 198 pixels high, for seven rows, three
    // separators and the expand button. Adding a row to the table needs a larger height there.
    void DrawMenu(TdxBarPainter& look, const TRect& bounds) {
        GalleryWindow menu;
        menu.manager = manager;
        menu.painter = &look;
        menu.kind = wkSubMenu;
        menu.canvas = sheet->Canvas();
        menu.font->Assign(manager->Font());
        menu.markSize = 14;
        // The inner area is the bounds less this frame on all four sides, so the rows start lower
        // in a look with a thicker frame.
        const int frame = look.SubMenuFrameTotal(&menu, false);
        const TRect inner{bounds.Left + frame, bounds.Top + frame, bounds.Right - frame, bounds.Bottom - frame};
        menu.client = inner;
        menu.windowRect = bounds;
        look.PaintSubMenuBorder(&menu, dc, bounds);
        // Drawn 1 pixel inside the outer border, so that border stays visible.
        look.PaintSubMenuClientBorder(&menu, dc, Shrunk(bounds, TRect{1, 1, 1, 1}), GetSysColorBrush(COLOR_BTNFACE));
        // Menu painting uses the sheet's own DC, so a clip left by the border calls would also
        // affect what is drawn later.
        SelectClipRgn(dc, nullptr);
        look.FillSubMenuBackground(&menu, sheet->Canvas(), inner, GetSysColorBrush(COLOR_BTNFACE), dxNoColor);
        // One item stands for all the rows; its enabled flag and picture are rewritten before each
        // row is painted.
        bars::testing::StubItem row;
        row.window = &menu;
        // An image of -1 means no picture, and group puts a separator above the row.
        const struct {
            const char* caption;
            int image;
            const char* shortCut;
            bool group, down, enabled, split, selected;
        } rows[] = {
            {"Создать", 0, "Ctrl+N", false, false, true, false, false},
            {"Открыть", 1, "Ctrl+O", false, false, true, false, true},
            {"&Сохранить", 2, "Ctrl+S", true, true, true, false, false},
            {"Показывать тарифы", -1, "", false, true, true, false, false},
            {"Записать в ККМ", 7, "", true, false, true, true, true},
            {"Удалить из ККМ", 8, "", false, false, false, false, false},
            {"Выход", -1, "", true, false, true, false, false},
        };
        int top = inner.Top;
        for (const auto& r : rows) {
            if (r.group) {
                const int gap = look.SubMenuGroupGap(&menu);
                TRect strip;
                // The look receives the row's place after the gap and returns the strip to paint.
                // Going on by the strip's own height keeps the next row right below it.
                look.MenuSeparatorRect(&menu, &row, TRect{inner.Left, top + gap, inner.Right, top + gap + 22}, strip);
                look.PaintMenuSeparator(&menu, &row, sheet->Canvas(), strip);
                top += strip.Height();
            }
            // New parameters for each row, so no flag carries over from the one before.
            auto p = std::make_unique<TdxBarButtonLikeControlDrawParams>(&row);
            p->Canvas = sheet->Canvas();
            p->PaintType = ptMenu;
            p->GlyphAreaSize = TSize{23, 22};
            p->MenuArrowHeight = 5;
            p->DropDownArrowWidth = 14;
            p->Caption = r.caption;
            p->ShortCut = r.shortCut;
            p->Down = r.down;
            p->Enabled = r.enabled;
            p->DrawSelected = r.selected;
            p->IsDropDown = p->SplitDropDown = r.split;
            // The enabled state is held both by the item and by its parameters, and the two must
            // agree.
            row.enabled = r.enabled;
            row.image = r.image >= 0 ? TdxBarGlyphSource{nullptr, images.get(), r.image} : TdxBarGlyphSource{};
            look.PaintButton(p.get(), TRect{inner.Left, top, inner.Right, top + 22});
            top += 22;
        }
        // Uses 14 of the 16 pixels reserved at the end of the menu, with 1 left free above and
        // below.
        look.PaintExpandButton(&menu, TRect{inner.Left, top + 1, inner.Right, top + 15}, true);
    }

    // The test creates the three bars before the first DrawLook, which passes them on without a
    // null test.
    TdxBar* mainMenu = nullptr;
    TdxBar* toolbar = nullptr;
    TdxBar* status = nullptr;
    // The canvas that item callbacks measure and draw on: the bar's bitmap while DrawBar runs its
    // callback, otherwise the sheet's.
    TCanvas* sheetCanvas = nullptr;
};

TEST_F(SkinBarGalleryTest, BarsMenusAndItemsUnderTheSkinBesideTheFlatLook) {
    mainMenu = NewBar(bbsNone, true);
    toolbar = NewBar(bbsSingle, false);
    status = NewBar(bbsNone, false);
    status->SetDockingStyle(dsBottom);
    status->SetWholeRow(true);
    // Comes before any use of dc. The second look starts at 560 and is 540 wide, which makes up
    // the 1100.
    NewSheet(1100, 340);
    // The toolbar buttons and menu rows refer to this image list, so it has to exist before the
    // first look is drawn.
    MakeImages();
    const TRect all{0, 0, 1100, 340};
    FillRect(dc, &all, GetSysColorBrush(COLOR_APPWORKSPACE));
    // Must exist before the first look is painted, since the expectations at the end ask it which
    // elements were drawn.
    PaintRecorder recorder;
    DrawLook(*painter, 0);
    TdxBarFlatPainter flat;
    DrawLook(flat, 560);
    // Saved ahead of the expectations, so a picture is there to look at even when an element turns
    // out to be missing.
    SaveSheet("skin_bar_gallery.png");
    // Every role the sheet shows drew its element.
    for (const char* element :
         {"Dock", "MainMenu", "Bar", "BarDragGrip", "BarCustomize", "BarSeparator", "LinkSelected",
          "MainMenuLinkSelected", "MDIButtonClose", "PopupMenu", "PopupMenuSideStrip", "PopupMenuLinkSelected",
          "PopupMenuCheck", "PopupMenuSeparator", "PopupMenuDropDownButtonLabel", "PopupMenuExpandButton",
          "FloatBar", "DockWindowButton", "StatusBar", "LinkStatic"})
        EXPECT_FALSE(recorder.Of(element).empty()) << element;
}

}  // namespace
}  // namespace skins::testing
