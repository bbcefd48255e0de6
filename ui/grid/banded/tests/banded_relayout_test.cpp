// Cells that a band sized beside them only moves: they keep their layout,
// and whatever changed since it shows all the same, as a new view shows it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/color_names.h"
#include "platform/forms/graphics_objects.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/streams.h"
#include "platform/user/keys.h"
#include "ui/data/values/data_storage.h"
#include "ui/data/values/value_defs.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/foundation/lookandfeel/styles.h"
#include "ui/grid/banded/banded_cells_area.h"
#include "ui/grid/banded/banded_controller.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_view_info.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/banded/tests/banded_test_support.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/data_rows.h"
#include "ui/grid/table/grid_rows.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_styles.h"

namespace grid::testing {
namespace {

class BandedRelayoutTest : public BandedViewTest {
protected:
    void Settle(TcxGridBandedTableView* view) {
        view->ViewInfo()->Recalculate();
        Pump();
    }
    // Three bands of two string columns over eight records; the last
    // column takes the shared style.
    TcxGridBandedTableView* Build(foundation::TcxStyle* shared,
                                  const std::function<void(TcxGridBandedTableView*)>& before = nullptr) {
        TcxGridBandedTableView* view = NewBandedView();
        view->LockUpdates();
        view->OptionsView()->SetGroupByBox(false);
        AddBands(view, {"Откуда", "Тариф", "Багаж"});
        for (int c = 0; c < 6; ++c) {
            TcxGridBandedColumn* column = view->AddBandedColumn();
            column->SetCaption("Поле " + std::to_string(c));
            column->DataBinding()->SetValueType("String");
            column->SetWidth(50);
            column->Position()->SetBandIndex(c / 2);
        }
        view->BandedColumnAt(5)->Styles()->SetContent(shared);
        view->DataController()->SetRecordCount(8);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c)
                view->DataController()->SetValue(r, c, platform::Variant(std::to_string(r * 7 + c) + " км"));
        if (before) before(view);
        view->UnlockUpdates();
        return view;
    }
    // Five bands of two lines, two columns a line, the first fixed: wider
    // than the grid, so that it scrolls behind the fixed band.
    TcxGridBandedTableView* BuildTwoLines() {
        TcxGridBandedTableView* view = NewBandedView();
        view->LockUpdates();
        view->OptionsView()->SetGroupByBox(false);
        AddBands(view, {"Рейс", "Откуда", "Куда", "Тариф", "Багаж"});
        view->Bands()->Items(0)->SetFixedKind(fkLeft);
        for (int c = 0; c < 20; ++c) {
            TcxGridBandedColumn* column = view->AddBandedColumn();
            column->DataBinding()->SetValueType("String");
            column->SetWidth(c % 4 == 0 ? 70 : 50);
            column->Position()->SetBandIndex(c / 4);
            column->Position()->SetRowIndex(c % 4 / 2);
        }
        view->DataController()->SetRecordCount(8);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 20; ++c)
                view->DataController()->SetValue(r, c, platform::Variant(std::to_string(r * 11 + c) + " р."));
        view->UnlockUpdates();
        return view;
    }
    TcxGridDataRowViewInfo* Row(TcxGridBandedTableView* view, int index) {
        auto* info = static_cast<TcxGridTableViewInfo*>(view->ViewInfo());
        return dynamic_cast<TcxGridDataRowViewInfo*>(info->RowsViewInfo()->ExistingItem(index));
    }
    // Sizes the first band as the steps do, the cell of `record` and
    // `column` kept through it, and takes what the view shows then.
    std::vector<std::uint32_t> StepKeepingCell(TcxGridBandedTableView* view, int record, int column) {
        TcxGridDataCellViewInfo* moved = Row(view, record)->Cells(column);
        view->Bands()->Items(0)->ForceWidth(117);
        Pump();
        EXPECT_EQ(Row(view, record)->Cells(column), moved) << "the cell is kept";
        return GridPixels();
    }
};

TEST_F(BandedRelayoutTest, CellsMovedByABandsWidthShowWhatANewViewShows) {
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* shared = repository->CreateStyle();
    shared->SetColor(platform::clYellow);
    platform::TFont plain;
    plain.Assign(shared->Font());
    foundation::TcxStyle* even = repository->CreateStyle();
    even->SetColor(platform::clAqua);
    const struct {
        const char* name;
        std::function<void(TcxGridBandedTableView*)> change;
    } changes[] = {
        {"nothing", [](TcxGridBandedTableView*) {}},
        {"a value", [](TcxGridBandedTableView* view) { view->DataController()->SetValue(2, 4, platform::Variant("иное")); }},
        {"a column's font", [&](TcxGridBandedTableView* view) { view->BandedColumnAt(3)->Styles()->SetContent(FontSizeStyle(14)); }},
        {"a style's colour in place", [&](TcxGridBandedTableView*) { shared->SetColor(platform::clLime); }},
        {"a style's font in place, of the same height",
         [&](TcxGridBandedTableView*) {
             platform::TFont font;
             font.Assign(grid->Font());
             font.SetStyle(platform::fsBold);
             shared->SetFont(&font);
         }},
        {"the grid lines", [](TcxGridBandedTableView* view) { view->OptionsView()->SetGridLines(glNone); }},
        {"the even records' style", [&](TcxGridBandedTableView* view) { view->Styles()->SetContentEven(even); }},
        {"the focused record", [](TcxGridBandedTableView* view) { view->TableViewData()->Records(3)->SetFocused(true); }},
        {"a caption", [](TcxGridBandedTableView* view) { view->BandedColumnAt(4)->SetCaption("Другое"); }},
        {"a column's width", [](TcxGridBandedTableView* view) { view->BandedColumnAt(2)->SetWidth(64); }},
        {"a sort mark", [](TcxGridBandedTableView* view) { view->BandedColumnAt(4)->SetSortOrder(data::TcxDataSortOrder::soDescending); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        shared->SetColor(platform::clYellow);
        shared->SetFont(&plain);
        TcxGridBandedTableView* view = Build(shared);
        Settle(view);
        TcxGridDataCellViewInfo* moved = Row(view, 0)->Cells(5);
        const int left = moved->CellBounds.Left;
        view->LockUpdates();
        change(view);
        view->Bands()->Items(0)->ForceWidth(117);
        view->UnlockUpdates();
        Pump();
        if (std::string(name) == "nothing") {
            ASSERT_EQ(Row(view, 0)->Cells(5), moved) << "the cell is kept";
            EXPECT_EQ(moved->CellBounds.Left, left + 17);
        }
        const std::vector<std::uint32_t> kept = GridPixels();
        platform::TObject::Free(view);
        view = Build(shared);
        change(view);
        view->Bands()->Items(0)->ForceWidth(117);
        Settle(view);
        EXPECT_TRUE(kept == GridPixels());
        platform::TObject::Free(view);
    }
}

// A value changed by any path, told or not, shows in the cells that a band
// sized beside them moves, as a new view given the same value shows it;
// so does anything the shown text depends on.
TEST_F(BandedRelayoutTest, ValuesChangedByAnyPathShowInMovedCellsAsInANewView) {
    const platform::Variant changed("иное значение");
    auto field = [](TcxGridBandedTableView* view) {
        return view->DataController()->FieldOfItem(view->BandedColumnAt(4)->Index())->StorageDef();
    };
    auto told = [&](TcxGridBandedTableView* view) { view->DataController()->SetValue(2, 4, changed); };
    const struct {
        const char* name;
        std::function<void(TcxGridBandedTableView*)> change;
        // What a new view is given before its first layout, when not the
        // same change.
        std::function<void(TcxGridBandedTableView*)> fresh;
        // The editor leaves the cell focused.
        bool focused = false;
        // The field keeps a text of its own beside its value.
        bool ownText = false;
    } changes[] = {
        {"the data controller", told, nullptr},
        {"the record", [&](TcxGridBandedTableView* view) { view->TableViewData()->Records(2)->SetValue(4, changed); },
         told},
        {"the storage, untold",
         [&](TcxGridBandedTableView* view) {
             data::TcxDataStorage& storage = view->DataController()->Storage();
             storage.StoreValue(2, field(view), changed);
             storage.StoreDisplayText(2, field(view), *changed.StringData());
         },
         nullptr},
        {"the storage's own text, untold",
         [&](TcxGridBandedTableView* view) {
             view->DataController()->Storage().StoreDisplayText(2, field(view), *changed.StringData());
         },
         nullptr, false, true},
        {"the editor, posted",
         [&](TcxGridBandedTableView* view) {
             view->Site()->SetFocus();
             Pump();
             view->BandedController()->FocusRecordIndex(2);
             view->BandedColumnAt(4)->Focus();
             Pump();
             screen->PressKey(platform::VK_F2);
             Pump();
             ASSERT_TRUE(screen->TypeText("7 7"));
             Pump();
             screen->PressKey(platform::VK_RETURN);
             Pump();
             ASSERT_EQ(view->DataController()->GetValue(2, 4).ToString(), "7 7");
         },
         [&](TcxGridBandedTableView* view) { view->DataController()->SetValue(2, 4, platform::Variant("7 7")); },
         true},
        {"the echo mode, in place",
         [](TcxGridBandedTableView* view) {
             auto* properties = static_cast<editors::TcxCustomTextEditProperties*>(view->BandedColumnAt(4)->Properties());
             const bool locked = properties->ChangeLock();
             properties->SetChangeLock(true);
             properties->SetEchoMode(editors::eemPassword);
             properties->SetChangeLock(locked);
         },
         nullptr},
    };
    std::vector<std::uint32_t> unchanged;
    {
        TcxGridBandedTableView* view = Build(nullptr);
        view->BandedColumnAt(4)->SetPropertiesClassName("TcxTextEditProperties");
        view->Bands()->Items(0)->ForceWidth(117);
        Settle(view);
        unchanged = GridPixels();
        platform::TObject::Free(view);
    }
    for (const auto& [name, change, fresh, focused, ownText] : changes) {
        SCOPED_TRACE(name);
        auto keepText = [&](TcxGridBandedTableView* view) {
            if (!ownText) return;
            field(view)->SetKeepsText(true);
            // The same as the values, so that only the text tells a change.
            for (int r = 0; r < 8; ++r)
                view->DataController()->Storage().StoreDisplayText(r, field(view), std::to_string(r * 7 + 4) + " км");
        };
        TcxGridBandedTableView* view = Build(nullptr, keepText);
        view->BandedColumnAt(4)->SetPropertiesClassName("TcxTextEditProperties");
        Settle(view);
        change(view);
        Pump();
        const std::vector<std::uint32_t> kept = StepKeepingCell(view, 2, 4);
        platform::TObject::Free(view);
        view = Build(nullptr, [&](TcxGridBandedTableView* view) {
            keepText(view);
            view->BandedColumnAt(4)->SetPropertiesClassName("TcxTextEditProperties");
            (fresh ? fresh : change)(view);
            view->Bands()->Items(0)->ForceWidth(117);
        });
        if (focused) {
            view->Site()->SetFocus();
            Pump();
            view->BandedController()->FocusRecordIndex(2);
            view->BandedColumnAt(4)->Focus();
        }
        Settle(view);
        const std::vector<std::uint32_t> shown = GridPixels();
        EXPECT_FALSE(shown == unchanged) << "the change shows";
        EXPECT_TRUE(kept == shown);
        platform::TObject::Free(view);
    }
}

// A moved cell takes its stored text as unchanged only while the storage
// tells nothing its record's text is read from has changed: records put in,
// taken out or loaded without telling the view, a field that keeps a text
// of its own now, fields that trade places, and a number's text after the
// format settings changed show in the cells a step moves, as a new view
// given the same texts shows them.
TEST_F(BandedRelayoutTest, StoredTextsChangedBeneathMovedCellsShowAsInANewView) {
    auto text = [](int r, int c) { return std::to_string(r * 7 + c) + " км"; };
    auto def = [](TcxGridBandedTableView* view, int column) {
        return view->DataController()->FieldOfItem(view->BandedColumnAt(column)->Index())->StorageDef();
    };
    auto numbers = [](TcxGridBandedTableView* view) {
        view->BandedColumnAt(4)->DataBinding()->SetValueType("Float");
        for (int r = 0; r < 8; ++r) view->DataController()->SetValue(r, 4, platform::Variant(r + 0.5));
    };
    const char separator = platform::FormatSettings().DecimalSeparator;
    struct Restore {
        char separator;
        ~Restore() { platform::FormatSettings().DecimalSeparator = separator; }
    } restore{separator};
    const struct {
        const char* name;
        std::function<void(TcxGridBandedTableView*)> change;
        // What a new view is given before its first layout.
        std::function<void(TcxGridBandedTableView*)> fresh;
        // What both views hold before the change.
        std::function<void(TcxGridBandedTableView*)> before = nullptr;
    } changes[] = {
        {"a record put in before it and the last taken out, untold",
         [](TcxGridBandedTableView* view) {
             data::TcxDataStorage& storage = view->DataController()->Storage();
             storage.InsertStoredRecord(0);
             storage.DeleteStoredRecord(8);
         },
         [&](TcxGridBandedTableView* view) {
             for (int r = 7; r >= 0; --r)
                 for (int c = 0; c < 6; ++c)
                     view->DataController()->SetValue(r, c, r ? platform::Variant(text(r - 1, c)) : platform::Variant::Null());
         }},
        {"a record loaded from a stream, untold",
         [](TcxGridBandedTableView* view) {
             data::TcxDataStorage& storage = view->DataController()->Storage();
             platform::TMemoryStream stream;
             storage.SaveRecord(5, stream);
             stream.SetPosition(0);
             storage.LoadRecord(2, stream);
         },
         [&](TcxGridBandedTableView* view) {
             for (int c = 0; c < 6; ++c) view->DataController()->SetValue(2, c, platform::Variant(text(5, c)));
         }},
        {"the field keeping a text of its own, untold",
         [&](TcxGridBandedTableView* view) { def(view, 4)->SetKeepsText(true); },
         [&](TcxGridBandedTableView* view) {
             for (int r = 0; r < 8; ++r) view->DataController()->SetValue(r, 4, platform::Variant(""));
         }},
        {"two columns' fields trading places",
         [](TcxGridBandedTableView* view) { view->DataController()->FieldOfItem(4)->SetFieldIndex(3); },
         [&](TcxGridBandedTableView* view) {
             for (int r = 0; r < 8; ++r) {
                 view->DataController()->SetValue(r, 3, platform::Variant(text(r, 4)));
                 view->DataController()->SetValue(r, 4, platform::Variant(text(r, 3)));
             }
         }},
        {"a number's text, the decimal separator changed",
         [&](TcxGridBandedTableView*) { platform::FormatSettings().DecimalSeparator = '.'; },
         [&](TcxGridBandedTableView*) { platform::FormatSettings().DecimalSeparator = '.'; }, numbers},
    };
    for (const auto& [name, change, fresh, before] : changes) {
        SCOPED_TRACE(name);
        platform::FormatSettings().DecimalSeparator = separator;
        auto prepared = [&](TcxGridBandedTableView* view) {
            view->BandedColumnAt(4)->SetPropertiesClassName("TcxTextEditProperties");
            if (before) before(view);
        };
        TcxGridBandedTableView* view = Build(nullptr, [&](TcxGridBandedTableView* view) {
            prepared(view);
            view->Bands()->Items(0)->ForceWidth(117);
        });
        Settle(view);
        const std::vector<std::uint32_t> unchanged = GridPixels();
        platform::TObject::Free(view);
        view = Build(nullptr, prepared);
        Settle(view);
        change(view);
        Pump();
        const std::vector<std::uint32_t> kept = StepKeepingCell(view, 2, 4);
        platform::TObject::Free(view);
        platform::FormatSettings().DecimalSeparator = separator;
        view = Build(nullptr, [&](TcxGridBandedTableView* view) {
            prepared(view);
            fresh(view);
            view->Bands()->Items(0)->ForceWidth(117);
        });
        Settle(view);
        const std::vector<std::uint32_t> shown = GridPixels();
        EXPECT_FALSE(shown == unchanged) << "the change shows";
        EXPECT_TRUE(kept == shown);
        platform::TObject::Free(view);
    }
}

// Each row's cells take their places from the header as found once for
// the layout, and each band's lines between them once for the layout:
// after a band is sized or the view scrolled behind its fixed band, every
// cell lies where the header puts it, the lines inside every band lie
// along the row's cells, and the view shows what a new view shows.
TEST_F(BandedRelayoutTest, TwoLineRecordsSizedOrScrolledShowWhatANewViewShows) {
    auto controller = [](TcxGridBandedTableView* view) {
        return static_cast<TcxGridTableController*>(view->Controller());
    };
    const struct {
        const char* name;
        std::function<void(TcxGridBandedTableView*)> step;
    } steps[] = {
        {"a band sized", [](TcxGridBandedTableView* view) { view->Bands()->Items(2)->ForceWidth(163); }},
        {"the fixed band sized", [](TcxGridBandedTableView* view) { view->Bands()->Items(0)->ForceWidth(97); }},
        {"scrolled sideways", [&](TcxGridBandedTableView* view) { controller(view)->SetLeftPos(71); }},
        {"scrolled, then a band sized",
         [&](TcxGridBandedTableView* view) {
             controller(view)->SetLeftPos(45);
             view->Bands()->Items(3)->ForceWidth(141);
         }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        TcxGridBandedTableView* view = BuildTwoLines();
        Settle(view);
        const std::vector<std::uint32_t> before = GridPixels();
        step(view);
        Pump();
        auto* rows = static_cast<TcxGridTableViewInfo*>(view->ViewInfo())->RowsViewInfo();
        int cells = 0;
        for (int r = 0; r < rows->Count(); ++r) {
            TcxGridDataRowViewInfo* row = Row(view, r);
            if (!row) continue;
            for (int c = 0; c < row->CellCount(); ++c) {
                const bool visible = row->TcxGridDataRowViewInfo::IsColumnVisible(c);
                ASSERT_EQ(row->IsColumnVisible(c), visible) << "record " << r << ", column " << c;
                if (!visible) continue;
                ++cells;
                const platform::TRect bounds = row->Cells(c)->CellBounds;
                const int left = row->TcxGridDataRowViewInfo::GetCellLeft(c);
                const int top = row->TcxGridDataRowViewInfo::GetCellTop(c);
                EXPECT_EQ(bounds, (platform::TRect{left, top, left + row->TcxGridDataRowViewInfo::GetCellWidth(c),
                                                   top + row->TcxGridDataRowViewInfo::GetCellHeight(c)}))
                    << "record " << r << ", column " << c;
            }
        }
        EXPECT_GT(cells, 20);
        int lines = 0;
        for (int r = 0; r < rows->Count(); ++r) {
            TcxGridDataRowViewInfo* row = Row(view, r);
            auto* area = row ? dynamic_cast<TcxGridBandedDataRowCellsAreaViewInfo*>(row->CellsAreaViewInfo()) : nullptr;
            if (!area) continue;
            bool vertical = false, horizontal = false;
            area->BandedRowsViewInfo()->GetLinesInCellsArea(vertical, horizontal);
            for (int i = 0; i < area->Count(); ++i) {
                TcxGridBandedDataRowCellsAreaItemViewInfo* item = area->Items(i);
                TcxGridBandRowsViewInfo* bandRows = item->BandViewInfo() ? item->BandViewInfo()->RowsViewInfo() : nullptr;
                if (!item->IsCalculated || !bandRows) continue;
                std::vector<platform::TRect> along;
                for (int b = 0; b < bandRows->Count() && item->BorderSet != 0; ++b)
                    for (int c = 0; c < bandRows->Items(b)->ColumnHeaderCount(); ++c) {
                        TcxGridDataCellViewInfo* cell = row->ExistingCell(bandRows->Items(b)->ColumnHeaders(c)->VisibleIndex());
                        if (cell && cell->IsCalculated)
                            TcxGridBandedDataRowCellsAreaItemViewInfo::AddCellLines(
                                along, cell->CellBounds, b, c, rows->TableViewInfo()->GetGridLineWidth(), vertical,
                                horizontal);
                    }
                EXPECT_EQ(item->LineBounds(), along) << "record " << r << ", band " << i;
                lines += static_cast<int>(along.size());
            }
        }
        EXPECT_GT(lines, 20);
        const std::vector<std::uint32_t> stepped = GridPixels();
        EXPECT_FALSE(stepped == before) << "the step moved cells";
        platform::TObject::Free(view);
        view = BuildTwoLines();
        step(view);
        Settle(view);
        EXPECT_TRUE(stepped == GridPixels());
        platform::TObject::Free(view);
    }
}

// A band sized lays the view out with the column headers' height the last
// layout measured while nothing it is measured from changed: whatever
// changed shows as in a new view, a style handler's new answer included.
TEST_F(BandedRelayoutTest, HeadersKeepTheirHeightOnlyWhileWhatItIsMeasuredFromHolds) {
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* headers = repository->CreateStyle();
    platform::TFont plain;
    plain.Assign(grid->Font());
    foundation::TcxStyle* large = FontSizeStyle(18);
    bool answersLarge = false;
    const foundation::TcxLookAndFeelKind kind = grid->LookAndFeel()->Kind();
    auto handler = [&](TcxCustomGridView*, TcxGridColumn* column, foundation::TcxStyle*& style) {
        if (answersLarge && column && column->Index() == 1) style = large;
    };
    const struct {
        const char* name;
        std::function<void(TcxGridBandedTableView*)> change;
    } changes[] = {
        {"nothing", [](TcxGridBandedTableView*) {}},
        {"the headers' style font, in place",
         [&](TcxGridBandedTableView*) {
             platform::TFont font;
             font.Assign(grid->Font());
             font.SetSize(16);
             headers->SetFont(&font);
         }},
        {"a column's header style", [&](TcxGridBandedTableView* view) { view->BandedColumnAt(4)->Styles()->SetHeader(large); }},
        {"the grid's font", [&](TcxGridBandedTableView*) { grid->Font()->SetSize(15); }},
        // Described after the first column's font, which stays.
        {"the grid's font, after a column's own", [&](TcxGridBandedTableView*) { grid->Font()->SetSize(15); }},
        {"a style handler's new answer", [&](TcxGridBandedTableView*) { answersLarge = true; }},
        {"a column header's style handler", [&](TcxGridBandedTableView* view) {
             answersLarge = true;
             view->BandedColumnAt(1)->Styles()->SetOnGetHeaderStyle(handler);
         }},
        {"captions wrapping",
         [](TcxGridBandedTableView* view) {
             view->OptionsView()->SetHeaderAutoHeight(true);
             view->BandedColumnAt(2)->SetCaption("Тариф до конечной остановки");
         }},
        {"the look and feel",
         [&](TcxGridBandedTableView*) {
             grid->LookAndFeel()->SetKind(kind == foundation::lfFlat ? foundation::lfStandard : foundation::lfFlat);
         }},
    };
    // The grid's font shows in headers without a font of their own.
    auto build = [&](const std::string& name) {
        TcxGridBandedTableView* view = Build(headers);
        if (name.rfind("the grid's font", 0) != 0) view->Styles()->SetHeader(headers);
        if (name == "the grid's font, after a column's own") view->BandedColumnAt(0)->Styles()->SetHeader(headers);
        if (name == "a style handler's new answer") view->Styles()->SetOnGetHeaderStyle(handler);
        return view;
    };
    auto headerHeight = [](TcxGridBandedTableView* view) {
        return static_cast<TcxGridTableViewInfo*>(view->ViewInfo())->HeaderViewInfo()->ItemHeight();
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        auto reset = [&] {
            answersLarge = false;
            headers->SetFont(&plain);
            grid->Font()->Assign(&plain);
            grid->LookAndFeel()->SetKind(kind);
        };
        reset();
        TcxGridBandedTableView* view = build(name);
        Settle(view);
        view->Bands()->Items(0)->ForceWidth(111);
        Pump();
        const int before = headerHeight(view);
        change(view);
        view->Bands()->Items(0)->ForceWidth(117);
        Pump();
        const int stepped = headerHeight(view);
        const std::vector<std::uint32_t> kept = GridPixels();
        platform::TObject::Free(view);
        view = build(name);
        change(view);
        view->Bands()->Items(0)->ForceWidth(117);
        Settle(view);
        EXPECT_EQ(stepped, headerHeight(view));
        if (std::string(name) != "nothing" && std::string(name) != "the look and feel") {
            EXPECT_GT(stepped, before) << "the change makes the headers taller";
        }
        EXPECT_TRUE(kept == GridPixels());
        platform::TObject::Free(view);
    }
    answersLarge = false;
    grid->Font()->Assign(&plain);
    grid->LookAndFeel()->SetKind(kind);
}

// A width is not what a cell is laid out from (a cell compares its own):
// sizing a column or a band keeps the view's styles stamp, so the cells it
// only moves keep their layouts; whatever a cell reads still renews it.
TEST_F(BandedRelayoutTest, WidthsKeepTheViewsStylesStampWhatACellReadsRenewsIt) {
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* shared = repository->CreateStyle();
    shared->SetColor(platform::clYellow);
    TcxGridBandedTableView* view = Build(shared);
    Settle(view);
    const struct {
        const char* name;
        std::function<void()> change;
        bool renews;
    } changes[] = {
        {"a column's width", [&] { view->BandedColumnAt(2)->SetWidth(64); }, false},
        {"a band's width",
         [&] {
             view->Bands()->Items(1)->ForceWidth(161);
             Pump();
         },
         false},
        {"a column's style", [&] { view->BandedColumnAt(3)->Styles()->SetContent(shared); }, true},
        {"a style's colour in place", [&] { shared->SetColor(platform::clLime); }, true},
        {"the grid lines", [&] { view->OptionsView()->SetGridLines(glHorizontal); }, true},
        {"a column's edit buttons", [&] { view->BandedColumnAt(1)->Options()->SetShowEditButtons(isebAlways); }, true},
    };
    for (const auto& [name, change, renews] : changes) {
        SCOPED_TRACE(name);
        const unsigned long long stamp = view->StylesStamp();
        change();
        EXPECT_EQ(view->StylesStamp() != stamp, renews);
    }
}

// The rows' layout reads each visible column's facts once (its edit buttons
// option, its place among the view's items, its binding's defaults) and
// again whenever the view's stamp moves: a change a handler makes inside
// the layout is in the facts the cells laid out after it take, and a change
// between two steps shows in the cells the second step moves, as in a new
// view.
TEST_F(BandedRelayoutTest, ColumnFactsChangedInsideOrBetweenStepsShowAsInANewView) {
    auto calcColumn = [](TcxGridBandedTableView* view) {
        view->BandedColumnAt(4)->SetPropertiesClassName("TcxCalcEditProperties");
    };
    auto rowsOf = [](TcxGridBandedTableView* view) {
        return static_cast<TcxGridBandedRowsViewInfo*>(
            static_cast<TcxGridTableViewInfo*>(view->ViewInfo())->RowsViewInfo());
    };
    {
        SCOPED_TRACE("inside a step");
        TcxGridBandedTableView* view = Build(nullptr, calcColumn);
        Settle(view);
        TcxGridBandedColumn* changed = view->BandedColumnAt(4);
        int asked = 0, seen = 0;
        bool done = false;
        view->Styles()->SetOnGetContentStyle(
            [&](TcxCustomGridView*, TcxCustomGridRecord*, TcxCustomGridTableItem*, foundation::TcxStyle*&) {
                const TcxGridColumnFacts* facts = rowsOf(view)->ColumnFactsOf(changed->VisibleIndex());
                if (!facts || done) return;
                if (asked++ == 0) {
                    EXPECT_EQ(facts->editButtons, isebDefault);
                    changed->Options()->SetShowEditButtons(isebAlways);
                    return;
                }
                seen += facts->editButtons == isebAlways ? 1 : 0;
                EXPECT_EQ(*facts, TcxGridColumnFacts::Of(changed)) << "ask " << asked;
            });
        Settle(view);
        view->Bands()->Items(0)->ForceWidth(117);
        Pump();
        done = true;
        EXPECT_GT(asked, 10);
        EXPECT_EQ(seen, asked - 1);
        platform::TObject::Free(view);
    }
    auto buttonsAlways = [](TcxGridBandedTableView* view) {
        view->BandedColumnAt(4)->Options()->SetShowEditButtons(isebAlways);
    };
    // The value and stored text of record 2 in column 5, untold.
    auto untoldValue = [](TcxGridBandedTableView* view) {
        data::TcxValueDef* field =
            view->DataController()->FieldOfItem(view->BandedColumnAt(5)->Index())->StorageDef();
        view->DataController()->Storage().StoreValue(2, field, platform::Variant("иное"));
        view->DataController()->Storage().StoreDisplayText(2, field, "иное");
    };
    const struct {
        const char* name;
        std::function<void(TcxGridBandedTableView*)> before;
        std::function<void(TcxGridBandedTableView*)> change;
        // The change alters what the view shows.
        bool shows;
        // What changes after the layout that takes the change, untold.
        std::function<void(TcxGridBandedTableView*)> then = nullptr;
    } changes[] = {
        {"a column's edit buttons shown", nullptr, buttonsAlways, true},
        {"a column's edit buttons hidden", buttonsAlways,
         [](TcxGridBandedTableView* view) { view->BandedColumnAt(4)->Options()->SetShowEditButtons(isebDefault); },
         true},
        {"a column moved among the view's items", nullptr,
         [](TcxGridBandedTableView* view) { view->ChangeItemIndex(view->BandedColumnAt(4), 0); }, false},
        // The column now at the moved one's old place holds the same text.
        {"a column moved among the view's items, then its value",
         [](TcxGridBandedTableView* view) { view->DataController()->SetValue(2, 4, platform::Variant("19 км")); },
         [](TcxGridBandedTableView* view) { view->ChangeItemIndex(view->BandedColumnAt(5), 0); }, true, untoldValue},
    };
    for (const auto& [name, before, change, shows, then] : changes) {
        SCOPED_TRACE(name);
        auto build = [&](bool changed) {
            return Build(nullptr, [&](TcxGridBandedTableView* view) {
                calcColumn(view);
                if (before) before(view);
                if (changed) change(view);
                if (changed && then) then(view);
                view->Bands()->Items(0)->ForceWidth(117);
            });
        };
        TcxGridBandedTableView* view = build(false);
        Settle(view);
        const std::vector<std::uint32_t> unchanged = GridPixels();
        view->Bands()->Items(0)->ForceWidth(100);
        Settle(view);
        change(view);
        Settle(view);
        if (then) then(view);
        const std::vector<std::uint32_t> kept = StepKeepingCell(view, 2, 5);
        platform::TObject::Free(view);
        view = build(true);
        Settle(view);
        const std::vector<std::uint32_t> shown = GridPixels();
        EXPECT_EQ(shown != unchanged, shows);
        EXPECT_TRUE(kept == shown);
        platform::TObject::Free(view);
    }
}


// A moved cell keeps its style parameters only while a lookup gives them
// again: a content handler's new answer given without notice, a record
// selected, records sorted anew between even and odd, a style changed in
// place and the look and feel show in the cells a step moves, as in a new
// view.
TEST_F(BandedRelayoutTest, ContentStylesChangedByAnySourceShowInMovedCellsAsInANewView) {
    using Change = std::function<void(TcxGridBandedTableView*)>;
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* red = repository->CreateStyle();
    red->SetColor(platform::clRed);
    foundation::TcxStyle* even = repository->CreateStyle();
    even->SetColor(platform::clAqua);
    foundation::TcxStyle* odd = repository->CreateStyle();
    odd->SetColor(platform::clYellow);
    foundation::TcxStyle* own = repository->CreateStyle();
    const foundation::TcxLookAndFeelKind kind = grid->LookAndFeel()->Kind();
    // A handler that tells nobody when its answer changes.
    bool answersRed = false;
    const TcxGridGetCellStyleEvent handler = [&](TcxCustomGridView*, TcxCustomGridRecord* record,
                                                 TcxCustomGridTableItem*, foundation::TcxStyle*& style) {
        if (answersRed && record && record->Index() == 2) style = red;
    };
    const Change none = [](TcxGridBandedTableView*) {};
    const struct {
        const char* name;
        Change setup;
        Change change;
    } changes[] = {
        {"the column's content handler, answering anew",
         [&](TcxGridBandedTableView* view) { view->BandedColumnAt(4)->Styles()->SetOnGetContentStyle(handler); },
         [&](TcxGridBandedTableView*) { answersRed = true; }},
        {"the view's content handler, answering anew",
         [&](TcxGridBandedTableView* view) { view->Styles()->SetOnGetContentStyle(handler); },
         [&](TcxGridBandedTableView*) { answersRed = true; }},
        {"the record selected",
         [](TcxGridBandedTableView* view) { view->OptionsSelection()->SetMultiSelect(true); },
         [](TcxGridBandedTableView* view) { view->DataController()->ChangeRowSelection(2, true); }},
        {"the records sorted anew, with even and odd styles",
         [&](TcxGridBandedTableView* view) {
             view->Styles()->SetContentEven(even);
             view->Styles()->SetContentOdd(odd);
         },
         [](TcxGridBandedTableView* view) { view->BandedColumnAt(0)->SetSortOrder(data::TcxDataSortOrder::soDescending); }},
        {"a content style's colour in place",
         [&](TcxGridBandedTableView* view) { view->BandedColumnAt(4)->Styles()->SetContent(own); },
         [&](TcxGridBandedTableView*) { own->SetColor(platform::clLime); }},
        {"the look and feel", none,
         [&](TcxGridBandedTableView*) {
             grid->LookAndFeel()->SetKind(kind == foundation::lfFlat ? foundation::lfStandard : foundation::lfFlat);
         }},
    };
    auto reset = [&] {
        answersRed = false;
        own->SetColor(foundation::clStyleNone);
        grid->LookAndFeel()->SetKind(kind);
    };
    // A new view given the setup, and the change when asked, sized as the
    // step sizes it; a new stamp has every cell laid out in full.
    auto fresh = [&](const Change& setup, const Change* change) {
        TcxGridBandedTableView* view = Build(nullptr, setup);
        if (change) (*change)(view);
        view->Changed(2);
        view->Bands()->Items(0)->ForceWidth(117);
        Settle(view);
        std::vector<std::uint32_t> pixels = GridPixels();
        platform::TObject::Free(view);
        return pixels;
    };
    for (const auto& [name, setup, change] : changes) {
        SCOPED_TRACE(name);
        reset();
        const std::vector<std::uint32_t> unchanged = fresh(setup, nullptr);
        TcxGridBandedTableView* view = Build(nullptr, setup);
        Settle(view);
        // The change and the step in one layout, so that no record is laid
        // out for the change alone.
        TcxGridDataCellViewInfo* moved = Row(view, 2)->Cells(4);
        view->LockUpdates();
        change(view);
        view->Bands()->Items(0)->ForceWidth(117);
        view->UnlockUpdates();
        Pump();
        EXPECT_EQ(Row(view, 2)->Cells(4), moved) << "the cell is kept";
        const std::vector<std::uint32_t> kept = GridPixels();
        platform::TObject::Free(view);
        const std::vector<std::uint32_t> shown = fresh(setup, &change);
        EXPECT_FALSE(shown == unchanged) << "the change shows";
        EXPECT_TRUE(kept == shown);
    }
    reset();
}

// What cells read of their record and row holds for a row's cells only
// until something may have run a handler: a handler that moves the focus or
// gives the records auto height in the middle of a step shows in the cells
// after it, as in a new view. (The cells before it were laid out before the
// change, and the record's selection was taken before the step: only the
// cell after it is compared, its selection drawn as its content.)
TEST_F(BandedRelayoutTest, RowFactsChangedByAHandlerInsideAStepShowAsInANewView) {
    using Change = std::function<void(TcxGridBandedTableView*)>;
    auto* repository = new foundation::TcxStyleRepository(form);
    foundation::TcxStyle* plain = repository->CreateStyle();
    plain->SetColor(platform::clWindow);
    plain->SetTextColor(platform::clWindowText);
    // What record 2's cell of column 5 shows.
    auto cellPixels = [&](TcxGridBandedTableView* view) {
        const platform::TRect r = Row(view, 2)->Cells(5)->CellBounds;
        const std::vector<std::uint32_t> all = GridPixels();
        std::vector<std::uint32_t> pixels;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                pixels.push_back(all.at(static_cast<std::size_t>(y * grid->Width() + x)));
        return pixels;
    };
    const struct {
        const char* name;
        Change setup;
        Change change;
    } changes[] = {
        // Column 5 shows a button for the focused record alone.
        {"the focus moved to the record",
         [&](TcxGridBandedTableView* view) {
             view->BandedColumnAt(5)->SetPropertiesClassName("TcxCalcEditProperties");
             view->OptionsView()->SetShowEditButtons(gsebForFocusedRecord);
             view->Styles()->SetSelection(plain);
             view->Styles()->SetInactive(plain);
         },
         [](TcxGridBandedTableView* view) { view->TableViewData()->Records(2)->SetFocused(true); }},
        // Column 5 on a second line of its band, record 2's text long
        // enough to wrap once the record takes auto height.
        {"a cell height handler assigned",
         [](TcxGridBandedTableView* view) {
             view->BandedColumnAt(5)->Position()->SetRowIndex(1);
             view->DataController()->SetValue(2, 5, platform::Variant("от вокзала до аэропорта через центр"));
         },
         [](TcxGridBandedTableView* view) {
             static_cast<TcxCustomGridTableViewInfo*>(view->ViewInfo())->Events().OnGetCellHeight =
                 [](TcxCustomGridTableView*, TcxCustomGridRecord*, TcxCustomGridTableItem*,
                    TcxGridTableDataCellViewInfo*, int&) {};
         }},
    };
    // Whose content handler changes it: a moved cell's, or that of a cell
    // laid out anew (its band is sized) after moved ones; or none, the
    // change made before the step.
    const struct {
        const char* name;
        int column;
        int band;
    } triggers[] = {
        {"asked by a moved cell", 4, 0}, {"asked by a cell laid out", 3, 1}, {"between steps", -1, 0}};
    for (const auto& [triggerName, column, band] : triggers) {
        for (const auto& [name, setup, change] : changes) {
            SCOPED_TRACE(std::string(name) + ", " + triggerName);
            TcxGridBandedTableView* view = Build(nullptr, setup);
            Settle(view);
            const std::vector<std::uint32_t> unchanged = cellPixels(view);
            bool armed = false;
            if (column >= 0)
                view->BandedColumnAt(column)->Styles()->SetOnGetContentStyle(
                    [&](TcxCustomGridView*, TcxCustomGridRecord* record, TcxCustomGridTableItem*, foundation::TcxStyle*&) {
                        if (armed && record && record->Index() == 2) {
                            armed = false;
                            change(view);
                        }
                    });
            Settle(view);
            // A step first that leaves the cells moved, not laid out.
            view->Bands()->Items(band)->ForceWidth(110);
            Pump();
            TcxGridDataCellViewInfo* moved = Row(view, 2)->Cells(5);
            armed = column >= 0;
            view->LockUpdates();
            if (column < 0) change(view);
            view->Bands()->Items(band)->ForceWidth(117);
            view->UnlockUpdates();
            Pump();
            EXPECT_FALSE(armed) << "the handler ran in the step";
            EXPECT_EQ(Row(view, 2)->Cells(5), moved) << "the cell is kept";
            const std::vector<std::uint32_t> kept = cellPixels(view);
            platform::TObject::Free(view);
            view = Build(nullptr, setup);
            change(view);
            view->Bands()->Items(band)->ForceWidth(117);
            Settle(view);
            const std::vector<std::uint32_t> shown = cellPixels(view);
            EXPECT_FALSE(shown == unchanged) << "the change shows";
            EXPECT_TRUE(kept == shown);
            platform::TObject::Free(view);
        }
    }
}

}  // namespace
}  // namespace grid::testing
