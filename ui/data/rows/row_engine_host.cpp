// The neutral answers of a row engine host.
#include "ui/data/rows/row_engine_host.h"

namespace data {

platform::Variant TcxRowEngineHost::GroupingValue(int, TcxCustomDataField*) { return platform::Variant::Null(); }
int TcxRowEngineHost::ConversionFlagFor(TcxCustomDataField*) { return -1; }
bool TcxRowEngineHost::FilterTestsActive() { return false; }
bool TcxRowEngineHost::AcceptRecord(int) { return true; }
TcxEditingPlace TcxRowEngineHost::EditingPlace() { return {}; }
TcxDataControllerOptions TcxRowEngineHost::Options() { return cxDefaultDataControllerOptions; }
bool TcxRowEngineHost::MultiSelect() { return false; }
int TcxRowEngineHost::ControllerFocusedRecord() { return -1; }
bool TcxRowEngineHost::CanFocusRecord(int) { return true; }
bool TcxRowEngineHost::LocateRunning() { return false; }
bool TcxRowEngineHost::NewItemRowFocused() { return false; }
bool TcxRowEngineHost::InNotification() { return false; }
void TcxRowEngineHost::PrepareRecalculation() {}
void TcxRowEngineHost::CalculateSummaries() {}
void TcxRowEngineHost::CheckBookmark() {}
void TcxRowEngineHost::FocusedRowChanging() {}
void TcxRowEngineHost::FocusedRowCollapsing() {}
void TcxRowEngineHost::GroupsRebuilding() {}
void TcxRowEngineHost::RowsMoved() {}
void TcxRowEngineHost::RowsChanged(int) {}

}  // namespace data
