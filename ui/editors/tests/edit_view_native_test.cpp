// Editors painted natively, through a theme provider that draws each part
// as a box of its own colour: the theme part and state of every button,
// the fall-back when the button class does not open, and a picture.
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/rtl/units.h"
#include "ui/editors/combo_box_properties.h"
#include "ui/editors/drop_down_edit_view.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/edit_view.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors/units.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/tests/drawing_theme_provider.h"

namespace editors::testing {
namespace {

using namespace platform;
using foundation::testing::DrawingThemeProvider;

// The fixture joins a style with the native look switched on, properties with two buttons (an
// ellipsis at index 0 and a down arrow at index 1) and a theme provider that records its draws. A
// test first chooses with OpenClasses which theme classes can open, then lays out, since the part
// and state of a button are settled during layout and painting only uses them.
class NativeEditViewTest : public foundation::testing::ThemedPainterTest {
protected:
    void SetUp() override {
        ThemedPainterTest::SetUp();
        AddEditorUnits();
        InitializeUnits();
        styles = std::make_unique<foundation::TcxContainerStyles>(nullptr,
                                                                  &foundation::NewContainerStyle<TcxEditStyle>);
        style()->SetBorderStyle(foundation::cbsSingle);
        style()->SetColor(clWindow);
        style()->GetLookAndFeel()->SetNativeStyle(true);
        props = std::make_unique<TcxCustomEditProperties>(nullptr);
        props->Buttons()->NewButton()->SetKind(bkEllipsis);
        props->Buttons()->NewButton()->SetKind(bkDown);
    }
    void TearDown() override {
        props.reset();
        styles.reset();
        ThemedPainterTest::TearDown();
    }
    TcxEditStyle* style() { return static_cast<TcxEditStyle*>(styles->NormalStyle()); }
    // View data is built anew for each call, so it picks up the current properties, style and open
    // theme classes. It ends with the call while the returned view info lives on. The 4 by 4
    // surface only supplies a canvas for the layout, and nothing is painted on it.
    std::unique_ptr<TcxCustomEditViewInfo> Layout(const TRect& bounds, TPoint p, bool held, bool enabled) {
        TcxCustomEditViewData data(props.get(), style(), false);
        data.Enabled = enabled;
        auto info = std::make_unique<TcxCustomEditViewInfo>();
        CanvasSurface surface(4, 4);
        data.CalculateLayout(surface.canvas(), bounds, p, held, info.get(), true);
        return info;
    }
    // The frame of an editor is drawn through other theme classes, so filtering on "Button" leaves
    // just the button draws, in the order they were made.
    std::vector<DrawingThemeProvider::Draw> ButtonDraws() const {
        std::vector<DrawingThemeProvider::Draw> result;
        for (const auto& d : drawing.draws)
            if (d.classList == "Button") result.push_back(d);
        return result;
    }

    std::unique_ptr<foundation::TcxContainerStyles> styles;
    std::unique_ptr<TcxCustomEditProperties> props;
};

TEST_F(NativeEditViewTest, ButtonsTakeThePushButtonPartInTheStateOfTheirButtonState) {
    OpenClasses({"Edit", "Button"});
    struct Case {
        const char* name;
        TPoint p;
        bool held, enabled;
        int secondThemeState;
    };
    // The point {110, 10} lies over the rightmost button, which is the one at index 1. The
    // expected theme states run 1 to 4 for normal, hot, pressed and disabled, and part 1 is used
    // in all four rows.
    const Case cases[] = {
        {"normal", {-1, -1}, false, true, 1},
        {"hot", {110, 10}, false, true, 2},
        {"pressed", {110, 10}, true, true, 3},
        {"disabled", {-1, -1}, false, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = Layout({0, 0, 120, 21}, c.p, c.held, c.enabled);
        EXPECT_TRUE(info->NativeStyle);
        ASSERT_EQ(info->Buttons.size(), 2u);
        EXPECT_EQ(info->Buttons[1]->ThemePart, 1);
        EXPECT_EQ(info->Buttons[1]->ThemeState, c.secondThemeState);
        // Earlier draws are dropped so that the count of two below belongs to this one Paint call.
        drawing.draws.clear();
        CanvasSurface surface(120, 21);
        info->Paint(surface.canvas());
        const auto draws = ButtonDraws();
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[1].part, 1);
        EXPECT_EQ(draws[1].state, c.secondThemeState);
        EXPECT_EQ(draws[1].rect, info->Buttons[1]->Bounds);
        // The sample is taken two pixels inside the button's corner. It shows that the themed box
        // for this part and state reached the surface and was not painted over afterwards.
        EXPECT_EQ(surface.At(info->Buttons[1]->Bounds.Left + 2, info->Buttons[1]->Bounds.Top + 2),
                  DrawingThemeProvider::BoxColor(1, c.secondThemeState));
    }
}

TEST_F(NativeEditViewTest, ButtonsFallBackToTheirStyleWhenTheButtonClassDoesNotOpen) {
    // Native style is decided by the edit class and the button part by the button class,
    // separately. With just "Edit" open the editor stays native, but its buttons get part 0 and
    // are painted without the theme. With no class open the editor is not native at all.
    OpenClasses({"Edit"});
    auto info = Layout({0, 0, 120, 21}, {-1, -1}, false, true);
    EXPECT_TRUE(info->NativeStyle) << "the edit class opens";
    EXPECT_EQ(info->Buttons[0]->ThemePart, 0);
    drawing.draws.clear();
    CanvasSurface surface(120, 21);
    info->Paint(surface.canvas());
    EXPECT_TRUE(ButtonDraws().empty());

    OpenClasses({});
    EXPECT_FALSE(Layout({0, 0, 120, 21}, {-1, -1}, false, true)->NativeStyle);
}

// The correction of 1 needs an in-place editor, a native style and at least one button. Passing
// false for in place, or clearing the buttons, brings it back to 0.
TEST_F(NativeEditViewTest, ANativeInplaceEditorWithButtonsCorrectsItsInnerEditHeight) {
    OpenClasses({"Edit", "Button"});
    EXPECT_EQ(TcxCustomEditViewData(props.get(), style(), true).EditMetrics.HeightCorrection, 1);
    EXPECT_EQ(TcxCustomEditViewData(props.get(), style(), false).EditMetrics.HeightCorrection, 0);
    props->Buttons()->Clear();
    EXPECT_EQ(TcxCustomEditViewData(props.get(), style(), true).EditMetrics.HeightCorrection, 0);
}

TEST_F(NativeEditViewTest, PictureOfNativeEditorsInTheFourStates) {
    OpenClasses({"Edit", "Button", "ComboBox"});
    CanvasSurface sheet(4 * 130, 30);
    for (int s = 0; s < 4; ++s) {
        const int x = s * 130 + 4;
        const TRect bounds{x, 4, x + 122, 25};
        const TPoint over{bounds.Right - 8, 14};
        // Columns 0 to 3 show normal, hot, pressed and disabled. For column 2, x is 264, the
        // bounds are {264, 4, 386, 25} and the mouse is held at {378, 14}, over the rightmost
        // button.
        auto info = Layout(bounds, s == 0 || s == 3 ? TPoint{-1, -1} : over, s == 2, s != 3);
        info->Paint(sheet.canvas());
    }
    EXPECT_TRUE(sheet.Save("edit_native.png"));
}

// A fixed-list drop-down draws its frame in the themed states of a list:
// open, hot or normal, never the focused or read-only ones.
TEST_F(NativeEditViewTest, AFixedListDropDownTakesTheListStates) {
    OpenClasses({"Edit"});
    TcxComboBoxProperties combo(nullptr);
    // Read-only is set for all rows on purpose. The editable list then reports 6 when it is idle,
    // while the fixed list must ignore the setting and report 1.
    combo.SetReadOnly(true);
    struct Case {
        TcxEditDropDownListStyle listStyle;
        foundation::TcxContainerState state;
        bool open;
        int expected;
    };
    // The rows also fix the precedence for a fixed list: disabled beats an open popup, giving 4,
    // and open beats active, giving 3. An active but closed fixed list counts as normal, 1, where
    // an editable list that is active gives 5.
    const Case cases[] = {
        {lsFixedList, foundation::csDisabledState, true, 4},
        {lsFixedList, foundation::csActiveState, true, 3},
        {lsFixedList, foundation::csHotState, false, 2},
        {lsFixedList, foundation::csActiveState, false, 1},
        {lsEditList, foundation::csActiveState, true, 5},
        {lsEditList, foundation::csNormalState, false, 6},
    };
    int row = 0;
    for (const Case& c : cases) {
        combo.SetDropDownListStyle(c.listStyle);
        TcxCustomDropDownEditViewData data(&combo, style(), false);
        // The flag is set by hand, so the open state can be tested without creating a popup
        // window.
        data.HasPopupWindow = c.open;
        EXPECT_EQ(data.GetNativeState(c.state), c.expected) << "row " << row;
        ++row;
    }
}

}  // namespace
}  // namespace editors::testing
