// Tool bars: buttons lined up in the order they were added with separators
// between groups, clicks, check buttons, the flat look, pictures from the
// bar's image list and buttons bound to actions.
#include <gtest/gtest.h>

#include "platform/forms/action_list.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/drag_image_list.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/tool_bar.h"
#include "platform/forms/tests/drawn_test_support.h"

namespace platform::testing {
namespace {

// Puts tool buttons on a bar and checks their rectangles, their state and single pixels of their
// drawing. A test builds the form and the bar, adds buttons through Add, shows the form and then
// clicks, hovers or changes properties. At reads one pixel in a control's own coordinates and Ink
// tells how much of a rectangle differs from a background colour. Pump comes between a change and
// the look at its result, so that the repaint is done.
class ToolBarTest : public DrawnControlTest {
protected:
    // The button gets the bar's owner as its own, and the bar only as its parent. The parent is
    // set last, so a separator has its narrow width before the bar lines it up.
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
    // Places add up from the left: two buttons of 23 put the separator at 46, its 8 pixels put the
    // next button at 54, and another 23 gives 77. The top of 2 is the strip above the buttons.
    EXPECT_EQ(add->BoundsRect(), Bounds(0, 2, 23, 22));
    EXPECT_EQ(remove->BoundsRect(), Bounds(23, 2, 23, 22));
    EXPECT_EQ(separator->BoundsRect(), Bounds(46, 2, 8, 22));
    EXPECT_EQ(up->BoundsRect(), Bounds(54, 2, 23, 22));
    EXPECT_EQ(check->BoundsRect(), Bounds(77, 2, 23, 22));
    // The button itself was never told to show hints; it takes this from the bar.
    EXPECT_TRUE(up->ShowHint());
    // The flat bar's separator is a groove in the middle of its gap.
    EXPECT_EQ(At(separator, 3, 10), Sys(clBtnShadow));
    // The 8 pixel gap has its middle at 4, so the shadow takes column 3 and the highlight column
    // 4.
    EXPECT_EQ(At(separator, 4, 10), Sys(clBtnHighlight));

    const TPoint o = up->ClientOrigin();
    screen->Click(o.X + 10, o.Y + 10);
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(up->Down());
    const TPoint c = check->ClientOrigin();
    screen->Click(c.X + 10, c.Y + 10);
    Pump();
    // Unlike the plain button above, a check button keeps the state its click gave it until the
    // next click.
    EXPECT_TRUE(check->Down());
    screen->Click(c.X + 10, c.Y + 10);
    Pump();
    EXPECT_FALSE(check->Down());
    // Removing a button closes the gap.
    delete remove;
    Pump();
    // The separator moves left by the removed button's 23 pixels, from 46 to 23.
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
    // The bar is not flat yet, so the light top edge shows without the mouse being near.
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
    // A pressed button is drawn lowered, which turns the top edge from light to shadow.
    EXPECT_EQ(At(button, 10, 0), Sys(clBtnShadow));
    screen->MouseUp(o.X + 10, o.Y + 10);
    // The button comes up before the mouse leaves, and the new point lies outside the bar, so
    // neither press nor hover is left to draw an edge.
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
    // One letter needs less than the standard width, so the button stays at 23: captions widen a
    // button but never narrow it.
    EXPECT_EQ(small->Width(), 23);
    EXPECT_EQ(small->Left(), read->Width());
    // The rectangle stays 3 pixels clear of the sides and the top, so that the caption and not an
    // edge accounts for the ink.
    EXPECT_GT(Ink(read, Rect(3, 3, read->Width() - 3, 19), Sys(clBtnFace)), 30);
    Shoot(form, "tool_bar.png");
}

// An image list of solid 16 x 16 squares in the colours.
TImageList* Squares(TComponent* owner, std::initializer_list<TColor> colors) {
    auto* images = new TImageList(owner);
    images->SetSize(16, 16);
    for (TColor color : colors) {
        TBitmap square;
        square.SetSize(16, 16);
        square.Canvas()->Brush()->SetColor(color);
        square.Canvas()->FillRect(Rect(0, 0, 16, 16));
        images->Add(&square, nullptr);
    }
    return images;
}

TEST_F(ToolBarTest, AButtonBoundToAnActionShowsItsPictureAndCheckedState) {
    TForm* form = MakeForm(300, 200);
    auto* bar = new TToolBar(form);
    bar->SetParent(form);
    bar->SetImages(Squares(form, {clRed, clLime, clBlue}));
    auto* list = new TActionList(form);
    auto* action = new TAction(form);
    action->SetActionList(list);
    action->SetHint("Сохранить");
    action->SetImageIndex(1);
    action->SetChecked(true);
    int runs = 0;
    action->SetOnExecute([&](TObject*) { ++runs; });
    TToolButton* button = Add(bar);
    // Binding brings over the action's picture, checked state and hint, none of which was set on
    // the button.
    button->SetAction(action);
    form->Show();
    Pump();
    EXPECT_EQ(button->ImageIndex(), 1);
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(button->Hint(), "Сохранить");
    // Pushed in while down: the picture sits one pixel right of the centre.
    EXPECT_EQ(At(button, 12, 12), RGB(0, 255, 0));

    action->SetImageIndex(2);
    action->SetChecked(false);
    Pump();
    EXPECT_EQ(button->ImageIndex(), 2);
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(At(button, 11, 11), RGB(0, 0, 255));

    // A change of the list repaints the buttons.
    TBitmap yellow;
    yellow.SetSize(16, 16);
    yellow.Canvas()->Brush()->SetColor(clYellow);
    yellow.Canvas()->FillRect(Rect(0, 0, 16, 16));
    bar->Images()->Replace(2, &yellow, nullptr);
    Pump();
    // The button's index is still 2; only the picture behind that index changed, so the repaint
    // must come from the image list.
    EXPECT_EQ(At(button, 11, 11), RGB(255, 255, 0));

    // A picture set by hand stops following the action.
    button->SetImageIndex(0);
    // The button's 0 no longer equals the action's 2, which breaks the link, so the action's new
    // index 1 passes the button by.
    action->SetImageIndex(1);
    EXPECT_EQ(button->ImageIndex(), 0);

    const TPoint o = button->ClientOrigin();
    screen->Click(o.X + 10, o.Y + 10);
    Pump();
    EXPECT_EQ(runs, 1);

    // The bar still refers to this list when it is deleted, so it has to drop the pointer by
    // itself and paint its buttons without pictures.
    delete bar->Images();
    EXPECT_EQ(bar->Images(), nullptr);
    Pump();
    EXPECT_EQ(At(button, 11, 11), Sys(clBtnFace));
}

TEST_F(ToolBarTest, PicturesStandAboveCaptions) {
    TForm* form = MakeForm(300, 200);
    auto* bar = new TToolBar(form);
    bar->SetFlat(true);
    bar->SetShowCaptions(true);
    // Of the button's 38 pixels, 2 lie above the picture and 16 are the picture's, which leaves 20
    // for the caption.
    bar->SetButtonHeight(38);
    bar->SetHeight(42);
    bar->SetParent(form);
    bar->SetImages(Squares(form, {clRed, clBlue}));
    TToolButton* save = Add(bar);
    save->SetCaption("Сохранить");
    save->SetImageIndex(1);
    TToolButton* none = Add(bar);
    none->SetCaption("Нет");
    // The list holds two pictures, 0 and 1, so this index has none.
    none->SetImageIndex(5);
    form->Show();
    Pump();
    // Row 10 falls within the picture, which covers rows 2 to 17, and the picture is centred in
    // the width.
    EXPECT_EQ(At(save, save->Width() / 2, 10), RGB(0, 0, 255));
    EXPECT_GT(Ink(save, Rect(2, 20, save->Width() - 2, 36), Sys(clBtnFace)), 30) << "the caption under the picture";
    EXPECT_EQ(Ink(none, Rect(2, 2, none->Width() - 2, 10), Sys(clBtnFace)), 0) << "no picture past the list's end";
    // Both captions start with a capital: their first inked rows below the
    // pictures' room are one baseline.
    auto firstCaptionRow = [&](TToolButton* button) {
        // Starts at row 18, right below the picture's room, and gives the first row with any ink,
        // or -1 when there is none.
        for (int y = 2 + bar->Images()->Height(); y < button->Height(); ++y)
            if (Ink(button, Rect(2, y, button->Width() - 2, y + 1), Sys(clBtnFace)) > 0) return y;
        return -1;
    };
    // Without this check two missing captions would both give -1, and the comparison below would
    // pass.
    EXPECT_NE(firstCaptionRow(save), -1);
    EXPECT_EQ(firstCaptionRow(none), firstCaptionRow(save)) << "a button without a picture keeps the baseline";
    Shoot(form, "tool_bar_pictures.png");
}

}  // namespace
}  // namespace platform::testing
