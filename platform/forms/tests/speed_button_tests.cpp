// Speed buttons: pressing, groups that keep one button down, the flat look
// under the mouse, and glyphs.
#include <gtest/gtest.h>

#include "platform/forms/bitmap.h"
#include "platform/forms/panel.h"
#include "platform/forms/speed_button.h"
#include "platform/forms/tests/drawn_test_support.h"

namespace platform::testing {
namespace {

// Presses speed buttons with a real mouse path and checks both their state and the pixels they
// draw. Buttons are built by one helper at a fixed 40 by 24 size, which is why the tests can use
// fixed offsets: (20, 12) is the middle, and an x offset of 80 is well outside. After input or a
// change of look, Pump must run before pixels are read, since drawing happens through messages.
// Colours are compared with the system colours for face, highlight and shadow, so the checks do
// not depend on a particular colour scheme.
class SpeedButtonTest : public DrawnControlTest {
protected:
    // The parent's owner becomes the button's owner, so a button on a panel still belongs to the
    // form. The parent is set last, when bounds, group and caption are already in place.
    TSpeedButton* Add(TWinControl* parent, int left, int group, const std::string& caption = "") {
        auto* button = new TSpeedButton(parent->Owner());
        button->SetBounds(left, 10, 40, 24);
        button->SetGroupIndex(group);
        button->SetCaption(caption);
        button->SetParent(parent);
        return button;
    }
    void ClickOn(TControl* control) {
        // The origin is in screen coordinates, as Click expects. For a 40 by 24 button the click
        // lands at (20, 12) from it.
        const TPoint o = control->ClientOrigin();
        screen->Click(o.X + control->Width() / 2, o.Y + control->Height() / 2);
        Pump();
    }
};

TEST_F(SpeedButtonTest, APlainButtonIsDrawnDownWhilePressedAndClicksOnRelease) {
    TForm* form = MakeForm();
    TSpeedButton* button = Add(form, 10, 0, "Ок");
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    Pump();
    const COLORREF hi = Sys(clBtnHighlight);
    // Row 0 is the top edge: highlighted while the button is up, another colour while it is
    // pressed.
    EXPECT_EQ(At(button, 5, 0), hi);
    const TPoint o = button->ClientOrigin();
    screen->MouseDown(o.X + 20, o.Y + 12);
    Pump();
    EXPECT_EQ(button->State(), bsDown);
    EXPECT_NE(At(button, 5, 0), hi);
    EXPECT_EQ(clicks, 0);
    // Dragged off, it comes up; back on, it goes down again.
    screen->MoveMouse(o.X + 80, o.Y + 12);
    Pump();
    EXPECT_EQ(button->State(), bsUp);
    screen->MoveMouse(o.X + 20, o.Y + 12);
    Pump();
    EXPECT_EQ(button->State(), bsDown);
    screen->MouseUp(o.X + 20, o.Y + 12);
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->State(), bsUp);
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(At(button, 5, 0), hi);
    // Released outside: no click.
    screen->MouseDown(o.X + 20, o.Y + 12);
    screen->MouseUp(o.X + 90, o.Y + 12);
    Pump();
    EXPECT_EQ(clicks, 1);
    // Group index 0 means the button cannot stay down, so the request is ignored.
    button->SetDown(true);
    EXPECT_FALSE(button->Down());
}

TEST_F(SpeedButtonTest, OneButtonOfAGroupIsDownAndAllowAllUpLetsItGoUp) {
    TForm* form = MakeForm();
    auto* panel = new TPanel(form);
    panel->SetBounds(0, 0, 320, 50);
    panel->SetParent(form);
    TSpeedButton* a = Add(panel, 10, 1, "А");
    TSpeedButton* b = Add(panel, 60, 1, "Б");
    TSpeedButton* c = Add(panel, 110, 1, "В");
    TSpeedButton* other = Add(panel, 160, 2, "Г");
    // Has the same group index as a, b and c but another parent. It stays down throughout, which
    // shows that a group is limited to one parent.
    TSpeedButton* elsewhere = Add(form, 10, 1, "Д");
    // Moves the button below the panel, which covers the top 50 rows of the form.
    elsewhere->SetTop(100);
    other->SetDown(true);
    elsewhere->SetDown(true);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    Pump();
    // Reads the states afresh at every call, in the order a, b, c, other, elsewhere.
    auto downs = [&] {
        return std::vector<bool>{a->Down(), b->Down(), c->Down(), other->Down(), elsewhere->Down()};
    };
    ClickOn(a);
    EXPECT_EQ(downs(), (std::vector<bool>{true, false, false, true, true}));
    ClickOn(b);
    EXPECT_EQ(downs(), (std::vector<bool>{false, true, false, true, true}));
    EXPECT_EQ(a->State(), bsUp);
    // A grouped button that stays down reports bsExclusive, as distinct from bsDown during a
    // press.
    EXPECT_EQ(b->State(), bsExclusive);
    // Without AllowAllUp the down button stays down, yet still clicks.
    ClickOn(b);
    EXPECT_EQ(downs(), (std::vector<bool>{false, true, false, true, true}));
    EXPECT_EQ(clicks, 2);
    // Setting it on c changes a and b as well, since they share group and parent; the button of
    // group 2 is untouched.
    c->SetAllowAllUp(true);
    EXPECT_TRUE(a->AllowAllUp());
    EXPECT_TRUE(b->AllowAllUp());
    EXPECT_FALSE(other->AllowAllUp());
    ClickOn(b);
    EXPECT_EQ(downs(), (std::vector<bool>{false, false, false, true, true}));
    // With the whole group up, code can still put one button down.
    c->SetDown(true);
    EXPECT_EQ(downs(), (std::vector<bool>{false, false, true, true, true}));
    Pump();
    EXPECT_EQ(b->State(), bsUp);
    EXPECT_EQ(c->State(), bsExclusive);
    Shoot(form, "speed_buttons_grouped.png");
}

TEST_F(SpeedButtonTest, AButtonHeldDownShowsACheckedFace) {
    TForm* form = MakeForm();
    TSpeedButton* button = Add(form, 10, 1);
    form->Show();
    Pump();
    const COLORREF face = Sys(clBtnFace), hi = Sys(clBtnHighlight);
    // The rectangle is 22 wide and 8 high and lies inside the edges; the button has no caption, so
    // all 176 pixels are plain face.
    EXPECT_EQ(Count(button, Rect(8, 8, 30, 16), face), 22 * 8);
    button->SetDown(true);
    Pump();
    // Alternate pixels of the face are lighter.
    EXPECT_EQ(Count(button, Rect(8, 8, 30, 16), hi), 11 * 8);
    // Neighbours across and down differ while diagonal ones match, so the pattern is a
    // checkerboard and not stripes. Half of the 176 pixels, 88, are highlight.
    EXPECT_NE(At(button, 10, 10), At(button, 11, 10));
    EXPECT_NE(At(button, 10, 10), At(button, 10, 11));
    EXPECT_EQ(At(button, 10, 10), At(button, 11, 11));
}

TEST_F(SpeedButtonTest, AFlatButtonShowsItsEdgeOnlyUnderTheMouse) {
    TForm* form = MakeForm();
    TSpeedButton* button = Add(form, 10, 0, "Flat");
    button->SetFlat(true);
    form->Show();
    Pump();
    const COLORREF face = Sys(clBtnFace), hi = Sys(clBtnHighlight), sh = Sys(clBtnShadow);
    // Probes the top edge and the rightmost column, x = 39 of 40. Both must look like plain face
    // until the mouse arrives.
    EXPECT_EQ(At(button, 10, 0), face);
    EXPECT_EQ(At(button, 39, 10), face);
    const TPoint o = button->ClientOrigin();
    screen->MoveMouse(o.X + 20, o.Y + 12);
    Pump();
    EXPECT_EQ(At(button, 10, 0), hi);
    EXPECT_EQ(At(button, 39, 10), sh);
    screen->MoveMouse(o.X + 200, o.Y + 100);
    Pump();
    EXPECT_EQ(At(button, 10, 0), face);
    // Disabled while the mouse is away, so the move back onto it shows that a disabled flat button
    // gets no edge.
    button->SetEnabled(false);
    screen->MoveMouse(o.X + 20, o.Y + 12);
    Pump();
    EXPECT_EQ(At(button, 10, 0), face);
}

// Two 8 by 8 images: a red square and a blue one, on a lime background
// (the bottom-left pixel) that is left out.
void MakeGlyph(TBitmap& glyph) {
    glyph.SetPixelFormat(pf24bit);
    glyph.SetSize(16, 8);
    glyph.Canvas()->Brush()->SetColor(clLime);
    glyph.Canvas()->FillRect(Rect(0, 0, 16, 8));
    glyph.Canvas()->Brush()->SetColor(clRed);
    // Each square is 4 by 4, so 16 pixels, and starts at (2, 2) inside its own 8 by 8 image; the
    // blue one at x = 10 is 8 + 2.
    glyph.Canvas()->FillRect(Rect(2, 2, 6, 6));
    glyph.Canvas()->Brush()->SetColor(clBlue);
    glyph.Canvas()->FillRect(Rect(10, 2, 14, 6));
}

TEST_F(SpeedButtonTest, GlyphsShowTheImageOfTheStateWithoutTheirBackground) {
    TForm* form = MakeForm();
    TSpeedButton* button = Add(form, 10, 0);
    TBitmap glyph;
    MakeGlyph(glyph);
    button->SetGlyph(&glyph);
    button->SetNumGlyphs(2);
    form->Show();
    Pump();
    const TRect all = button->ClientRect();
    // Centred: the 8 by 8 image starts at (16, 8).
    EXPECT_EQ(Count(button, all, RGB(255, 0, 0)), 16);
    // The image starts at ((40 - 8) / 2, (24 - 8) / 2) = (16, 8), and the square 2 further each
    // way, at (18, 10).
    EXPECT_EQ(At(button, 18, 10), RGB(255, 0, 0));
    EXPECT_EQ(Count(button, all, RGB(0, 255, 0)), 0);
    // The second image stands for the disabled state, so the red count drops to 0 and 16 blue
    // pixels take its place.
    button->SetEnabled(false);
    Pump();
    EXPECT_EQ(Count(button, all, RGB(255, 0, 0)), 0);
    EXPECT_EQ(Count(button, all, RGB(0, 0, 255)), 16);
    // One image only: the disabled look is embossed from it.
    glyph.SetSize(8, 8);
    button->SetNumGlyphs(1);
    button->SetGlyph(&glyph);
    Pump();
    EXPECT_EQ(Count(button, all, RGB(255, 0, 0)), 0);
    // The counted area is 9 by 9, one more than the image each way, to take in the shifted
    // highlight.
    EXPECT_EQ(Count(button, Rect(16, 8, 25, 17), Sys(clBtnShadow)), 16);
    // The highlight is the same 4 by 4 shape moved by (1, 1) and lying under the shadow. They
    // overlap in 3 by 3 pixels, so 16 - 9 = 7 stay visible, among them the far corner at (22, 14).
    EXPECT_EQ(Count(button, Rect(16, 8, 25, 17), Sys(clBtnHighlight)), 7);
    EXPECT_EQ(At(button, 18, 10), Sys(clBtnShadow));
    EXPECT_EQ(At(button, 22, 14), Sys(clBtnHighlight));
}

}  // namespace
}  // namespace platform::testing
