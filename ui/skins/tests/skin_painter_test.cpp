// The skinned look-and-feel painter: colours from the built-in skin, the
// element each operation paints (recorded), the few rules that go by pixel,
// and the Office 11 answers where the table has no skin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/datetime.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/codecs.h"
#include "ui/foundation/graphics/style_params.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/graphics/text_flags.h"
#include "ui/foundation/theme/office11_colors.h"
#include "skin_painter_support.h"

namespace skins::testing {
namespace {

using namespace foundation;
using platform::TRect;
using platform::GetBValue;
using platform::GetGValue;
using platform::GetRValue;
using platform::RGB;

// Checks the skinned look-and-feel painter in three ways: its colour and size answers are held
// against the skin table's entries, its drawings against the list of elements they paint, and a
// few rules against the pixels themselves. A PaintRecorder hears of paints only while it is in
// scope and keeps them in order, so the counts grow from call to call unless the records are
// cleared. Tests that change a colour do so in a table over their own copy of the skin. Tables
// without a skin are compared with the Office 11 painter.
class SkinLookAndFeelTest : public SkinPainterTest {};

TEST_F(SkinLookAndFeelTest, ColoursComeFromTheSkinAndFallBackWhereItHasNone) {
    const TdxSkinLookAndFeelPainter& p = Skinned();
    // Colours are written with blue in the high byte: 0x00FFF8F2 is red F2, green F8, blue FF, a
    // very light blue.
    EXPECT_EQ(p.ContentEvenColor(), 0x00FFF8F2u);
    EXPECT_EQ(p.ContentOddColor(), 0x00F4FCF5u);
    // The inactive and read-only editors have no colour of their own: the
    // normal editor's.
    EXPECT_EQ(p.EditorBackgroundColorOfKind(0), 0x00FFFFFFu);
    EXPECT_EQ(p.EditorBackgroundColorOfKind(2), 0x00FFFFFFu);
    EXPECT_EQ(p.EditorBackgroundOrContentColor(), 0x00FFFFFFu);
    EXPECT_EQ(p.LinkTextColor(), p.HyperLinkTextColor());
    // Read as red 31, green 6A, blue C5.
    EXPECT_EQ(p.SelectionColor(), 0x00C56A31u);
    EXPECT_EQ(p.ContainerFrameColor(false), 0x009C9C9Cu);
    EXPECT_EQ(p.ContainerFrameColor(true), 0x00898989u);
    EXPECT_EQ(p.HeaderColor(), Table().Common.Header->Color());
    EXPECT_EQ(p.FooterSeparatorColor(), p.GridLineColor());
    EXPECT_EQ(p.EditButtonFontColor(), 0x00363636u);
    // The top byte is not zero, so this is not a plain RGB value. The painter gives the same
    // answer without a skin, as the last test checks.
    EXPECT_EQ(p.CalendarDayColor(), 0x1FFFFFFFu);
}

TEST_F(SkinLookAndFeelTest, PartShadowTextColorWithoutAnAssignedPanelColourIsTheInheritedOne) {
    // The test changes a colour, so it works on a skin of its own, filled from the registered one.
    TdxSkin copy;
    copy.Assign(Table().Skin());
    auto* info = new TdxSkinLookAndFeelPainterInfo(&copy);
    TablePainter painter(info);
    EXPECT_EQ(painter.PartShadowTextColor(), Table().Grid.GridGroupPanel->TextColor());
    // clDefault counts as no colour assigned. The painter then answers with its header background
    // text colour instead of the panel's.
    info->Grid.GridGroupPanel->SetTextColor(clDefault);
    EXPECT_EQ(painter.PartShadowTextColor(), painter.HeaderBackgroundTextColor());
    // The table lets go of the skin before it is deleted, while the local copy still exists.
    info->SetSkin(nullptr);
    delete info;
}

TEST_F(SkinLookAndFeelTest, PageDownIsDrawnWhenHotAndLeftToTheBackgroundWhenNormal) {
    Picture pic(40, 40);
    PaintRecorder rec;
    // The false after the canvas selects the vertical bar, which is why the hot page area below is
    // recorded as ScrollContentVert.
    Skinned().PaintScrollBarPart(pic.canvas(), false, TRect{0, 0, 17, 30}, sppPageDown, cxbsNormal);
    EXPECT_TRUE(rec.records.empty());
    Skinned().PaintScrollBarPart(pic.canvas(), false, TRect{0, 0, 17, 30}, sppPageDown, cxbsHot);
    ASSERT_EQ(rec.records.size(), 1u);
    EXPECT_EQ(rec.records[0].element, "ScrollContentVert");
    EXPECT_EQ(rec.records[0].state, esHot);
    Skinned().PaintScrollBarPart(pic.canvas(), true, TRect{0, 0, 17, 17}, sppLineDown, cxbsPressed);
    // The recorder is not cleared between the calls, so the line button is the second record, at
    // index 1.
    ASSERT_EQ(rec.records.size(), 2u);
    EXPECT_EQ(rec.records[1].element, "ScrollButton");
    EXPECT_EQ(rec.records[1].imageIndex, 3);
    EXPECT_EQ(rec.records[1].state, esPressed);
}

TEST_F(SkinLookAndFeelTest, EllipsisDotsAreOnePixelBelowTwelvePixelsAndTwoFromThere) {
    TdxSkinElement* button = Table().Editors.EditorButton;
    // The glyph area is the button less this offset, and the dots are drawn in the element's text
    // colour. Both are read from the skin so that the test follows it.
    const TRect offset = button->ContentOffset().Rect();
    const platform::COLORREF dots = button->TextColor();
    // 11 is the widest glyph area that still gets one-pixel dots, 12 the narrowest that gets
    // two-pixel ones.
    for (const auto& [glyphWidth, dot] : {std::pair{11, 1}, std::pair{12, 2}}) {
        Picture pic(60, 40);
        // Adding the offsets back makes the area inside them exactly 11 or 12 pixels wide,
        // whatever the skin's offsets are.
        const int width = glyphWidth + offset.Left + offset.Right;
        Skinned().PaintEditButton(pic.canvas(), TRect{10, 5, 10 + width, 27}, 3, cxbsNormal, 1);
        // The starting bounds lie outside the 60 by 40 picture, so the first dot pixel found
        // replaces all four. If none is found, the count of 0 fails the test.
        int count = 0, left = 1000, right = -1, top = 1000, bottom = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                if (pic.At(x, y) == dots) {
                    ++count;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        // Three square dots: 3 pixels in all at size 1, and 3 * 2 * 2 = 12 at size 2.
        EXPECT_EQ(count, 3 * dot * dot) << glyphWidth;
        EXPECT_EQ(bottom - top + 1, dot) << glyphWidth;
        // The dots lie in one row with four pixels of gap in total, so the span is 3 + 4 = 7
        // pixels at size 1 and 6 + 4 = 10 at size 2.
        EXPECT_EQ(right - left + 1, 3 * dot + 4) << glyphWidth;
    }
}

TEST_F(SkinLookAndFeelTest, EditButtonsPaintTheirFaceAndTheGlyphOfTheirKind) {
    Picture pic(60, 40);
    PaintRecorder rec;
    // The button is 17 pixels square, which fixes the glyph rectangle expected below.
    const TRect r{10, 5, 27, 22};
    Skinned().PaintEditButton(pic.canvas(), r, 1, cxbsHot, 1);
    Skinned().PaintEditButton(pic.canvas(), r, 0, cxbsPressed, 0);
    // Each call paints the face first and the glyph over it, which gives two records a button.
    ASSERT_EQ(rec.records.size(), 4u);
    EXPECT_EQ(rec.records[0].element, "EditorButton");
    EXPECT_EQ(rec.records[0].rect, r);
    EXPECT_EQ(rec.records[0].state, esHot);
    EXPECT_EQ(rec.records[1].element, "ComboButtonGlyph");
    EXPECT_TRUE(rec.records[1].glyph);
    // An 11 pixel square in the 17 pixel button leaves 3 on each side: 10 + 3 = 13 and 5 + 3 = 8,
    // ending at 24 and 19.
    EXPECT_EQ(rec.records[1].rect, (TRect{13, 8, 24, 19}));
    EXPECT_EQ(rec.records[2].element, "CloseButton");
    EXPECT_EQ(rec.records[2].state, esPressed);
    // Kind 0 uses the same element for face and glyph, so only the glyph flag tells its two
    // records apart.
    EXPECT_EQ(rec.records[3].element, "CloseButton");
    EXPECT_TRUE(rec.records[3].glyph);
}

// The glyph of an arrow button is a clean triangle at every button height:
// dark lines across the pointing direction, each one unbroken run, one
// after the other, shrinking towards the tip, the tip on the button's
// centre line; a plain button shows no glyph at all.
TEST_F(SkinLookAndFeelTest, ArrowButtonsShowAWholeTriangleAndPlainButtonsNothing) {
    struct Case {
        int kind;
        bool alongRows;  // the lines run across rows (up, down) or columns
        bool tipLast;    // the tip is the last line (down, right)
    };
    // Kinds 1 and 5 point down, 4 up, 6 left and 7 right. An arrow pointing up or left meets its
    // tip on the first line of the scan, the others on the last.
    const Case cases[] = {{1, true, true}, {4, true, false}, {5, true, true}, {6, false, false}, {7, false, true}};
    // The width stays at 15 while the height goes from taller than wide to clearly flatter, so
    // that either side can be the one that limits the glyph.
    for (const int height : {22, 17, 12, 10}) {
        const TRect r{10, 5, 25, 5 + height};
        for (const Case& c : cases) {
            Picture pic(40, 40);
            Skinned().PaintEditButton(pic.canvas(), r, c.kind, cxbsHot, 1);
            auto dark = [&](int x, int y) {
                const platform::COLORREF p = pic.At(x, y);
                // Dark means that the three channels together stay below 288, an average under 96.
                // The button's face has to be lighter than that for the scan to see the glyph
                // alone.
                return GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 96;
            };
            // Runs of each line, in order across the pointing direction.
            std::vector<std::pair<int, int>> lines;  // (first, length)
            std::vector<int> lineAt;
            // The outer index steps from line to line along the pointing direction, the inner one
            // runs within a line. For arrows to the left or right the lines are columns, so width
            // and height change places.
            const int outer = c.alongRows ? height : r.Width(), inner = c.alongRows ? r.Width() : height;
            bool broken = false;
            for (int i = 0; i < outer; ++i) {
                int first = -1, last = -1, count = 0;
                for (int j = 0; j < inner; ++j) {
                    const bool d = c.alongRows ? dark(r.Left + j, r.Top + i) : dark(r.Left + i, r.Top + j);
                    if (!d) continue;
                    if (first < 0) first = j;
                    last = j;
                    ++count;
                }
                // Lines without a dark pixel are not stored. lineAt keeps the position of the
                // stored ones, so a gap between them can still be found.
                if (count == 0) continue;
                // A run is unbroken when it has as many pixels as its span. Dark pixels at 3, 4
                // and 6 are 3 in a span of 4, which counts as broken.
                broken = broken || count != last - first + 1;
                lines.emplace_back(first, count);
                lineAt.push_back(i);
            }
            const std::string where = "kind " + std::to_string(c.kind) + ", height " + std::to_string(height);
            EXPECT_FALSE(broken) << where;
            // Fewer than three lines would hardly show a triangle. Stopping here also keeps the
            // front() and back() calls below from reading empty vectors.
            ASSERT_GE(lines.size(), 3u) << where;
            // The lines are neighbours when their positions span exactly their number: 5, 6 and 7
            // give 7 - 5 + 1 = 3 for three lines. A bare line between them makes the span larger.
            EXPECT_EQ(lineAt.back() - lineAt.front() + 1, static_cast<int>(lines.size())) << where;
            // From here on the tip is at index 0 for every direction. Only the runs are turned
            // round; lineAt has served its purpose above.
            if (c.tipLast) std::reverse(lines.begin(), lines.end());
            // Strictly less: two neighbouring lines of equal length fail as well, so each step
            // away from the tip must widen the triangle.
            for (std::size_t i = 1; i < lines.size(); ++i)
                EXPECT_LT(lines[i - 1].second, lines[i].second) << where;
            // This is twice the centre of the tip line, which keeps half pixels whole. A tip of
            // one pixel at 7 gives 14, the same as 15 - 1 for the width of 15; one of two pixels
            // gives 15.
            const int centre = 2 * lines.front().first + lines.front().second - 1;
            // In doubled units a tolerance of 2 is one pixel to either side.
            EXPECT_LE(std::abs(centre - ((c.alongRows ? r.Width() : height) - 1)), 2) << where;
        }
        Picture plain(40, 40);
        // Kind 2 is the plain button. It goes through the same threshold as the arrows, so a
        // single dark pixel in its rectangle fails the test.
        Skinned().PaintEditButton(plain.canvas(), r, 2, cxbsNormal, 1);
        int darkPixels = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const platform::COLORREF p = plain.At(x, y);
                // The comparison is evaluated before the addition and adds 0 or 1 for each pixel.
                darkPixels += GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 96;
            }
        EXPECT_EQ(darkPixels, 0) << "height " << height;
    }
}

TEST_F(SkinLookAndFeelTest, NavigatorGlyphsBeyondTheFirstElementComeFromTheSecond) {
    Picture pic(40, 40);
    PaintRecorder rec;
    // Reading the number of images from the skin keeps the border between the two elements right
    // if the skin's strip changes.
    const int count = Table().Editors.Navigator->ImageCount();
    Skinned().PaintNavigatorGlyph(pic.canvas(), nullptr, count - 1, TRect{0, 0, 11, 11}, true, false);
    // An index past the first element has that element's count taken off: count becomes image 0 of
    // NavigatorVert, and count + 2 below becomes image 2.
    Skinned().PaintNavigatorGlyph(pic.canvas(), nullptr, count, TRect{0, 0, 11, 11}, true, false);
    Skinned().PaintNavigatorGlyph(pic.canvas(), nullptr, count + 2, TRect{0, 0, 11, 11}, false, false);
    // The disabled glyph is drawn off screen, perhaps more than once.
    ASSERT_GE(rec.records.size(), 3u);
    EXPECT_EQ(rec.records[0].element, "Navigator");
    EXPECT_EQ(rec.records[0].imageIndex, count - 1);
    EXPECT_EQ(rec.records[1].element, "NavigatorVert");
    EXPECT_EQ(rec.records[1].imageIndex, 0);
    // Everything after the first two records belongs to the disabled glyph. Each of its paints
    // must name the same element and image, however many there are.
    for (std::size_t i = 2; i < rec.records.size(); ++i) {
        EXPECT_EQ(rec.records[i].element, "NavigatorVert");
        EXPECT_EQ(rec.records[i].imageIndex, 2);
    }
}

TEST_F(SkinLookAndFeelTest, DisabledNavigatorGlyphsAreGrey) {
    Picture on(20, 20), off(20, 20);
    Skinned().PaintNavigatorGlyph(on.canvas(), nullptr, 2, TRect{2, 2, 13, 13}, true, false);
    Skinned().PaintNavigatorGlyph(off.canvas(), nullptr, 2, TRect{2, 2, 13, 13}, false, false);
    // The same glyph in the same place must look different when disabled; otherwise a glyph that
    // is grey anyway would pass.
    EXPECT_FALSE(on.SameAs(off));
    bool drawn = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const platform::COLORREF c = off.At(x, y);
            // Equal channels make a grey. The white background satisfies this too, so the whole
            // picture can be checked without knowing the glyph's outline.
            EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << x << "," << y;
            // An empty picture would pass the grey check, so at least one pixel must differ from
            // the white background.
            drawn |= c != RGB(255, 255, 255);
        }
    EXPECT_TRUE(drawn);
}

// The text area of a button is its rectangle less the element's content
// offset; an odd height loses its last row, and one then below 18 pixels
// gains a row above.
TEST_F(SkinLookAndFeelTest, ButtonTextOfAnOddAreaBelowEighteenPixelsMovesUp) {
    const TRect offset = Table().Common.Button->ContentOffset().Rect();
    // These are heights of the text area, not of the button. 17 is odd and becomes 16 by the rule
    // above, which is below 18; 18 is even and stays as it is.
    for (const auto& [height, moved] : {std::pair{17, true}, std::pair{18, false}}) {
        // The offsets are added to the height so that the painter arrives at exactly 17 or 18 when
        // it takes them off again.
        const TRect r{4, 4, 90, 4 + height + offset.Top + offset.Bottom};
        Picture skinned(100, 60), expected(100, 60);
        Skinned().PaintButton(skinned.canvas(), r, "Пуск", cxbsNormal);
        // A button without a caption gives the face alone. The caption is then painted over it at
        // the place the rule gives.
        Skinned().PaintButton(expected.canvas(), r, "", cxbsNormal);
        TRect text{r.Left + offset.Left, r.Top + offset.Top, r.Right - offset.Right, r.Bottom - offset.Bottom};
        // Losing the bottom row and gaining one above leaves the height at 17 and moves the area
        // up by one pixel.
        if (moved) text = TRect{text.Left, text.Top - 1, text.Right, text.Bottom - 1};
        // The pictures are compared pixel by pixel, so flags and colour must be those the painter
        // itself uses for a normal button.
        PaintText(expected.canvas(), "Пуск", text, cxShowPrefix | cxAlignHCenter | cxAlignVCenter | cxSingleLine,
                  true, nullptr, Skinned().ButtonGlyphColor(cxbsNormal, clcxDefault));
        EXPECT_TRUE(skinned.SameAs(expected)) << height;
    }
}

TEST_F(SkinLookAndFeelTest, CheckRadioAndExpandBoxesChooseTheirImages) {
    Picture pic(40, 40);
    PaintRecorder rec;
    Skinned().PaintCheckBox(pic.canvas(), TRect{0, 0, 13, 13}, cxbsHot, cbsGrayed);
    // A radio button is given only its corner, here 3, 4. The painter takes the size from the
    // element's frame, as the recorded rectangle below shows.
    Skinned().PaintRadioButton(pic.canvas(), 3, 4, cxbsDisabled, true, false, clcxDefault);
    Skinned().PaintExpandBox(pic.canvas(), TRect{0, 0, 11, 11}, true, clcxDefault);
    ASSERT_EQ(rec.records.size(), 3u);
    EXPECT_EQ(rec.records[0].element, "Checkbox");
    // The image follows the check state and not the hot state, which is recorded separately as
    // esHot.
    EXPECT_EQ(rec.records[0].imageIndex, 2);
    EXPECT_EQ(rec.records[0].state, esHot);
    EXPECT_EQ(rec.records[1].element, "RadioButton");
    const platform::TSize radio = Table().Editors.RadioButton->FrameSize();
    EXPECT_EQ(rec.records[1].rect, (TRect{3, 4, 3 + radio.cx, 4 + radio.cy}));
    EXPECT_EQ(rec.records[1].imageIndex, 1);
    EXPECT_EQ(rec.records[1].state, esDisabled);
    EXPECT_EQ(rec.records[2].element, "PlusMinus");
    EXPECT_EQ(rec.records[2].imageIndex, 1);
    EXPECT_EQ(Skinned().RadioButtonExtent(), radio);
    // The extent of an expand box is a single number, the height of the frame.
    EXPECT_EQ(Skinned().ExpandBoxExtent(), Table().Grid.PlusMinus->FrameSize().cy);
}

// A header draws one pixel into a neighbour on each side left out of its
// sides, so that neighbours share an edge.
TEST_F(SkinLookAndFeelTest, HeadersGrowIntoNeighboursOnSidesLeftOut) {
    struct Case {
        TcxBorders sides;
        TRect painted;
    };
    const TRect r{10, 10, 60, 30};
    // All sides present leaves the rectangle alone. Without the right side, 60 becomes 61; without
    // left and top, both 10s become 9; with no sides at all, every edge moves out by one.
    for (const Case& c : {Case{cxBordersAll, r}, Case{bLeft | bTop | bBottom, TRect{10, 10, 61, 30}},
                          Case{bRight | bBottom, TRect{9, 9, 60, 30}}, Case{0, TRect{9, 9, 61, 31}}}) {
        Picture pic(80, 40);
        // A new recorder for each case lets the record count start at zero.
        PaintRecorder rec;
        Skinned().PaintHeader(pic.canvas(), r, r, 0, c.sides, cxbsHot, platform::taLeftJustify, vaCenter, false,
                              false, "Остановка", nullptr, clcxDefault, clcxDefault);
        ASSERT_EQ(rec.records.size(), 1u);
        EXPECT_EQ(rec.records[0].element, "Header");
        EXPECT_EQ(rec.records[0].rect, c.painted) << c.sides;
        EXPECT_EQ(rec.records[0].state, esHot);
    }
    // The given left side is missing from the answer. In the next line the given top is missing
    // while the given right stays, so the answer is not simply the opposite of the argument.
    EXPECT_EQ(Skinned().HeaderSidesFor(bLeft), static_cast<TcxBorders>(bTop | bRight | bBottom));
    EXPECT_EQ(Skinned().HeaderSidesFor(bTop | bRight), static_cast<TcxBorders>(bLeft | bRight | bBottom));
}

TEST_F(SkinLookAndFeelTest, IndicatorKindZeroDrawsNothingAndKindThreeTheCustomizationMark) {
    Picture pic(40, 40);
    PaintRecorder rec;
    const TRect r{0, 0, 20, 22};
    Skinned().PaintIndicatorGlyph(pic.canvas(), r, 0);
    EXPECT_TRUE(rec.records.empty());
    // Kind 3 and the customization mark must give the same record: image 2, centred in the
    // rectangle.
    Skinned().PaintIndicatorGlyph(pic.canvas(), r, 3);
    Skinned().PaintIndicatorCustomizeMark(pic.canvas(), r, clcxDefault);
    ASSERT_EQ(rec.records.size(), 2u);
    const platform::TSize size = Table().Grid.IndicatorImages->FrameSize();
    // Integer division puts an odd spare pixel to the right and below. An image 11 wide in 20
    // would start at 4 and leave 5 behind it.
    const TRect centred{(20 - size.cx) / 2, (22 - size.cy) / 2, (20 - size.cx) / 2 + size.cx,
                        (22 - size.cy) / 2 + size.cy};
    for (const PaintRecord& record : rec.records) {
        EXPECT_EQ(record.element, "IndicatorImages");
        EXPECT_EQ(record.rect, centred);
        EXPECT_EQ(record.imageIndex, 2);
    }
}

TEST_F(SkinLookAndFeelTest, GroupBoxFramePaintsTheClientInsideTheFramesOffsets) {
    Picture pic(120, 100);
    PaintRecorder rec;
    const TRect r{5, 5, 105, 85};
    Skinned().PaintGroupBoxFrame(pic.canvas(), r, cxBordersAll, 0, true);
    // The client is painted before the frame, so the frame's pixels lie on top where the two meet.
    ASSERT_EQ(rec.records.size(), 2u);
    TdxSkinElement* frame = Table().Common.GroupPanelFrames[0];
    const TRect o = frame->ContentOffset().Rect();
    TdxSkinBorders& b = frame->Borders();
    EXPECT_EQ(rec.records[0].element, "GroupPanelNoBorder");
    // The client gives up the content offset and the thin border width on each side. The frame
    // itself, in the second record, covers the whole rectangle.
    EXPECT_EQ(rec.records[0].rect, (TRect{r.Left + o.Left + b.Left().Thin(), r.Top + o.Top + b.Top().Thin(),
                                          r.Right - o.Right - b.Right().Thin(),
                                          r.Bottom - o.Bottom - b.Bottom().Thin()}));
    EXPECT_EQ(rec.records[1].element, frame->Name());
    EXPECT_EQ(rec.records[1].rect, r);
}

// A caption at each side takes its own element's colour; a box without a
// caption takes the group box's text colour, which falls back to the top
// caption's.
TEST_F(SkinLookAndFeelTest, GroupBoxCaptionColourFollowsTheCaptionPosition) {
    TdxSkin copy;
    copy.Assign(Table().Skin());
    auto* info = new TdxSkinLookAndFeelPainterInfo(&copy);
    TablePainter painter(info);
    for (int position = 0; position < 4; ++position)
        info->Common.GroupPanelCaptions[static_cast<std::size_t>(position)]->SetTextColor(RGB(10, 20, 30 + position));
    for (int position = 0; position < 4; ++position) {
        EXPECT_EQ(painter.GroupBoxCaptionTextColor(true, position), RGB(10, 20, 30 + position)) << position;
        EXPECT_EQ(painter.GroupBoxCaptionTextColor(false, position), RGB(10, 20, 30 + position)) << position;
    }
    // Without a colour for the box's inside, a box without a caption takes
    // the top caption's.
    info->Common.GroupPanelNoBorder = nullptr;
    EXPECT_EQ(painter.GroupBoxTextColor(true), RGB(10, 20, 30));
    EXPECT_EQ(painter.GroupBoxCaptionTextColor(false, 4), RGB(10, 20, 30));
    info->SetSkin(nullptr);
    delete info;
    const TdxSkinLookAndFeelPainter& p = Skinned();
    // In the registered skin the two colours have to differ, or the checks below could not tell
    // the box's own text colour from the fallback.
    ASSERT_NE(p.GroupBoxTextColor(true), Table().Common.GroupPanelCaptions[0]->TextColor());
    EXPECT_EQ(p.GroupBoxCaptionTextColor(true, 4), p.GroupBoxTextColor(true));
    EXPECT_EQ(p.GroupBoxCaptionTextColor(false, 4), p.GroupBoxTextColor(false));
    EXPECT_EQ(p.GroupBoxCaptionTextColor(true, 0), Table().Common.GroupPanelCaptions[0]->TextColor());
}

TEST_F(SkinLookAndFeelTest, TrackBarThumbSizeIsThePlainThumbsOfTheOrientation) {
    const TdxSkinLookAndFeelPainter& p = Skinned();
    // The first index is the orientation, 1 for horizontal, and the second picks the plain thumb.
    EXPECT_EQ(p.TrackBarThumbExtent(true), Table().Editors.TrackBarThumbs[1][1]->FrameSize());
    EXPECT_EQ(p.TrackBarThumbExtent(false), Table().Editors.TrackBarThumbs[0][1]->FrameSize());
    EXPECT_EQ(Table().Editors.TrackBarThumbs[0][1]->Name(), "TrackBarThumbVert");
    // The two orientations are the same size turned round: 11 by 19 and 19 by 11.
    EXPECT_EQ(p.TrackBarThumbExtent(true), (platform::TSize{11, 19}));
    EXPECT_EQ(p.TrackBarThumbExtent(false), (platform::TSize{19, 11}));
}

// A group box's background is the skin's panel, whatever colours the box
// asks for, with the panel's border band (here in its own colour) when the
// box has a border.
TEST_F(SkinLookAndFeelTest, GroupBoxBackgroundIsTheSkinsPanelWithItsBorderWhenAsked) {
    TdxSkin copy;
    copy.Assign(Table().Skin());
    auto* info = new TdxSkinLookAndFeelPainterInfo(&copy);
    TablePainter painter(info);
    // The band needs a colour that is neither the panel's nor the red and yellow passed in below,
    // so that each pixel shows where it came from.
    const platform::COLORREF band = RGB(160, 40, 40);
    info->Common.GroupPanel->SetColor(band);
    const int depth = info->Common.GroupPanel->ContentOffset().Rect().Left;
    // With a depth of 0 there would be no band, and the edge points below would fall outside it.
    ASSERT_GT(depth, 0);
    // The entry may hold a system colour, while pixels are plain RGB, so it is resolved before the
    // comparison.
    const platform::COLORREF panel = platform::ColorToRGB(info->Common.GroupPanelNoBorder->Color());
    const TRect r{5, 5, 105, 65};
    Picture plain(110, 70), bordered(110, 70);
    PaintRecorder rec;
    // Red and yellow are the colours the box asks for; neither may turn up in the pixels below.
    painter.PaintGroupBoxBackground(plain.canvas(), nullptr, r, platform::clRed, platform::clYellow, false);
    ASSERT_EQ(rec.records.size(), 1u);
    EXPECT_EQ(rec.records[0].element, "GroupPanelNoBorder");
    EXPECT_EQ(rec.records[0].rect, r);
    // Clearing the list lets the second call be counted from zero with the same recorder.
    rec.records.clear();
    painter.PaintGroupBoxBackground(bordered.canvas(), nullptr, r, platform::clRed, platform::clYellow, true);
    ASSERT_EQ(rec.records.size(), 2u);
    EXPECT_EQ(rec.records[0].element, "GroupPanelNoBorder");
    EXPECT_EQ(rec.records[1].element, "GroupPanel");
    EXPECT_EQ(rec.records[1].rect, r);
    EXPECT_TRUE(platform::SaveBitmapPNG(bordered.bitmap.Handle(), OutputPath("skinned_group_box_background.png")));
    // Shared by both pictures: the middle and the first column inside the band show the panel, and
    // the point 2, 2 outside the rectangle is still white.
    for (Picture* pic : {&plain, &bordered}) {
        EXPECT_EQ(pic->At(55, 35), panel);
        EXPECT_EQ(pic->At(r.Left + depth, r.Top + 30), panel);
        EXPECT_EQ(pic->At(2, 2), RGB(255, 255, 255));
    }
    // The points sit on the outermost and innermost columns of the band. With a depth of 2, for
    // example, the left band would be columns 5 and 6 and the right one 103 and 104. The right
    // band is taken to be as deep as the left.
    for (const platform::TPoint& edge : {platform::TPoint{r.Left, r.Top + 30}, platform::TPoint{r.Left + depth - 1, 35},
                                         platform::TPoint{55, r.Bottom - 1}, platform::TPoint{r.Right - depth, 35}}) {
        // Without a border the panel reaches the very edge, so the same points show the panel's
        // colour.
        EXPECT_EQ(plain.At(edge.X, edge.Y), panel) << edge.X << "," << edge.Y;
        EXPECT_EQ(bordered.At(edge.X, edge.Y), band) << edge.X << "," << edge.Y;
    }
    info->SetSkin(nullptr);
    delete info;
    // A table without the panel fills with the button face.
    TdxSkinLookAndFeelPainterInfo empty(nullptr);
    TablePainter skinless(&empty);
    Picture face(110, 70);
    skinless.PaintGroupBoxBackground(face.canvas(), nullptr, r, platform::clRed, platform::clYellow, true);
    // A border was asked for, yet the corner has the same colour as the middle: without the skin's
    // element there is no band.
    EXPECT_EQ(face.At(r.Left, r.Top), platform::ColorToRGB(platform::clBtnFace));
    EXPECT_EQ(face.At(55, 35), platform::ColorToRGB(platform::clBtnFace));
}

platform::TDateTime At(int hour, int minute, int second) {
    platform::TDateTime time = 0;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(platform::TryEncodeTime(hour, minute, second, 0, time));
    return time;
}

TEST_F(SkinLookAndFeelTest, TheClockAtThreeHasItsHourHandRightAndItsMinuteHandUp) {
    // Half past nine and thirty seconds leaves the right and the top bare.
    Picture three(100, 100), halfPastNine(100, 100);
    Skinned().PaintClock(three.canvas(), TRect{0, 0, 100, 100}, At(3, 0, 0), clcxDefault);
    Skinned().PaintClock(halfPastNine.canvas(), TRect{0, 0, 100, 100}, At(9, 30, 30),
                         clcxDefault);
    EXPECT_TRUE(platform::SaveBitmapPNG(three.bitmap.Handle(), OutputPath("skinned_clock_3_00.png")));
    EXPECT_TRUE(platform::SaveBitmapPNG(halfPastNine.bitmap.Handle(), OutputPath("skinned_clock_9_30_30.png")));
    // The points are measured from the centre at 50, 50. The one to the right is only 22 away,
    // within reach of the hour hand; those above and below are 28 away, for the longer minute
    // hand.
    const platform::TPoint right{72, 50}, up{50, 22}, down{50, 78};
    // The dial is the same in both pictures, so a difference at a point can only come from a hand
    // in one of them.
    EXPECT_NE(three.At(right.X, right.Y), halfPastNine.At(right.X, right.Y));
    EXPECT_NE(three.At(up.X, up.Y), halfPastNine.At(up.X, up.Y));
    // Both hands have the same colour, so equal pixels confirm that each point lies on a hand and
    // not on the dial beside it.
    EXPECT_EQ(three.At(right.X, right.Y), three.At(up.X, up.Y));
    // Below the centre the hands change roles: at half past nine the minute hand is there, and at
    // three the dial is bare.
    EXPECT_NE(three.At(down.X, down.Y), halfPastNine.At(down.X, down.Y));
}

// The answers of the views taken from the skin: footer and calendar header
// colours are the header's, the header is opaque where its element is, and
// a group box lets the background show where its element does.
TEST_F(SkinLookAndFeelTest, ViewAnswersComeFromTheSkin) {
    const TdxSkinLookAndFeelPainter& p = Skinned();
    TdxSkinInfo& t = Table();
    EXPECT_EQ(p.FooterColor(), t.Common.Header->Color());
    EXPECT_EQ(p.CalendarHeaderColor(), t.Common.Header->Color());
    EXPECT_EQ(p.CalendarHeaderTextColor(), t.Common.Header->TextColor());
    EXPECT_EQ(p.SchedulerHeaderTextColor(), p.TimeGridHeaderTextColor());
    EXPECT_EQ(p.IsHeaderOpaque(), !t.Common.Header->IsAlphaUsed());
    EXPECT_FALSE(p.PaintsOpaqueBackgrounds());
    struct Transparency {
        bool caption;
        int position;
        TdxSkinElement* element;
    };
    // Positions 0 to 3 are looked up among the captions or the frames, depending on the flag.
    // Position 4 without a caption uses the group panel, and position 4 with one has no element at
    // all.
    for (const Transparency& c : {Transparency{true, 0, t.Common.GroupPanelCaptions[0]},
                                  Transparency{true, 3, t.Common.GroupPanelCaptions[3]},
                                  Transparency{false, 1, t.Common.GroupPanelFrames[1]},
                                  Transparency{false, 4, t.Common.GroupPanel}, Transparency{true, 4, nullptr}}) {
        // Null is allowed only for the case that is meant to have no element. A missing table
        // entry would otherwise quietly turn the expected answer into false.
        ASSERT_TRUE(c.element || (c.caption && c.position == 4));
        // A null element ends the expression early and makes the expected answer false.
        EXPECT_EQ(p.IsGroupBoxTransparent(c.caption, c.position), c.element && c.element->IsAlphaUsed())
            << c.caption << c.position;
    }
    // Paddings and spacings in the lookup table's order of kinds.
    const std::pair<TRect, TRect> measures[] = {
        {{4, 4, 4, 4}, {2, 2, 2, 2}}, {{0, 0, 0, 0}, {2, 2, 2, 2}}, {{4, 4, 4, 4}, {2, 2, 2, 2}},
        {{6, 6, 6, 6}, {2, 2, 2, 2}}, {{2, 2, 2, 2}, {2, 2, 2, 2}}, {{2, 2, 2, 2}, {2, 2, 2, 2}}};
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(p.LayoutViewPadding(kind), measures[kind].first) << kind;
        EXPECT_EQ(p.LayoutViewSpacing(kind), measures[kind].second) << kind;
    }
    // Kind 6 is one past the six in the table and gets an empty padding.
    EXPECT_EQ(p.LayoutViewPadding(6), TRect{});
}

// The element each drawing of the views paints, with its rectangle, state
// and image index.
TEST_F(SkinLookAndFeelTest, ViewDrawingsPaintTheirElements) {
    struct Expected {
        std::string element;
        TRect rect;
        TdxSkinElementState state;
        int imageIndex;
    };
    // Each case names its drawing for the failure message and lists the expected paints in the
    // order they must happen.
    struct Case {
        const char* name;
        std::function<void(const TdxSkinLookAndFeelPainter&, TcxCanvas*)> draw;
        std::vector<Expected> paints;
    };
    const TRect r{10, 5, 60, 25};
    // The header area grows by one pixel to the left and right but not upwards or downwards. A
    // track with a selection is painted twice, whole as image 0 and then the selected part as
    // image 1; without one it is painted once, and the selection rectangle passed in has no
    // effect.
    const Case cases[] = {
        {"header area", [&](auto& p, TcxCanvas* c) { p.PaintHeaderAreaBackground(c, r); },
         {{"Header", {9, 5, 61, 25}, esNormal, 0}}},
        {"record caption, normal",
         [&](auto& p, TcxCanvas* c) { p.PaintLayoutViewRecordCaption(c, r, 1, 2); },
         {{"LayoutViewRecordCaptionLeft", r, esNormal, 0}}},
        {"record caption, selected",
         [&](auto& p, TcxCanvas* c) { p.PaintLayoutViewRecordCaption(c, r, 2, 0); },
         {{"LayoutViewRecordCaptionTop", r, esActive, 0}}},
        {"record below its caption", [&](auto& p, TcxCanvas* c) { p.PaintLayoutViewRecord(c, r, 0); },
         {{"LayoutViewRecordTop", r, esNormal, 0}}},
        {"record without caption", [&](auto& p, TcxCanvas* c) { p.PaintLayoutViewRecord(c, r, 4); },
         {{"LayoutViewRecord", r, esNormal, 0}}},
        {"rotated expand button", [&](auto& p, TcxCanvas* c) { p.PaintRotatedExpandButton(c, r, true, clcxDefault); },
         {{"PlusMinus", r, esNormal, 1}}},
        {"track with a selection",
         [&](auto& p, TcxCanvas* c) { p.PaintTrackBarTrack(c, r, 1, 1, 1, 0, platform::clWindow, {20, 5, 40, 25}); },
         {{"TrackBarTrack", r, esNormal, 0}, {"TrackBarTrack", {20, 5, 40, 25}, esNormal, 1}}},
        {"vertical track without one",
         [&](auto& p, TcxCanvas* c) { p.PaintTrackBarTrack(c, r, 0, 0, 0, 0, platform::clWindow, {20, 5, 40, 25}); },
         {{"TrackBarTrackVert", r, esNormal, 2}}},
    };
    for (const Case& c : cases) {
        Picture pic(80, 40);
        PaintRecorder rec;
        c.draw(Skinned(), pic.canvas());
        // A wrong count ends the test here, since the loop below indexes the records by the
        // expected list.
        ASSERT_EQ(rec.records.size(), c.paints.size()) << c.name;
        for (std::size_t i = 0; i < c.paints.size(); ++i) {
            EXPECT_EQ(rec.records[i].element, c.paints[i].element) << c.name;
            EXPECT_EQ(rec.records[i].rect, c.paints[i].rect) << c.name;
            EXPECT_EQ(rec.records[i].state, c.paints[i].state) << c.name;
            EXPECT_EQ(rec.records[i].imageIndex, c.paints[i].imageIndex) << c.name;
        }
    }
}

// The footer cell's content is filled with the Office 11 face colour under the
// element even in a program whose painters have not started (no user of the
// Office 11 colours yet): the face of the scheme, not black.
TEST_F(SkinLookAndFeelTest, FooterCellContentIsTheOffice11FaceBeforeAnyColourUser) {
    // The test means something only while nobody uses the Office 11 colours. A user left behind by
    // an earlier test would start them, so this stops it at once.
    ASSERT_EQ(Office11ColorsUserCount(), 0);
    Picture pic(120, 40);
    Skinned().PaintFooterCell(pic.canvas(), TRect{4, 4, 110, 30}, platform::taRightJustify, vaCenter, false, "12",
                              nullptr, Skinned().HeaderTextColor(), Skinned().ContentColor());
    // The text is right-aligned in a cell from 4 to 110, so a point at 20 lies clear of it. The
    // pixel is read before the colour user is added below.
    const platform::COLORREF content = pic.At(20, 16);
    // The expected face is asked for with a user registered, and the user is removed again
    // straight away so that later tests find the count at zero.
    AddOffice11ColorsUser();
    const auto face = static_cast<platform::COLORREF>(Skinned().Office11FaceColor());
    RemoveOffice11ColorsUser();
    // Rules out a match of black with black, which would satisfy the comparison below without
    // proving anything.
    EXPECT_NE(face, RGB(0, 0, 0));
    EXPECT_EQ(content, face);
}

// With a table that has no skin every answer read from an entry is the
// Office 11 painter's; the painter's own fixed answers stay.
TEST_F(SkinLookAndFeelTest, WithoutASkinEveryEntryAnswerIsOffice11s) {
    TdxSkinLookAndFeelPainterInfo empty(nullptr);
    TablePainter skinless(&empty);
    const TcxCustomLookAndFeelPainter& office = *TcxOffice11LookAndFeelPainter::Class();
    using Colour = std::function<TColor(const TcxCustomLookAndFeelPainter&)>;
    // Each entry takes the painter as its argument, so the same question goes to both painters.
    // The index in the failure message is the place in this list.
    const std::vector<Colour> colours = {
        [](auto& p) { return p.ContentColor(); }, [](auto& p) { return p.ContentEvenColor(); },
        [](auto& p) { return p.EditorBackgroundColorOfKind(2); }, [](auto& p) { return p.EditorTextColorOfKind(3); },
        [](auto& p) { return p.HeaderColor(); }, [](auto& p) { return p.HeaderTextColor(); },
        [](auto& p) { return p.GridLineColor(); }, [](auto& p) { return p.PartShadowTextColor(); },
        [](auto& p) { return p.SelectionColor(); }, [](auto& p) { return p.ContainerFrameColor(true); },
        [](auto& p) { return p.ButtonGlyphColor(cxbsDisabled, clcxDefault); },
        [](auto& p) { return p.ProgressTextColorFor(true); }, [](auto& p) { return p.CalculatorButtonTextColor(4); },
        [](auto& p) { return p.GroupBoxTextColor(false); }, [](auto& p) { return p.TimeRulerColor(); },
        [](auto& p) { return p.FormContentColor(); }, [](auto& p) { return p.StepButtonTextColor(true, cxbsHot, 5); },
        [](auto& p) { return p.FooterColor(); }, [](auto& p) { return p.CalendarHeaderColor(); },
        [](auto& p) { return p.CalendarHeaderTextColor(); }, [](auto& p) { return p.SchedulerHeaderTextColor(); },
        [](auto& p) { return p.GroupBoxCaptionTextColor(true, 1); },
        [](auto& p) { return p.GroupBoxCaptionTextColor(false, 4); },
    };
    for (std::size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(colours[i](skinless), colours[i](office)) << i;
    EXPECT_EQ(skinless.ButtonFrameWidth(cxbsDefault), office.ButtonFrameWidth(cxbsDefault));
    EXPECT_EQ(skinless.CheckSize(), office.CheckSize());
    EXPECT_EQ(skinless.ThumbMinimum(true), office.ThumbMinimum(true));
    EXPECT_EQ(skinless.SplitterExtent(true), office.SplitterExtent(true));
    EXPECT_EQ(skinless.PrintPageIndents(), office.PrintPageIndents());
    EXPECT_EQ(skinless.ExpandBoxExtent(), office.ExpandBoxExtent());
    EXPECT_EQ(skinless.TrackBarThumbExtent(false), office.TrackBarThumbExtent(false));
    EXPECT_EQ(skinless.IsHeaderOpaque(), office.IsHeaderOpaque());
    EXPECT_EQ(skinless.IsGroupBoxTransparent(true, 0), office.IsGroupBoxTransparent(true, 0));
    EXPECT_EQ(skinless.LayoutViewPadding(0), office.LayoutViewPadding(0));
    EXPECT_EQ(skinless.LayoutViewSpacing(5), office.LayoutViewSpacing(5));
    // The fixed answers.
    EXPECT_EQ(skinless.EditButtonContentOffset(), 1);
    EXPECT_EQ(skinless.CalendarDayColor(), 0x1FFFFFFFu);
    EXPECT_FALSE(skinless.FooterCellsFirst());
    EXPECT_FALSE(skinless.PaintsOpaqueBackgrounds());

    using Drawing = std::function<void(const TcxCustomLookAndFeelPainter&, TcxCanvas*)>;
    // The drawings are run by both painters in the same way, and the pictures are compared instead
    // of recorded elements, since without a skin there is no element to record.
    const std::vector<Drawing> drawings = {
        [](auto& p, TcxCanvas* c) { p.PaintButton(c, TRect{2, 2, 70, 26}, "Да", cxbsHot); },
        [](auto& p, TcxCanvas* c) {
            p.PaintHeader(c, TRect{2, 2, 70, 22}, TRect{4, 4, 68, 20}, 0, cxBordersAll, cxbsNormal,
                          platform::taLeftJustify, vaCenter, false, false, "Номер", nullptr, clcxDefault,
                          clcxDefault);
        },
        [](auto& p, TcxCanvas* c) { p.PaintScrollBarPart(c, false, TRect{2, 2, 19, 40}, sppThumb, cxbsNormal); },
        [](auto& p, TcxCanvas* c) { p.PaintGroupBoxFrame(c, TRect{2, 2, 70, 40}, cxBordersAll, 0, true); },
        [](auto& p, TcxCanvas* c) { p.PaintCheckBox(c, TRect{2, 2, 15, 15}, cxbsHot, cbsChecked); },
        [](auto& p, TcxCanvas* c) { p.PaintEditButton(c, TRect{2, 2, 19, 20}, 1, cxbsNormal, 1); },
        [](auto& p, TcxCanvas* c) { p.PaintSplitter(c, TRect{2, 2, 70, 8}, false, true, true); },
        [](auto& p, TcxCanvas* c) { p.PaintHeaderAreaBackground(c, TRect{2, 2, 70, 22}); },
        [](auto& p, TcxCanvas* c) { p.PaintLayoutViewRecordCaption(c, TRect{2, 2, 70, 22}, 3, 0); },
        [](auto& p, TcxCanvas* c) { p.PaintLayoutViewRecord(c, TRect{2, 2, 70, 40}, 4); },
        [](auto& p, TcxCanvas* c) { p.PaintRotatedExpandButton(c, TRect{2, 2, 13, 13}, true, clcxDefault); },
        [](auto& p, TcxCanvas* c) {
            p.PaintTrackBarTrack(c, TRect{2, 10, 70, 14}, 1, 1, 1, 0, platform::clWindow, TRect{20, 10, 40, 14});
        },
    };
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        // Two new pictures for each drawing, so that one difference does not carry over into the
        // next comparison.
        Picture mine(80, 50), theirs(80, 50);
        drawings[i](skinless, mine.canvas());
        drawings[i](office, theirs.canvas());
        EXPECT_TRUE(mine.SameAs(theirs)) << i;
    }
    // The frame of a button group draws nothing without a skin, so the reference is a white
    // picture and not the Office 11 painter's.
    Picture untouched(80, 50), frame(80, 50);
    skinless.PaintButtonGroupFrame(frame.canvas(), TRect{2, 2, 70, 40}, true, true);
    EXPECT_TRUE(frame.SameAs(untouched));
}

}  // namespace
}  // namespace skins::testing
