// The toolbar window's layout: the main form's menu bar and toolbar docked
// at the top, rows broken by width and groups, truncation and the mark's
// list.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/tests/windows_test_support.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TRect;

class ToolbarLayoutTest : public WindowsTest {
protected:
    // The main form's two bars: "Menu" (main menu, whole row, several
    // lines) in row 0 and "Bar" (ten buttons, four with captions) in row 1.
    void MakeMainRoad() {
        menuBar = AddBar("Menu", dsTop, 0);
        menuBar->SetIsMainMenu(true);
        for (const char* caption : {"&Маршрут", "&Порт", "&Окно", "&Помощь"}) AddButton(menuBar, caption);
        toolBar = AddBar("Bar", dsTop, 1);
        const char* captions[10] = {"", "", "&Сохранить", "", "Прочитать", "Записать", "", "", "Порт", ""};
        for (int i = 0; i < 10; ++i) AddButton(toolBar, captions[i], i, i == 3 || i == 6);
        for (int i = 0; i < toolBar->ItemLinks()->Count(); ++i) {
            auto* button = static_cast<TdxBarButton*>(toolBar->ItemLinks()->LinkAt(i)->Item());
            if (!button->Caption().empty() && i != 2) button->SetPaintStyle(psCaptionGlyph);
        }
        form->SetClientWidth(600);
        menuBar->SetVisible(true);
        toolBar->SetVisible(true);
        Pump();
    }

    // The shown indexes of the links that begin a row, after the window
    // laid itself out.
    static std::vector<int> RowStarts(TdxBarControl* window) {
        std::vector<int> starts;
        int lastTop = -100;
        TdxBarItemLinks* links = window->ItemLinks();
        for (int i = 0; i < links->ShownCount(); ++i) {
            const TRect& r = links->ShownLink(i)->ItemRect();
            if (platform::IsRectEmpty(&r)) continue;
            const int top = r.Top - (window->RowHeightOf(links->ShownLink(i)) - r.Height()) / 2;
            if (top > lastTop + 1) starts.push_back(i);
            lastTop = std::max(lastTop, top);
        }
        return starts;
    }

    static int WidthOf(TdxBar* bar, int index) {
        return bar->ItemLinks()->ShownLink(index)->Control()->WidthWithMinimum();
    }

    TdxBar* menuBar = nullptr;
    TdxBar* toolBar = nullptr;
};

TEST_F(ToolbarLayoutTest, TheMainFormsMenuBarAndToolbarDockAtTheTopInTheirRows) {
    MakeMainRoad();
    TdxBarControl* menu = WindowOf(menuBar);
    TdxBarControl* tools = WindowOf(toolBar);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(menu->DockingStyle(), dsTop);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_TRUE(tools->IsShown());
    EXPECT_EQ(menu->Top(), 0);
    EXPECT_EQ(menu->Width(), Site(dsTop)->panel->ClientWidth());
    EXPECT_EQ(tools->Top(), menu->Height());
    EXPECT_FALSE(tools->Truncated());
    // Every link of both bars has its place; captions make wider buttons.
    for (TdxBar* bar : {menuBar, toolBar})
        for (int i = 0; i < bar->ItemLinks()->ShownCount(); ++i)
            EXPECT_FALSE(platform::IsRectEmpty(&bar->ItemLinks()->ShownLink(i)->ItemRect())) << bar->Caption() << i;
    EXPECT_GT(WidthOf(toolBar, 4), WidthOf(toolBar, 0));
    EXPECT_EQ(RowStarts(menu), std::vector<int>{0});
    // Group starts get separators between the buttons, each kept with the
    // control it comes before.
    TCustomdxBarControlViewInfo* layout = tools->ViewInfo();
    ASSERT_EQ(layout->SeparatorCount(), 2);
    EXPECT_EQ(layout->ItemControlViewInfoCount(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        TdxBarItemControl* control = toolBar->ItemLinks()->ShownLink(i)->Control();
        EXPECT_EQ(layout->ItemControlViewInfo(i), control);
        EXPECT_TRUE(layout->HasItemControlViewInfo(control));
        int index = -1;
        const bool hasSeparator = layout->FindSeparatorOfItemControl(control, index);
        EXPECT_EQ(hasSeparator, i == 3 || i == 6);
        if (!hasSeparator) continue;
        EXPECT_EQ(index, i == 3 ? 0 : 1);
        TRect bounds{};
        bool across = true;
        EXPECT_FALSE(layout->GetSeparator(index, bounds, across));
        EXPECT_FALSE(across);
        // A vertical line between the group's first button and the one
        // before it.
        EXPECT_EQ(bounds.Right, toolBar->ItemLinks()->ShownLink(i)->ItemRect().Left);
    }
    EXPECT_EQ(layout->ItemControlViewInfo(10), nullptr);
    TRect outside{1, 1, 2, 2};
    bool flag = true;
    EXPECT_FALSE(layout->GetSeparator(2, outside, flag));
    EXPECT_TRUE(platform::IsRectEmpty(&outside));
    SaveScreen("bars_main_road_docked.png");
}

TEST_F(ToolbarLayoutTest, NarrowingTheFrameWrapsTheMenuBarAndCutsTheToolbarBehindItsMark) {
    MakeMainRoad();
    TdxBarControl* menu = WindowOf(menuBar);
    TdxBarControl* tools = WindowOf(toolBar);
    const int menuHeight = menu->Height();
    form->SetClientWidth(WidthOf(menuBar, 0) + WidthOf(menuBar, 1) + 4);
    seams.UpdateDockSiteLayout(manager->Bars()->AutomaticDockSite(dsTop));
    Pump();
    EXPECT_GT(menu->Height(), menuHeight);
    // Where it breaks depends on the look's margins round the buttons.
    const std::vector<int> rows = RowStarts(menu);
    ASSERT_GT(rows.size(), 1u);
    EXPECT_EQ(rows.front(), 0);
    EXPECT_LE(rows[1], 2);
    EXPECT_TRUE(tools->Truncated());
    EXPECT_TRUE(tools->MarkVisible());
    // The links that did not fit are the mark's list, in order, and "Add or
    // Remove Buttons" ends it where the bar allows quick customizing.
    TdxBarItemLinks* cut = new TdxBarSubMenuControlItemLinks(manager, nullptr);
    tools->FillMarkPopup(cut);
    ASSERT_GT(cut->Count(), 0);
    int firstCut = -1;
    for (int i = 0; i < toolBar->ItemLinks()->ShownCount(); ++i)
        if (platform::IsRectEmpty(&toolBar->ItemLinks()->ShownLink(i)->ItemRect())) {
            firstCut = i;
            break;
        }
    ASSERT_GE(firstCut, 1);
    EXPECT_EQ(cut->Count(), toolBar->ItemLinks()->ShownCount() - firstCut + (tools->AllowsQuickCustomizing() ? 1 : 0));
    EXPECT_EQ(cut->LinkAt(0)->OriginalLink(), toolBar->ItemLinks()->ShownLink(firstCut));
    EXPECT_EQ(cut->LinkAt(0)->Item(), toolBar->ItemLinks()->ShownLink(firstCut)->Item());
    delete cut;
    // The mark at the cut end shows its chevrons and the customize arrow.
    const TRect mark = tools->MarkRect();
    EXPECT_EQ(mark.Right, tools->ClientWidth());
    EXPECT_GT(mark.Width(), 0);
    const TRect ink = InkIn(tools, mark, ScreenColor(platform::COLOR_BTNTEXT));
    EXPECT_GT(ink.Height(), 4);
    SaveScreen("bars_main_road_narrow.png");
}

TEST_F(ToolbarLayoutTest, RowsBreakByWidthAndGroups) {
    // Six buttons of one width w in a floating bar; the table gives the
    // group starts, the client width in buttons and the rows expected.
    struct Case {
        const char* name;
        std::vector<int> groupStarts;
        double widthInButtons;
        std::vector<int> rowStarts;
    };
    const std::vector<Case> cases = {
        {"no groups: as many as fit", {}, 4.2, {0, 4}},
        {"a group that does not fit moves whole", {3}, 4.2, {0, 3}},
        {"a group longer than a row breaks inside", {1}, 3.2, {0, 1, 4}},
        {"after a broken group the next group starts a row", {1, 5}, 4.0, {0, 1, 5}},
    };
    for (const Case& c : cases) {
        TdxBar* bar = AddBar(c.name, dsNone);
        for (int i = 0; i < 6; ++i)
            AddButton(bar, "", i, std::find(c.groupStarts.begin(), c.groupStarts.end(), i) != c.groupStarts.end());
        bar->SetVisible(true);
        TdxBarControl* window = WindowOf(bar);
        ASSERT_NE(window, nullptr) << c.name;
        const int w = WidthOf(bar, 0);
        const int separator = window->SeparatorSize();
        const int width = static_cast<int>(c.widthInButtons * w) + separator;
        const platform::TSize size = window->SizeForWidth(dsNone, width);
        window->SetClientSize(size.cx, size.cy);
        window->RebuildViewInfo();
        EXPECT_EQ(RowStarts(window), c.rowStarts) << c.name;
        bar->SetVisible(false);
    }
}

TEST_F(ToolbarLayoutTest, ARightAlignedLastLinkEndsTheRowAtTheFarEdge) {
    TdxBar* bar = AddBar("Bar", dsTop, 0);
    for (int i = 0; i < 3; ++i) AddButton(bar, "", i);
    bar->SetUseRestSpace(true);
    bar->SetWholeRow(true);
    static_cast<TdxBarButton*>(bar->ItemLinks()->LinkAt(2)->Item())->SetAlign(iaRight);
    bar->SetVisible(true);
    TdxBarControl* window = WindowOf(bar);
    TdxBarItemLinks* links = bar->ItemLinks();
    EXPECT_EQ(links->ShownLink(2)->ItemRect().Right, window->ClientWidth() - window->MarkExtent());
    EXPECT_EQ(links->ShownLink(1)->ItemRect().Right, 2 * WidthOf(bar, 0));
    EXPECT_FALSE(window->Truncated());
}

}  // namespace
}  // namespace bars::testing
