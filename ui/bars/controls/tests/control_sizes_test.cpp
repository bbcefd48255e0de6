// Sizes of item controls: buttons per view level and paint style, menu
// rows, large buttons by glyph layout, with and without an image and with a
// fixed size, lowered buttons, and separator and label rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/static_controls.h"
#include "ui/bars/controls/tests/controls_test_support.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/item_draw_params.h"

namespace bars {
namespace {

using testing::TestBarWindow;

// Each test fills a list of links, wraps it in a window and calls Layout, which creates and
// measures the controls. It then compares a control's own sizes with a sum built from the
// painter's metrics and from text measured on the sheet's canvas. That canvas is also the one the
// window hands to its controls, so both sides of a comparison use the same font. Some tests change
// the item, link or window afterwards and measure the same control again without a new Layout.
class ControlSizesTest : public testing::ItemControlsTest {
protected:
    int TextWidth(const std::string& text) { return sheet->Canvas()->TextWidth(text); }
    platform::TSize GlyphArea() {
        platform::TSize size;
        painter.ButtonSizeForImage(16, vsSmall, size);
        return size;
    }
    // Only the left indent is returned, because a button with icon and caption adds one indent to
    // its width. A button with caption alone adds two, which the paint style test takes from the
    // control's GetTextIndent.
    int ToolbarTextIndent() {
        platform::TRect indents;
        painter.ButtonTextIndents(indents);
        return indents.Left;
    }
};

// WidthAtViewLevel is asked about levels other than the current one, so the test also checks that
// the control's own level is still ivlDefault afterwards.
TEST_F(ControlSizesTest, AButtonIsAsWideAsWhatItShowsAtEachViewLevel) {
    TdxBarItemLinks* links = MakeLinks();
    Place(links, new TdxBarButton(form), "Открыть", 1);
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    TdxBarItemControl* control = toolbar->ControlAt(0);
    const int glyph = GlyphArea().cx;
    const int caption = TextWidth("Открыть");
    struct Case {
        int level;
        int width;
    };
    // Only the first level adds the caption. With a glyph area of 22, a caption of 50 and an
    // indent of 5, the widths in order would be 77, 22, 1 and 22.
    const Case cases[] = {
        {ivlSmallIconWithText, glyph + caption + ToolbarTextIndent()},
        {ivlSmallIcon, glyph},
        {ivlControlOnly, 1},
        {ivlDefault, glyph},
    };
    for (const Case& c : cases) EXPECT_EQ(c.width, control->WidthAtViewLevel(c.level)) << "level " << c.level;
    EXPECT_EQ(ivlDefault, control->ViewInfo()->ViewLevel()) << "the level is given back";
    // The set of possible levels is a bit mask with bit n standing for level n. Levels that can be
    // measured need not be in it: ivlControlOnly has a width above but no bit here.
    EXPECT_EQ((1u << ivlSmallIconWithText) | (1u << ivlSmallIcon), control->GetPossibleViewLevels());
}

TEST_F(ControlSizesTest, PaintStylesDecideWhatAToolbarButtonShows) {
    struct Case {
        TdxBarPaintStyle style;
        int image;
        TdxBarViewStructure shows;
    };
    // An image index of -1 means no image, and psStandard then falls back to the caption.
    // psCaptionInMenu shows the icon alone here because the window is a toolbar, not a menu.
    const Case cases[] = {
        {psStandard, 1, vsIcon},         {psStandard, -1, vsText}, {psCaption, 1, vsText},
        {psCaptionInMenu, 1, vsIcon},    {psCaptionGlyph, 1, vsIcon | vsText},
    };
    TdxBarItemLinks* links = MakeLinks();
    for (const Case& c : cases) {
        auto* button = new TdxBarButton(form);
        button->SetPaintStyle(c.style);
        Place(links, button, "Окно", c.image);
    }
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    const int caption = TextWidth("Окно");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        TdxBarItemControl* control = toolbar->ControlAt(static_cast<int>(i));
        // The draw parameters are calculated before ViewStructure is read, so that the check sees
        // this button's current state.
        control->CalcDrawParams(true);
        EXPECT_EQ(cases[i].shows, control->DrawParams()->ViewStructure) << "case " << i;
        // The three shapes add up differently: text alone has an indent on both sides, an icon
        // alone is exactly the glyph area, and icon with text has a single indent. For a caption
        // of 30, a glyph area of 22 and indents of 5, that gives 40, 22 and 57.
        const int width = cases[i].shows == vsText ? caption + 2 * control->GetTextIndent()
                          : cases[i].shows == vsIcon ? GlyphArea().cx
                                                     : GlyphArea().cx + caption + ToolbarTextIndent();
        EXPECT_EQ(width, control->WidthWithMinimum()) << "case " << i;
    }
}

// The first row has an image and a shortcut and the second has neither, so the pair shows which
// parts of the width depend on the item and which are there for every row.
TEST_F(ControlSizesTest, AMenuRowHoldsIconAreaCaptionShortCutAndIndents) {
    TdxBarItemLinks* links = MakeLinks();
    auto* save = new TdxBarButton(form);
    Place(links, save, "&Сохранить", 2);
    save->SetShortCut(platform::ShortCut('S', platform::scCtrl));
    Place(links, new TdxBarButton(form), "Закрыть");
    links->ItemOptions()->SetShowShortCuts(true);
    TestBarWindow* submenu = MakeWindow(links, wkSubMenu);
    submenu->Layout();
    const int text = submenu->paint.textSize;
    const int icons = submenu->paint.iconAreaSize;
    platform::TRect indents;
    painter.MenuTextIndents(nullptr, 0, indents);
    // This part is the same for both rows. The icon area counts even for the second row, which has
    // no image, so captions in a menu stay aligned.
    const int fixed = icons + indents.Left + indents.Right + text;
    // The ampersand marks the access key and takes no width, so the caption is measured without
    // it. The shortcut adds its own text plus a gap of the text height less 6: at a text height of
    // 20 the gap is 14.
    EXPECT_EQ(fixed + TextWidth("Сохранить") + TextWidth("Ctrl+S") + text - 6,
              submenu->ControlAt(0)->WidthWithMinimum());
    EXPECT_EQ(fixed + TextWidth("Закрыть"), submenu->ControlAt(1)->WidthWithMinimum()) << "no shortcut, no space";
    EXPECT_EQ(text, submenu->ControlAt(0)->HeightWithMinimum());
}

// Both rows of a case have the same caption and image, and only the second has a description.
// Subtracting their widths cancels icon area, indents and caption, leaving just what the
// description adds.
TEST_F(ControlSizesTest, ALargeMenuRowIsWideEnoughForItsDescriptionInTwoRows) {
    const std::string description = "Открыть файл маршрутов";
    // Three words can be broken into two rows in two ways. Each way is as wide as its longer row,
    // and the narrower way wins: rows of 40 and 90 against rows of 75 and 55 give min(90, 75) =
    // 75.
    const int twoRows = std::min(std::max(TextWidth("Открыть"), TextWidth("файл маршрутов")),
                                 std::max(TextWidth("Открыть файл"), TextWidth("маршрутов")));
    struct Case {
        const char* name;
        TdxBarMenuItemSize size;
        bool showDescriptions;
        std::string caption;
        int growth;
    };
    // The row grows only up to the width of the description, so a caption that is already wider
    // gives 0. The description also counts for nothing when it is not shown or the rows are of
    // normal size.
    const Case cases[] = {
        {"large row, short caption", misLarge, true, "Файл", twoRows - TextWidth("Файл")},
        {"large row, caption wider than the rows", misLarge, true, "Открыть файл маршрутов с диска", 0},
        {"descriptions not shown", misLarge, false, "Файл", 0},
        {"normal row", misNormal, true, "Файл", 0},
    };
    for (const Case& c : cases) {
        TdxBarItemLinks* links = MakeLinks();
        Place(links, new TdxBarButton(form), c.caption, 1);
        auto* described = new TdxBarButton(form);
        Place(links, described, c.caption, 1);
        described->SetDescription(description);
        links->ItemOptions()->SetSize(c.size);
        links->ItemOptions()->SetShowDescriptions(c.showDescriptions);
        TestBarWindow* submenu = MakeWindow(links, wkSubMenu);
        submenu->Layout();
        EXPECT_EQ(c.growth, submenu->ControlAt(1)->WidthWithMinimum() - submenu->ControlAt(0)->WidthWithMinimum())
            << c.name;
    }
}

TEST_F(ControlSizesTest, LargeButtonsSizeByGlyphLayoutAndCaption) {
    // The manager is given a bare pointer to this list, which dies with the test, so it has to be
    // detached at the end.
    auto largeImages = std::make_unique<platform::TCustomImageList>(nullptr, 32, 32);
    platform::TBitmap picture;
    picture.SetPixelFormat(platform::pf24bit);
    picture.SetSize(32, 32);
    largeImages->Add(&picture, nullptr);
    manager->SetLargeImages(largeImages.get());
    struct Case {
        TdxBarGlyphLayout layout;
        bool showCaption;
        int largeImage;
    };
    // The first four cases vary the layout with image and caption present. The last three take
    // away the caption, the image, and then both.
    const Case cases[] = {
        {glTop, true, 0}, {glBottom, true, 0}, {glLeft, true, 0}, {glRight, true, 0},
        {glTop, false, 0}, {glTop, true, -1}, {glLeft, false, -1},
    };
    TdxBarItemLinks* links = MakeLinks();
    for (const Case& c : cases) {
        auto* button = new TdxBarLargeButton(form);
        Place(links, button, "Записать в ККМ");
        button->SetGlyphLayout(c.layout);
        button->SetShowCaption(c.showCaption);
        button->SetLargeImageIndex(c.largeImage);
    }
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    const int caption = TextWidth("Записать в ККМ");
    const int text = sheet->Canvas()->TextHeight("Qq");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // A button without a large image is still measured as if it had a glyph of 20 pixels.
        const int g = c.largeImage >= 0 ? 32 : 20;
        const bool stacked = c.layout == glTop || c.layout == glBottom;
        // Stacked layouts take the wider of glyph and caption, the others put them side by side.
        // For a glyph of 32 and a caption of 80: stacked max(32, 86) + 10 = 96, side by side 32 +
        // 80 + 16 = 128, without caption 42.
        const int width = !c.showCaption ? g + 10 : stacked ? std::max(g, caption + 6) + 10 : g + caption + 16;
        // Here the stacked layouts add and the side by side ones take the maximum. With a glyph of
        // 32 and text 13 high: stacked 32 + 13 + 7 = 52, side by side 32 + 6 = 38, which is also
        // the height without caption.
        const int height = !c.showCaption ? g + 6 : stacked ? g + text + 7 : std::max(g, text) + 6;
        TdxBarItemControl* control = toolbar->ControlAt(static_cast<int>(i));
        EXPECT_EQ(width, control->WidthWithMinimum()) << "case " << i;
        EXPECT_EQ(height, control->HeightWithMinimum()) << "case " << i;
    }
    // Detached before the local list is destroyed. The toolbar and its controls live on until
    // TearDown and must not reach the list through the manager.
    manager->SetLargeImages(nullptr);
}

TEST_F(ControlSizesTest, ALargeButtonOfFixedSizeKeepsItAndRepaintsWhenItsGlyphChanges) {
    TdxBarItemLinks* links = MakeLinks();
    auto* button = new TdxBarLargeButton(form);
    Place(links, button, "Стереть все из ККМ");
    button->SetWidth(70);
    button->SetHeight(50);
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    TdxBarItemControl* control = toolbar->ControlAt(0);
    EXPECT_EQ(70, control->WidthWithMinimum());
    EXPECT_EQ(50, control->HeightWithMinimum());

    // Layout and the size setters may have left entries, so the record is emptied and the repaint
    // count noted. What follows then belongs to the glyph change alone.
    toolbar->calls.clear();
    const int repaints = toolbar->repaints[control];
    platform::TBitmap glyph;
    glyph.SetSize(32, 32);
    button->SetLargeGlyph(&glyph);
    // With width and height both fixed, a new glyph can't change the layout, so a repaint is
    // enough. Immediate and deferred rebuilds are both recorded as "Rebuild", so this rules out
    // either.
    EXPECT_TRUE(std::find(toolbar->calls.begin(), toolbar->calls.end(), "Rebuild") == toolbar->calls.end());
    EXPECT_GT(toolbar->repaints[control], repaints);
}

// A look with a lowered border of two pixels.
class LoweredPainter : public TdxBarPainter {
public:
    int LoweredBorderWidth(IdxBarPaintItem*) override { return 2; }
};

TEST_F(ControlSizesTest, ALoweredButtonGrowsByItsBorderOnEachSide) {
    TdxBarItemLinks* links = MakeLinks();
    auto* button = new TdxBarButton(form);
    Place(links, button, "Создать", 0);
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    LoweredPainter lowered;
    // The painter is replaced before the first measurement, so both measurements use the same look
    // and differ only by the lowered state: two pixels on each of two sides make 4.
    toolbar->painter = &lowered;
    toolbar->Layout();
    TdxBarItemControl* control = toolbar->ControlAt(0);
    const int width = control->WidthWithMinimum();
    const int height = control->HeightWithMinimum();
    button->SetLowered(true);
    EXPECT_EQ(width + 4, control->WidthWithMinimum());
    EXPECT_EQ(height + 4, control->HeightWithMinimum());
}

// Controls keep their measured sizes, and a kept size must not outlive the things it was computed
// from. Each case measures, makes one change, reads the sizes again, then drops them to force a
// fresh measurement. The reading taken before the drop must already equal the fresh one.
TEST_F(ControlSizesTest, SizesMeasuredOnceFollowEveryChangeOfWhatTheyWereMeasuredFrom) {
    LoweredPainter lowered;
    using Change = std::function<void(TdxBarButton*, TdxBarItemLink*, TestBarWindow*)>;
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"caption", [](TdxBarButton* b, TdxBarItemLink*, TestBarWindow*) { b->SetCaption("Записать в ККМ"); }},
        {"link caption", [](TdxBarButton*, TdxBarItemLink* l, TestBarWindow*) { l->SetUserCaption("Стереть всё"); }},
        {"paint style", [](TdxBarButton* b, TdxBarItemLink*, TestBarWindow*) { b->SetPaintStyle(psStandard); }},
        {"font", [](TdxBarButton*, TdxBarItemLink*, TestBarWindow* w) { w->paint.canvas->Font()->SetSize(16); }},
        {"look", [&lowered](TdxBarButton*, TdxBarItemLink*, TestBarWindow* w) { w->painter = &lowered; }},
    };
    // The font case alters the sheet's own canvas, which later cases and their windows share, so
    // the original font is saved here and put back after each case.
    platform::TFont font;
    font.Assign(sheet->Canvas()->Font());
    for (const Case& c : cases) {
        TdxBarItemLinks* links = MakeLinks();
        auto* button = new TdxBarButton(form);
        // The button starts with icon, caption and lowered border together so that every change
        // has something to act on: without the caption the text changes would not show, and
        // without the border the new look would not.
        button->SetPaintStyle(psCaptionGlyph);
        button->SetLowered(true);
        TdxBarItemLink* link = Place(links, button, "Открыть", 1);
        TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
        toolbar->Layout();
        TdxBarItemControl* control = toolbar->ControlAt(0);
        const int width = control->WidthWithMinimum();
        const int height = control->HeightWithMinimum();
        c.change(button, link, toolbar);
        // These must be read before DropMeasuredSizes. Read after it, they would be fresh in any
        // case and the comparison would prove nothing.
        const platform::TSize kept{control->WidthWithMinimum(), control->HeightWithMinimum()};
        control->DropMeasuredSizes();
        EXPECT_EQ(control->WidthWithMinimum(), kept.cx) << c.name;
        EXPECT_EQ(control->HeightWithMinimum(), kept.cy) << c.name;
        // Guards the case itself: a change that left the size alone would pass the two checks
        // above even if the kept sizes were never renewed.
        EXPECT_TRUE(kept.cx != width || kept.cy != height) << c.name << " changes the size";
        sheet->Canvas()->Font()->Assign(&font);
        FreeWindow(toolbar);
    }
}

// Separators sit at shown positions 0, 2 and 4 with buttons between them, so one menu covers the
// first row, a later row and a row without caption.
TEST_F(ControlSizesTest, SeparatorRowsAreLowerOnTheFirstRowAndWithoutCaption) {
    TdxBarItemLinks* links = MakeLinks();
    Place(links, new TdxBarSeparator(form), "Маршрут");
    Place(links, new TdxBarButton(form), "Создать");
    Place(links, new TdxBarSeparator(form), "Регистратор");
    Place(links, new TdxBarButton(form), "Прочитать из ККМ");
    auto* plain = new TdxBarSeparator(form);
    Place(links, plain, "");
    plain->SetShowCaption(false);
    Place(links, new TdxBarButton(form), "Выход");
    TestBarWindow* submenu = MakeWindow(links, wkSubMenu);
    submenu->Layout();
    const int line = painter.CaptionedSeparatorLineHeight();
    const int text = submenu->paint.textSize;
    // The first row has nothing above it to be divided from, so it counts one line height and
    // later rows count two. For a line height of 4 and text of 15 the rows are 19 and 23 high.
    EXPECT_EQ(line + text, submenu->ControlAt(0)->HeightWithMinimum()) << "first row";
    EXPECT_EQ(2 * line + text, submenu->ControlAt(2)->HeightWithMinimum()) << "later row";
    EXPECT_EQ(submenu->separatorSize, submenu->ControlAt(4)->HeightWithMinimum()) << "without caption";
}

// The label is the only link, so FirstSelectable has nothing else to return and gives null.
TEST_F(ControlSizesTest, ALabelIsSelectableOnlyWhileCustomizing) {
    TdxBarItemLinks* links = MakeLinks();
    Place(links, new TdxBarLabel(form), "Порт:");
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    TdxBarItemControl* label = toolbar->ControlAt(0);
    EXPECT_FALSE(label->CanSelect());
    EXPECT_FALSE(label->ClicksItem());
    EXPECT_EQ(nullptr, links->FirstSelectable()) << "keys skip it";
    // Only the manager's state is switched; the window's own customizing flag stays false. The
    // same control answers differently at once, without a new Layout.
    manager->SetCustomizing(true);
    EXPECT_TRUE(label->CanSelect());
    manager->SetCustomizing(false);
}

}  // namespace
}  // namespace bars
