// The native branches of the button, the group box and the radio button:
// which theme class, part and state they ask for, and the look they fall
// back to when the class does not open.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/user/theme.h"
#include "ui/controls/buttons/button.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/controls/buttons/radio_button.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/controls/buttons/tests/buttons_fixture.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/native_painter.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/theme/tests/recording_theme_provider.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace controls::testing {
namespace {

using namespace platform;
using Drawn = std::vector<std::tuple<std::string, int, int>>;

// Checks native painting without a real theme: a recording provider takes the theme's place,
// decides which classes open and notes each part and state drawn. A test names the openable
// classes, restarts the theme manager so that the choice takes effect, and then compares the draws
// of a single repaint. Clearing the list and restarting once more turns the same control to its
// fallback look.
class ThemedTest : public ButtonsTest {
protected:
    void SetUp() override {
        ButtonsTest::SetUp();
        InstallThemeProvider(&provider);
        Restart();
    }
    // The form and its controls go first, while the theme library is still bound, and the pointer
    // is cleared so that the base fixture does not meet a deleted form. The provider is a member
    // of this fixture, so it must be uninstalled before the fixture is destroyed.
    void TearDown() override {
        delete form;
        form = nullptr;
        foundation::FinalizeThemeManager();
        foundation::UnbindThemeLibrary();
        InstallThemeProvider(nullptr);
        ButtonsTest::TearDown();
    }
    // Shutting down first drops what the manager held from the earlier set of classes; binding
    // must come before the new start.
    void Restart() {
        foundation::FinalizeThemeManager();
        foundation::BindThemeLibrary();
        foundation::InitThemeManager();
    }
    // What the control's paint asked the theme to draw.
    Drawn DrawsOf(TWinControl* control) {
        // Earlier paints are dropped, so the result holds only what this repaint asks for.
        provider.draws.clear();
        control->Invalidate();
        control->Update();
        Pump();
        Drawn result;
        for (const auto& d : provider.draws) result.emplace_back(d.classList, d.part, d.state);
        return result;
    }
    // Looks for the part and state anywhere in the list and leaves the class name out of the
    // comparison.
    static bool Has(const Drawn& drawn, int part, int state) {
        for (const auto& d : drawn)
            if (std::get<1>(d) == part && std::get<2>(d) == state) return true;
        return false;
    }
    foundation::testing::RecordingThemeProvider provider;
};

TEST_F(ThemedTest, ANativeButtonDrawsThePushButtonPartOrFallsBackToTheStandardLook) {
    provider.openable = {"Button"};
    Restart();
    auto* b = new TcxButton(form);
    b->SetParent(form);
    b->SetBounds(10, 10, 80, 26);
    b->LookAndFeel()->SetNativeStyle(true);
    EXPECT_EQ(b->GetPainter(), foundation::TcxWinXPLookAndFeelPainter::Class());
    EXPECT_TRUE(Has(DrawsOf(b), 1, 1));
    b->SetEnabled(false);
    EXPECT_TRUE(Has(DrawsOf(b), 1, 4));

    // The button still asks for native style. Only the class no longer opens, so the painter
    // changes and the theme records nothing.
    provider.openable.clear();
    Restart();
    EXPECT_EQ(b->GetPainter(), foundation::TcxStandardLookAndFeelPainter::Class());
    EXPECT_TRUE(DrawsOf(b).empty());
}

TEST_F(ThemedTest, ANativeGroupBoxDrawsTheGroupBoxPartByItsEnabledState) {
    provider.openable = {"Button"};
    Restart();
    auto* box = new TcxGroupBox(form);
    box->SetParent(form);
    box->SetBounds(10, 10, 160, 90);
    box->SetCaption("Native");
    box->GetStyle()->GetLookAndFeel()->SetNativeStyle(true);
    // The view info is calculated afresh on each call, so it can be asked directly after a change
    // of look.
    EXPECT_TRUE(box->CalculateGroupBoxViewInfo().NativeStyle);
    EXPECT_TRUE(Has(DrawsOf(box), 4, 1));
    box->SetEnabled(false);
    EXPECT_TRUE(Has(DrawsOf(box), 4, 2));
    // Office 11 paints natively too; a shadow is never drawn natively.
    box->GetStyle()->GetLookAndFeel()->SetNativeStyle(false);
    box->GetStyle()->GetLookAndFeel()->SetKind(foundation::lfOffice11);
    box->GetStyle()->SetShadow(true);
    EXPECT_TRUE(box->CalculateGroupBoxViewInfo().NativeStyle);
    EXPECT_FALSE(box->CalculateGroupBoxViewInfo().Shadow);

    provider.openable.clear();
    Restart();
    box->SetEnabled(true);
    EXPECT_FALSE(box->CalculateGroupBoxViewInfo().NativeStyle);
    EXPECT_TRUE(DrawsOf(box).empty());
}

TEST_F(ThemedTest, ANativeRadioButtonDrawsTheRadioPartByCheckAndState) {
    provider.openable = {"Button"};
    Restart();
    auto* r = new TcxRadioButton(form);
    r->SetParent(form);
    r->SetBounds(10, 10, 120, 20);
    r->SetCaption("Radio");
    r->LookAndFeel()->SetNativeStyle(true);
    EXPECT_TRUE(r->IsNativeStyle());
    EXPECT_TRUE(Has(DrawsOf(r), 2, 1));
    r->SetChecked(true);
    EXPECT_TRUE(Has(DrawsOf(r), 2, 5));
    // The button is still checked from the step before, so the state is 8, the disabled form of a
    // checked button.
    r->SetEnabled(false);
    EXPECT_TRUE(Has(DrawsOf(r), 2, 8));
}

}  // namespace
}  // namespace controls::testing
