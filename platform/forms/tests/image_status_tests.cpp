// Image controls and status bars: where a picture lands, the status bar's
// panels, size grip, place at the bottom and the application's hint.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/forms/bitmap.h"
#include "platform/forms/image_control.h"
#include "platform/forms/panel.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/tests/drawn_test_support.h"
#include "platform/user/system.h"

namespace platform::testing {
namespace {

// Puts image controls and status bars on real forms and checks both the rectangles they report and
// the pixels they paint. LoadHalves gives the image tests a two-colour picture, so that counting
// colours shows where it landed and how it was scaled. The status bar tests compare frames, text
// and grip against the bar's face colour, then follow hints from the application into the bar.
// Tests that read pixels show the form and call Pump() first, and call it again after a change of
// settings, because they look at what has been painted.
class ImageStatusTest : public DrawnControlTest {};

// A 20 by 10 picture: red on the left half, blue on the right.
void LoadHalves(TImage* image) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(20, 10);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    // The right and bottom edges of a Rect are exclusive, so red fills columns 0 to 9 and blue 10
    // to 19, 100 pixels each.
    bitmap.Canvas()->FillRect(Rect(0, 0, 10, 10));
    bitmap.Canvas()->Brush()->SetColor(clBlue);
    bitmap.Canvas()->FillRect(Rect(10, 0, 20, 10));
    // The bitmap is destroyed when this function returns, while the callers paint or measure the
    // image later, so they rely on the image not needing this object any more.
    image->Picture()->SetGraphic(&bitmap);
}

// One row of the table: the three placement settings and the rectangle they must give, in the
// image's own coordinates.
struct ImageCase {
    const char* name;
    bool stretch, center, proportional;
    TRect dest;  // in a 60 by 40 image
};

// GoogleTest finds this overload through the argument's type and prints the name of a failing row
// instead of its raw bytes.
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class ImageTable : public ImageStatusTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ImageTable, ThePictureLandsWhereTheSettingsSay) {
    const ImageCase& c = GetParam();
    TForm* form = MakeForm(100, 80, clWhite);
    auto* image = new TImage(form);
    image->SetBounds(10, 10, 60, 40);
    image->SetStretch(c.stretch);
    image->SetCenter(c.center);
    image->SetProportional(c.proportional);
    LoadHalves(image);
    image->SetParent(form);
    form->Show();
    Pump();
    // This checks only the calculated rectangle; the counts below check that the painting agrees
    // with it.
    EXPECT_EQ(image->DestRect(), c.dest) << c.name;
    const TRect& d = c.dest;
    // Scaling keeps the colour boundary in the middle: the centred picture spans 20 to 40 and
    // changes colour at 30, the stretched one spans 0 to 60 and also changes at 30.
    const int mid = d.Left + d.Width() / 2;
    // The count must equal the area exactly, so a blended pixel at the boundary would fail. The
    // centred case expects (30 - 20) * 10 = 100 red pixels.
    EXPECT_EQ(Count(image, Rect(d.Left, d.Top, mid, d.Bottom), RGB(255, 0, 0)), (mid - d.Left) * d.Height()) << c.name;
    EXPECT_EQ(Count(image, Rect(mid, d.Top, d.Right, d.Bottom), RGB(0, 0, 255)), (d.Right - mid) * d.Height()) << c.name;
    // Whatever the picture leaves uncovered shows the form's white: 2400 - 200 = 2200 pixels at
    // its own size, none when stretched over everything.
    EXPECT_EQ(Count(image, image->ClientRect(), RGB(255, 255, 255)), 60 * 40 - d.Width() * d.Height()) << c.name;
}

// Centring gives (60 - 20) / 2 = 20 and (40 - 10) / 2 = 15. Proportional stretching takes the
// smaller of 60 / 20 = 3 and 40 / 10 = 4, hence 60 by 30, and centring that adds (40 - 30) / 2 = 5
// at the top. Proportional alone does not enlarge a picture that fits.
INSTANTIATE_TEST_SUITE_P(
    Image, ImageTable,
    ::testing::Values(ImageCase{"own size", false, false, false, Rect(0, 0, 20, 10)},
                      ImageCase{"centred", false, true, false, Rect(20, 15, 40, 25)},
                      ImageCase{"stretched", true, false, false, Rect(0, 0, 60, 40)},
                      ImageCase{"proportional, fits already", false, false, true, Rect(0, 0, 20, 10)},
                      ImageCase{"stretched proportionally", true, false, true, Rect(0, 0, 60, 30)},
                      ImageCase{"stretched proportionally, centred", true, true, true, Rect(0, 5, 60, 35)}));

TEST_F(ImageStatusTest, AnAutoSizedImageTakesThePicturesSizeAndALargePictureShrinksToFit) {
    TForm* form = MakeForm(100, 80, clWhite);
    auto* image = new TImage(form);
    image->SetAutoSize(true);
    LoadHalves(image);
    image->SetParent(form);
    EXPECT_EQ(image->Width(), 20);
    EXPECT_EQ(image->Height(), 10);
    image->SetAutoSize(false);
    image->SetBounds(0, 0, 10, 10);
    image->SetProportional(true);
    // Without stretching, proportional still shrinks: 20 by 10 in a 10 by 10 image is halved to 10
    // by 5.
    EXPECT_EQ(image->DestRect(), Rect(0, 0, 10, 5));
}

TEST_F(ImageStatusTest, ATransparentImageLeavesThePicturesTransparentColourOut) {
    TForm* form = MakeForm(100, 80, clWhite);
    auto* image = new TImage(form);
    image->SetBounds(10, 10, 40, 20);
    image->SetStretch(true);
    LoadHalves(image);  // the bottom-left pixel, red, is the transparent colour
    image->SetParent(form);
    form->Show();
    Pump();
    // Stretching doubles the picture to 40 by 20, so each colour covers a square of 20 by 20.
    EXPECT_EQ(Count(image, image->ClientRect(), RGB(255, 0, 0)), 20 * 20);
    image->SetTransparent(true);
    Pump();
    EXPECT_EQ(Count(image, image->ClientRect(), RGB(255, 0, 0)), 0);
    // The form's white must show through exactly where red was, while the blue half stays
    // untouched.
    EXPECT_EQ(Count(image, Rect(0, 0, 20, 20), RGB(255, 255, 255)), 20 * 20);
    EXPECT_EQ(Count(image, Rect(20, 0, 40, 20), RGB(0, 0, 255)), 20 * 20);
}

TEST_F(ImageStatusTest, PanelsSizeGripAndThePlaceAtTheBottom) {
    auto* form = Application->CreateForm<TForm>();
    form->SetBounds(10, 10, 360, 200);
    auto* bar = new TStatusBar(form);
    bar->SetParent(form);
    auto* client = new TPanel(form);
    client->SetAlign(alClient);
    client->SetParent(form);
    TStatusPanel* first = bar->Panels()->Add();
    first->SetWidth(80);
    first->SetText("Строка 1");
    TStatusPanel* second = bar->Panels()->Add();
    second->SetWidth(60);
    second->SetText("ККМ №5");
    form->Show();
    Pump();
    const int cw = form->ClientWidth(), ch = form->ClientHeight();
    // The bar takes 19 pixels at the bottom and the alClient panel gets the rest, although the
    // panel was parented after the bar.
    EXPECT_EQ(bar->BoundsRect(), Rect(0, ch - 19, cw, ch));
    EXPECT_EQ(client->BoundsRect(), Rect(0, 0, cw, ch - 19));

    const int grip = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(bar->PanelRect(0), Rect(0, 2, 80, 19));
    // The second panel starts after a gap of two, 80 + 2 = 82. Being last, it runs on to the grip
    // instead of ending at 82 + 60 = 142.
    EXPECT_EQ(bar->PanelRect(1), Rect(82, 2, cw - grip, 19));
    const COLORREF hi = Sys(clBtnHighlight), sh = Sys(clBtnShadow), face = Sys(clBtnFace);
    // Each panel sunk in its own frame, a gap of the bar's colour between.
    EXPECT_EQ(At(bar, 0, 10), sh);
    // Shadow on the top and left and highlight on the right and bottom make a frame look sunken.
    // Panel 0 covers columns 0 to 79 and rows 2 to 18, so 79 and 18 are its last ones.
    EXPECT_EQ(At(bar, 40, 2), sh);
    EXPECT_EQ(At(bar, 79, 10), hi);
    EXPECT_EQ(At(bar, 40, 18), hi);
    EXPECT_EQ(At(bar, 80, 10), face);
    EXPECT_EQ(At(bar, 81, 10), face);
    EXPECT_EQ(At(bar, 82, 10), sh);
    EXPECT_EQ(At(bar, 40, 1), face);
    // The area lies two pixels inside the panel's rectangle, so the frame's own lines cannot pass
    // for text.
    EXPECT_GT(Ink(bar, Rect(2, 4, 78, 17), face), 20);
    EXPECT_GT(Ink(bar, Rect(84, 4, 140, 17), face), 20);
    // The grip's ridges in the corner.
    const TRect corner = Rect(cw - grip, 19 - grip, cw, 19);
    EXPECT_GT(Ink(bar, corner, face), 6);
    Shoot(form, "status_bar.png");

    // An owner-drawn panel is left to OnDrawPanel inside its frame.
    std::vector<TRect> drawn;
    bar->OnDrawPanel = [&](TStatusBar*, TStatusPanel* panel, const TRect& r) {
        EXPECT_EQ(panel, second);
        drawn.push_back(r);
    };
    second->SetStyle(psOwnerDraw);
    Pump();
    ASSERT_FALSE(drawn.empty());
    // One pixel of frame comes off each side of (82, 2, cw - grip, 19). Only the last paint is
    // compared, as there may have been several.
    EXPECT_EQ(drawn.back(), Rect(83, 3, cw - grip - 1, 18));
    // The handler draws nothing, so any ink here would mean the bar still painted the panel's
    // text.
    EXPECT_EQ(Ink(bar, Rect(84, 4, 140, 17), face), 0);
    second->SetStyle(psText);

    // No grip on a form its border cannot resize.
    form->SetBorderStyle(bsSingle);
    Pump();
    EXPECT_FALSE(bar->SizeGripShown());
    // With the grip gone the last panel reaches the edge. The client width is read again, since a
    // new border style can change it.
    EXPECT_EQ(bar->PanelRect(1).Right, form->ClientWidth());
    bar->SetSimplePanel(true);
    bar->SetSimpleText("Готово");
    Pump();
    // Index -1 stands for the simple panel, which spans the whole bar.
    EXPECT_EQ(bar->PanelRect(-1), Rect(0, 2, form->ClientWidth(), 19));
    EXPECT_EQ(Ink(bar, Rect(84, 4, 140, 17), face), 0);
    EXPECT_GT(Ink(bar, Rect(2, 4, 78, 17), face), 20);
}

TEST_F(ImageStatusTest, AnAutoHintBarShowsTheApplicationsHint) {
    auto* form = Application->CreateForm<TForm>();
    form->SetBounds(10, 10, 300, 150);
    auto* panel = new TPanel(form);
    panel->SetAlign(alClient);
    panel->SetParent(form);
    auto* bar = new TStatusBar(form);
    // The bar sits inside a panel, not directly on the form, so the hint has to reach a nested
    // bar.
    bar->SetParent(panel);
    form->Show();
    Pump();
    EXPECT_FALSE(ShowHintInStatusBars("Открыть маршрут"));
    bar->SetAutoHint(true);
    EXPECT_TRUE(ShowHintInStatusBars("Открыть маршрут"));
    // With no panels the hint goes to the simple text; once a panel exists, the first panel takes
    // it and the simple text keeps its old value.
    EXPECT_EQ(bar->SimpleText(), "Открыть маршрут");
    bar->Panels()->Add()->SetText("Прежний");
    EXPECT_TRUE(ShowHintInStatusBars("Сохранить"));
    EXPECT_EQ(bar->Panels()->Items(0)->Text(), "Сохранить");
    EXPECT_EQ(bar->SimpleText(), "Открыть маршрут");
    int told = 0;
    bar->OnHint = [&](TObject*) { ++told; };
    // A bar with its own OnHint counts as having taken the hint, but its texts stay as they were.
    EXPECT_TRUE(ShowHintInStatusBars("Печать"));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(bar->Panels()->Items(0)->Text(), "Сохранить");
    // A hidden bar takes nothing.
    bar->Hide();
    EXPECT_FALSE(ShowHintInStatusBars("Печать"));
}

TEST_F(ImageStatusTest, TheLongHintOfTheControlUnderTheMouseReachesTheStatusLine) {
    auto* form = Application->CreateForm<TForm>();
    form->SetBounds(10, 10, 300, 150);
    auto* button = new TPanel(form);
    button->SetBounds(20, 20, 80, 30);
    // The part after the bar character is the long hint, the one expected in the status line.
    button->SetHint("Открыть|Открыть маршрут из файла");
    button->SetParent(form);
    auto* bar = new TStatusBar(form);
    bar->SetSimplePanel(true);
    bar->SetAutoHint(true);
    bar->SetParent(form);
    form->Show();
    Pump();
    Application->SetHint("Готово");
    EXPECT_EQ(bar->SimpleText(), "Готово");
    const TPoint o = button->ClientOrigin();
    screen->MoveMouse(o.X + 10, o.Y + 10);
    Pump();
    EXPECT_EQ(bar->SimpleText(), "Открыть маршрут из файла");
    Pump();
    Shoot(form, "status_bar_hint.png");
    // A handler of the application's own takes the hint instead.
    int told = 0;
    Application->OnHint = [&](TObject*) { ++told; };
    Application->SetHint("Другое");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(bar->SimpleText(), "Открыть маршрут из файла");
    // The handler refers to the local `told`, so it must be removed before that goes out of scope.
    Application->OnHint = nullptr;
}

}  // namespace
}  // namespace platform::testing
