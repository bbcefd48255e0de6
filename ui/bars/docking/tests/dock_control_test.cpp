// The real dock sites with bar windows: the main form's top site with the
// menu bar and the toolbar, the route-list window's site, docking by row,
// the sites' sizes and a picture of the four sites of a form.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/forms/panel.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/component.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/theme.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/windows/bar_moving.h"
#include "ui/bars/windows/dock_rows.h"
#include "ui/bars/docking/tests/real_sites_test_support.h"
#include "ui/bars/windows/tests/windows_test_support.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/containers/custom_popup_window.h"
#include "ui/foundation/painters/tests/drawing_theme_provider.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/office11_paint.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bars::testing {
namespace {

using platform::TRect;

class DockSitesTest : public RealSitesTest {
protected:
    // The main form's bars: "Menu" in row 0, "Bar" of ten buttons in row 1.
    void MakeMainRoad() {
        menuBar = AddBar("Menu", dsTop, 0);
        menuBar->SetIsMainMenu(true);
        for (const char* caption : {"&Маршрут", "&Порт", "&Окно", "&Помощь"}) AddButton(menuBar, caption);
        toolBar = AddBar("Bar", dsTop, 1);
        const char* captions[10] = {"", "", "&Сохранить", "", "Прочитать", "Записать", "", "", "Порт", ""};
        for (int i = 0; i < 10; ++i) {
            TdxBarButton* button = AddButton(toolBar, captions[i], i, i == 3 || i == 6);
            if (*captions[i]) button->SetPaintStyle(psCaptionGlyph);
        }
        form->SetClientWidth(600);
        menuBar->SetVisible(true);
        toolBar->SetVisible(true);
        Pump();
    }

    TdxBar* menuBar = nullptr;
    TdxBar* toolBar = nullptr;
};

TEST_F(DockSitesTest, TheMainFormsTopSiteHoldsTheMenuBarAndTheToolbarInTwoRows) {
    MakeMainRoad();
    TdxDockControl* top = SiteOf(dsTop);
    TdxBarControl* menu = WindowOf(menuBar);
    TdxBarControl* tools = WindowOf(toolBar);
    ASSERT_EQ(top->RowCount(), 2);
    ASSERT_EQ(top->Rows(0)->ColumnCount(), 1);
    EXPECT_EQ(top->Rows(0)->Columns(0)->BarControl(), menu);
    EXPECT_EQ(top->Rows(1)->Columns(0)->BarControl(), tools);
    // The menu bar alone across the width; the toolbar below it; the site
    // as high as its rows, over the form's client area.
    EXPECT_EQ(menu->BoundsRect(), (TRect{0, 0, top->ClientWidth(), menu->Height()}));
    EXPECT_EQ(tools->Top(), top->RowRect(1).Top);
    EXPECT_EQ(tools->Left(), 0);
    EXPECT_EQ(top->Height(), top->RowsExtent());
    EXPECT_EQ(top->Height(), top->RowRect(1).Bottom);
    EXPECT_EQ(top->Width(), form->ClientWidth());
    EXPECT_EQ(top->Top(), 0);
    EXPECT_TRUE(menuBar->OneOnRow());
    EXPECT_EQ(menuBar->Row(), 0);
    EXPECT_EQ(toolBar->Row(), 1);

    // A wider frame moves and sizes only the menu bar; the toolbar keeps
    // its bounds and is not touched.
    const TRect toolsBefore = tools->BoundsRect();
    const int moves = top->WindowMoves();
    form->SetClientWidth(700);
    Pump();
    EXPECT_EQ(menu->Width(), 700);
    EXPECT_EQ(tools->BoundsRect(), toolsBefore);
    EXPECT_EQ(top->WindowMoves(), moves + 1);
    // Laying out again with nothing changed moves nothing.
    top->UpdateLayout();
    EXPECT_EQ(top->WindowMoves(), moves + 1);
}

TEST_F(DockSitesTest, PictureOfTheFourSitesOfAForm) {
    MakeMainRoad();
    form->SetClientHeight(360);
    struct Side {
        TdxBarDockingStyle side;
        const char* caption;
        int first;
    } sides[] = {{dsLeft, "Слева", 0}, {dsRight, "Справа", 3}, {dsBottom, "Снизу", 6}};
    for (const Side& s : sides) {
        TdxBar* bar = AddBar(s.caption, s.side, 0);
        for (int i = 0; i < 4; ++i) AddButton(bar, "", s.first + i, i == 2);
        bar->SetVisible(true);
    }
    TdxBar* second = AddBar("Окна", dsBottom, 0);
    AddButton(second, "Каскадом", 4);
    AddButton(second, "Рядом", 5);
    second->SetOneOnRow(false);
    second->SetVisible(true);
    Pump();
    // The side sites stand between the top and bottom ones, each as thick
    // as its bars; the bottom site holds two bars in one row.
    TdxDockControl* top = SiteOf(dsTop);
    TdxDockControl* bottom = SiteOf(dsBottom);
    EXPECT_EQ(bottom->RowCount(), 1);
    EXPECT_EQ(bottom->Rows(0)->ColumnCount(), 2);
    EXPECT_EQ(bottom->BoundsRect().Bottom, form->ClientHeight());
    for (TdxBarDockingStyle side : {dsLeft, dsRight}) {
        TdxDockControl* site = SiteOf(side);
        EXPECT_EQ(site->Top(), top->Height()) << side;
        EXPECT_EQ(site->BoundsRect().Bottom, bottom->Top()) << side;
        EXPECT_GT(site->Width(), 0) << side;
        TdxBarControl* window = site->Rows(0)->Columns(0)->BarControl();
        EXPECT_GT(window->Height(), window->Width()) << side;
    }
    EXPECT_EQ(SiteOf(dsRight)->BoundsRect().Right, form->ClientWidth());
    SaveScreen("dock_sites.png");
}

// The free part of a row, right of its bar, shows the site's colour: the
// form's, and on an MDI frame, whose colour is that of its workspace, the
// face the bars stand on.
TEST_F(DockSitesTest, TheFreePartOfARowShowsTheFormsColourAndOnAnMDIFrameTheFace) {
    delete form;
    struct Case {
        bool mdiFrame;
        platform::TColor formColor;
        int shown;
    } cases[] = {{false, platform::clInfoBk, platform::COLOR_INFOBK},
                 {true, platform::clAppWorkSpace, platform::COLOR_BTNFACE}};
    for (const Case& c : cases) {
        if (c.mdiFrame) {
            form = platform::Application->CreateForm<platform::TForm>();
            form->SetBounds(0, 0, 640, 420);
            form->SetFormStyle(platform::fsMDIForm);
            form->Show();
        } else {
            form = MakeForm();
        }
        form->SetColor(c.formColor);
        manager = new TdxBarManager(form);
        manager->SetImages(images.get());
        MakeMainRoad();
        TdxDockControl* top = SiteOf(dsTop);
        const TRect row = top->RowRect(1);
        const int x = (WindowOf(toolBar)->BoundsRect().Right + row.Right) / 2;
        ASSERT_LT(WindowOf(toolBar)->BoundsRect().Right + 4, row.Right) << c.mdiFrame;
        for (const int y : {row.Top + 1, (row.Top + row.Bottom) / 2, row.Bottom - 2}) {
            const platform::TPoint p = top->ClientToScreen(platform::TPoint{x, y});
            EXPECT_EQ(screen->ScreenPixel(p.X, p.Y) & 0xFFFFFFu, ScreenColor(c.shown)) << c.mdiFrame << " " << y;
        }
        if (c.mdiFrame) SaveScreen("dock_free_part_mdi.png");
        delete form;
    }
    form = MakeForm();
    manager = new TdxBarManager(form);
}

// A site's picture runs on under its bars, tiled from the site's origin:
// a toolbar's frame and the corners of its buttons show the columns of the
// picture that lie there in the site.
TEST_F(DockSitesTest, ASitesPictureRunsOnUnderItsBars) {
    MakeMainRoad();
    const platform::COLORREF left = platform::RGB(200, 230, 200);
    const platform::COLORREF right = platform::RGB(90, 120, 220);
    platform::TBitmap* picture = SiteOf(dsTop)->BackgroundBitmap();
    picture->SetSize(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) platform::SetPixel(picture->Canvas()->Handle(), x, y, x < 4 ? left : right);
    SiteOf(dsTop)->BackgroundChanged();
    for (TdxBar* bar : {menuBar, toolBar}) WindowOf(bar)->Invalidate();
    Pump();
    TdxBarControl* tools = WindowOf(toolBar);
    const auto expected = [&](int clientX) {
        const int siteX = tools->ClientToScreen(platform::TPoint{clientX, 0}).X - SiteOf(dsTop)->ClientOrigin().X;
        const platform::COLORREF c = (siteX % 8) < 4 ? left : right;
        return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    };
    for (int index : {0, 4, 9}) {
        const TRect r = toolBar->ItemLinks()->ShownLink(index)->ItemRect();
        for (const platform::TPoint p : {platform::TPoint{r.Left, r.Top}, platform::TPoint{r.Right - 1, r.Bottom - 1},
                                         platform::TPoint{r.Left + 1, r.Bottom - 2}})
            EXPECT_EQ(ScreenPixelAt(tools, p), expected(p.X)) << index << " " << p.X << "," << p.Y;
    }
    SaveScreen("dock_site_picture.png");
}

// The Office 2003 look on the main road: the top site's gradient drawn once
// into its cache and again after a resize, the side sites solid, the menu
// bar's edges and a toolbar's rounded ends over the site's colour, and a
// toolbar without a border square.
TEST_F(DockSitesTest, TheOffice2003LookOfTheSitesAndTheirBars) {
    // The blue scheme, named by the theme.
    foundation::testing::DrawingThemeProvider provider;
    platform::SetOptionalFunctionPresent("uxtheme", true);
    platform::InstallThemeProvider(&provider);
    foundation::FinalizeThemeManager();
    foundation::BindThemeLibrary();
    foundation::InitThemeManager();
    foundation::RecalcOffice11Colors();
    ASSERT_TRUE(foundation::IsOffice11SchemeActive());
    RegisterOffice11Painter();
    manager->SetStyle(bmsOffice11);
    MakeMainRoad();
    TdxBar* left = AddBar("Слева", dsLeft, 0);
    TdxBar* right = AddBar("Справа", dsRight, 0);
    TdxBar* plain = AddBar("Без рамки", dsTop, 2);
    plain->SetBorderStyle(bbsNone);
    for (TdxBar* bar : {left, right, plain}) {
        AddButton(bar, "", 1);
        AddButton(bar, "", 2);
        bar->SetVisible(true);
    }
    form->SetClientHeight(300);
    Pump();
    const auto screenColor = [](platform::COLORREF c) {
        return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    };
    const auto pixel = [this](platform::TControl* control, int x, int y) {
        const platform::TPoint p = control->ClientToScreen(platform::TPoint{x, y});
        return screen->ScreenPixel(p.X, p.Y) & 0xFFFFFFu;
    };
    // The drawn gradient may round a step apart from the computed colour.
    const auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)) > 1)
                return false;
        return true;
    };
    TdxDockControl* top = SiteOf(dsTop);
    const platform::COLORREF start = foundation::Office11Colors(0);
    const platform::COLORREF end = foundation::Office11Colors(25);
    // The side sites are solid: the left one in the start colour, the
    // right one in the end colour; the top one runs from one to the other.
    const struct {
        TdxDockControl* site;
        int x;
        platform::COLORREF expected;
    } solid[] = {{SiteOf(dsLeft), 1, start}, {SiteOf(dsRight), 1, end}};
    for (const auto& c : solid) {
        ASSERT_GT(c.site->ClientHeight(), 4);
        EXPECT_EQ(pixel(c.site, c.x, c.site->ClientHeight() - 2), screenColor(c.expected)) << c.site->DockingStyle();
    }
    const TRect free{WindowOf(toolBar)->BoundsRect().Right + 2, top->RowRect(1).Top + 2, top->ClientWidth() - 1,
                     top->RowRect(1).Top + 3};
    ASSERT_GT(free.Width(), 10);
    const auto siteAt = [&](int x) {
        return screenColor(foundation::GradientColorAt(top->ClientRect(), x, static_cast<platform::TColor>(start),
                                                       true, static_cast<platform::TColor>(end)));
    };
    EXPECT_PRED2(near, pixel(top, free.Right - 1, free.Top), siteAt(free.Right - 1));
    // The main menu's top two rows show the site's colour.
    TdxBarControl* menu = WindowOf(menuBar);
    const platform::TPoint menuInSite = menu->BoundsRect().TopLeft();
    for (const int x : {10, menu->Width() / 2})
        for (const int y : {0, 1}) EXPECT_PRED2(near, pixel(top, menuInSite.X + x, menuInSite.Y + y), siteAt(menuInSite.X + x));
    // A toolbar's corner pixel is the site's and a shadow line runs along
    // its bottom; the toolbar without a border shows the site there.
    const std::uint32_t shadow = screenColor(foundation::Office11Colors(10));
    for (TdxBar* bar : {toolBar, plain}) {
        const TRect bounds = WindowOf(bar)->BoundsRect();
        const bool rounded = bar->BorderStyle() != bbsNone;
        EXPECT_PRED2(near, pixel(top, bounds.Left + 2, bounds.Top + 1), siteAt(bounds.Left + 2)) << bar->Caption();
        EXPECT_PRED2(near, pixel(top, bounds.Left + 12, bounds.Bottom - 1), rounded ? shadow : siteAt(bounds.Left + 12))
            << bar->Caption();
    }
    // The cache is the site's size; a wider form makes it again.
    EXPECT_EQ(top->BackgroundCache()->Width(), top->ClientWidth());
    form->SetClientWidth(form->ClientWidth() + 60);
    Pump();
    EXPECT_EQ(top->BackgroundCache()->Width(), top->ClientWidth());
    SaveScreen("office11_dock_sites.png");
    manager->SetStyle(bmsEnhanced);
    UnregisterOffice11Painter();
    foundation::FinalizeThemeManager();
    foundation::UnbindThemeLibrary();
    platform::InstallThemeProvider(nullptr);
    platform::SetOptionalFunctionPresent("uxtheme", false);
    foundation::RecalcOffice11Colors();
}

// The themed look draws the site's Rebar background once into its cache,
// with a line between its rows: the first row of a top site has no
// highlight line above it and the last row no shadow line below it.
TEST_F(DockSitesTest, TheThemedSiteDrawsLinesBetweenItsRows) {
    foundation::testing::DrawingThemeProvider provider;
    provider.openable = {"ToolBar", "Rebar", "Window", "Status"};
    platform::SetOptionalFunctionPresent("uxtheme", true);
    platform::InstallThemeProvider(&provider);
    foundation::FinalizeThemeManager();
    foundation::BindThemeLibrary();
    foundation::InitThemeManager();
    manager->SetStyle(bmsXP);
    MakeMainRoad();
    TdxDockControl* top = SiteOf(dsTop);
    top->Invalidate();
    Pump();
    ASSERT_EQ(top->RowCount(), 2);
    const TRect first = top->RowRect(0);
    const TRect second = top->RowRect(1);
    const int x = top->ClientWidth() - 3;
    const platform::TPoint origin = top->ClientOrigin();
    const auto pixel = [&](int y) {
        const std::uint32_t p = screen->ScreenPixel(origin.X + x, origin.Y + y) & 0xFFFFFFu;
        return platform::RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    const platform::COLORREF highlight = platform::GetSysColor(platform::COLOR_BTNHIGHLIGHT);
    const platform::COLORREF shadow = platform::GetSysColor(platform::COLOR_BTNSHADOW);
    EXPECT_NE(pixel(first.Top), highlight);
    EXPECT_EQ(pixel(first.Bottom - 1), shadow);
    EXPECT_EQ(pixel(second.Top), highlight);
    EXPECT_NE(pixel(second.Bottom - 1), shadow);
    // The background is drawn once for every fill.
    int rebars = 0;
    for (const auto& d : provider.draws) rebars += d.classList == "Rebar" && d.part == 0;
    EXPECT_EQ(rebars, 1);
    SaveScreen("dock_sites_themed.png");
    menuBar->SetVisible(false);
    toolBar->SetVisible(false);
    Pump();
    foundation::FinalizeThemeManager();
    foundation::UnbindThemeLibrary();
    platform::InstallThemeProvider(nullptr);
    platform::SetOptionalFunctionPresent("uxtheme", false);
}

TEST_F(DockSitesTest, TheRouteListWindowsSiteHoldsItsToolbar) {
    TdxBar* bar = AddBar("Bar", dsTop, 0);
    for (int i = 0; i < 6; ++i) AddButton(bar, "", i);
    bar->SetVisible(true);
    Pump();
    TdxDockControl* top = SiteOf(dsTop);
    ASSERT_EQ(top->RowCount(), 1);
    EXPECT_EQ(top->Rows(0)->Columns(0)->BarControl(), WindowOf(bar));
    EXPECT_EQ(top->Height(), WindowOf(bar)->Height());
    for (TdxBarDockingStyle side : {dsLeft, dsRight, dsBottom}) {
        EXPECT_EQ(SiteOf(side)->RowCount(), 0);
        EXPECT_EQ(side == dsBottom ? SiteOf(side)->Height() : SiteOf(side)->Width(), 0) << side;
    }
}

TEST_F(DockSitesTest, BarsDockIntoTheRowOfThePointOrOfTheirStoredRow) {
    TdxBar* first = AddBar("Первая", dsTop, 0);
    AddButton(first, "Открыть", 0);
    TdxBar* second = AddBar("Вторая", dsTop, 1);
    AddButton(second, "Сохранить", 1);
    first->SetVisible(true);
    second->SetVisible(true);
    Pump();
    TdxDockControl* top = SiteOf(dsTop);
    ASSERT_EQ(top->RowCount(), 2);
    TdxBarControl* window = WindowOf(second);
    // By the mouse: 9 pixels into row 0 joins it, next to the first bar.
    const TRect row0 = top->RowRect(0);
    top->UndockBar(window, false);
    top->DockBar(window, top->ClientToScreen({300, row0.Top + 3}), true);
    ASSERT_EQ(top->RowCount(), 1);
    EXPECT_EQ(top->Rows(0)->ColumnCount(), 2);
    EXPECT_FALSE(first->OneOnRow());
    EXPECT_EQ(window->Top(), 0);
    EXPECT_GT(window->Left(), WindowOf(first)->Left());
    // The band 9 to 14 pixels into it opens a new row after it.
    top->UndockBar(window, false);
    top->DockBar(window, top->ClientToScreen({10, row0.Top + 10}), true);
    EXPECT_EQ(top->RowCount(), 2);
    EXPECT_EQ(top->IndexOfRow(second->DockRow()), 1);
    EXPECT_TRUE(first->OneOnRow());
}

TEST_F(DockSitesTest, ALoadedRowPastEveryBarOpensOneNewLastRow) {
    delete manager;
    TdxBar* menu = nullptr;
    TdxBar* damaged = nullptr;
    {
        platform::TLoadingBracket loading(form);
        manager = new TdxBarManager(form);
        manager->SetName("BarManager");
        manager->SetImages(images.get());
        menu = manager->Bars()->Add();
        menu->SetCaption("Menu");
        menu->SetDockingStyle(dsTop);
        menu->SetRow(0);
        menu->SetIsMainMenu(true);
        menu->SetVisible(true);
        damaged = manager->Bars()->Add();
        damaged->SetCaption("Bar");
        damaged->SetDockingStyle(dsTop);
        damaged->SetRow(2000000000);
        damaged->SetVisible(true);
    }
    AddButton(menu, "&Маршрут");
    AddButton(damaged, "", 0);
    Pump();
    TdxDockControl* top = SiteOf(dsTop);
    ASSERT_EQ(top->RowCount(), 2);
    EXPECT_EQ(damaged->Row(), 1);
    EXPECT_EQ(top->Rows(1)->Columns(0)->BarControl(), WindowOf(damaged));
}

// A site placed on the form, linked to the manager.
class PlacedSiteTest : public DockSitesTest {
protected:
    TdxBarDockControl* Place(TdxBarDockAlign align) {
        auto* site = new TdxBarDockControl(form);
        site->SetParent(form);
        site->SetDockAlign(align);
        site->SetBarManager(manager);
        Pump();
        return site;
    }
    TdxBar* DockInto(TdxDockControl* site, const std::string& caption) {
        TdxBar* bar = manager->Bars()->Add();
        bar->SetCaption(caption);
        bar->SetDockControl(site);
        AddButton(bar, caption, 1);
        bar->SetVisible(true);
        Pump();
        return bar;
    }
};

TEST_F(PlacedSiteTest, AnEmptySiteIsThinAndABorderAddsTwoPixelsToItsRows) {
    TdxBarDockControl* site = Place(dalTop);
    EXPECT_EQ(site->Height(), 0);
    site->SetDesigning(true, false);
    platform::SendMessage(site->WindowHandle(), platform::WM_SIZE, 0, 0);
    EXPECT_EQ(site->Height(), 3);
    site->SetAllowZeroSizeInDesignTime(true);
    EXPECT_EQ(site->Height(), 0);
    site->SetAllowZeroSizeInDesignTime(false);
    // With a sunken border the empty site settles at once: its border
    // around its 3 pixels, and another size message changes nothing.
    site->SetSunkenBorder(true);
    EXPECT_EQ(site->Height(), 5);
    EXPECT_EQ(site->ClientHeight(), 3);
    platform::SendMessage(site->WindowHandle(), platform::WM_SIZE, 0, 0);
    EXPECT_EQ(site->Height(), 5);
    site->SetDesigning(false, false);
    platform::SendMessage(site->WindowHandle(), platform::WM_SIZE, 0, 0);
    EXPECT_EQ(site->Height(), 0);

    TdxBar* bar = DockInto(site, "Порт");
    const int rows = site->RowsExtent();
    EXPECT_EQ(rows, WindowOf(bar)->Height());
    EXPECT_EQ(site->Height(), rows + 2);
    site->SetSunkenBorder(false);
    EXPECT_EQ(site->Height(), rows);
}

TEST_F(PlacedSiteTest, FarSitesKeepTheirFarEdge) {
    for (TdxBarDockingStyle side : {dsRight, dsBottom}) {
        TdxDockControl* site = SiteOf(side);
        const TRect before = site->BoundsRect();
        TdxBar* bar = AddBar(side == dsRight ? "Справа" : "Снизу", side, 0);
        AddButton(bar, "Окно", 2);
        bar->SetVisible(true);
        Pump();
        const TRect after = site->BoundsRect();
        if (side == dsRight) {
            EXPECT_EQ(after.Right, before.Right);
            EXPECT_EQ(after.Width(), WindowOf(bar)->Width());
        } else {
            EXPECT_EQ(after.Bottom, before.Bottom);
            EXPECT_EQ(after.Height(), WindowOf(bar)->Height());
        }
    }
}

TEST_F(PlacedSiteTest, ASiteTurnedFromTopToLeftReDocksItsBarsDownTheSide) {
    TdxBarDockControl* site = Place(dalTop);
    TdxBar* bar = DockInto(site, "Маршрут");
    AddButton(bar, "Сохранить", 3);
    Pump();
    TdxBarControl* window = WindowOf(bar);
    ASSERT_EQ(window->DockingStyle(), dsTop);
    EXPECT_GT(window->Width(), window->Height());
    site->SetDockAlign(dalLeft);
    Pump();
    EXPECT_EQ(site->Align(), platform::alLeft);
    EXPECT_EQ(site->DockingStyle(), dsLeft);
    window = WindowOf(bar);
    EXPECT_EQ(window->DockingStyle(), dsLeft);
    EXPECT_EQ(bar->DockingStyle(), dsLeft);
    EXPECT_EQ(bar->DockControl(), site);
    EXPECT_GT(window->Height(), window->Width());
    EXPECT_EQ(site->Width(), window->Width());
}

// A placed site freed while its bars live: the bar shown in it is hidden,
// no bar keeps it as its own or as the one to return to, and the bar shows
// again on the form's site of its side.
TEST_F(PlacedSiteTest, ASiteFreedBeforeItsBarsLeavesNoBarPointingAtIt) {
    TdxBarDockControl* site = Place(dalTop);
    TdxBar* docked = DockInto(site, "Порт");
    TdxBar* elsewhere = AddBar("Окно", dsLeft, 0);
    AddButton(elsewhere, "Окно", 2);
    elsewhere->SetVisible(true);
    elsewhere->SetDockedDockControl(site);
    Pump();
    ASSERT_EQ(docked->RealDockControl(), site);
    ASSERT_EQ(manager->DockControlCount(), 5);

    delete site;
    EXPECT_EQ(manager->DockControlCount(), 4);
    EXPECT_FALSE(docked->Visible());
    EXPECT_EQ(docked->Control(), nullptr);
    EXPECT_EQ(docked->DockControl(), nullptr);
    EXPECT_EQ(docked->DockedDockControl(), nullptr);
    EXPECT_EQ(docked->DockingStyle(), dsTop);
    EXPECT_EQ(elsewhere->DockedDockControl(), nullptr);
    EXPECT_TRUE(elsewhere->Visible()) << "a bar outside the site stays as it is";
    EXPECT_EQ(elsewhere->RealDockControl(), SiteOf(dsLeft));

    docked->SetVisible(true);
    Pump();
    EXPECT_EQ(docked->RealDockControl(), SiteOf(dsTop));
    ASSERT_NE(WindowOf(docked), nullptr);
    EXPECT_EQ(WindowOf(docked)->DockControl(), SiteOf(dsTop));
    EXPECT_EQ(SiteOf(dsTop)->RowCount(), 1);
}

// The panel under a placed site makes its window again: the bar shown in
// the site waits, hidden, and comes back once the site has a window.
TEST_F(PlacedSiteTest, ABarOnAPanelsSiteWaitsWhileThePanelsWindowIsMadeAgain) {
    auto* panel = new platform::TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 100, 400, 80);
    auto* site = new TdxBarDockControl(form);
    site->SetParent(panel);
    site->SetDockAlign(dalTop);
    site->SetBarManager(manager);
    TdxBar* bar = DockInto(site, "Порт");
    ASSERT_NE(WindowOf(bar), nullptr);
    ASSERT_EQ(WindowOf(bar)->DockControl(), site);

    const auto shownInTheSite = [&] {
        EXPECT_TRUE(site->HandleAllocated());
        EXPECT_TRUE(bar->Visible());
        EXPECT_EQ(manager->RestoreListIndex(bar), -1);
        ASSERT_NE(WindowOf(bar), nullptr);
        EXPECT_TRUE(WindowOf(bar)->HandleAllocated());
        EXPECT_EQ(WindowOf(bar)->DockControl(), site);
        EXPECT_EQ(site->RowCount(), 1);
        EXPECT_EQ(bar->DockControl(), site);
    };
    // Taken off the form, the panel loses its window until it is put back.
    panel->SetParent(nullptr);
    Pump();
    Run(20);
    EXPECT_FALSE(bar->Visible());
    EXPECT_GE(manager->RestoreListIndex(bar), 0);
    panel->SetParent(form);
    Pump();
    Run(20);
    shownInTheSite();
    // Made again at once, the window is back before the bar could be hidden.
    panel->RecreateWnd();
    Pump();
    Run(20);
    shownInTheSite();
}

// The form's own site freed while the manager lives (the form is going):
// its bars are hidden and the manager's slot for it is empty.
TEST_F(PlacedSiteTest, AnAutomaticSiteFreedFirstIsForgotten) {
    TdxBar* bar = AddBar("Порт", dsBottom, 0);
    AddButton(bar, "Порт", 1);
    bar->SetVisible(true);
    Pump();
    TdxDockControl* bottom = SiteOf(dsBottom);
    ASSERT_EQ(bar->RealDockControl(), bottom);
    delete bottom;
    EXPECT_EQ(SiteOf(dsBottom), nullptr);
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(bar->RealDockControl(), nullptr);
    EXPECT_EQ(manager->DockControlCount(), 3);
}

// The manager freed first, before and after its placed site: the site lets
// go of it without calling it, and is freed later on its own.
TEST_F(PlacedSiteTest, AManagerFreedBeforeItsPlacedSiteLeavesTheSiteFree) {
    TdxBarDockControl* site = Place(dalTop);
    DockInto(site, "Порт");
    site->SetDockParentColor(false);
    delete manager;
    manager = nullptr;
    EXPECT_EQ(site->BarManager(), nullptr);
    EXPECT_TRUE(site->ParentColor());
    Pump();
    delete site;
}

// A click on a site brings its main form up without activating the site,
// unless the site stands on a drop-down window, which keeps its own
// activation.
TEST_F(PlacedSiteTest, ASiteOnADropDownLeavesTheActivationToIt) {
    TdxBarDockControl* onForm = Place(dalTop);
    auto popup = std::make_unique<foundation::TcxCustomPopupWindow>(form);
    popup->SetBounds(100, 100, 200, 120);
    auto* onPopup = new TdxBarDockControl(popup.get());
    onPopup->SetParent(popup.get());
    onPopup->SetDockAlign(dalTop);
    onPopup->SetBarManager(manager);
    onPopup->HandleNeeded();
    Pump();
    const auto activation = [](TdxBarDockControl* site) {
        return platform::SendMessage(site->WindowHandle(), platform::WM_MOUSEACTIVATE,
                                     reinterpret_cast<platform::WPARAM>(platform::GetAncestor(site->WindowHandle(),
                                                                                               platform::GA_ROOT)),
                                     platform::HTCLIENT);
    };
    EXPECT_EQ(activation(onForm), platform::MA_NOACTIVATE);
    EXPECT_NE(activation(onPopup), platform::MA_NOACTIVATE);
    delete onPopup;
    popup.reset();
}

// The idle update reaches the actions of the shown bars' buttons through
// the top site, also actions no list of the form holds.
TEST_F(DockSitesTest, TheTopSiteTakesTheIdleUpdateOfTheShownBarsActions) {
    MakeMainRoad();
    TdxBar* hidden = AddBar("Hidden", dsTop, 2);
    TdxBarButton* hiddenButton = AddButton(hidden, "Стереть");
    auto* save = new platform::TAction(form);
    auto* erase = new platform::TAction(form);
    bool allowed = true;
    int updates = 0;
    for (platform::TAction* action : {save, erase})
        action->OnUpdate = [&, action](platform::TObject*) {
            ++updates;
            action->SetEnabled(allowed);
        };
    auto* saveButton = dynamic_cast<TdxBarButton*>(toolBar->ItemLinks()->LinkAt(2)->Item());
    ASSERT_TRUE(saveButton);
    saveButton->SetAction(save);
    hiddenButton->SetAction(erase);
    EXPECT_TRUE(SiteOf(dsTop)->ControlStyle() & platform::csActionClient);
    EXPECT_FALSE(SiteOf(dsLeft)->ControlStyle() & platform::csActionClient);
    allowed = false;
    updates = 0;
    form->UpdateActions();
    EXPECT_EQ(updates, 1) << "the shown bar's action, once";
    EXPECT_FALSE(saveButton->Enabled());
    EXPECT_TRUE(hiddenButton->Enabled()) << "a hidden bar's actions wait";
}

// A menu bar in keyboard-menu mode leaves it when its site changes size
// (a bar docks in a new row), not when the site keeps its size.
TEST_F(DockSitesTest, ASiteThatChangesSizeEndsTheMenuModeOfItsBar) {
    MakeMainRoad();
    TdxBarControl* menu = WindowOf(menuBar);
    menu->ActivateWithControl(nullptr);
    ASSERT_EQ(RealBarControl(ActiveBarWindow()), menu);
    SiteOf(dsTop)->UpdateLayout();
    EXPECT_EQ(RealBarControl(ActiveBarWindow()), menu) << "same size: the menu mode stays";
    const int height = SiteOf(dsTop)->Height();
    TdxBar* more = AddBar("More", dsTop, 2);
    AddButton(more, "Тарифы");
    more->SetVisible(true);
    Pump();
    ASSERT_GT(SiteOf(dsTop)->Height(), height);
    EXPECT_FALSE(menu->Active());
    EXPECT_EQ(ActiveBarWindow(), nullptr);
}

class MDISitesTest : public DockSitesTest {
protected:
    MDISitesTest() { mdiFrame = true; }
};

// A maximised route window brings its buttons to the menu bar and leaves
// the rows of the top site as they were.
TEST_F(MDISitesTest, AMaximisedChildChangesNothingInTheRows) {
    MakeMainRoad();
    TdxDockControl* top = SiteOf(dsTop);
    TdxBarControl* menu = WindowOf(menuBar);
    TdxBarControl* tools = WindowOf(toolBar);
    const TRect menuBefore = menu->BoundsRect(), toolsBefore = tools->BoundsRect();
    const int heightBefore = top->Height();
    auto* child = new platform::TForm(platform::Application);
    child->SetBounds(10, 10, 300, 200);
    child->SetFormStyle(platform::fsMDIChild);
    child->SetCaption("Маршрут 1");
    Pump();
    child->SetWindowState(platform::wsMaximized);
    Pump();
    menu->Rebuild();
    Pump();
    ASSERT_TRUE(menu->ShowsMDIButtons());
    ASSERT_EQ(top->RowCount(), 2);
    EXPECT_EQ(top->Rows(0)->ColumnCount(), 1);
    EXPECT_EQ(top->Rows(1)->ColumnCount(), 1);
    EXPECT_EQ(menu->BoundsRect(), menuBefore);
    EXPECT_EQ(tools->BoundsRect(), toolsBefore);
    EXPECT_EQ(top->Height(), heightBefore);
    delete child;
    Pump();
    EXPECT_EQ(menu->BoundsRect(), menuBefore);
}

// The steps of a drag along a row, run by timers inside the move loop.
struct AlongRow {
    static inline platform::HeadlessBackend* screen = nullptr;
    static inline std::vector<platform::TPoint> points;
    static inline std::size_t next = 0;
    static inline platform::HWND form = nullptr;
};

void StepAlongRow(platform::HWND, platform::UINT, std::uintptr_t id, platform::DWORD) {
    if (AlongRow::next < AlongRow::points.size()) {
        const platform::TPoint p = AlongRow::points[AlongRow::next++];
        AlongRow::screen->MoveMouse(p.X, p.Y);
        return;
    }
    platform::KillTimer(nullptr, id);
    platform::PostMessage(AlongRow::form, platform::WM_LBUTTONUP, 0, 0);
}

// Grips the window `down` pixels below its top, 3 px in, and drags it 10,
// 25 and 40 px along its row.
void DragAlongItsRow(platform::HeadlessBackend* screen, platform::HWND form, TdxBarControl* window, int down) {
    const TRect start = window->WindowRect();
    const platform::TPoint grip{start.Left + 3, start.Top + down};
    screen->MoveMouse(grip.X, grip.Y);
    AlongRow::screen = screen;
    AlongRow::form = form;
    AlongRow::points = {{grip.X + 10, grip.Y}, {grip.X + 25, grip.Y}, {grip.X + 40, grip.Y}};
    AlongRow::next = 0;
    platform::SetTimer(nullptr, 0, 5, &StepAlongRow);
    MoveBar(window);
}

// A bar alone in the middle row of three, at a near and at a far site,
// gripped anywhere across its height and dragged along the row, stays in
// that row and follows the pointer: the grip stays under it.
TEST_F(DockSitesTest, ABarDraggedAlongItsRowStaysInItUnderThePointer) {
    for (const TdxBarDockingStyle side : {dsTop, dsBottom}) {
        SCOPED_TRACE(side == dsTop ? "top" : "bottom");
        std::vector<TdxBar*> bars = {AddBar("A", side, 0), AddBar("B", side, 1), AddBar("C", side, 2)};
        for (TdxBar* bar : bars) {
            AddButton(bar, "Записать", 0);
            AddButton(bar, "", 1);
            bar->SetVisible(true);
        }
        form->SetClientWidth(600);
        form->SetClientHeight(400);
        Pump();
        TdxBarControl* window = dynamic_cast<TdxBarControl*>(RealBarControl(bars[1]->Control()));
        ASSERT_TRUE(window);
        TdxDockControl* site = SiteOf(side);
        const int rows = site->RowCount();
        const int row = window->RowIndex();
        for (const int down : {1, 5, 10, 18, 24}) {
            const TRect start = window->WindowRect();
            if (down >= start.Height()) continue;
            DragAlongItsRow(screen.get(), form->WindowHandle(), window, down);
            Pump();
            const TRect end = window->WindowRect();
            EXPECT_EQ(window->DockingStyle(), side) << down;
            EXPECT_EQ(site->RowCount(), rows) << down;
            EXPECT_EQ(window->RowIndex(), row) << down;
            EXPECT_EQ(end.Top, start.Top) << down;
            EXPECT_EQ(end.Left - start.Left, 40) << down;
        }
        for (TdxBar* bar : bars) delete bar;
        Pump();
    }
}

}  // namespace
}  // namespace bars::testing
