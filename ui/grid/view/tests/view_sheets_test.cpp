// Sheets of what the view layer draws, one grid per look (Standard, Flat,
// UltraFlat, Office 11), written to the build tree to be looked at.
#include <gtest/gtest.h>

#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/view/tests/view_test_support.h"

namespace grid::testing {
namespace {

using SheetTest = ViewTest;

constexpr foundation::TcxLookAndFeelKind kLooks[] = {foundation::lfStandard, foundation::lfFlat,
                                                     foundation::lfUltraFlat, foundation::lfOffice11};
const char* const kLookNames[] = {"Standard", "Flat", "UltraFlat", "Office 11"};

// Columns: normal, hot, pressed, focused; rows: the base cell painter, a
// header and a button of the look.
TEST_F(SheetTest, CellsInEveryStateAndLook) {
    form->SetClientSize(760, 420);
    grid->SetVisible(false);
    for (int i = 0; i < 4; ++i) {
        auto* target = new TcxGrid(form);
        target->SetParent(form);
        target->SetBounds(5 + (i % 2) * 380, 5 + (i / 2) * 110, 375, 100);
        target->LookAndFeel()->SetNativeStyle(false);
        target->LookAndFeel()->SetKind(kLooks[i]);
        const std::string look = kLookNames[i];
        NewCellsView(target, [look](TTestCell* c) {
            c->paintState = c->column == 3 ? gcsNormal : c->column;
            c->focused = c->column == 3;
            c->look = static_cast<TTestCellLook>(c->row);
            c->horz = platform::taCenter;
            static const char* const states[] = {"Обычная", "Горячая", "Нажата", "В фокусе"};
            c->text = c->row == 0 && c->column == 0 ? look : states[c->column];
        });
    }
    Pump();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_view_cells.png")));
}

}  // namespace
}  // namespace grid::testing
