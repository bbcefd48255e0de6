// Tool bars: buttons lined up in the order they were added with separators
// between groups, clicks, check buttons and the flat look.
#include <gtest/gtest.h>

#include "platform/forms/tool_bar.h"
#include "platform/forms/tests/drawn_test_support.h"

namespace platform::testing {
namespace {

class ToolBarTest : public DrawnControlTest {
protected:
    TToolButton* Add(TToolBar* bar, TToolButtonStyle style = tbsButton, const std::string& hint = "") {
        auto* button = new TToolButton(bar->Owner());
        button->SetStyle(style);
        button->SetHint(hint);
        button->SetParent(bar);
        return button;
    }
};

TEST_F(ToolBarTest, ButtonsLineUpWithSeparatorsAndClick) {
    TForm* form = MakeForm(300, 200);
    auto* bar = new TToolBar(form);
    bar->SetFlat(true);
    bar->SetShowHint(true);
    bar->SetParent(form);
    TToolButton* add = Add(bar, tbsButton, "Добавить группу (Ins)");
    TToolButton* remove = Add(bar, tbsButton, "Удалить группу (Del)");
    TToolButton* separator = Add(bar, tbsSeparator);
    TToolButton* up = Add(bar, tbsButton, "Выше");
    TToolButton* check = Add(bar, tbsCheck, "Отметить");
    int clicks = 0;
    up->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    Pump();
    EXPECT_EQ(bar->BoundsRect(), Rect(0, 0, 300, 29));
    EXPECT_EQ(bar->ButtonCount(), 5);
    EXPECT_EQ(separator->Index(), 2);
    EXPECT_EQ(add->BoundsRect(), Bounds(0, 2, 23, 22));
    EXPECT_EQ(remove->BoundsRect(), Bounds(23, 2, 23, 22));
    EXPECT_EQ(separator->BoundsRect(), Bounds(46, 2, 8, 22));
    EXPECT_EQ(up->BoundsRect(), Bounds(54, 2, 23, 22));
    EXPECT_EQ(check->BoundsRect(), Bounds(77, 2, 23, 22));
    EXPECT_TRUE(up->ShowHint());
    // The flat bar's separator is a groove in the middle of its gap.
    EXPECT_EQ(At(separator, 3, 10), Sys(clBtnShadow));
    EXPECT_EQ(At(separator, 4, 10), Sys(clBtnHighlight));

    const TPoint o = up->ClientOrigin();
    screen->Click(o.X + 10, o.Y + 10);
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(up->Down());
    const TPoint c = check->ClientOrigin();
    screen->Click(c.X + 10, c.Y + 10);
    Pump();
    EXPECT_TRUE(check->Down());
    screen->Click(c.X + 10, c.Y + 10);
    Pump();
    EXPECT_FALSE(check->Down());
    // Removing a button closes the gap.
    delete remove;
    Pump();
    EXPECT_EQ(separator->BoundsRect(), Bounds(23, 2, 8, 22));
}

TEST_F(ToolBarTest, AFlatButtonShowsItsEdgeUnderTheMouseAndAButtonOfARaisedBarAlways) {
    TForm* form = MakeForm(300, 200);
    auto* bar = new TToolBar(form);
    bar->SetParent(form);
    TToolButton* button = Add(bar);
    form->Show();
    Pump();
    const COLORREF face = Sys(clBtnFace), hi = Sys(clBtnHighlight);
    EXPECT_EQ(At(button, 10, 0), hi);
    bar->SetFlat(true);
    Pump();
    EXPECT_EQ(At(button, 10, 0), face);
    const TPoint o = button->ClientOrigin();
    screen->MoveMouse(o.X + 10, o.Y + 10);
    Pump();
    EXPECT_EQ(At(button, 10, 0), hi);
    screen->MouseDown(o.X + 10, o.Y + 10);
    Pump();
    EXPECT_EQ(At(button, 10, 0), Sys(clBtnShadow));
    screen->MouseUp(o.X + 10, o.Y + 10);
    screen->MoveMouse(o.X + 200, o.Y + 100);
    Pump();
    EXPECT_EQ(At(button, 10, 0), face);
}

TEST_F(ToolBarTest, CaptionsWidenTheButtons) {
    TForm* form = MakeForm(400, 200);
    auto* bar = new TToolBar(form);
    bar->SetFlat(true);
    bar->SetParent(form);
    TToolButton* read = Add(bar);
    read->SetCaption("Прочитать из ККМ");
    TToolButton* small = Add(bar);
    small->SetCaption("Я");
    bar->SetShowCaptions(true);
    form->Show();
    Pump();
    EXPECT_GT(read->Width(), 60);
    EXPECT_EQ(small->Width(), 23);
    EXPECT_EQ(small->Left(), read->Width());
    EXPECT_GT(Ink(read, Rect(3, 3, read->Width() - 3, 19), Sys(clBtnFace)), 30);
    Shoot(form, "tool_bar.png");
}

}  // namespace
}  // namespace platform::testing
