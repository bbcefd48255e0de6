// The base, enhanced, flat, Office 2003 and themed looks, each on one sheet a person looks at: the main window's menu bar
// and toolbar with their group separators, the "Маршрут" menu open with its
// borders, group lines and shortcuts, the "Порт" menu, a menu showing only
// its recent items with the expand button and the same menu expanded with
// the band of rarely used items; then a floating caption, a status bar,
// edit, combo with its list, spin, progress, header, the border kinds and
// calendar buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/system.h"
#include "platform/user/theme.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/painters/tests/painter_stubs.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/foundation/painters/tests/drawing_theme_provider.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bars::testing {
namespace {

using namespace platform;

struct Row {
    const char* caption;
    int image;
    const char* shortCut;
    bool beginsGroup;
    bool nonRecent;
};

const std::vector<Row> RouteMenu = {
    {"Создать", 0, "Ctrl+N", false, false},
    {"Открыть", 1, "Ctrl+O", false, false},
    {"Закрыть", -1, "", false, false},
    {"&Сохранить", 2, "Ctrl+S", true, false},
    {"Сохранить как...", -1, "", false, false},
    {"Тарифы и округление по умолчанию", 3, "", true, false},
    {"Менеджер маршрутов", 4, "", false, false},
    {"Конвертор маршрутов", -1, "", false, false},
    {"Распечатать...", 5, "", true, false},
    {"Прочитать из ККМ", 6, "", true, false},
    {"Записать в ККМ", 7, "", false, false},
    {"Удалить из ККМ", 8, "", false, false},
    {"Стереть все из ККМ", 9, "", false, false},
    {"Выход", -1, "", true, false},
};

const std::vector<Row> WindowMenu = {
    {"Каскад", -1, "", false, false},
    {"По горизонтали", -1, "", false, true},
    {"По вертикали", -1, "", false, true},
    {"Минимизировать все", -1, "", false, false},
    {"1 Маршрут 12", -1, "", true, false},
    {"2 Менеджер маршрутов", -1, "", false, true},
};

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

// A submenu window of its own on the sheet.
struct Menu {
    StubWindow window;
    StubItem item;
    std::unique_ptr<TdxBarButtonLikeControlDrawParams> params;
};

class BaseLookSheetTest : public PainterTest {
protected:
    std::unique_ptr<Menu> NewMenu(const TRect& bounds) {
        auto menu = std::make_unique<Menu>();
        menu->window.manager = manager;
        menu->window.canvas = sheet->Canvas();
        menu->window.font->Assign(manager->Font());
        menu->window.kind = wkSubMenu;
        menu->window.client = bounds;
        menu->window.markSize = 14;
        menu->window.lightBrush = lightBrush;
        menu->window.painter = painter;
        menu->item.window = &menu->window;
        return menu;
    }

    // The menu's frame and rows from its top; the group strips it drew.
    std::vector<TRect> DrawMenu(Menu& menu, const std::vector<Row>& rows, bool showNonRecent, int selected,
                                std::vector<bool> checked = {}) {
        const TRect bounds = menu.window.client;
        painter->PaintSubMenuBorder(&menu.window, dc, bounds);
        TRect inner = bounds;
        InflateRect(&inner, -1, -1);
        // The menu's own brush, as the menu window passes it.
        HBRUSH back = menu.window.BackgroundBrush();
        painter->PaintSubMenuClientBorder(&menu.window, dc, inner, back);
        InflateRect(&inner, -2, -2);
        painter->FillSubMenuBackground(&menu.window, sheet->Canvas(), inner, back, dxNoColor);
        std::vector<TRect> strips;
        const int gap = painter->SubMenuGroupGap(&menu.window);
        int top = inner.Top;
        bool previousNonRecent = false;
        int index = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            if (r.nonRecent && !showNonRecent) continue;
            const TRect rect{inner.Left, top, inner.Right, top + 22};
            menu.item.nonRecent = r.nonRecent;
            menu.item.changesRecentGroup = showNonRecent && index > 0 && r.nonRecent != previousNonRecent;
            if (r.beginsGroup && index > 0) {
                TRect strip;
                painter->MenuSeparatorRect(&menu.window, &menu.item, TRect{rect.Left, rect.Top + gap, rect.Right,
                                                                          rect.Bottom + gap}, strip);
                painter->PaintMenuSeparator(&menu.window, &menu.item, sheet->Canvas(), strip);
                strips.push_back(strip);
                top += gap;
            }
            const TRect row{inner.Left, top, inner.Right, top + 22};
            // The window fills a row's background: the band's brush for a
            // rarely used row, the selected brush for the selected one.
            if (r.nonRecent) FillRect(dc, &row, lightBrush);
            if (static_cast<int>(i) == selected) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
            // A rarely used row is drawn on the band's brush.
            menu.window.brush = r.nonRecent ? lightBrush : nullptr;
            menu.params = std::make_unique<TdxBarButtonLikeControlDrawParams>(&menu.item);
            auto* p = menu.params.get();
            p->Canvas = sheet->Canvas();
            p->PaintType = ptMenu;
            p->GlyphAreaSize = TSize{23, 22};
            p->MenuArrowHeight = 5;
            p->Caption = r.caption;
            p->ShortCut = r.shortCut;
            p->DrawSelected = static_cast<int>(i) == selected;
            p->Down = i < checked.size() && checked[i];
            menu.item.image = r.image >= 0 ? TdxBarGlyphSource{nullptr, images.get(), r.image} : TdxBarGlyphSource{};
            painter->PaintButton(p, row);
            top += 22;
            menu.window.brush = nullptr;
            previousNonRecent = r.nonRecent;
            ++index;
        }
        return strips;
    }

    // Draws the sheet with the painter and writes it under the name; with
    // the pixel checks of the base and flat looks unless a theme draws.
    void DrawSheet(TdxBarPainter& look, const std::string& name, bool checkPixels = true);

    TdxBarPainter* painter = nullptr;
    HBRUSH lightBrush = nullptr;
    // One for every sheet: the manager refuses a second bar of its caption.
    TdxBar* floatingBar = nullptr;
};

void BaseLookSheetTest::DrawSheet(TdxBarPainter& look, const std::string& name, bool checkPixels) {
    painter = &look;
    window.painter = painter;
    // Nothing of an earlier sheet's last row: the menu bar's entries have
    // no pictures.
    item.image = TdxBarGlyphSource{};
    item.nonRecent = item.changesRecentGroup = false;
    NewSheet(760, 640);
    MakeImages();
    lightBrush = CreateSolidBrush(RGB(0xE4, 0xE2, 0xDC));
    const TRect all{0, 0, 760, 640};
    FillRect(dc, &all, GetSysColorBrush(COLOR_APPWORKSPACE));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);

    // The top dock: the menu bar in row 0, the toolbar in row 1.
    const TRect dock{0, 0, 760, 52};
    FillRect(dc, &dock, GetSysColorBrush(COLOR_BTNFACE));
    window.client = TRect{0, 0, 760, 22};
    window.dockPosition = TPoint{0, 0};
    painter->PaintBarBackground(&window, dc, window.client, window.client, nullptr, dxNoColor);
    int x = 4;
    for (const char* caption : {"Маршрут", "Порт", "Окно", "Справка"}) {
        auto* p = Params(ptHorizontal);
        p->Caption = caption;
        p->ViewStructure = vsText;
        p->DrawSelected = std::string(caption) == "Маршрут";
        p->DroppedDown = p->DrawSelected;
        const int width = sheet->Canvas()->TextWidth(caption) + 14;
        painter->PaintButton(p, TRect{x, 1, x + width, 21});
        x += width;
    }
    // The toolbar: ten buttons, four with captions, a separator before each
    // group.
    std::vector<TRect> separators;
    x = 2 + painter->GripAreaSize(&window);
    for (const Button& b : Toolbar) {
        if (b.beginsGroup) {
            const TRect separator{x, 26, x + painter->BarSeparatorSize(), 48};
            painter->PaintBarSeparator(&window, dc, separator, nullptr, false);
            separators.push_back(separator);
            x += painter->BarSeparatorSize();
        }
        auto* p = Params(ptHorizontal);
        p->Caption = b.caption;
        p->ViewStructure = b.showsCaption ? vsIcon | vsText : vsIcon;
        item.image = TdxBarGlyphSource{nullptr, images.get(), b.image};
        const int width = 23 + (b.showsCaption ? sheet->Canvas()->TextWidth(b.caption) + 4 : 0);
        painter->PaintButton(p, TRect{x, 26, x + width, 48});
        x += width;
    }
    window.canBeMoved = false;
    painter->PaintDockedBarBorder(&window, dc, TRect{0, 0, 760, 24}, nullptr);
    window.canBeMoved = true;
    painter->PaintDockedBarBorder(&window, dc, TRect{0, 24, 760, 50}, nullptr);
    SelectClipRgn(dc, nullptr);
    ASSERT_EQ(separators.size(), 6u);
    const bool flat = look.IsFlatStyle();
    for (const TRect& s : separators) {
        if (!checkPixels) break;
        EXPECT_EQ(At(s.Left + 2, 37), shadow);
        if (!flat) { EXPECT_EQ(At(s.Left + 1, 37), face); }
    }

    // "Маршрут" open below its caption.
    auto route = NewMenu(TRect{4, 22, 304, 22 + 6 + 14 * 22 + 5 * 10});
    const std::vector<TRect> strips = DrawMenu(*route, RouteMenu, true, 3);
    ASSERT_EQ(strips.size(), 5u);
    // The group lines: the base look's etched line, the flat look's one
    // line through the middle of its gap.
    if (checkPixels) {
        for (const TRect& s : strips) EXPECT_EQ(At(s.Left + 40, flat ? (s.Top + s.Bottom) / 2 : s.Top + 4), shadow);
    }
    // Its outer frame: button-face left and top, a raised edge right and
    // bottom; in the flat look the flat border all round.
    if (checkPixels && flat) {
        EXPECT_EQ(At(4, 100), RGB(102, 102, 102));
        EXPECT_EQ(At(303, 100), RGB(102, 102, 102));
    } else if (checkPixels) {
        EXPECT_EQ(At(4, 100), face);
        EXPECT_NE(At(303, 100), face);
    }

    // "Порт" with COM1 checked.
    std::vector<Row> ports;
    static const char* const names[] = {"Порт СОМ1", "Порт СОМ2", "Порт СОМ3", "Порт СОМ4", "Порт СОМ5",
                                        "Порт СОМ6", "Порт СОМ7", "Порт СОМ8", "Порт СОМ9"};
    for (const char* name : names) ports.push_back({name, -1, "", false, false});
    auto port = NewMenu(TRect{320, 60, 480, 60 + 6 + 9 * 22});
    DrawMenu(*port, ports, true, -1, {true});

    // "Окно" showing its recent items with the expand button, hot; then the
    // same menu expanded, its rarely used items in their band.
    auto collapsed = NewMenu(TRect{500, 60, 700, 60 + 6 + 3 * 22 + 10 + 14});
    DrawMenu(*collapsed, WindowMenu, false, -1);
    const int gap = painter->SubMenuGroupGap(&collapsed->window);
    const TRect expand{503, 60 + 3 + 3 * 22 + gap, 697, 60 + 3 + 3 * 22 + gap + 14};
    painter->PaintExpandButton(&collapsed->window, expand, true);
    SelectClipRgn(dc, nullptr);
    EXPECT_GT(CountColor(expand, GetSysColor(COLOR_BTNTEXT)), 0);
    auto expanded = NewMenu(TRect{500, 180, 700, 180 + 6 + 6 * 22 + 10});
    DrawMenu(*expanded, WindowMenu, true, -1);
    // A look that draws the rarely used rows itself keeps its own background.
    if (!painter->PaintsNonRecentRowsItself()) {
        EXPECT_EQ(At(600, 180 + 3 + 22 + 2), RGB(0xE4, 0xE2, 0xDC));
    }

    // A floating caption with its close button.
    if (!floatingBar) {
        floatingBar = manager->Bars()->Add();
        floatingBar->SetCaption("Стандартная");
    }
    window.bar = floatingBar;
    window.floating = true;
    window.showsClose = true;
    const int captionHeight = painter->SmallCaptionHeight();
    const TRect caption{320, 300, 480, 300 + captionHeight};
    const TRect floatingFrame{316, 296, 484, 340};
    FillRect(dc, &floatingFrame, GetSysColorBrush(COLOR_BTNFACE));
    painter->PaintFloatingCaption(&window, dc, caption, floatingFrame, GetSysColorBrush(COLOR_BTNFACE));
    window.floating = false;
    window.showsClose = false;

    // A status bar with its size grip.
    const TRect status{320, 350, 700, 372};
    FillRect(dc, &status, GetSysColorBrush(COLOR_BTNFACE));
    painter->PaintStatusBarTopBorder(&window, dc, status, nullptr);
    painter->PaintStatusBarSizeGrip(&window, dc, status, nullptr);
    // A truncated toolbar's mark.
    window.truncated = true;
    const TRect mark{745, 26, 756, 48};
    painter->PaintMark(&window, sheet->Canvas(), mark, nullptr);
    window.truncated = false;

    // Edit-like items on a bar.
    const TRect panel{0, 420, 760, 640};
    FillRect(dc, &panel, GetSysColorBrush(COLOR_BTNFACE));
    auto edit = std::make_unique<TdxBarEditLikeControlDrawParams>(&item);
    edit->Canvas = sheet->Canvas();
    edit->Caption = "Маршрут";
    edit->ViewStructure = vsText;
    edit->GlyphWidth = 0;
    edit->CaptionWidth = sheet->Canvas()->TextWidth("Маршрут") + 6;
    edit->EditRect = TRect{10 + edit->CaptionWidth, 428, 210, 450};
    std::vector<TRect> parts;
    painter->CalcEditPartRects(edit.get(), parts, 2, TRect{10, 428, 210, 450});
    painter->CalcComboPartRects(edit.get(), parts, ptHorizontal);
    edit->Parts = parts;
    painter->PaintEditParts(edit.get(), epCaption);
    painter->PaintEditCaption(edit.get(), parts[epCaption]);
    SelectClipRgn(dc, nullptr);
    TRect frame = edit->EditRect;
    painter->PaintEditFrame(edit.get(), frame);
    FillRect(dc, &frame, GetSysColorBrush(COLOR_WINDOW));
    sheet->Canvas()->Brush()->SetColor(clWindow);
    painter->PaintComboItem(nullptr, sheet->Canvas(), -1, frame, false);
    painter->PaintComboButton(edit.get(), parts[epDropDown]);
    // Its list below, the second line selected.
    auto combo = std::make_unique<TdxBarCustomCombo>(nullptr);
    for (const char* line : {"Городской", "Пригородный-ручной", "Междугородный"}) combo->Items()->Add(line);
    const TRect list{edit->EditRect.Left, 450, 210, 450 + 3 * 16 + 4};
    painter->PaintDropDownListBorder(dc, clWindow, list);
    for (int i = 0; i < 3; ++i) {
        // As the list window does for its lines.
        sheet->Canvas()->Brush()->SetColor(i == 1 ? clHighlight : clWindow);
        sheet->Canvas()->Font()->SetColor(i == 1 ? clHighlightText : clWindowText);
        painter->PaintComboItem(combo.get(), sheet->Canvas(), i, TRect{list.Left + 2, list.Top + 2 + 16 * i,
                                                                      list.Right - 2, list.Top + 18 + 16 * i},
                               false);
    }
    sheet->Canvas()->Font()->SetColor(clWindowText);
    // An edit with the extra button, and a spin item, up pressed.
    auto extra = std::make_unique<TdxBarEditLikeControlDrawParams>(&item);
    extra->Canvas = sheet->Canvas();
    extra->ShowsCustomButton = true;
    extra->EditRect = TRect{230, 428, 400, 450};
    TRect custom;
    painter->CalcCustomButtonRect(extra.get(), extra->EditRect, custom);
    frame = extra->EditRect;
    painter->PaintEditFrame(extra.get(), frame);
    FillRect(dc, &frame, GetSysColorBrush(COLOR_WINDOW));
    painter->PaintCustomButtonFrame(extra.get(), custom);
    painter->PaintCustomButton(extra.get(), custom);
    auto spin = std::make_unique<TdxBarEditLikeControlDrawParams>(&item);
    spin->Canvas = sheet->Canvas();
    spin->EditRect = TRect{420, 428, 520, 450};
    spin->PressedPart = sbUp;
    painter->SpinArrowSize(22, spin->SpinArrow);
    frame = spin->EditRect;
    painter->PaintEditFrame(spin.get(), frame);
    FillRect(dc, &frame, GetSysColorBrush(COLOR_WINDOW));
    for (int button : {sbUp, sbDown}) {
        TRect r;
        painter->SpinButtonRect(spin.get(), spin->EditRect, button, r);
        DrawEdge(dc, &r, button == sbUp ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        painter->PaintSpinButton(spin.get(), r, button);
    }
    spin->Enabled = false;
    TRect disabledSpin{540, 428, 560, 439};
    painter->PaintSpinButton(spin.get(), disabledSpin, sbUp);

    // Progress, solid and in blocks; header bands.
    auto progress = std::make_unique<TdxBarSeparatorControlDrawParams>(&item);
    progress->Canvas = sheet->Canvas();
    progress->Position = 60;
    painter->PaintProgressBar(progress.get(), TRect{230, 470, 400, 482}, painter->ProgressColor());
    progress->Smooth = true;
    painter->PaintProgressBar(progress.get(), TRect{230, 490, 400, 502}, painter->ProgressColor());
    for (int i = 0; i < 3; ++i) {
        auto* p = Params(ptMenu);
        p->Caption = i == 0 ? "Маршруты" : i == 1 ? "Тарифы" : "Отключено";
        p->DrawSelected = i == 1;
        p->Expanded = i == 0;
        p->Enabled = i != 2;
        p->DropDownArrowWidth = 12;
        p->MenuArrowHeight = 4;
        painter->PaintHeader(p, TRect{420, 470 + 24 * i, 600, 492 + 24 * i});
    }
    // The five border kinds with captions, and a captioned separator.
    auto statics = std::make_unique<TdxBarSeparatorControlDrawParams>(&item);
    statics->Canvas = sheet->Canvas();
    const char* const kinds[] = {"Нет", "Утоплена", "Поднята", "Гравировка", "Двойная"};
    for (int kind = 0; kind < 5; ++kind) {
        statics->BorderKind = static_cast<TdxBarStaticBorderKind>(kind);
        statics->Caption = kinds[kind];
        statics->Alignment = saCenter;
        statics->ViewStructure = vsText;
        TRect r{10 + 110 * kind, 560, 110 + 110 * kind, 584};
        painter->PaintControlFrame(statics.get(), r);
        painter->PaintStaticItem(statics.get(), r);
    }
    statics->PaintType = ptMenu;
    statics->Caption = "Порты";
    statics->Alignment = saLeft;
    statics->BorderKind = sbNone;
    // As high as the separator control makes it: a text line between its
    // two lines.
    painter->PaintSeparatorItem(statics.get(),
                                TRect{10, 596, 300, 596 + 18 + 2 * painter->CaptionedSeparatorLineHeight()});
    // Calendar buttons.
    painter->PaintCalendarButton(nullptr, dc, TRect{620, 560, 680, 584}, "Сегодня", false);
    painter->PaintCalendarButton(nullptr, dc, TRect{690, 560, 750, 584}, "Очистить", true);

    SaveSheet(name);
    DeleteObject(lightBrush);
}

TEST_F(BaseLookSheetTest, TheMainRoadAndEveryItemKindOfTheBaseLook) {
    TdxBarPainter base;
    DrawSheet(base, "base_look_sheet.png");
}

// Without a theme provider the program's style draws with the enhanced look.
TEST_F(BaseLookSheetTest, TheMainRoadAndEveryItemKindOfTheEnhancedLook) {
    TdxBarEnhancedPainter enhanced;
    DrawSheet(enhanced, "enhanced_look_sheet.png");
}

// The program's style under a theme: the parts drawn by the test provider.
TEST_F(BaseLookSheetTest, TheMainRoadAndEveryItemKindOfTheThemedLook) {
    foundation::testing::DrawingThemeProvider provider;
    provider.openable = {"ToolBar", "Rebar", "Window", "Edit", "ComboBox", "Progress", "Status", "Spin"};
    // Separators as thin as a theme's, not the provider's 13-pixel boxes.
    const int separator = 5, separatorVert = 6;
    provider.sizes[{"ToolBar", separator, 1, TS_MIN}] = SIZE{6, 6};
    provider.sizes[{"ToolBar", separatorVert, 1, TS_TRUE}] = SIZE{6, 6};
    SetOptionalFunctionPresent("uxtheme", true);
    InstallThemeProvider(&provider);
    foundation::FinalizeThemeManager();
    foundation::BindThemeLibrary();
    foundation::InitThemeManager();
    {
        TdxBarXPPainter xp;
        DrawSheet(xp, "xp_look_sheet.png", false);
        EXPECT_FALSE(provider.draws.empty());
    }
    foundation::FinalizeThemeManager();
    foundation::UnbindThemeLibrary();
    InstallThemeProvider(nullptr);
    SetOptionalFunctionPresent("uxtheme", false);
    TdxBarXPPainter::MeasureThemeMetrics();
}

TEST_F(BaseLookSheetTest, TheMainRoadAndEveryItemKindOfTheFlatLook) {
    TdxBarFlatPainter flat;
    DrawSheet(flat, "flat_look_sheet.png");
}

// The Office 2003 look in the blue, olive and silver schemes that the theme
// names, and in the colours of the system without one.
TEST_F(BaseLookSheetTest, TheMainRoadAndEveryItemKindOfTheOffice2003Look) {
    const struct {
        const char16_t* colorName;
        const char* name;
    } schemes[] = {{u"NormalColor", "office11_look_sheet_blue.png"},
                   {u"HomeStead", "office11_look_sheet_olive.png"},
                   {u"Metallic", "office11_look_sheet_silver.png"},
                   {nullptr, "office11_look_sheet.png"}};
    for (const auto& scheme : schemes) {
        foundation::testing::DrawingThemeProvider provider;
        if (scheme.colorName) {
            provider.colorName = scheme.colorName;
            SetOptionalFunctionPresent("uxtheme", true);
            InstallThemeProvider(&provider);
        }
        foundation::FinalizeThemeManager();
        foundation::BindThemeLibrary();
        foundation::InitThemeManager();
        foundation::RecalcOffice11Colors();
        EXPECT_EQ(foundation::IsOffice11SchemeActive(), scheme.colorName != nullptr) << scheme.name;
        {
            TdxBarOffice11Painter office11;
            DrawSheet(office11, scheme.name, false);
        }
        foundation::FinalizeThemeManager();
        foundation::UnbindThemeLibrary();
        InstallThemeProvider(nullptr);
        SetOptionalFunctionPresent("uxtheme", false);
        foundation::RecalcOffice11Colors();
    }
}

}  // namespace
}  // namespace bars::testing
