// A picture of the number editors on a form in the four looks: currency
// edits with a blank, a fare and a negative amount in the route format,
// spin edits in the three arrangements, one with a held button, and calc
// edits with a blank, a grouped and a scientific number; then the same
// sheet with one calc edit's keypad open.
#include <string>

#include "platform/user/keys.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/editors_ext/spin_edit.h"
#include "ui/editors_ext/tests/number_edit_test_support.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors::testing {
namespace {

using namespace platform;

// Builds a sheet of 36 editors, one column per look and three rows each of currency, spin and calc
// edits, then saves two pictures of it. While building, the loops keep pointers to one spin edit
// and one calc edit for the steps that follow. The first picture needs the spin edit's key still
// down; the key is released before the focus moves on, so the second shows only the calc edit's
// keypad open.
TEST_F(NumberEditTest, PictureOfNumberEditorsInTheFourLooks) {
    form->SetBounds(0, 0, 640, 330);
    // The last calc row ends at 269, so the focus edit at 290 stays clear of the sheet.
    sink->SetBounds(10, 290, 60, 21);
    const foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    const TcxSpinEditButtonsPosition positions[] = {sbpVert, sbpHorzRight, sbpHorzLeftRight};
    TcxSpinEdit* held = nullptr;
    TcxCalcEdit* opened = nullptr;
    for (int l = 0; l < 4; ++l) {
        // Columns start at 8, 164, 320 and 476; the last one ends at 624, inside the form's 640.
        const int x = 8 + l * 156;
        for (int row = 0; row < 3; ++row) {
            auto* edit = new TcxCurrencyEdit(form);
            edit->SetParent(form);
            edit->SetBounds(x, 8 + row * 28, 148, 21);
            edit->GetStyle()->GetLookAndFeel()->SetKind(looks[l]);
            edit->Properties()->SetDisplayFormat(",0.00р.;(,0.00р.)");
            edit->Properties()->SetNullString("не задано");
            edit->Properties()->Alignment()->SetHorz(taRightJustify);
            // Row 0 gets no value, so it shows the null string; the negative amount in row 2 uses
            // the format's second section, the one in parentheses.
            if (row == 1) edit->SetValue(1234.5);
            if (row == 2) edit->SetValue(-87.25);
        }
        for (int row = 0; row < 3; ++row) {
            auto* spin = new TcxSpinEdit(form);
            spin->SetParent(form);
            spin->SetBounds(x, 100 + row * 28, 148, 21);
            spin->GetStyle()->GetLookAndFeel()->SetKind(looks[l]);
            spin->Properties()->SpinButtons()->SetPosition(positions[row]);
            // Fast buttons are left out only in row 0, the vertical arrangement.
            spin->Properties()->SpinButtons()->SetShowFastButtons(row > 0);
            spin->SetValue(Variant(10 * (row + 1)));
            // The Office 11 column, in the row with both buttons on the right and fast buttons
            // shown.
            if (l == 3 && row == 1) held = spin;
        }
        for (int row = 0; row < 3; ++row) {
            auto* calc = new TcxCalcEdit(form);
            calc->SetParent(form);
            calc->SetBounds(x, 192 + row * 28, 148, 21);
            calc->GetStyle()->GetLookAndFeel()->SetKind(looks[l]);
            calc->Properties()->Alignment()->SetHorz(taRightJustify);
            calc->Properties()->SetUseThousandSeparator(row == 1);
            calc->Properties()->SetScientificFormat(row == 2);
            // Row 0 stays blank, 1234567.25 is long enough for two thousand separators, and
            // 0.000125 is drawn in scientific format.
            if (row > 0) calc->SetValue(row == 1 ? 1234567.25 : 0.000125);
            if (l == 2 && row == 0) opened = calc;
        }
    }
    ASSERT_NE(held, nullptr);
    Focus(held);
    // Only the key-down is sent, so the increment button is still pressed when the picture is
    // saved.
    screen->KeyDown(VK_UP);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(held->PressedButton(), skIncrement) << "drawn held while the key is down";
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), std::string(EDITORS_EXT_TEST_OUTPUT_DIR) +
                                                                 "/number_editors.png"));
    screen->KeyUp(VK_UP);
    HeadlessBackend::ProcessMessages();
    // With the key up no button is pressed, which reads as -1.
    EXPECT_EQ(held->PressedButton(), -1);

    ASSERT_NE(opened, nullptr);
    Focus(opened);
    Press(VK_F4);
    ASSERT_TRUE(opened->DroppedDown());
    EXPECT_TRUE(screen->SaveScreenshot(std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/number_editors_open.png"));
}

}  // namespace
}  // namespace editors::testing
