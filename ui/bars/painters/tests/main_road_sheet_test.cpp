// The main window's toolbar and its "Маршрут" menu drawn by the base look on
// a sheet a person looks at: ten 16 x 16 buttons in their groups, the last
// four with their captions, then the same buttons pressed and disabled; the
// menu rows with their pictures and group lines, the "&Сохранить"
// accelerator and the shortcuts at the right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars::testing {
namespace {

using namespace platform;

struct Button {
    const char* caption;
    int image;
    bool showsCaption;
    bool beginsGroup;
};

const std::vector<Button> Toolbar = {
    {"Создать", 0, false, false},          {"Открыть", 1, false, false},
    {"&Сохранить", 2, false, false},       {"Тарифы и округление по умолчанию", 3, false, true},
    {"Менеджер маршрутов", 4, false, false}, {"Распечатать...", 5, false, true},
    {"Прочитать из ККМ", 6, true, true},   {"Записать в ККМ", 7, true, true},
    {"Удалить из ККМ", 8, true, true},     {"Стереть все из ККМ", 9, true, true},
};

struct Row {
    const char* caption;
    int image;
    const char* shortCut;
    bool beginsGroup;
};

const std::vector<Row> RouteMenu = {
    {"Создать", 0, "Ctrl+N", false},
    {"Открыть", 1, "Ctrl+O", false},
    {"Закрыть", -1, "", false},
    {"&Сохранить", 2, "Ctrl+S", true},
    {"Сохранить как...", -1, "", false},
    {"Тарифы и округление по умолчанию", 3, "", true},
    {"Менеджер маршрутов", 4, "", false},
    {"Конвертор маршрутов", -1, "", false},
    {"Распечатать...", 5, "", true},
    {"Прочитать из ККМ", 6, "", true},
    {"Записать в ККМ", 7, "", false},
    {"Удалить из ККМ", 8, "", false},
    {"Стереть все из ККМ", 9, "", false},
    {"Выход", -1, "", true},
};

class MainRoadSheetTest : public PainterTest {
protected:
    // Draws one toolbar row from `top`; the widths the buttons took.
    std::vector<TRect> DrawToolbar(int top, bool pressed, bool enabled) {
        const TRect band{0, top, sheet->Width(), top + 26};
        FillRect(dc, &band, GetSysColorBrush(COLOR_BTNFACE));
        std::vector<TRect> bounds;
        int x = 4;
        for (const Button& b : Toolbar) {
            if (b.beginsGroup) {
                const int size = painter.BarSeparatorSize();
                painter.PaintBarSeparator(&window, dc, TRect{x, top + 2, x + size, top + 24}, nullptr, false);
                x += size;
            }
            auto* p = Params(ptHorizontal);
            p->Caption = b.caption;
            p->ViewStructure = b.showsCaption ? vsIcon | vsText : vsIcon;
            p->Enabled = enabled;
            p->Pressed = pressed;
            item.enabled = enabled;
            item.asIs = enabled;
            item.image = TdxBarGlyphSource{nullptr, images.get(), b.image};
            const int width = 23 + (b.showsCaption ? sheet->Canvas()->TextWidth(b.caption) + 4 : 0);
            const TRect rect{x, top + 2, x + width, top + 24};
            painter.PaintButton(p, rect);
            bounds.push_back(rect);
            x += width;
        }
        return bounds;
    }

    TdxBarPainter painter;
};

TEST_F(MainRoadSheetTest, ToolbarAndRouteMenuOfTheMainWindow) {
    NewSheet(700, 480);
    MakeImages();
    // A first paint lets the canvas and the glyph drawing make what they
    // keep; after it, painting makes no GDI object that outlives the call.
    DrawToolbar(0, false, true);
    const COLORREF textColor = GetTextColor(dc);
    const int bkMode = GetBkMode(dc);
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    GdiProbe probe;
    const std::vector<TRect> buttons = DrawToolbar(0, false, true);
    DrawToolbar(28, true, true);
    DrawToolbar(56, false, false);

    // Every glyph sits 3 pixels in from its button's top left; the captions
    // follow their glyph areas.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const TRect glyph{buttons[i].Left + 3, buttons[i].Top + 3, buttons[i].Left + 19, buttons[i].Top + 19};
        EXPECT_EQ(InkBounds(buttons[i], face).Left, glyph.Left + 2) << Toolbar[i].caption;
        if (Toolbar[i].showsCaption) {
            EXPECT_GT(InkBounds(TRect{buttons[i].Left + 23, buttons[i].Top, buttons[i].Right, buttons[i].Bottom},
                                face).Left, buttons[i].Left + 22);
        }
    }

    // The menu below, 240 pixels wide, rows of the window's text size.
    window.kind = wkSubMenu;
    const int left = 20;
    const int width = 300;
    int top = 100;
    const TRect menu{left, top, left + width, 100 + 14 * 22 + 5 * 10 + 4};
    FillRect(dc, &menu, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &menu, GetSysColorBrush(COLOR_BTNSHADOW));
    top += 2;
    std::vector<TRect> rows;
    for (const Row& r : RouteMenu) {
        auto* p = Params(ptMenu);
        if (r.beginsGroup) {
            const int gap = painter.SubMenuGroupGap(&window);
            const TRect next{left + 2, top + gap, left + width - 2, top + gap + 22};
            TRect strip;
            painter.MenuSeparatorRect(&window, &item, next, strip);
            painter.PaintMenuSeparator(&window, &item, sheet->Canvas(), strip);
            top += gap;
        }
        p->Caption = r.caption;
        p->ShortCut = r.shortCut;
        p->ViewStructure = vsIcon | vsText;
        item.enabled = true;
        item.asIs = true;
        item.image = r.image >= 0 ? TdxBarGlyphSource{nullptr, images.get(), r.image} : TdxBarGlyphSource{};
        const TRect rect{left + 2, top, left + width - 2, top + 22};
        painter.PaintButton(p, rect);
        rows.push_back(rect);
        top += 22;
    }
    // Shortcuts end at the same right edge; captions start at the same left.
    std::vector<int> rights;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TRect& r = rows[i];
        EXPECT_NEAR(InkBounds(TRect{r.Left + 22, r.Top, r.Right, r.Bottom}, face).Left, r.Left + 25, 2)
            << RouteMenu[i].caption;
        if (*RouteMenu[i].shortCut)
            rights.push_back(InkBounds(TRect{r.Left + 200, r.Top, r.Right, r.Bottom}, face).Right);
    }
    ASSERT_EQ(rights.size(), 3u);
    EXPECT_NEAR(rights[0], rows[0].Right - 27, 2);
    EXPECT_NEAR(rights[1], rights[0], 1);
    EXPECT_NEAR(rights[2], rights[0], 1);
    EXPECT_EQ(probe.Leaked(), 0);
    // The DC is given back as it came.
    EXPECT_EQ(GetTextColor(dc), textColor);
    EXPECT_EQ(GetBkMode(dc), bkMode);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    SaveSheet("main_road_base_look.png");
}

}  // namespace
}  // namespace bars::testing
