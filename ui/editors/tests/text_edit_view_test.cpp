// The text view pair and the text editor's looks: the text rectangle of a
// low cell, a selection beyond the text, multi-line text that overflows
// drawn from the top, hints only for cut text, content sizes, and a picture
// of text editors in several states.
#include "ui/editors/text_edit_view.h"

#include <functional>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/std_edit.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message_loop.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/inner_text_edit.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors/text_edit.h"
#include "ui/foundation/graphics/canvas.h"

namespace editors::testing {
namespace {

using namespace platform;

// Lays out, measures and paints the text of editor cells without any control, then compares
// rectangles, flags, sizes and single pixels. The fixture supplies properties and a style; a view
// data built from the two fills a view info, which paints itself on a memory surface. The order is
// layout, then the value's text, then paint, and the hint tests ask only after that. The style and
// properties are shared within a test, so loops that change them reset them at the start of each
// round. A second fixture shows real editors on a form and saves their picture.
class TextViewTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        properties = std::make_unique<TcxTextEditProperties>(nullptr);
        styles = std::make_unique<foundation::TcxContainerStyles>(nullptr,
                                                                  &foundation::NewContainerStyle<TcxEditStyle>);
    }
    // The styles and properties are released in the reverse of the order they were made in, and
    // before the base fixture takes down what lies under them.
    void TearDown() override {
        styles.reset();
        properties.reset();
        EditorsTest::TearDown();
    }
    // Lays out and prepares the text of `value` in a cell of `bounds`.
    void Layout(TcxCustomTextEditViewData& viewData, TcxCustomTextEditViewInfo& info, const TRect& bounds,
                const std::string& value, CanvasSurface& surface) {
        // The point {-1, -1} lies outside the cells these tests use, which start at 0 or beyond.
        viewData.CalculateLayout(surface.canvas(), bounds, {-1, -1}, false, &info, false);
        viewData.EditValueToDrawValue(surface.canvas(), Variant(value), &info);
    }
    std::unique_ptr<TcxTextEditProperties> properties;
    // The cast holds because the container creates its styles through
    // NewContainerStyle<TcxEditStyle>.
    TcxEditStyle* Style() { return static_cast<TcxEditStyle*>(styles->NormalStyle()); }
    std::unique_ptr<foundation::TcxContainerStyles> styles;
};

TEST_F(TextViewTest, ALowCellKeepsItsTextRectangleInsideTheClientArea) {
    // A negative height gives the size of the characters without the leading. At 16 pixels a line
    // is taller than the cell of 10, so the text rectangle has to be cut.
    Style()->GetFont()->SetHeight(-16);
    CanvasSurface surface(100, 40);
    for (bool inplace : {true, false}) {
        SCOPED_TRACE(inplace ? "in place" : "stand-alone");
        TcxCustomTextEditViewData viewData(properties.get(), Style(), inplace);
        TcxCustomTextEditViewInfo info;
        Layout(viewData, info, {0, 0, 80, 10}, "Zg", surface);
        EXPECT_LE(info.TextRect.Bottom, info.ClientRect.Bottom);
        // Cutting must not go so far that the rectangle becomes empty, or nothing of the text
        // would show.
        EXPECT_GT(info.TextRect.Bottom, info.TextRect.Top);
    }
}

TEST_F(TextViewTest, ASelectionStartingBeyondTheTextDrawsNoSelection) {
    CanvasSurface surface(120, 24);
    TcxCustomTextEditViewData viewData(properties.get(), Style(), true);
    // The text has three characters, so a selection from 10 has none to cover and its length must
    // come out as 0.
    viewData.SelStart = 10;
    viewData.SelLength = 3;
    // Red appears nowhere else in this cell, so a single red pixel would prove that a selection
    // was drawn.
    viewData.SelBackgroundColor = clRed;
    TcxCustomTextEditViewInfo info;
    Layout(viewData, info, {0, 0, 120, 24}, "abc", surface);
    info.Paint(surface.canvas());
    EXPECT_EQ(info.TextOutData.SelLength, 0);
    // ASSERT stops at the first wrong pixel; EXPECT could report up to 120 * 24 = 2880 of them.
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 24; ++y) ASSERT_NE(surface.At(x, y), RGB(255, 0, 0)) << x << "," << y;
}

TEST_F(TextViewTest, OnlyATextColourGivesTheInverseBackground) {
    CanvasSurface surface(120, 24);
    TcxCustomTextEditViewData viewData(properties.get(), Style(), true);
    viewData.SelStart = 0;
    viewData.SelLength = 2;
    // The background is left unset, so it is derived from the text colour by inverting each
    // channel: (0, 0, 255) gives (255, 255, 0).
    viewData.SelTextColor = RGB(0, 0, 255);
    TcxCustomTextEditViewInfo info;
    Layout(viewData, info, {0, 0, 120, 24}, "abcdef", surface);
    EXPECT_EQ(ColorToRGB(info.SelBackgroundColor), RGB(255, 255, 0));
}

TEST_F(TextViewTest, OverflowingMultiLineTextStartsAtTheTop) {
    // Centring is asked for, so that the test can see it dropped for the long text and kept for
    // the short one.
    properties->Alignment()->SetVert(taVCenter);
    CanvasSurface surface(60, 30);
    TcxCustomTextEditViewData viewData(properties.get(), Style(), true);
    viewData.MultiLine = true;
    TcxCustomTextEditViewInfo info;
    Layout(viewData, info, {0, 0, 60, 30}, "one two three four five six seven eight", surface);
    EXPECT_FALSE(info.DrawTextFlags & cxtfSingleLine);
    EXPECT_TRUE(info.DrawTextFlags & cxtfWordBreak);
    EXPECT_EQ(info.DrawTextFlags & cxtfVertMask, 0u) << "vertical centring dropped for text that overflows";

    // With the same settings a single word fits and stays centred, so it is the overflow that
    // drops the centring and not the multi-line mode.
    TcxCustomTextEditViewInfo fits;
    Layout(viewData, fits, {0, 0, 60, 30}, "one", surface);
    EXPECT_EQ(fits.DrawTextFlags & cxtfVertMask, static_cast<unsigned>(cxtfCenterV));
}

// A view info keeps its text's layout from paint to paint: every change
// laid out again after a paint, or a move, paints what a new view info laid
// out with the change paints.
TEST_F(TextViewTest, AKeptTextLayoutFollowsEveryChangeToThePixel) {
    struct Change {
        const char* name;
        // Alters the view data, the bounds or the value through the arguments; changes of font and
        // alignment go to the fixture's shared style and properties instead.
        std::function<void(TcxCustomTextEditViewData&, TRect&, std::string&)> apply;
        // Moved after the paint rather than laid out again.
        TPoint moved;
    };
    // "nothing" is the baseline, where the kept layout may be used as it is. The others each alter
    // one thing the layout depends on, except "moved", which shifts the finished layout.
    const std::vector<Change> changes = {
        {"nothing", [](TcxCustomTextEditViewData&, TRect&, std::string&) {}, {0, 0}},
        {"a shorter value", [](TcxCustomTextEditViewData&, TRect&, std::string& v) { v = "ab"; }, {0, 0}},
        {"a longer value",
         [](TcxCustomTextEditViewData&, TRect&, std::string& v) { v = "Остановка у вокзала, платформа 2"; }, {0, 0}},
        {"a value with a line break", [](TcxCustomTextEditViewData&, TRect&, std::string& v) { v = "ab\ncd"; },
         {0, 0}},
        {"a narrower cell", [](TcxCustomTextEditViewData&, TRect& b, std::string&) { b.Right -= 30; }, {0, 0}},
        {"a wider cell", [](TcxCustomTextEditViewData&, TRect& b, std::string&) { b.Right += 60; }, {0, 0}},
        {"a larger font", [&](TcxCustomTextEditViewData&, TRect&, std::string&) { Style()->GetFont()->SetHeight(-16); },
         {0, 0}},
        {"bold", [&](TcxCustomTextEditViewData&, TRect&, std::string&) { Style()->GetFont()->SetStyle(fsBold); },
         {0, 0}},
        {"right aligned",
         [&](TcxCustomTextEditViewData&, TRect&, std::string&) { properties->Alignment()->SetHorz(taRightJustify); },
         {0, 0}},
        {"an end ellipsis", [](TcxCustomTextEditViewData& d, TRect&, std::string&) { d.EndEllipsis = true; }, {0, 0}},
        {"a selection",
         [](TcxCustomTextEditViewData& d, TRect&, std::string&) {
             d.SelStart = 1;
             d.SelLength = 3;
         },
         {0, 0}},
        {"moved", [](TcxCustomTextEditViewData&, TRect&, std::string&) {}, {7, 9}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // The last round may have left another height, style or alignment in the shared objects,
        // so each round starts from the same ones.
        Style()->GetFont()->SetHeight(-11);
        Style()->GetFont()->SetStyle(0);
        properties->Alignment()->SetHorz(taLeftJustify);
        TcxCustomTextEditViewData viewData(properties.get(), Style(), true);
        TRect bounds{2, 2, 92, 22};
        std::string value = "Остановка у вокзала";
        TcxCustomTextEditViewInfo kept;
        // Separate surfaces keep the first paint out of the comparison; what it drew would
        // otherwise remain beside a shorter or moved text.
        CanvasSurface first(200, 40), again(200, 40), fresh(200, 40);
        Layout(viewData, kept, bounds, value, first);
        // This paint comes before the change so that the view info has a layout to keep. Without
        // it the test would compare two new ones.
        kept.Paint(first.canvas());
        change.apply(viewData, bounds, value);
        // A move shifts the view info without laying it out again. The bounds move along, from {2,
        // 2, 92, 22} to {9, 11, 99, 31}, so that the new view info is laid out at the place the
        // kept one has moved to.
        if (change.moved.X || change.moved.Y) {
            kept.MoveBy(change.moved.X, change.moved.Y);
            OffsetRect(&bounds, change.moved.X, change.moved.Y);
        } else {
            Layout(viewData, kept, bounds, value, again);
        }
        kept.Paint(again.canvas());
        // Has no earlier layout to carry over, so its picture is the standard for the kept one.
        TcxCustomTextEditViewInfo made;
        Layout(viewData, made, bounds, value, fresh);
        made.Paint(fresh.canvas());
        // Two blank surfaces would also be equal, so at least one dark pixel has to be found.
        bool inked = false;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x) {
                ASSERT_EQ(again.At(x, y), fresh.At(x, y)) << x << "," << y;
                inked = inked || GetRValue(fresh.At(x, y)) < 0x60;
            }
        EXPECT_TRUE(inked);
    }
}

TEST_F(TextViewTest, AHintOnlyForTextThatDoesNotFit) {
    CanvasSurface surface(200, 24);
    TcxCustomTextEditViewData viewData(properties.get(), Style(), true);
    viewData.EndEllipsis = true;
    TcxCustomTextEditViewInfo cut;
    // The text needs far more than the cell's 40 pixels, so it is cut with an ellipsis and the
    // hint has to give it in full.
    Layout(viewData, cut, {0, 0, 40, 20}, "a text much wider than forty pixels", surface);
    cut.Paint(surface.canvas());
    // Starts as true so that the false expected below can only have been written by GetHintAt.
    bool multiLine = true;
    std::string text;
    TRect rect{};
    EXPECT_TRUE(cut.GetHintAt({10, 10}, multiLine, text, rect));
    EXPECT_EQ(text, "a text much wider than forty pixels");
    EXPECT_FALSE(multiLine);
    // The cell ends at 40, so a point at 100 gets no hint although the text is cut.
    EXPECT_FALSE(cut.GetHintAt({100, 10}, multiLine, text, rect)) << "outside the text area";

    TcxCustomTextEditViewInfo fits;
    Layout(viewData, fits, {0, 0, 200, 20}, "short", surface);
    fits.Paint(surface.canvas());
    // The point lies inside this cell; the hint is refused because the text fits.
    EXPECT_FALSE(fits.GetHintAt({10, 10}, multiLine, text, rect));
}

TEST_F(TextViewTest, ContentSize) {
    CanvasSurface surface(10, 10);
    TcxCustomTextEditViewData viewData(properties.get(), Style(), true);
    // The expected sizes come from the canvas itself, so it needs the font of the style that the
    // view data measures with.
    surface.canvas()->AssignFont(Style()->GetFont());
    const int zg = surface.canvas()->Canvas()->TextHeight("Zg");
    // A width of -1 sets no limit, so the text stays on one line and is as wide as the canvas
    // measures it.
    const TSize unbounded = viewData.GetContentSize(surface.canvas(), Variant(std::string("abc")), -1, 0);
    EXPECT_EQ(unbounded.cy, zg);
    EXPECT_EQ(unbounded.cx, surface.canvas()->Canvas()->TextWidth("abc"));
    const TSize wrapped =
        viewData.GetContentSize(surface.canvas(), Variant(std::string("one two three four five")), 40, 0);
    EXPECT_GT(wrapped.cy, zg);
    // Wrapped text takes whole lines, so its height is a multiple of one line's.
    EXPECT_EQ(wrapped.cy % zg, 0);
    // An empty value still takes one line; otherwise a row with nothing in it would collapse.
    EXPECT_EQ(viewData.GetContentSize(surface.canvas(), Variant(std::string()), 40, 0).cy, zg);
    // A last argument above 0 fixes the number of lines: a single character with 3 gives three
    // lines. With 0, as above, the text decides.
    EXPECT_EQ(viewData.GetContentSize(surface.canvas(), Variant(std::string("x")), 40, 3).cy, 3 * zg);
    // Measured through the properties, as the grid measures its cells.
    TcxEditSizeProperties limits;
    limits.Width = 40;
    const TSize measured = properties->MeasureContentSize(surface.canvas(), Style(), true,
                                                          Variant(std::string("one two three four five")), limits);
    EXPECT_EQ(measured.cx, wrapped.cx);
    EXPECT_EQ(measured.cy, wrapped.cy);
}

// Changes the font a view data measures with, one way each.
struct FontChange {
    const char* name;
    // Alters the height with any faces installed (the others do with some).
    bool altersHeight;
    // Takes the style's font and the canvas, because two of the changes go past the style and
    // alter only the canvas.
    std::function<void(TFont& style, foundation::TcxCanvas& canvas)> apply;
};

TEST_F(TextViewTest, TheRowHeightFollowsEveryChangeOfTheMeasuringFont) {
    CanvasSurface surface(10, 10);
    // Held for the whole test and selected by the last change only. It belongs to the test, which
    // deletes it at the end.
    const HFONT large = CreateFont(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    const std::vector<FontChange> changes = {
        {"height", true, [](TFont& f, foundation::TcxCanvas&) { f.SetHeight(-21); }},
        {"name", false, [](TFont& f, foundation::TcxCanvas&) { f.SetName("DejaVu Math TeX Gyre"); }},
        {"bold", false, [](TFont& f, foundation::TcxCanvas&) { f.SetStyle(fsBold); }},
        {"italic", false, [](TFont& f, foundation::TcxCanvas&) { f.SetStyle(fsItalic); }},
        {"charset", false, [](TFont& f, foundation::TcxCanvas&) { f.SetCharset(RUSSIAN_CHARSET); }},
        {"pitch", false, [](TFont& f, foundation::TcxCanvas&) { f.SetPitch(fpFixed); }},
        // The style's height carries over to the canvas's resolution.
        {"canvas resolution", true, [](TFont&, foundation::TcxCanvas& c) { c.CurrentFont()->SetPixelsPerInch(192); }},
        // Drawn with on the bare DC: the canvas measures what is selected.
        {"font selected on the DC", true, [&](TFont&, foundation::TcxCanvas& c) { SelectObject(c.DCHandle(), large); }},
    };
    for (const FontChange& change : changes) {
        SCOPED_TRACE(change.name);
        // Every attribute the changes touch is set back, since they all work on the same font and
        // canvas. The font is assigned to the canvas last, after its resolution has returned to
        // 96.
        TFont* font = Style()->GetFont();
        font->SetName("Arial");
        font->SetHeight(-13);
        font->SetStyle(0);
        font->SetCharset(DEFAULT_CHARSET);
        font->SetPitch(fpDefault);
        surface.canvas()->CurrentFont()->SetPixelsPerInch(96);
        surface.canvas()->AssignFont(font);
        const int before = surface.canvas()->Canvas()->TextHeight("Zg");
        // One view data measures before and after, as best fit does row by row.
        TcxCustomTextEditViewData viewData(properties.get(), Style(), true);
        const Variant value(std::string("Zg"));
        // This first measurement gives the view data a row height it could hold on to, which the
        // change below then makes out of date.
        ASSERT_EQ(viewData.GetContentSize(surface.canvas(), value, 40, 1).cy, before);
        change.apply(*font, *surface.canvas());
        // Asks for two rows of the same view data. A height kept from before would give twice the
        // old one.
        const TSize rows = viewData.GetContentSize(surface.canvas(), value, 40, 2);
        // Read after the measuring, so the canvas answers with the font which that call left in
        // effect.
        const int after = surface.canvas()->Canvas()->TextHeight("Zg");
        // A different face, weight or pitch may happen to have the same height with the fonts
        // installed, so a difference is required only where it is certain. The agreement with the
        // canvas is checked for all.
        if (change.altersHeight) {
            EXPECT_NE(after, before);
        }
        EXPECT_EQ(rows.cy, 2 * after);
        EXPECT_EQ(viewData.GetContentSize(surface.canvas(), Variant(std::string()), 40, 0).cy, after);
        EXPECT_EQ(viewData.GetContentSize(surface.canvas(), value, -1, 0).cy, after);
    }
    // A font must not be deleted while a device context has it selected, so the canvas's own font
    // goes back first.
    SelectObject(surface.dc(), surface.canvas()->CurrentFont()->Handle());
    DeleteObject(large);
}

// Marks its texts as shown, keeping the plain kind's class name.
class TMarkedProperties : public TcxTextEditProperties {
public:
    using TcxTextEditProperties::TcxTextEditProperties;
    // The added mark makes it visible if this kind is taken for a plain one and its string shown
    // unchanged.
    void PrepareDisplayText(std::string& text) override { text += "!"; }
};

TEST_F(TextViewTest, OnlyAPlainTextKindShowsAStringAsItIs) {
    CanvasSurface surface(10, 10);
    const std::string stop = "Остановка «Речной вокзал»";
    struct Case {
        const char* name;
        // Makes new properties for each case, so an echo mode or a letter case set for one does
        // not reach the next.
        std::function<std::unique_ptr<TcxTextEditProperties>()> make;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"plain", [] { return std::make_unique<TcxTextEditProperties>(nullptr); }, stop},
        {"password",
         [] {
             auto p = std::make_unique<TcxTextEditProperties>(nullptr);
             p->SetEchoMode(eemPassword);
             return p;
         },
         std::string(25, '*')},
        {"upper case",
         [] {
             auto p = std::make_unique<TcxTextEditProperties>(nullptr);
             p->SetCharCase(ecUpperCase);
             return p;
         },
         "ОСТАНОВКА «РЕЧНОЙ ВОКЗАЛ»"},
        {"a kind of its own", [] { return std::make_unique<TMarkedProperties>(nullptr); }, stop + "!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TcxTextEditProperties> props = c.make();
        // The shown text must not depend on this flag: a value the source has formatted is still
        // masked, capitalised or marked.
        for (bool formattedBySource : {false, true}) {
            TcxCustomTextEditViewData viewData(props.get(), Style(), true);
            viewData.ValueFormattedBySource = formattedBySource;
            const Variant value(stop);
            EXPECT_EQ(viewData.GetValueDisplayText(value), c.shown);
            const TSize size = viewData.GetContentSize(surface.canvas(), value, -1, 0);
            // The width has to be that of the shown text. Measuring the raw value would give the
            // password the width of its letters instead of its asterisks.
            EXPECT_EQ(size.cx, surface.canvas()->Canvas()->TextWidth(c.shown));
        }
    }
}

class TextEditLookTest : public EditorsTest {
protected:
    // The control units are started here because this fixture creates real editors, which the
    // tests above do without.
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
    }
};

TEST_F(TextEditLookTest, PictureOfTextEditors) {
    auto* form = new TForm(Application);
    form->SetBounds(10, 10, 260, 250);
    form->SetCaption("Text editors");
    // The form owns each editor, so the returned pointers are only for setting the states apart.
    auto add = [&](int y, const std::string& text) {
        auto* edit = new TcxTextEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, y, 230, 21);
        edit->SetText(text);
        return edit;
    };
    add(10, "Маршрут № 12");
    TcxTextEdit* focused = add(40, "Focused, text selected");
    TcxTextEdit* disabled = add(70, "Disabled");
    disabled->SetEnabled(false);
    TcxTextEdit* password = add(100, "secret");
    password->Properties()->SetEchoMode(eemPassword);
    TcxTextEdit* right = add(130, "Right-aligned 1 234,50");
    right->Properties()->Alignment()->SetHorz(taRightJustify);
    TcxTextEdit* hidden = add(160, "Hidden cursor");
    hidden->Properties()->SetViewStyle(vsHideCursor);
    TcxTextEdit* centred = add(190, "Centred");
    centred->Properties()->Alignment()->SetHorz(taCenter);
    form->Show();
    // Focus and selection come once the form is visible, and the pump lets the painting finish
    // before the screenshot is taken.
    focused->SetFocus();
    focused->SelectAllText();
    HeadlessBackend::ProcessMessages();
    // Only the saving is checked; the picture itself is there to be looked at.
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), std::string(EDITORS_TEST_OUTPUT_DIR) + "/text_edits.png"));

    // Columns are counted from the outer editor, but the row is taken seven pixels into the inner
    // control, so that it runs through the text.
    const TPoint origin = right->ClientToScreen({0, 0});
    const TPoint inner = right->InnerTextEditControl()->ClientToScreen({0, 0});
    int firstDark = -1;
    for (int x = 0; x < right->Width(); ++x) {
        const std::uint32_t pixel = screen->ScreenPixel(origin.X + x, inner.Y + 7) & 0xFFFFFF;
        // The outer pixels on either side are skipped so that the border does not count as text:
        // with a width of 230 only columns 4 to 226 are considered.
        if (pixel != 0xFFFFFF && x > 3 && x < right->Width() - 3) {
            firstDark = x;
            break;
        }
    }
    // A third of 230 is 76, and text drawn from the left would start well before that. If no pixel
    // was found, the -1 fails here too.
    EXPECT_GT(firstDark, right->Width() / 3) << "the unfocused right-aligned text lies on the right";
    // This fixture keeps no form of its own, so the test frees it, and the editors with it, before
    // the base fixture is taken down.
    delete form;
}

}  // namespace
}  // namespace editors::testing
