// The grid's unit and its view registry.
#include "ui/grid/core/grid_units.h"

#include <memory>

#include "platform/rtl/units.h"
#include "ui/controls/tabs/control_class_list.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/core/view_registry.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/hit_tests.h"

namespace grid {

namespace {

// Sets the grid up and takes it down as one platform unit, and holds the registry of view classes
// in a single static slot. Start-up fills the slot before the table and banded view classes
// register, and shut-down runs the same steps backwards, so the registry is there whenever those
// classes register or unregister. Outside that span GridRegisteredViews returns null.
std::unique_ptr<TcxGridRegisteredViews>& RegistrySlot() {
    static std::unique_ptr<TcxGridRegisteredViews> registry;
    return registry;
}

bool BeginsWithDB(const std::string& text) { return text.rfind("DB", 0) == 0; }

void StartGrid() {
    RegisterGridStrings();
    RegistrySlot() = std::make_unique<TcxGridRegisteredViews>();
    platform::RegisterClass(TcxGridLevel::StaticClass());
    controls::PCControlClassList().Add(TcxCustomGrid::StaticClass());
    StartGridViewUnit();
    RegisterTableViewClasses();
    RegisterBandedTableViewClasses();
}

void StopGrid() {
    UnregisterBandedTableViewClasses();
    UnregisterTableViewClasses();
    StopGridViewUnit();
    controls::PCControlClassList().Remove(TcxCustomGrid::StaticClass());
    platform::UnRegisterClass(TcxGridLevel::StaticClass());
    RegistrySlot().reset();
    UnregisterGridStrings();
}

}  // namespace

TcxGridRegisteredViews::TcxGridRegisteredViews() { SetSortedFlag(true); }

// Descriptions that begin with "DB" sort behind the others, and the base order decides within each
// group. Comparing "DB Table" with "Table" gives 1, the reverse gives -1.
int TcxGridRegisteredViews::CompareItems(int index1, int index2) const {
    const bool db1 = BeginsWithDB(DescriptionAt(index1));
    const bool db2 = BeginsWithDB(DescriptionAt(index2));
    if (db1 != db2) return db1 ? 1 : -1;
    return TcxRegisteredClasses::CompareItems(index1, index2);
}

TcxGridRegisteredViews* GridRegisteredViews() { return RegistrySlot().get(); }

void AddGridUnits() { platform::AddUnit("cxGrid", StartGrid, StopGrid); }

}  // namespace grid
