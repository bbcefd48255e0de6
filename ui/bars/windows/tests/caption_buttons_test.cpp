// The caption buttons of a bar: states from the mouse and the keyboard, hit
// tests that pass disabled buttons, their bounds, and a screen tip freed
// under a button.
#include <gtest/gtest.h>

#include "ui/bars/hints/screen_tips.h"
#include "ui/bars/windows/caption_buttons.h"
#include "ui/bars/windows/tests/windows_test_support.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

// Three buttons built without an owner stand in a row for each test, which feeds points to
// UpdateStates or ButtonAt and reads back states, hints and indexes. UpdateStates works on the
// whole collection at once, so one call both heats the button under the point and cools the rest.
// No bar window takes part: points and rectangles share one plain coordinate space.
class CaptionButtonsTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        buttons = std::make_unique<TdxBarCaptionButtons>(nullptr);
        for (int i = 0; i < 3; ++i) {
            TdxBarCaptionButton* button = buttons->Add();
            // The rectangles span x 10 to 24, 26 to 40 and 42 to 56, with gaps of two pixels; the
            // points in the tests are chosen against these ranges.
            button->SetRect(platform::Bounds(10 + 16 * i, 2, 14, 14));
            button->SetHint("Кнопка " + std::to_string(i));
        }
    }
    TdxBarCaptionButton* At(int index) { return buttons->Items(index); }
    std::unique_ptr<TdxBarCaptionButtons> buttons;
};

TEST_F(CaptionButtonsTest, TheButtonUnderTheCursorIsHotOrPressedAndTheOthersNormal) {
    struct Case {
        TPoint point;
        bool pressed;
        std::vector<int> states;
    };
    // The cases run in order on the same buttons, so the second also checks that the first button
    // loses its hot state, and the last, past x 56, that the pressed one is released.
    const std::vector<Case> cases = {
        {{12, 5}, false, {cbsHot, cbsNormal, cbsNormal}},
        {{30, 5}, true, {cbsNormal, cbsPressed, cbsNormal}},
        {{200, 5}, false, {cbsNormal, cbsNormal, cbsNormal}},
    };
    for (const Case& c : cases) {
        buttons->UpdateStates(c.point, c.pressed);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(At(i)->State(), c.states[static_cast<std::size_t>(i)]) << c.point.X;
    }
    std::string hint;
    buttons->UpdateStates({44, 5}, false);
    EXPECT_TRUE(At(2)->GetHint(hint));
    EXPECT_EQ(hint, "Кнопка 2");
    EXPECT_FALSE(At(0)->GetHint(hint));
}

TEST_F(CaptionButtonsTest, ADisabledButtonStaysDisabledAndIsNoHit) {
    buttons->UpdateStates({12, 5}, false);
    ASSERT_EQ(At(0)->State(), cbsHot);
    At(0)->SetEnabled(false);
    EXPECT_EQ(At(0)->State(), cbsDisabled);
    buttons->UpdateStates({12, 5}, false);
    EXPECT_EQ(At(0)->State(), cbsDisabled);
    EXPECT_EQ(buttons->ButtonAt({12, 5}), -1);
    // x 28 lies in the second button (26 to 40); the disabled one before it does not end the
    // search.
    EXPECT_EQ(buttons->ButtonAt({28, 5}), 1);
    At(0)->SetEnabled(true);
    // Enabling gives the normal state even though the last point was over the button; hot has to
    // wait for the next UpdateStates.
    EXPECT_EQ(At(0)->State(), cbsNormal);
}

TEST_F(CaptionButtonsTest, AButtonSelectedByTheKeyboardStaysHotWhileTheMouseIsElsewhere) {
    At(1)->SetKeyboardSelected(true);
    buttons->UpdateStates({200, 200}, false);
    EXPECT_EQ(At(1)->State(), cbsHot);
    EXPECT_EQ(At(0)->State(), cbsNormal);
}

TEST_F(CaptionButtonsTest, TheBoundsUniteTheButtonsThatHaveARectangle) {
    EXPECT_EQ(buttons->Bounds(), (TRect{10, 2, 56, 16}));
    At(2)->SetRect({});
    // The emptied rectangle drops out, so the right edge falls from 56 to 40. Counting it as a
    // point at the origin would have pulled left and top to 0.
    EXPECT_EQ(buttons->Bounds(), (TRect{10, 2, 40, 16}));
    TdxBarCaptionButtons none(nullptr);
    EXPECT_EQ(none.Bounds(), TRect{});
}

TEST_F(CaptionButtonsTest, FreeingTheScreenTipClearsTheButtonsReference) {
    auto* repository = new TdxBarScreenTipRepository(form);
    TdxBarScreenTip* tip = repository->Items()->Add();
    At(0)->SetScreenTip(tip);
    TdxBarCaptionButton* copy = buttons->Add();
    copy->Assign(At(0));
    EXPECT_EQ(copy->ScreenTip(), tip);
    EXPECT_EQ(copy->Hint(), "Кнопка 0");
    // Two buttons refer to the tip by now, and deleting it must clear both references, including
    // the one that came through Assign.
    delete tip;
    EXPECT_EQ(At(0)->ScreenTip(), nullptr);
    EXPECT_EQ(copy->ScreenTip(), nullptr);
}

}  // namespace
}  // namespace bars::testing
