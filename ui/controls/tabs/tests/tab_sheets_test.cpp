// One picture sheet per tab style for a person to look at: the four tab
// positions as a single line with arrows, go-to and close buttons, as rows
// on both sides, and with rotated text reading up and down; tabs in every
// state (normal, hot, current, disabled, highlighted, own colour, pressed and
// keyboard-focused for button styles), image and caption, image only, cut
// captions; navigator buttons normal, hot, pressed, disabled; and a row of
// extras (tabs apart, no gradient, fixed narrow tabs, the other slant kind).
#include <gtest/gtest.h>

#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "ui/controls/tabs/tests/painter_fixture.h"

namespace controls::testing {
namespace {

struct Style {
    int id;
    const char* name;
};

class TabSheets : public PainterTest, public ::testing::WithParamInterface<Style> {
protected:
    static constexpr int kWidth = 300, kHeight = 200;

    TcxTabControl* MakeCell(TcxTabPosition position, int count) {
        auto* c = MakeTabs(GetParam().id, kWidth, kHeight, 0);
        c->SetImages(Images());
        c->SetOptions(c->Options() | pcoCloseButton | pcoGoDialog);
        c->SetTabPosition(position);
        static const char* captions[] = {"Image", "Current", "Disabled", "Highlighted", "Colour", "",
                                         "A rather long caption", "Hot", "Tab 8", "Tab 9"};
        c->Tabs()->BeginUpdate();
        for (int i = 0; i < count; ++i) c->Tabs()->Add(i < 10 ? captions[i] : "Tab " + std::to_string(i));
        c->Tabs()->EndUpdate();
        for (int i = 0; i < count; ++i) c->Tabs()->GetTab(i)->SetImageIndex(i == 0 ? 0 : (i == 5 ? 1 : -1));
        c->Tabs()->GetTab(2)->SetEnabled(false);
        c->Tabs()->GetTab(3)->SetHighlighted(true);
        c->Tabs()->GetTab(4)->SetColor(platform::RGB(255, 200, 120));
        c->SetTabIndex(1);
        c->SetHotTrack(true);
        return c;
    }
    void HoverTab(TcxCustomTabControl* c, int tabIndex) {
        const int vi = c->VisibleTabList()->IndexOf(tabIndex);
        if (vi < 0) return;
        const platform::TRect r = c->VisibleTabList()->Tab(vi)->VisibleBounds();
        if (r.Width() > 0 && r.Height() > 0) Hover(c, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    void PressTab(TcxCustomTabControl* c, int tabIndex) {
        const int vi = c->VisibleTabList()->IndexOf(tabIndex);
        if (vi < 0 || !c->TabPainter()->TabsAreButtons()) return;
        const platform::TRect r = c->VisibleTabList()->Tab(vi)->VisibleBounds();
        if (r.Width() <= 0 || r.Height() <= 0) return;
        const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        c->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, x | (y << 16));
    }
    void Shoot(Sheet& sheet, TcxCustomTabControl* c, int column, int row) {
        Paint();
        sheet.Capture(c, column, row);
        delete c;
    }
};

TEST_P(TabSheets, EveryPositionModeAndStateIsDrawn) {
    Sheet sheet(4, 5, kWidth + 10, kHeight + 10);
    const TcxTabPosition positions[] = {tpTop, tpBottom, tpLeft, tpRight};
    for (int column = 0; column < 4; ++column) {
        const TcxTabPosition p = positions[column];
        const bool vertical = IsVerticalPosition(p);
        // A single line with arrows, go-to and close buttons.
        auto* c = MakeCell(p, 14);
        if (column == 0 && c->TabPainter()->TabsAreButtons()) {
            c->SetFocus();
            c->HandleNavigationKey(platform::VK_RIGHT, 0);
        }
        HoverTab(c, 7);
        if (column == 1) PressTab(c, 0);
        Shoot(sheet, c, column, 0);
        // Rows on both sides of the page.
        c = MakeCell(p, 16);
        c->SetMultiLine(true);
        c->SetScrollOpposite(true);
        if (vertical) c->SetOptions(c->Options() | pcoTopToBottomText);
        HoverTab(c, 7);
        Shoot(sheet, c, column, 1);
        // Rotated: text reading up, then down (horizontal for left and right).
        for (int down = 0; down < 2; ++down) {
            c = MakeCell(p, 10);
            c->SetMultiLine(true);
            if (c->TabPainter()->SupportsRotation()) c->SetRotate(true);
            c->SetMaxRotatedTabWidth(70);
            if (down) c->SetOptions(c->Options() | pcoTopToBottomText);
            HoverTab(c, 7);
            Shoot(sheet, c, column, 2 + down);
        }
    }
    // Extras: tabs apart; no gradient; fixed narrow tabs with cut captions;
    // navigator buttons hot, pressed and disabled.
    auto* c = MakeCell(tpTop, 8);
    c->SetTabsApart(true);
    Shoot(sheet, c, 0, 4);
    c = MakeCell(tpTop, 8);
    c->SetOptions(c->Options() & ~(pcoGradient | pcoGradientClientArea));
    c->SetMultiLine(true);
    Shoot(sheet, c, 1, 4);
    c = MakeCell(tpBottom, 8);
    c->SetTabWidth(60);
    c->SetMultiLine(true);
    Shoot(sheet, c, 2, 4);
    c = MakeCell(tpTop, 30);
    c->PressNavigatorButton(nbClose);
    const platform::TRect go = c->TabPainter()->GoDialogButtonBounds();
    Hover(c, (go.Left + go.Right) / 2, (go.Top + go.Bottom) / 2);
    Shoot(sheet, c, 3, 4);
    EXPECT_TRUE(sheet.Save(OutputPath(std::string("tab_sheet_") + GetParam().name + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Styles, TabSheets,
                         ::testing::Values(Style{1, "tabs"}, Style{2, "buttons"}, Style{3, "flatbuttons"}, Style{5, "extraflat"}, Style{6, "ultraflat"}, Style{7, "flat"}, Style{8, "office11"}, Style{9, "slanted"}, Style{10, "onenote"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace controls::testing
