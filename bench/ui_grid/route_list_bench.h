// What the benches of keys typed into a route list share: a read-only list
// of routes ("№", "Маршрут", "Тариф") with Russian names, its focus on the
// first row, and the same routes in a data controller with no view.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/ui_grid/grid_bench_setup.h"
#include "platform/base/currency.h"
#include "platform/forms/application.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/values/value_types.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/view/grid_site.h"

namespace grid_bench {

// Derives a shuffled set of routes from the row index alone and loads it into two holders:
// RouteList, a grid on a shown form, and PlainRoutes, a bare data controller without the fares.
// Both fill record r through RouteNumberOf and RouteOf, so with equal `rows` their record r has
// the same number and name. Nothing is random, so repeated runs see the same data.
inline const char* const kRouteStems[] = {"Школа",  "Шоссейная", "Садовая", "Вокзал",    "Больница", "Новоселки",
                                          "Шахта",  "Рынок",     "Почта",   "Березовая", "Гагарина", "Дуброво"};

// 7919 is prime, so unless `rows` is a multiple of it, each number from 0 to rows - 1 comes up
// once. With 1000 rows, rows 0, 1 and 2 give 0, 919 and 838. The product is 64-bit because it
// passes the int range from row 271182 on. `rows` must not be 0.
inline int RouteNumberOf(int row, int rows) { return static_cast<int>(std::int64_t{row} * 7919 % rows); }
inline std::string RouteOf(int row, int rows) {
    const int n = RouteNumberOf(row, rows);
    // Number 919 picks stems 919 % 12 = 7 and 131 % 12 = 11, giving "Рынок — Дуброво 919". The
    // three parts together repeat only after 84 * 997 = 83748 numbers, so longer lists contain
    // duplicate names.
    return std::string(kRouteStems[n % std::size(kRouteStems)]) + " — " +
           kRouteStems[(n / 7) % std::size(kRouteStems)] + " " + std::to_string(n % 997);
}

// `options` sets the view up before the routes come in.
struct RouteList : TableOnForm {
    RouteList(int rows, const std::function<void(grid::TcxGridTableView*)>& options) {
        using platform::Variant;
        view->LockUpdates();
        view->OptionsView()->SetGroupByBox(false);
        // Runs inside the update lock and before any column exists, so `options` can override the
        // group box setting above but cannot reach a column.
        options(view);
        const char* types[] = {"Integer", "String", "Currency"};
        const char* captions[] = {"№", "Маршрут", "Тариф"};
        const int widths[] = {60, 260, 90};
        for (int c = 0; c < 3; ++c) {
            grid::TcxGridColumn* column = view->AddColumn();
            column->DataBinding()->SetValueType(types[c]);
            column->SetCaption(captions[c]);
            column->SetWidth(widths[c]);
        }
        data::TcxCustomDataController* data = view->DataController();
        data->SetRecordCount(rows);
        for (int r = 0; r < rows; ++r) {
            data->SetValue(r, 0, Variant(RouteNumberOf(r, rows) + 1));
            data->SetValue(r, 1, Variant(RouteOf(r, rows)));
            // Number 919 gives 268 + 919 = 1187, passed on as 118700; the modulus keeps the amount
            // before scaling between 268 and 5267.
            data->SetValue(r, 2,
                           Variant::FromCurrency(platform::Currency{268 + RouteNumberOf(r, rows) % 5000} * 100));
        }
        view->UnlockUpdates();
        control->SetBounds(0, 0, 460, 800);
        form.SetClientSize(470, 810);
        form.Show();
        Settle();
        view->Site()->SetFocus();
        Controller()->FocusRecordIndex(0);
        Settle();
    }
    grid::TcxGridTableController* Controller() {
        // Unchecked cast: it holds only while the view's controller is a TcxGridTableController.
        return static_cast<grid::TcxGridTableController*>(view->Controller());
    }
    // Handles the queued messages first, then updates the site, so that repainting they caused is
    // done before returning.
    void Settle() {
        platform::Application->ProcessMessages();
        view->Site()->Update();
    }
};

struct PlainRouteItem : platform::Derive<PlainRouteItem, platform::TObject> {};

// The numbers and names of the routes.
class PlainRoutes : public data::TcxDataController {
public:
    explicit PlainRoutes(int rows) {
        for (auto type : {data::TcxIntegerValueType::Class(), data::TcxStringValueType::Class()}) {
            // Each item is allocated on its own, so its address stays the same when the vector
            // grows; the controller is given that raw pointer.
            items_.push_back(std::make_unique<PlainRouteItem>());
            AddItem(items_.back().get());
            SetItemValueTypeClass(ItemCount() - 1, type);
        }
        BeginUpdate();
        SetRecordCount(rows);
        for (int r = 0; r < rows; ++r) {
            SetValue(r, 0, RouteNumberOf(r, rows) + 1);
            SetValue(r, 1, RouteOf(r, rows));
        }
        EndUpdate();
    }
    // The fields are cleared here because items_ is destroyed right after this body, before the
    // base destructor runs.
    ~PlainRoutes() override { ClearFields(); }
    // Index 1 is the string item, after the integer one. The pointer is borrowed and lives as long
    // as this object.
    platform::TObject* NameItem() const { return items_[1].get(); }

private:
    std::vector<std::unique_ptr<PlainRouteItem>> items_;
};

}  // namespace grid_bench
