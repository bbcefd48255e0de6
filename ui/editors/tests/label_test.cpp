// The label: its settings and their change reports, measuring and placing
// the turned text and the line, the pixels of rotation, depth layers and
// relief, a plain label drawn straight against its off-screen picture, the
// accelerator, auto-size against a visible line, and a picture
// of labels with angles, effects, outline, glyph fill and lines.
#include "ui/editors/label.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/std_edit.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/keys.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/label_view.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/foundation/graphics/canvas.h"

namespace editors::testing {
namespace {

using namespace platform;

// Fixture for labels without a window: a set of properties and a style that the tests change
// directly, and a handler that counts change reports. Paint runs the whole path from text to
// pixels on a surface, and the static helpers turn those pixels into boxes and colour sets that
// can be compared.
class LabelTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        // The factory passed here makes the container build its styles as TcxLabelEditStyle, which
        // is what makes the static_cast in style() valid.
        styles = std::make_unique<foundation::TcxContainerStyles>(nullptr,
                                                                  &foundation::NewContainerStyle<TcxLabelEditStyle>);
        style()->SetColor(clWhite);
        style()->GetFont()->SetName("Arial");
        style()->GetFont()->SetSize(14);
        props = std::make_unique<TcxLabelProperties>(nullptr);
        // The handler is attached to new properties with nothing changed yet, so changes starts at
        // 0 in each test. Later style edits do not count, since only the properties report here.
        props->OnPropertiesChanged = TNotifyEvent(this, &LabelTest::Changed);
    }
    void TearDown() override {
        props.reset();
        styles.reset();
        EditorsTest::TearDown();
    }
    void Changed(TObject*) { ++changes; }
    TcxLabelEditStyle* style() { return static_cast<TcxLabelEditStyle*>(styles->NormalStyle()); }

    // Lays out and paints a label of `text` into `bounds` of the surface.
    std::unique_ptr<TcxCustomLabelViewInfo> Paint(CanvasSurface& surface, const TRect& bounds,
                                                  const std::string& text) {
        // The steps depend on each other: the text goes into the view info first, the layout then
        // measures and places it within bounds, and painting uses the stored result. A new view
        // info each time keeps one picture's layout out of the next.
        TcxCustomLabelViewData data(props.get(), style(), false);
        auto info = std::make_unique<TcxCustomLabelViewInfo>();
        data.EditValueToDrawValue(Variant(text), info.get());
        data.CalculateLayout(surface.canvas(), bounds, {-1, -1}, false, info.get(), false);
        info->Paint(surface.canvas());
        return info;
    }

    // The bounding box of the pixels in `r` that are not `background`.
    static TRect InkBox(const CanvasSurface& s, const TRect& r, COLORREF background = RGB(255, 255, 255)) {
        // The box starts inside out, so the first pixel found sets all four edges. Right and
        // Bottom are exclusive: a single pixel at (5, 7) gives {5, 7, 6, 8}. With no ink the
        // inside-out box comes back as it is, which a caller can compare against to detect an
        // empty picture.
        TRect box{r.Right, r.Bottom, r.Left, r.Top};
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (s.At(x, y) != background) {
                    box.Left = std::min(box.Left, x);
                    box.Top = std::min(box.Top, y);
                    box.Right = std::max(box.Right, x + 1);
                    box.Bottom = std::max(box.Bottom, y + 1);
                }
        return box;
    }
    // The bounding box of the pixels of exactly `colour`.
    static TRect BoxOf(const CanvasSurface& s, const TRect& r, COLORREF colour) {
        // Starts inside out like InkBox, but needs an exact match, so pixels blended at the edge
        // of a glyph are left out of the box.
        TRect box{r.Right, r.Bottom, r.Left, r.Top};
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (s.At(x, y) == colour) {
                    box.Left = std::min(box.Left, x);
                    box.Top = std::min(box.Top, y);
                    box.Right = std::max(box.Right, x + 1);
                    box.Bottom = std::max(box.Bottom, y + 1);
                }
        return box;
    }
    static std::set<COLORREF> Colours(const CanvasSurface& s, const TRect& r) {
        std::set<COLORREF> out;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) out.insert(s.At(x, y));
        return out;
    }

    std::unique_ptr<foundation::TcxContainerStyles> styles;
    std::unique_ptr<TcxLabelProperties> props;
    int changes = 0;
};

TEST_F(LabelTest, DefaultsAndTheStyleWithoutBorderOrHotTracking) {
    EXPECT_EQ(props->Angle(), 0);
    EXPECT_EQ(props->Depth(), 0);
    EXPECT_FALSE(props->HasGlyph());
    EXPECT_EQ(props->LabelEffect(), cxleNormal);
    EXPECT_EQ(props->LabelStyle(), cxlsNormal);
    EXPECT_EQ(props->Orientation(), cxoRightBottom);
    EXPECT_EQ(props->PenWidth(), 1);
    EXPECT_EQ(props->ShadowedColor(), clGrayText);
    EXPECT_TRUE(props->ShowAccelChar());
    EXPECT_FALSE(props->WordWrap());
    EXPECT_EQ(props->LineOptions()->Alignment(), cxllaCenter);
    EXPECT_EQ(props->LineOptions()->InnerColor(), clDefault);
    EXPECT_FALSE(props->LineOptions()->Visible());
    // The flags are compared as one whole value, so adding or dropping any single feature fails
    // here.
    EXPECT_EQ(props->GetFeatureFlags(), 0x58A);
    EXPECT_EQ(style()->GetBorderStyle(), foundation::cbsNone);
    EXPECT_FALSE(style()->GetHotTrack());
    foundation::TcxRegisteredClasses* registry = EditPropertiesRegistry();
    const int at = registry->IndexOf(TcxLabelProperties::StaticClass());
    // This has to stop the test, not just report, because a negative index must not reach
    // DescriptionAt.
    ASSERT_GE(at, 0);
    EXPECT_EQ(registry->DescriptionAt(at), "Label");
}

TEST_F(LabelTest, SettersReportOnlyRealChangesAndGlyphAndLineReportToo) {
    // The first three calls set the values the properties already have, so they must not reach the
    // handler. The three after them each change something and count once, 0 to 3.
    props->SetAngle(0);
    props->SetDepth(0);
    props->SetLabelStyle(cxlsNormal);
    EXPECT_EQ(changes, 0);
    props->SetAngle(90);
    props->SetDepth(3);
    props->SetShadowedColor(clRed);
    EXPECT_EQ(changes, 3);
    props->LineOptions()->SetVisible(true);
    EXPECT_EQ(changes, 4);
    TcxLabelLineOptions other;
    other.SetAlignment(cxllaTop);
    other.SetOuterColor(clBlue);
    // Three line settings differ here: the alignment, the outer colour, and Visible, which goes
    // back from true to the default false. Assign has to gather them into one report, so the count
    // goes from 4 to 5 and not to 7.
    props->LineOptions()->Assign(&other);
    EXPECT_EQ(changes, 5) << "assigning the line options notifies once";
    EXPECT_EQ(props->LineOptions()->Alignment(), cxllaTop);
    EXPECT_FALSE(props->LineOptions()->Visible());

    TBitmap pattern;
    pattern.SetSize(4, 4);
    props->SetGlyph(&pattern);
    // Copying a bitmap in may report more than once, so only an increase is required. The count is
    // then taken afresh in before, because removing the glyph must report exactly once.
    EXPECT_GT(changes, 5);
    EXPECT_EQ(props->Glyph()->Width(), 4);
    EXPECT_NE(props->Glyph(), &pattern) << "the bitmap is copied";
    const int before = changes;
    props->SetGlyph(nullptr);
    EXPECT_FALSE(props->HasGlyph());
    EXPECT_EQ(changes, before + 1);
}

TEST_F(LabelTest, AssignCopiesTheLabelSettingsInOneChange) {
    TcxLabelProperties source(nullptr);
    source.SetAngle(45);
    source.SetLabelEffect(cxleCool);
    source.SetDepth(5);
    source.SetPenWidth(3);
    source.SetWordWrap(true);
    source.LineOptions()->SetVisible(true);
    // The source had no glyph set, so Glyph() has to supply a bitmap that can be sized at once.
    // HasGlyph is the way to ask whether there is one.
    source.Glyph()->SetSize(2, 2);
    props->Assign(&source);
    // Seven settings differ from the defaults, counting the line and the glyph, and the target
    // still reports a single change.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(props->Angle(), 45);
    EXPECT_EQ(props->LabelEffect(), cxleCool);
    EXPECT_EQ(props->Depth(), 5);
    EXPECT_EQ(props->PenWidth(), 3);
    EXPECT_TRUE(props->WordWrap());
    EXPECT_TRUE(props->LineOptions()->Visible());
    EXPECT_EQ(props->Glyph()->Width(), 2);
}

TEST_F(LabelTest, DepthOffsetFollowsTheOrientation) {
    // The offset is an amount of extra room, not a direction: left and right both give {4, 0}, top
    // and bottom both {0, 4}, and the diagonals {4, 4}. Without an effect the depth of 4 adds
    // nothing.
    struct Case {
        TcxLabelEffect effect;
        TcxLabelOrientation orientation;
        TSize expected;
    } cases[] = {{cxleNormal, cxoRightBottom, {0, 0}}, {cxleFun, cxoLeft, {4, 0}},   {cxleFun, cxoRight, {4, 0}},
                 {cxleExtrude, cxoTop, {0, 4}},       {cxleCool, cxoBottom, {0, 4}}, {cxleCool, cxoLeftTop, {4, 4}},
                 {cxleFun, cxoRightBottom, {4, 4}}};
    props->SetDepth(4);
    for (const Case& c : cases) {
        props->SetLabelEffect(c.effect);
        props->SetOrientation(c.orientation);
        EXPECT_EQ(props->GetDepthOffset(), c.expected) << c.effect << " " << c.orientation;
    }
}

TEST_F(LabelTest, TextSizeTurnsWithTheAngleAndGrowsByDepthAndRelief) {
    CanvasSurface surface(10, 10);
    TcxCustomLabelViewData data(props.get(), style(), false);
    // CalculateTextSize is called straight on the canvas here, so the style's font has to be
    // assigned first for the sizes to belong to size 14.
    surface.canvas()->AssignFont(style()->EffectiveFont());
    TSize flat{}, turned{}, wrapped{};
    const TRect wide{0, 0, 500, 500};
    data.CalculateTextSize(surface.canvas(), wide, flat, true, "Route 12");
    // 450 is 360 + 90, so the angle has to be reduced to one turn before measuring. A quarter turn
    // swaps width and height.
    props->SetAngle(450);
    data.CalculateTextSize(surface.canvas(), wide, turned, true, "Route 12");
    EXPECT_EQ(turned, (TSize{flat.cy, flat.cx})) << "450 degrees measures as 90";
    props->SetAngle(30);
    data.CalculateTextSize(surface.canvas(), wide, turned, true, "Route 12");
    const double a = 30 * 3.14159265358979 / 180;
    // The expected size is the upright box around the turned text, rounded by adding 0.5 before
    // the cast cuts off the fraction. A flat text of 80 by 22 at 30 degrees would be 69.28 + 11 =
    // 80.28 wide and 40 + 19.05 = 59.05 high, so 80 by 59.
    EXPECT_EQ(turned.cx, static_cast<int>(flat.cx * std::cos(a) + flat.cy * std::sin(a) + 0.5));
    EXPECT_EQ(turned.cy, static_cast<int>(flat.cx * std::sin(a) + flat.cy * std::cos(a) + 0.5));
    props->SetAngle(0);
    props->SetLabelEffect(cxleFun);
    props->SetDepth(3);
    props->SetLabelStyle(cxlsRaised);
    data.CalculateTextSize(surface.canvas(), wide, wrapped, true, "Route 12");
    EXPECT_EQ(wrapped, (TSize{flat.cx + 3 + 2, flat.cy + 3 + 2})) << "depth 3 and relief 2 at size 14";
    // The relief offset follows the font on the canvas: 2 at size 14, 1 at size 10. The cell
    // measured further down must still equal flat, which was taken at size 14, so
    // MeasureContentSize has to set the style's font itself and not use what was left on the
    // canvas.
    surface.canvas()->CurrentFont()->SetSize(10);
    EXPECT_EQ(data.GetLabelStyleOffset(surface.canvas()), 1);
    // The grid measures a label cell through the kind's own view data.
    props->SetLabelEffect(cxleNormal);
    props->SetLabelStyle(cxlsNormal);
    std::unique_ptr<TcxCustomEditViewInfo> info(props->CreateViewInfo());
    EXPECT_NE(dynamic_cast<TcxCustomLabelViewInfo*>(info.get()), nullptr);
    const TSize cell = props->MeasureContentSize(surface.canvas(), style(), true, Variant(std::string("Route 12")),
                                                 TcxEditSizeProperties{});
    EXPECT_EQ(cell, flat);
}

TEST_F(LabelTest, TheLineSitsBesideTheTextAndPushesItAway) {
    TcxCustomLabelViewData data(props.get(), style(), false);
    const TRect client{0, 0, 200, 40};
    struct Case {
        const char* name;
        TcxLabelLineAlignment line;
        TAlignment horz;
        bool vertical;
        TRect text, expectedLine, expectedText;
    } cases[] = {
        {"centre, left text", cxllaCenter, taLeftJustify, false, {0, 12, 50, 28}, {53, 19, 200, 21}, {0, 12, 50, 28}},
        {"centre, right text", cxllaCenter, taRightJustify, false, {150, 12, 200, 28}, {0, 19, 147, 21},
         {150, 12, 200, 28}},
        {"top line", cxllaTop, taLeftJustify, false, {0, 0, 50, 16}, {0, 0, 200, 2}, {0, 2, 50, 18}},
        {"bottom line", cxllaBottom, taLeftJustify, false, {0, 24, 50, 40}, {0, 38, 200, 40}, {0, 22, 50, 38}},
        {"bottom, apart", cxllaBottom, taLeftJustify, false, {0, 0, 50, 16}, {0, 38, 200, 40}, {0, 0, 50, 16}},
        {"vertical top", cxllaTop, taLeftJustify, true, {0, 0, 16, 40}, {0, 0, 2, 40}, {2, 0, 18, 40}},
        {"vertical bottom", cxllaBottom, taLeftJustify, true, {184, 0, 200, 40}, {198, 0, 200, 40},
         {182, 0, 198, 40}},
        {"vertical centre, top text", cxllaCenter, taCenter, true, {92, 0, 108, 40}, {99, 37, 101, 40},
         {92, 0, 108, 40}},
    };
    for (const Case& c : cases) {
        // The side of the text on which a centred line runs comes from the properties' alignment,
        // not from an argument, so it has to be set before the call.
        props->Alignment()->SetHorz(c.horz);
        // The text rectangle is both input and output, since the line may push it. Each case
        // therefore works on its own copy.
        TRect text = c.text, line{};
        data.CalculateLineRect(text, client, line, c.vertical, 2, true, c.line);
        EXPECT_EQ(line, c.expectedLine) << c.name;
        EXPECT_EQ(text, c.expectedText) << c.name;
    }
    // The line rectangle starts out non-empty, so the check shows that a hidden line clears it and
    // does not merely leave it untouched.
    TRect text{0, 0, 10, 10}, line{1, 1, 2, 2};
    data.CalculateLineRect(text, client, line, false, 2, false, cxllaTop);
    EXPECT_TRUE(IsRectEmpty(&line));
    props->LineOptions()->SetVisible(true);
    // The line can run along upright or quarter-turned text, so an angle of 45 hides it although
    // its Visible setting is true.
    EXPECT_TRUE(data.IsLineVisible(0));
    EXPECT_TRUE(data.IsLineVisible(90));
    EXPECT_FALSE(data.IsLineVisible(45));
}

TEST_F(LabelTest, Angle450DrawsAsNinetyDegrees) {
    props->Alignment()->SetHorz(taCenter);
    props->Alignment()->SetVert(taVCenter);
    CanvasSurface ninety(60, 120), full(60, 120);
    props->SetAngle(90);
    Paint(ninety, {0, 0, 60, 120}, "Stops");
    props->SetAngle(450);
    Paint(full, {0, 0, 60, 120}, "Stops");
    // The two pictures must agree pixel for pixel, which holds only if 450 is reduced to 90 before
    // anything is rotated. A tiny difference in the sine or cosine could otherwise shift edge
    // pixels.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(ninety.At(x, y), full.At(x, y)) << x << "," << y;
    const TRect ink = InkBox(full, {0, 0, 60, 120});
    // The checks below keep two equally wrong pictures from passing: the ink must be more than
    // twice as high as wide, and its middle must lie within 3 pixels of 60, half of the 120 high
    // surface.
    EXPECT_GT(ink.Height(), 2 * ink.Width()) << "the text stands upright";
    EXPECT_NEAR((ink.Top + ink.Bottom) / 2, 60, 3) << "turned around the centre";
}

// A plain label is drawn where it shows; turned a full circle it goes
// through its off-screen picture and looks the same. Either way nothing
// reaches past its bounds, however long its text.
TEST_F(LabelTest, APlainLabelDrawsWhatItsPictureWouldAndStaysInItsBounds) {
    struct Case {
        const char* name;
        const char* text;
        TRect bounds;
        // The setups are lambdas without captures, so they convert to plain function pointers and
        // receive the properties as an argument.
        void (*setup)(TcxLabelProperties*);
    } cases[] = {
        {"longer than its bounds", "Остановка 12 - Вокзал", {10, 8, 90, 30}, [](TcxLabelProperties*) {}},
        {"wrapped below its bounds", "Остановка 12 - Вокзал - Аэропорт", {10, 8, 90, 30},
         [](TcxLabelProperties* p) { p->SetWordWrap(true); }},
        {"with its line", "от 12", {10, 8, 90, 30}, [](TcxLabelProperties* p) { p->LineOptions()->SetVisible(true); }},
        {"centred", "до 63", {10, 8, 90, 30}, [](TcxLabelProperties* p) { p->Alignment()->SetHorz(taCenter); }},
        {"lower than its font", "от 12", {10, 16, 90, 22},
         [](TcxLabelProperties* p) { p->Alignment()->SetVert(taVCenter); }},
    };
    for (const Case& c : cases) {
        // Assigning fresh properties takes back whatever the previous case set, including the
        // angle of 360 given further down. Without it the plain picture would also be turned from
        // the second case on.
        TcxLabelProperties fresh(nullptr);
        props->Assign(&fresh);
        c.setup(props.get());
        CanvasSurface plain(100, 40), turned(100, 40);
        // Both surfaces start lime, a colour that differs from the label's white background and
        // its text. Any pixel outside the bounds that is no longer lime was painted by the label.
        plain.canvas()->FillWithColor({0, 0, 100, 40}, clLime);
        turned.canvas()->FillWithColor({0, 0, 100, 40}, clLime);
        Paint(plain, c.bounds, c.text);
        props->SetAngle(360);
        Paint(turned, c.bounds, c.text);
        // The rectangle on the right is what InkBox returns when it finds no ink. Ruling it out
        // keeps two blank pictures from counting as a match.
        EXPECT_NE(InkBox(plain, c.bounds), (TRect{c.bounds.Right, c.bounds.Bottom, c.bounds.Left, c.bounds.Top}))
            << c.name;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x) {
                ASSERT_EQ(plain.At(x, y), turned.At(x, y)) << c.name << " at " << x << "," << y;
                // The whole surface is walked, not just the bounds, because the overlong and
                // wrapped texts would spill into the strip around them if clipping failed.
                if (!PtInRect(&c.bounds, TPoint{x, y})) {
                    ASSERT_EQ(plain.At(x, y), RGB(0, 255, 0)) << c.name << " at " << x << "," << y;
                }
            }
    }
}

TEST_F(LabelTest, FourFunLayersBlendFromTheBackgroundToTheShadowedColour) {
    // Bold text at size 20 has strokes thick enough to leave unblended pixels of each layer. The
    // colours are looked up exactly, so thin strokes could lose a shade to edge smoothing or to
    // the layer drawn over it.
    style()->GetFont()->SetStyle(TFontStyles{fsBold});
    style()->GetFont()->SetSize(20);
    props->SetLabelEffect(cxleFun);
    props->SetDepth(4);
    props->SetShadowedColor(static_cast<TColor>(RGB(0, 0, 255)));
    CanvasSurface surface(80, 50);
    auto info = Paint(surface, {0, 0, 80, 50}, "IH");
    const std::set<COLORREF> seen = Colours(surface, {0, 0, 80, 50});
    // With a depth of 4 each layer moves a quarter of the way from white to blue. Red and green
    // are 255 times 3/4, 2/4, 1/4 and 0, which is 191.25, 127.5, 63.75 and 0, rounded to 191, 128,
    // 64 and 0, while blue stays at 255.
    for (COLORREF layer : {RGB(191, 191, 255), RGB(128, 128, 255), RGB(64, 64, 255), RGB(0, 0, 255)})
        EXPECT_TRUE(seen.count(layer)) << std::hex << layer;
    // The layers step (-1, -1) from 4 pixels right and down of the main
    // text: the farthest one shows beyond the main text's right and bottom.
    const TRect black = BoxOf(surface, {0, 0, 80, 50}, RGB(0, 0, 0));
    const TRect farthest = BoxOf(surface, {0, 0, 80, 50}, RGB(191, 191, 255));
    EXPECT_EQ(farthest.Right - black.Right, 4);
    EXPECT_EQ(farthest.Bottom - black.Bottom, 4);
}

TEST_F(LabelTest, RaisedTextDrawsTheShadowCopyOnlyFromSizeTwelve) {
    // On a yellow background the highlight copy counts as ink even where clBtnHighlight is white.
    // On white paper it could not be told from the background, and the box comparison below would
    // miss it.
    const COLORREF yellow = RGB(255, 255, 0), highlight = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow);
    style()->SetColor(static_cast<TColor>(yellow));
    struct Case {
        int size;
        bool shadowCopy;
        int reach;  // how far right and down the copies reach past the plain text
    } cases[] = {{10, false, 1}, {12, true, 2}};
    for (const Case& c : cases) {
        style()->GetFont()->SetSize(c.size);
        // The style is set back for each size, because the previous pass left it raised and the
        // plain picture is the reference for the raised one.
        props->SetLabelStyle(cxlsNormal);
        CanvasSurface plain(80, 40), raised(80, 40);
        Paint(plain, {0, 0, 80, 40}, "HH");
        props->SetLabelStyle(cxlsRaised);
        Paint(raised, {0, 0, 80, 40}, "HH");
        const std::set<COLORREF> seen = Colours(raised, {0, 0, 80, 40});
        EXPECT_TRUE(seen.count(highlight)) << c.size;
        EXPECT_EQ(seen.count(shadow) > 0, c.shadowCopy) << c.size;
        // Both boxes are taken against yellow. The left and top edges must agree, while the right
        // and bottom ones move by reach: if plain text ended at 30, the raised one would end at 31
        // at size 10 and at 32 at size 12.
        const TRect a = InkBox(plain, {0, 0, 80, 40}, yellow), b = InkBox(raised, {0, 0, 80, 40}, yellow);
        EXPECT_EQ(b.Left, a.Left) << c.size << ": the highlight copy sits where plain text would";
        EXPECT_EQ(b.Top, a.Top) << c.size;
        EXPECT_EQ(b.Right, a.Right + c.reach) << c.size;
        EXPECT_EQ(b.Bottom, a.Bottom + c.reach) << c.size;
    }
}

TEST_F(LabelTest, OutlineStrokesTheGlyphsAndAGlyphFillsThem) {
    style()->GetFont()->SetStyle(TFontStyles{fsBold});
    style()->GetFont()->SetSize(36);
    TBitmap red;
    red.SetPixelFormat(pf32bit);
    red.SetSize(4, 4);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(TRect{0, 0, 4, 4});
    // The flags state which colours must appear: plain text is solid black, an outline leaves
    // black contours around the white background, and a glyph replaces the black fill with its
    // red.
    struct Case {
        const char* name;
        TcxLabelStyle labelStyle;
        bool glyph;
        bool black, redFill, whiteInsideStem;
    } cases[] = {{"plain", cxlsNormal, false, true, false, false},
                 {"outline", cxlsOutLine, false, true, false, true},
                 {"glyph", cxlsNormal, true, false, true, false}};
    for (const Case& c : cases) {
        props->SetLabelStyle(c.labelStyle);
        // The glyph is copied into the properties, so red can serve several passes. Null takes a
        // glyph away again, which keeps the cases independent of their order.
        props->SetGlyph(c.glyph ? &red : nullptr);
        CanvasSurface surface(120, 70);
        Paint(surface, {0, 0, 120, 70}, "H");
        const std::set<COLORREF> seen = Colours(surface, {0, 0, 120, 70});
        EXPECT_EQ(seen.count(RGB(0, 0, 0)) > 0, c.black) << c.name;
        EXPECT_EQ(seen.count(RGB(255, 0, 0)) > 0, c.redFill) << c.name;
        // Three pixels into the left stem of "H", above its bar.
        const TRect ink = InkBox(surface, {0, 0, 120, 70});
        // The bar of the "H" lies around the middle of the ink. Going up 8 pixels clears it, so
        // the row crosses the two stems and the gap between them.
        const int y = (ink.Top + ink.Bottom) / 2 - 8;
        // The walk finds the first pixel that is not white in this row. Three pixels further on
        // must lie past the outline's stroke and still within the stem, so both this offset and
        // the 8 above depend on the font size of 36.
        int x = ink.Left;
        while (x < ink.Right && surface.At(x, y) == RGB(255, 255, 255)) ++x;
        EXPECT_EQ(surface.At(x + 3, y) == RGB(255, 255, 255), c.whiteInsideStem) << c.name;
    }
}

// Fixture for the label as a control on a shown form, next to two edits that can take the focus.
// The form owns all of them, so deleting it in TearDown frees them and the pointers must not be
// used afterwards.
class LabelControlTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        form = new TForm(Application);
        form->SetBounds(20, 20, 300, 160);
        edit = new TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 60, 80, 22);
        other = new TEdit(form);
        other->SetParent(form);
        other->SetBounds(10, 90, 80, 22);
        label = new TcxLabel(form);
        label->SetParent(form);
        label->SetLeft(10);
        label->SetTop(10);
        form->Show();
        // The focus starts on the second edit, so a later focus on edit can only come from what
        // the test does.
        other->SetFocus();
    }
    void TearDown() override {
        delete form;
        EditorsTest::TearDown();
    }
    TForm* form = nullptr;
    TEdit* edit = nullptr;
    TEdit* other = nullptr;
    TcxLabel* label = nullptr;
};

TEST_F(LabelControlTest, TheAcceleratorFocusesTheFocusControl) {
    label->SetCaption("&Route");
    label->SetFocusControl(edit);
    screen->KeyDown(VK_MENU);
    // This goes the long way, through the simulated keyboard. The keys become messages, so nothing
    // can be expected of the focus until they have been processed. The Perform calls below hand
    // the label its message directly.
    screen->PressKey('R');
    screen->KeyUp(VK_MENU);
    HeadlessBackend::ProcessMessages();
    EXPECT_TRUE(edit->Focused()) << "Alt+R";
    other->SetFocus();
    // The caption has a capital R and the message a small one, so the match ignores case. The
    // result of 1 tells the sender that the key was used, and 0 lets it look further.
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'r', 0x20000000), 1);
    EXPECT_TRUE(edit->Focused());
    other->SetFocus();
    // The focus was put back on other just before this. This key and the two after it must all be
    // refused, and the Focused check after the last one covers the three together.
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'x', 0x20000000), 0);
    label->SetCaption("&&Route");
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'r', 0x20000000), 0) << "\"&&\" is no accelerator";
    label->SetCaption("&Route");
    label->Properties()->SetShowAccelChar(false);
    EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'r', 0x20000000), 0);
    EXPECT_TRUE(other->Focused());
    // The edit is freed while the label still refers to it, so the label has to drop its pointer.
    // Setting the fixture's own pointer to null keeps the test from using the freed edit.
    delete edit;
    edit = nullptr;
    EXPECT_EQ(label->FocusControl(), nullptr) << "a freed focus control is forgotten";
}

TEST_F(LabelControlTest, CaptionAndValueFollowEachOtherAndTheSizeFollowsTheText) {
    label->SetCaption("Stop");
    EXPECT_EQ(label->EditValue().ToString(), "Stop");
    const int shortWidth = label->Width();
    label->SetEditValue(Variant(std::string("Stop name, long")));
    EXPECT_EQ(label->Caption(), "Stop name, long");
    EXPECT_GT(label->Width(), shortWidth);
    EXPECT_FALSE(label->CanFocus());
    // The height is taken while the label still shows one line and serves as the measure for the
    // wrapped height below.
    const int oneLine = label->Height();
    label->Properties()->SetWordWrap(true);
    // Wrapping has to be on before the width is set. While it is off, auto-size fits the width to
    // the text and would take the 60 back.
    label->SetWidth(60);
    EXPECT_EQ(label->Width(), 60) << "a wrapping label keeps its width";
    // The transparent margin round the text counts once.
    EXPECT_GE(label->Height(), 2 * oneLine - 4) << "and grows downwards";
}

TEST_F(LabelControlTest, AutoSizeKeepsTheEdgeTheTextIsAlignedTo) {
    struct Case {
        TAlignment horz;
        TcxEditVertAlignment vert;
    } cases[] = {{taRightJustify, taBottomJustify}, {taCenter, taVCenter}, {taLeftJustify, taTopJustify}};
    for (const Case& c : cases) {
        label->Properties()->Alignment()->SetHorz(c.horz);
        label->Properties()->Alignment()->SetVert(c.vert);
        label->SetCaption("Fare");
        label->SetBounds(100, 40, 81, 31);
        // The reference is read back after SetBounds and not assumed, so it holds whatever
        // auto-size has made of the 81 by 31 asked for. The captions are all compared with this
        // first rectangle, so small shifts cannot add up unnoticed from one caption to the next.
        const TRect set = label->BoundsRect();
        for (const char* caption : {"Fare, kopecks", "Fa", "Fare per kilometre"}) {
            label->SetCaption(caption);
            const TRect now = label->BoundsRect();
            switch (c.horz) {
                case taRightJustify: EXPECT_EQ(now.Right, set.Right) << caption; break;
                // Left + Right is twice the centre, which avoids halves. A sum of 281 cannot be
                // kept by a label 100 wide, since 90..190 gives 280 and 91..191 gives 282, hence
                // the tolerance of 1.
                case taCenter: EXPECT_LE(std::abs(now.Left + now.Right - set.Left - set.Right), 1) << caption; break;
                default: EXPECT_EQ(now.Left, set.Left) << caption; break;
            }
            switch (c.vert) {
                case taBottomJustify: EXPECT_EQ(now.Bottom, set.Bottom) << caption; break;
                case taVCenter: EXPECT_LE(std::abs(now.Top + now.Bottom - set.Top - set.Bottom), 1) << caption; break;
                default: EXPECT_EQ(now.Top, set.Top) << caption; break;
            }
        }
    }
}

// A label shows its whole text, auto-sized or not, upright or turned: the
// ink on the screen is as wide and as high as the same text drawn alone
// (the window leaves out the style's transparent margin, so text laid out
// over it lost its first and last columns and its descenders).
TEST_F(LabelControlTest, ALabelShowsItsWholeText) {
    struct Case {
        const char* caption;
        int angle;
        bool autoSize;
    } cases[] = {{"Маршрут", 0, true}, {"Stops", 0, false}, {"Остановки", 90, true},
                 {"Raised on the form's colour", 0, true}, {"Пригородный", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        label->Properties()->SetAngle(c.angle);
        label->SetAutoSize(c.autoSize);
        label->SetCaption(c.caption);
        // Clear of the edits on the left.
        label->SetLeft(110);
        // Without auto-size the label keeps the size of the previous case, so it gets one with
        // ample room. Any missing ink is then due to the drawing and not to a label that is too
        // small.
        if (!c.autoSize) label->SetBounds(110, 10, 170, 24);
        // The form has to be repainted and the posted messages handled before the screen is read,
        // or the pixels would still show the previous caption.
        form->Update();
        RunPostedMessages();
        const std::vector<std::uint32_t> pixels = screen->ComposeScreen();
        const TPoint origin = label->ClientToScreen({0, 0});
        // The label's top left pixel stands for the background, which relies on no caption inking
        // that corner. The picture is one array of rows, so a point is found at y * width + x.
        const std::uint32_t background = pixels[static_cast<std::size_t>(origin.Y * screen->width() + origin.X)];
        // The limits are chosen so that the first ink pixel replaces all four of them. Right and
        // Bottom are exclusive, so Width and Height give the count of columns and rows.
        TRect ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = 0; y < label->Height(); ++y)
            for (int x = 0; x < label->Width(); ++x)
                if (pixels[static_cast<std::size_t>((origin.Y + y) * screen->width() + origin.X + x)] != background) {
                    ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                           std::max(ink.Bottom, y + 1)};
                }
        CanvasSurface alone(400, 60);
        alone.canvas()->AssignFont(label->Font());
        // The result is dropped on purpose. DrawText below works on the dc and bypasses the
        // canvas, and measuring through the canvas first makes it select its font there.
        alone.canvas()->Canvas()->TextExtent(std::string());
        // The text starts 10 pixels in and is drawn without clipping, so a glyph that reaches left
        // of its origin or above its line is still measured in full.
        TRect at{10, 10, 400, 60};
        DrawText(alone.dc(), c.caption, -1, &at, DT_SINGLELINE | DT_NOCLIP);
        TRect drawn{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 400; ++x)
                if (alone.At(x, y) != RGB(255, 255, 255))
                    drawn = {std::min(drawn.Left, x), std::min(drawn.Top, y), std::max(drawn.Right, x + 1),
                             std::max(drawn.Bottom, y + 1)};
        // Turned by 90 degrees, the text runs down the screen, so its length is the height of the
        // ink and has to be compared with the width of the text drawn flat.
        const int along = c.angle == 0 ? ink.Width() : ink.Height();
        const int across = c.angle == 0 ? ink.Height() : ink.Width();
        // A turned text is rasterised afresh: a pixel either way.
        const int slack = c.angle == 0 ? 0 : 1;
        EXPECT_NEAR(along, drawn.Width(), slack);
        EXPECT_NEAR(across, drawn.Height(), slack);
    }
}

// The two settings exclude each other because the line fills the room the text leaves, and a label
// fitted to its text has none. Whichever is switched on last wins and turns the other off.
TEST_F(LabelControlTest, AVisibleLineTurnsAutoSizeOffAndAutoSizeHidesTheLine) {
    EXPECT_TRUE(label->AutoSize());
    label->Properties()->LineOptions()->SetVisible(true);
    EXPECT_FALSE(label->AutoSize());
    label->SetAutoSize(true);
    EXPECT_FALSE(label->Properties()->LineOptions()->Visible());
    EXPECT_TRUE(label->AutoSize());
}

TEST_F(LabelControlTest, PictureOfLabelControlsOnAForm) {
    form->SetBounds(0, 0, 420, 220);
    form->SetColor(static_cast<TColor>(RGB(220, 230, 250)));
    edit->SetBounds(300, 10, 100, 22);
    other->SetBounds(300, 40, 100, 22);
    label->SetCaption("&Маршрут №12");
    label->Properties()->SetLabelEffect(cxleFun);
    label->Properties()->SetDepth(4);
    // Creates a further label at a given position. The form owns it, so the test does not free it,
    // and no size is passed because auto-size derives one from the caption.
    auto add = [&](int x, int y, const char* caption) {
        auto* l = new TcxLabel(form);
        l->SetParent(form);
        l->SetLeft(x);
        l->SetTop(y);
        l->SetCaption(caption);
        return l;
    };
    TcxLabel* turned = add(10, 60, "Остановки");
    turned->Properties()->SetAngle(90);
    TcxLabel* shadowed = add(60, 60, "Тариф");
    shadowed->Properties()->SetAngle(30);
    shadowed->Properties()->SetLabelEffect(cxleCool);
    shadowed->Properties()->SetDepth(2);
    TcxLabel* raised = add(160, 60, "Raised on the form's colour");
    raised->Properties()->SetLabelStyle(cxlsRaised);
    raised->SetTransparent(true);
    TcxLabel* line = add(160, 100, "Stops");
    line->Properties()->LineOptions()->SetVisible(true);
    // The size is set after the line is made visible, since that is what turns auto-size off. In
    // the opposite order auto-size would fit the label to "Stops" and leave the line no room.
    line->SetWidth(240);
    line->SetHeight(24);
    TcxLabel* right = add(60, 140, "Fares");
    right->Properties()->Alignment()->SetHorz(taRightJustify);
    right->Properties()->LineOptions()->SetVisible(true);
    right->SetWidth(340);
    right->SetHeight(30);
    right->Properties()->LineOptions()->SetAlignment(cxllaBottom);
    EXPECT_FALSE(line->AutoSize());
    form->Update();
    RunPostedMessages();
    // The test checks that the picture can be saved, not what it shows. The picture is there to be
    // looked at.
    ASSERT_TRUE(screen->SaveScreenshot(std::string(EDITORS_TEST_OUTPUT_DIR) + "/label_form.png"));
}

TEST_F(LabelTest, PictureOfLabelsWithAnglesEffectsOutlineGlyphAndLines) {
    // Rows as high as the turned captions are long.
    const int cw = 150, ch = 116;
    // Five columns of 150 and four rows of 116 hold the twenty cells on a sheet of 750 by 464.
    CanvasSurface sheet(cw * 5, ch * 4);
    style()->SetColor(clBtnFace);
    style()->GetFont()->SetStyle(TFontStyles{fsBold});
    props->Alignment()->SetHorz(taCenter);
    props->Alignment()->SetVert(taVCenter);
    TBitmap stripes;
    stripes.SetPixelFormat(pf32bit);
    stripes.SetSize(6, 6);
    // Draws diagonal stripes: a pixel is red where (x + y) % 6 is 0 to 2 and green where it is 3
    // to 5, so (4, 4) gives 8 % 6 = 2 and is red. The pattern repeats every 6 pixels, the size of
    // the bitmap, so copies laid side by side join without a seam.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            stripes.Canvas()->SetPixels(x, y, (x + y) % 6 < 3 ? static_cast<TColor>(RGB(200, 0, 0))
                                                               : static_cast<TColor>(RGB(0, 120, 0)));
    // The order of the rows decides where each label lands on the sheet. The lambdas capture
    // nothing, so the striped bitmap reaches them as an argument, and the loop below expects
    // exactly twenty entries.
    struct Cell {
        const char* text;
        void (*setup)(TcxLabelProperties*, TBitmap*);
    } cells[] = {
        {"Angle 0", [](TcxLabelProperties*, TBitmap*) {}},
        {"Angle 45", [](TcxLabelProperties* p, TBitmap*) { p->SetAngle(45); }},
        {"Angle 90", [](TcxLabelProperties* p, TBitmap*) { p->SetAngle(90); }},
        {"Angle 450", [](TcxLabelProperties* p, TBitmap*) { p->SetAngle(450); }},
        {"Angle 200", [](TcxLabelProperties* p, TBitmap*) { p->SetAngle(200); }},
        {"Fun", [](TcxLabelProperties* p, TBitmap*) { p->SetLabelEffect(cxleFun); p->SetDepth(6); }},
        {"Extrude", [](TcxLabelProperties* p, TBitmap*) { p->SetLabelEffect(cxleExtrude); p->SetDepth(4); p->SetOrientation(cxoLeftTop); }},
        {"Cool", [](TcxLabelProperties* p, TBitmap*) { p->SetLabelEffect(cxleCool); p->SetDepth(3); }},
        {"Shadow 30", [](TcxLabelProperties* p, TBitmap*) { p->SetLabelEffect(cxleCool); p->SetDepth(2); p->SetAngle(30); }},
        {"Fun &Right", [](TcxLabelProperties* p, TBitmap*) { p->SetLabelEffect(cxleFun); p->SetDepth(5); p->SetOrientation(cxoRight); }},
        {"Raised", [](TcxLabelProperties* p, TBitmap*) { p->SetLabelStyle(cxlsRaised); }},
        {"Lowered", [](TcxLabelProperties* p, TBitmap*) { p->SetLabelStyle(cxlsLowered); }},
        {"Outline", [](TcxLabelProperties* p, TBitmap*) { p->SetLabelStyle(cxlsOutLine); }},
        {"Pen 2", [](TcxLabelProperties* p, TBitmap*) { p->SetLabelStyle(cxlsOutLine); p->SetPenWidth(2); }},
        {"Glyph", [](TcxLabelProperties* p, TBitmap* g) { p->SetGlyph(g); }},
        {"Line", [](TcxLabelProperties* p, TBitmap*) { p->LineOptions()->SetVisible(true); p->Alignment()->SetHorz(taLeftJustify); }},
        {"Right", [](TcxLabelProperties* p, TBitmap*) { p->LineOptions()->SetVisible(true); p->Alignment()->SetHorz(taRightJustify); }},
        {"Top line", [](TcxLabelProperties* p, TBitmap*) { p->LineOptions()->SetVisible(true); p->LineOptions()->SetAlignment(cxllaTop); }},
        {"Upright", [](TcxLabelProperties* p, TBitmap*) { p->LineOptions()->SetVisible(true); p->SetAngle(90); }},
        {"&Маршрут", [](TcxLabelProperties* p, TBitmap* g) { p->SetLabelStyle(cxlsOutLine); p->SetGlyph(g); p->SetAngle(15); }},
    };
    for (int i = 0; i < 20; ++i) {
        // Each cell starts from the defaults again, so an angle or effect does not carry over to
        // the next. The centring is lost in the process and is set once more, before the cell's
        // own setup, because "Line" and "Right" replace it.
        TcxLabelProperties fresh(nullptr);
        props->Assign(&fresh);
        props->Alignment()->SetHorz(taCenter);
        props->Alignment()->SetVert(taVCenter);
        style()->GetFont()->SetSize(i < 5 ? 14 : 16);
        cells[i].setup(props.get(), &stripes);
        // Cells fill the sheet row by row: cell 7 is in column 2 and row 1, so it starts at (300,
        // 116). The label is painted 2 pixels inside its cell on each side, which leaves a gap of
        // 4 between neighbours.
        const int x = (i % 5) * cw, y = (i / 5) * ch;
        Paint(sheet, {x + 2, y + 2, x + cw - 2, y + ch - 2}, cells[i].text);
    }
    EXPECT_TRUE(sheet.Save("labels.png"));
}

}  // namespace
}  // namespace editors::testing
