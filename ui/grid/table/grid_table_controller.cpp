// The table view's controller: arrows, Home and End over rows and columns.
#include "ui/grid/table/grid_table_controller.h"

#include <algorithm>
#include <cstdint>

#include "platform/user/keys.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using platform::TShiftState;

TcxGridTableView* TcxGridTableController::TableView() const {
    return dynamic_cast<TcxGridTableView*>(OwnerView());
}

void TcxGridTableController::MakeItemVisible(TcxCustomGridTableItem* item) {
    if (item && item->Visible()) MakeFocusedRecordVisible();
}

bool TcxGridTableController::IsItemWidthKept(const TcxCustomGridTableItem* item) {
    const TcxCustomGridTableItem* sized = GridView()->ItemBeingSized();
    if (!item || !sized) return false;
    if (item == sized) return true;
    if (sized->IsLastVisible() || item->VisibleIndex() < 0) return false;
    return item->VisibleIndex() < sized->VisibleIndex();
}

void TcxGridTableController::ScrollPageDown() {
    const std::int64_t top = static_cast<std::int64_t>(TopRecordIndex()) + std::max(VisibleRecordCount() - 1, 1);
    SetTopRecordIndex(static_cast<int>(std::min<std::int64_t>(top, INT32_MAX)));
}

void TcxGridTableController::ScrollPageUp() {
    const int top = TopRecordIndex();
    const int fit = GetVisibleRecordCount(top, false);
    SetTopRecordIndex(std::max(top - std::max(fit - 1, 1), 0));
}

bool TcxGridTableController::FocusNextColumn(bool goForward) { return FocusNextCell(goForward, true, true, true); }

bool TcxGridTableController::IsKeyForRecordSelection(std::uint16_t key, TShiftState shift, bool focusedRowChanged) {
    if (TcxCustomGridTableController::IsKeyForRecordSelection(key, shift, focusedRowChanged)) return true;
    if (key == platform::VK_UP || key == platform::VK_DOWN) return true;
    if (key == platform::VK_HOME || key == platform::VK_END) {
        TcxCustomGridRecord* record = FocusedRecord();
        return !(GridView()->ItemSettings().CellSelect && record && record->HasCells());
    }
    return false;
}

void TcxGridTableController::KeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomGridTableView* view = GridView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    if ((key == platform::VK_LEFT || key == platform::VK_RIGHT) &&
        !(shift & (platform::ssAlt | platform::ssCtrl))) {
        const int row = FocusedRowPosition();
        if (FocusNextColumn(key == platform::VK_RIGHT)) {
            if (!link->LinkedView()) return;
            if (FocusedRowPosition() != row && IsMultiSelectActive()) ProcessSelectionKey(key, shift);
            key = 0;
            return;
        }
        if (!link->LinkedView()) return;
    }
    TcxCustomGridTableController::KeyDown(key, shift);
    if (!link->LinkedView() || key == 0) return;
    const int row = FocusedRowPosition();
    const bool ctrl = (shift & platform::ssCtrl) != 0;
    const bool syncSelection = !(shift & platform::ssShift);
    switch (key) {
        case platform::VK_UP:
        case platform::VK_DOWN: {
            const bool down = key == platform::VK_DOWN;
            if (IsIncSearching() && ctrl) break;
            FocusNextRecordWithSelection(row, down, false, false, syncSelection);
            break;
        }
        case platform::VK_HOME:
        case platform::VK_END: {
            const bool home = key == platform::VK_HOME;
            TcxCustomGridRecord* record = FocusedRecord();
            const bool onCells = view->ItemSettings().CellSelect && record && record->HasCells();
            if (ctrl || !onCells) {
                if (home)
                    FocusLeadingRecord(syncSelection);
                else
                    FocusTrailingRecord(false, syncSelection);
            } else {
                FocusNextItem(-1, home, !home, false, true);
            }
            break;
        }
        default: return;
    }
    if (!link->LinkedView()) return;
    if (FocusedRowPosition() != row && CanSelectRecordsByKey(key, shift, true)) ProcessSelectionKey(key, shift);
    if (!link->LinkedView()) return;
    if ((key == platform::VK_UP || key == platform::VK_DOWN) && MultiSelect())
        if (TcxGridSite* site = view->Site()) site->Update();
    key = 0;
}

}  // namespace grid
