// Bitmap buttons: the face drawn by the class library (glyph and caption
// in their layout, pressed and default looks) and the standard kinds.
#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/bit_button.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/tests/drawn_test_support.h"

namespace platform::testing {
namespace {

class BitButtonTest : public DrawnControlTest {};

// An 8 by 8 red square on a lime background that is left out.
void MakeRedSquareGlyph(TBitmap& glyph) {
    glyph.SetPixelFormat(pf24bit);
    glyph.SetSize(8, 8);
    glyph.Canvas()->Brush()->SetColor(clLime);
    glyph.Canvas()->FillRect(Rect(0, 0, 8, 8));
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect(Rect(2, 2, 6, 6));
}

class BitButtonPixels : public BitButtonTest {
protected:
    // Columns inside the focus rectangle (the focused button has a dark
    // frame, its raised edges and the focus rectangle round the face).
    int RedColumn(TControl* c) { return First(c, RGB(255, 0, 0)); }
    // Columns of the inner area, left to right, each as true where the
    // pixel matches.
    std::vector<bool> Columns(TControl* c, const std::function<bool(COLORREF)>& match) {
        const TRect inner = Rect(6, 6, c->Width() - 6, c->Height() - 6);
        const std::vector<COLORREF> p = Pixels(c, inner);
        std::vector<bool> columns(static_cast<std::size_t>(c->Width()), false);
        for (int y = 0; y < inner.Height(); ++y)
            for (int x = 0; x < inner.Width(); ++x)
                if (match(p[static_cast<std::size_t>(y * inner.Width() + x)]))
                    columns[static_cast<std::size_t>(inner.Left + x)] = true;
        return columns;
    }
    int First(TControl* c, COLORREF color) {
        const std::vector<bool> columns = Columns(c, [&](COLORREF p) { return p == color; });
        const auto it = std::find(columns.begin(), columns.end(), true);
        return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
    }
    int TextColumn(TControl* c) { return First(c, Sys(clBtnText)); }
    int LastInk(TControl* c) {
        const std::vector<bool> columns = Columns(c, [&](COLORREF p) { return p != Sys(clBtnFace); });
        const auto it = std::find(columns.rbegin(), columns.rend(), true);
        return it == columns.rend() ? -1 : static_cast<int>(columns.rend() - it) - 1;
    }
};

TEST_F(BitButtonPixels, TheGlyphSitsBesideTheCaptionInTheLayoutAndMovesWhenPressed) {
    TForm* form = MakeForm();
    auto* button = new TBitBtn(form);
    button->SetBounds(10, 10, 100, 26);
    button->SetCaption("Печать");
    TBitmap glyph;
    MakeRedSquareGlyph(glyph);
    button->SetGlyph(&glyph);
    button->SetParent(form);
    form->Show();
    Pump();
    const TRect all = button->ClientRect();
    EXPECT_EQ(Count(button, all, RGB(255, 0, 0)), 16);
    EXPECT_EQ(Count(button, all, RGB(0, 255, 0)), 0);
    const int left = RedColumn(button);
    ASSERT_GT(left, 0);
    EXPECT_LT(left, TextColumn(button));
    // The glyph and the caption are centred together.
    ASSERT_TRUE(button->Focused());
    const int faceLeft = 3, faceRight = 97;  // inside the frame and the edges
    EXPECT_NEAR(left - 2 - faceLeft, faceRight - 1 - LastInk(button), 3);
    button->SetLayout(blGlyphRight);
    Pump();
    EXPECT_GT(RedColumn(button), TextColumn(button));
    button->SetLayout(blGlyphLeft);
    button->SetMargin(4);
    Pump();
    EXPECT_EQ(RedColumn(button), faceLeft + 4 + 2);  // the face, the margin, the square's place in the glyph
    const TPoint o = button->ClientOrigin();
    screen->MouseDown(o.X + 50, o.Y + 13);
    Pump();
    EXPECT_EQ(RedColumn(button), faceLeft + 4 + 2 + 1);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    screen->MouseUp(o.X + 50, o.Y + 13);
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(RedColumn(button), faceLeft + 4 + 2);
    Shoot(form, "bit_button.png");
}

TEST_F(BitButtonTest, TheDefaultButtonHasADarkFrameAndKeepsItsFace) {
    TForm* form = MakeForm();
    auto* field = new TTestPanel(form);
    field->SetTabStop(true);
    field->SetBounds(10, 50, 80, 24);
    field->SetParent(form);
    auto* plain = new TBitBtn(form);
    plain->SetBounds(10, 10, 80, 24);
    plain->SetCaption("Нет");
    plain->SetParent(form);
    auto* ok = new TBitBtn(form);
    ok->SetBounds(100, 10, 80, 24);
    ok->SetKind(bkOK);
    ok->SetParent(form);
    form->Show();
    Pump();
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_TRUE(ok->Default());
    const COLORREF frame = Sys(clWindowFrame);
    EXPECT_EQ(At(ok, 40, 0), frame);
    EXPECT_NE(At(plain, 40, 0), frame);
    // Focus moves the dark frame to the focused button; the face stays drawn by us.
    plain->SetFocus();
    Pump();
    EXPECT_EQ(At(plain, 40, 0), frame);
    EXPECT_NE(At(ok, 40, 0), frame);
    EXPECT_GT(Ink(plain, Rect(20, 5, 60, 19), Sys(clBtnFace)), 10);
    EXPECT_GT(Ink(ok, Rect(20, 5, 60, 19), Sys(clBtnFace)), 10);
}

TEST_F(BitButtonTest, KindsGiveCaptionsResultsAndRoles) {
    TForm* form = MakeForm();
    auto* button = new TBitBtn(form);
    button->SetParent(form);
    struct Case {
        TBitBtnKind kind;
        const char* caption;
        TModalResult result;
        bool isDefault, isCancel;
    };
    for (const Case& c : {Case{bkCancel, "Cancel", mrCancel, false, true}, Case{bkYes, "&Yes", mrYes, true, false},
                          Case{bkNo, "&No", mrNo, false, true}, Case{bkRetry, "&Retry", mrRetry, false, false},
                          Case{bkAll, "&All", mrAll, true, false}}) {
        button->SetKind(c.kind);
        EXPECT_EQ(button->Caption(), c.caption);
        EXPECT_EQ(button->ModalResult(), c.result) << c.caption;
        EXPECT_EQ(button->Default(), c.isDefault) << c.caption;
        EXPECT_EQ(button->Cancel(), c.isCancel) << c.caption;
    }
    button->SetKind(bkCustom);
    EXPECT_EQ(button->Caption(), "&All");
}

TEST_F(BitButtonTest, ACloseButtonClosesItsForm) {
    TForm* form = MakeForm();
    auto* button = new TBitBtn(form);
    button->SetKind(bkClose);
    button->SetParent(form);
    int clicks = 0, closes = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    form->Show();
    Pump();
    button->Click();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace platform::testing
