// Data cells: the editors they draw through, clicks that focus and open the
// editor, handlers that free the view or the cell mid-click, custom drawing,
// and the margin right-aligned text keeps from the cell's line.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/user/input.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/text_edit_view.h"
#include "ui/editors_ext/image_combo_box.h"
#include "ui/editors_ext/image_combo_box_properties.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/tests/records_test_support.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;
using platform::Variant;

class DataCellsTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        view = NewRecordsView();
        name = AddItem(view, "String", "Остановка", 120);
        fare = AddItem(view, "Currency", "Тариф", 70);
        Fill(view, {{Variant("Автовокзал"), Variant::FromCurrency(26800)},
                    {Variant("Рынок"), Variant::FromCurrency(123400)},
                    {Variant("Школа"), Variant::FromCurrency(0)},
                    {Variant("Больница"), Variant::FromCurrency(5000)}});
        Settle(view);
    }
    TTestRowViewInfo* Row(int index) { return static_cast<TTestRowViewInfo*>(view->Records()->ExistingItem(index)); }
    TcxGridTableDataCellViewInfo* Cell(int row, int column) { return Row(row)->cells[static_cast<std::size_t>(column)]; }
    TcxCustomGridRecord* Record(int index) { return view->TableViewData()->Records(index); }
    std::vector<std::string>& Editors() { return view->TestController()->editors; }
    TcxCustomGridHitTest* HitAt(TcxCustomGridCellViewInfo* cell) { return view->ViewInfo()->GetHitTest(Middle(cell)); }

    TRecordsTableView* view = nullptr;
    TcxCustomGridTableItem* name = nullptr;
    TcxCustomGridTableItem* fare = nullptr;
};

TEST_F(DataCellsTest, WithImmediateEditorAClickFocusesTheCellAndOpensItsEditor) {
    ClickAt(view, Middle(Cell(1, 0)));
    EXPECT_TRUE(Record(1)->Focused());
    EXPECT_TRUE(name->IsFocused());
    EXPECT_EQ(Editors(), (std::vector<std::string>{"mouse:Остановка"}));
}

// Without it the first click only focuses; a second one, not a double
// click, opens the editor once the double-click time has passed.
TEST_F(DataCellsTest, WithoutImmediateEditorTheSecondClickOpensTheEditorLate) {
    view->TableOptionsBehavior()->SetImmediateEditor(false);
    const unsigned doubleClick = platform::GetDoubleClickTime();
    ClickAt(view, Middle(Cell(2, 1)));
    EXPECT_TRUE(Record(2)->Focused());
    EXPECT_TRUE(fare->IsFocused());
    Run(doubleClick + 100);
    EXPECT_TRUE(Editors().empty());
    ClickAt(view, Middle(Cell(2, 1)));
    EXPECT_TRUE(Editors().empty());
    Run(doubleClick + 50);
    EXPECT_EQ(Editors(), (std::vector<std::string>{"delayed:Тариф"}));
    // A double click on a focused cell opens nothing by itself.
    Editors().clear();
    Run(doubleClick + 100);
    DoubleClickAt(view, Middle(Cell(2, 1)));
    Run(doubleClick * 3);
    EXPECT_LE(Editors().size(), 1u);
}

// A handled double click neither focuses the item nor opens the editor;
// unhandled, the press focuses the item (the record took the focus with the
// first click of the pair).
TEST_F(DataCellsTest, AHandledDoubleClickNeitherFocusesNorEdits) {
    for (bool handle : {true, false}) {
        SCOPED_TRACE(handle ? "handled" : "not handled");
        int fired = 0;
        view->Events().OnCellDblClick = [&](TcxCustomGridTableView*, TcxGridTableDataCellViewInfo* cell,
                                              platform::TMouseButton, platform::TShiftState, bool& handled) {
            ++fired;
            EXPECT_EQ(cell->Item(), fare);
            handled = handle;
        };
        TcxGridTableDataCellViewInfo* cell = Cell(3, 1);
        const bool result = cell->MouseDown(HitAt(cell), platform::mbLeft, platform::ssLeft | platform::ssDouble);
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(result, !handle);
        EXPECT_FALSE(Record(3)->Focused());
        EXPECT_EQ(fare->IsFocused(), !handle);
        EXPECT_TRUE(Editors().empty());
        EXPECT_FALSE(view->Records()->IsCellUnderProcessing(cell));
    }
}

// Handlers run inside a click may free the view, or lay it out anew and so
// free the cell: the click ends there, touching nothing that went.
TEST_F(DataCellsTest, HandlersFreeingTheViewOrTheCellMidClickEndTheClick) {
    enum class Where { focusChange, dblClick, click };
    enum class What { view, cell };
    struct Case {
        Where where;
        What what;
    };
    for (const Case c : {Case{Where::focusChange, What::view}, Case{Where::dblClick, What::view},
                         Case{Where::click, What::view}, Case{Where::focusChange, What::cell},
                         Case{Where::dblClick, What::cell}, Case{Where::click, What::cell}}) {
        SCOPED_TRACE(static_cast<int>(c.where) * 10 + static_cast<int>(c.what));
        auto* place = new TcxGrid(form);
        place->SetParent(form);
        place->SetBounds(10, 10, 300, 100);
        TRecordsTableView* target = NewRecordsView(place);
        AddItem(target, "String", "Остановка", 120);
        Fill(target, {{Variant("Автовокзал")}, {Variant("Рынок")}});
        Settle(target);
        std::unique_ptr<TcxGridListenerLink> link(target->AddListenerLink());
        const auto strike = [&] {
            if (c.what == What::view)
                platform::TObject::Free(target);
            else
                target->ViewInfo()->Recalculate();
        };
        const auto cellHandler = [&](TcxCustomGridTableView*, TcxGridTableDataCellViewInfo*, platform::TMouseButton,
                                     platform::TShiftState, bool&) { strike(); };
        if (c.where == Where::focusChange) target->TestController()->onFocusRecord = strike;
        if (c.where == Where::dblClick) target->Events().OnCellDblClick = cellHandler;
        if (c.where == Where::click) target->Events().OnCellClick = cellHandler;
        auto* row = static_cast<TTestRowViewInfo*>(target->Records()->ExistingItem(1));
        TcxGridTableDataCellViewInfo* cell = row->cells[0];
        TcxCustomGridHitTest* hitTest = target->ViewInfo()->GetHitTest(Middle(cell));
        const platform::TShiftState shift = c.where == Where::dblClick ? platform::TShiftState(platform::ssDouble) : 0;
        bool result = cell->MouseDown(hitTest, platform::mbLeft, shift);
        if (c.where == Where::click) {
            EXPECT_TRUE(result);
            ASSERT_EQ(target->TestController()->ClickedCell(), cell);
            result = cell->MouseUp(target->ViewInfo()->GetHitTest(Middle(cell)), platform::mbLeft, 0);
        }
        EXPECT_FALSE(result);
        EXPECT_EQ(link->LinkedView() == nullptr, c.what == What::view);
        if (link->LinkedView()) platform::TObject::Free(target);
        platform::TObject::Free(place);
    }
}

// A handler that sets done hides the value but not the focus rectangle; one
// that only changes the brush greys the cell; a red font reaches the text.
TEST_F(DataCellsTest, CustomDrawingChangesOrReplacesWhatTheCellPaints) {
    view->TableOptionsSelection()->SetCellSelect(true);
    view->TableOptionsSelection()->SetInvertSelect(false);
    view->TableOptionsSelection()->SetHideFocusRectOnExit(false);
    Record(0)->SetFocused(true);
    name->SetItemFocused(true);
    view->Events().OnCustomDrawCell = [&](TcxCustomGridTableView*, foundation::TcxCanvas* canvas,
                                            TcxGridTableDataCellViewInfo* cell, bool& done) {
        if (cell->Item() != name) return;
        const int row = cell->CellRecord()->Index();
        if (row == 0) done = true;
        if (row == 1) canvas->SetBrushColor(platform::clSilver);
        if (row == 2) canvas->SetFontColor(platform::clRed);
    };
    Settle(view);
    view->Site()->Repaint();
    Pump();
    Snap();
    const auto scan = [&](TcxGridTableDataCellViewInfo* cell, auto&& test) {
        const TRect r = cell->ContentBounds();
        int hits = 0;
        for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
            for (int x = r.Left + 2; x < r.Right - 2; ++x)
                if (test(PixelAt(view, {x, y}))) ++hits;
        return hits;
    };
    const auto dark = [](std::uint32_t p) { return ((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80; };
    const auto red = [](std::uint32_t p) { return ((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40; };
    // Done: no value, but the focus rectangle on the content's edge.
    EXPECT_EQ(scan(Cell(0, 0), dark), 0);
    const TRect focus = Cell(0, 0)->ContentBounds();
    int edge = 0;
    for (int x = focus.Left; x < focus.Right; ++x)
        if (PixelAt(view, {x, focus.Top}) != 0xFFFFFFu) ++edge;
    EXPECT_GT(edge, focus.Width() / 3);
    // The brush only: the cell's background is silver, its text still drawn.
    const TRect grey = Cell(1, 0)->ContentBounds();
    EXPECT_EQ(PixelAt(view, {grey.Right - 3, grey.Top + 2}), 0xC0C0C0u);
    EXPECT_GT(scan(Cell(1, 0), dark), 0);
    // The font colour reaches the text; the other column keeps black text.
    EXPECT_GT(scan(Cell(2, 0), red), 0);
    EXPECT_EQ(scan(Cell(2, 1), red), 0);
    EXPECT_GT(scan(Cell(2, 1), dark), 0);
    // A repaint without the handler's colours goes back to the cell's own.
    view->Events().OnCustomDrawCell = nullptr;
    view->Site()->Repaint();
    Pump();
    Snap();
    EXPECT_EQ(scan(Cell(2, 0), red), 0);
    EXPECT_EQ(PixelAt(view, {grey.Right - 3, grey.Top + 2}), 0xFFFFFFu);
}

// The route windows' editor kinds each paint their display text.
TEST_F(DataCellsTest, CellsOfEveryEditorKindPaintTheirDisplayText) {
    ui::AddImageComboBoxUnit();
    auto* other = new TcxGrid(form);
    other->SetParent(form);
    other->SetBounds(10, 10, 380, 100);
    grid->SetVisible(false);
    TRecordsTableView* kinds = NewRecordsView(other);
    TcxCustomGridTableItem* label = AddItem(kinds, "String", "Метка", 70);
    label->SetPropertiesClassName("TcxLabelProperties");
    AddItem(kinds, "String", "Текст", 70);
    AddItem(kinds, "Currency", "Сумма", 60);
    TcxCustomGridTableItem* calc = AddItem(kinds, "Float", "Расстояние", 60);
    calc->SetPropertiesClassName("TcxCalcEditProperties");
    TcxCustomGridTableItem* kind = AddItem(kinds, "Integer", "Тип", 90);
    kind->SetPropertiesClassName("TcxImageComboBoxProperties");
    auto* combo = static_cast<ui::TcxImageComboBoxProperties*>(kind->Properties());
    ui::TcxImageComboBoxItem* item = combo->Items()->Add();
    item->SetValue(Variant(1));
    item->SetDescription("Городской");
    Fill(kinds, {{Variant("Автовокзал"), Variant("Рынок"), Variant::FromCurrency(26800), Variant(12.5), Variant(1)}});
    Settle(kinds);
    auto* row = static_cast<TTestRowViewInfo*>(kinds->Records()->ExistingItem(0));
    ASSERT_EQ(row->cells.size(), 5u);
    const char* const texts[] = {"Автовокзал", "Рынок", "2,68р.", "12,5", "Городской"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        TcxGridTableDataCellViewInfo* cell = row->cells[static_cast<std::size_t>(i)];
        EXPECT_EQ(cell->DisplayText, texts[i]);
    }
}

// The same number left- and right-aligned: the right-aligned one keeps off
// the cell's right line by at least the margin the other keeps from the line
// at its left, rather than touching it.
TEST_F(DataCellsTest, RightAlignedTextKeepsTheMarginLeftAlignedTextHas) {
    TcxCustomGridTableItem* right = AddItem(view, "String", "Справа", 60);
    right->SetPropertiesClassName("TcxTextEditProperties");
    right->Properties()->Alignment()->SetHorz(platform::taRightJustify);
    Fill(view, {{Variant("48"), Variant::FromCurrency(0), Variant("48")}});
    Settle(view);
    view->Site()->Repaint();
    Pump();
    Snap();
    // The first and last columns of ink in the cell's content.
    const auto ink = [&](TcxGridTableDataCellViewInfo* cell) {
        const TRect r = cell->ContentBounds();
        int first = r.Right, last = r.Left - 1;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if ((PixelAt(view, {x, y}) & 0xFF) < 0x80) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair{first - r.Left, r.Right - 1 - last};
    };
    const int leftMargin = ink(Cell(0, 0)).first;
    const int rightMargin = ink(Cell(0, 2)).second;
    ASSERT_LT(leftMargin, 60);
    ASSERT_LT(rightMargin, 60);
    EXPECT_GE(rightMargin, leftMargin);
    EXPECT_GE(rightMargin, 2);
}

}  // namespace
}  // namespace grid::testing
