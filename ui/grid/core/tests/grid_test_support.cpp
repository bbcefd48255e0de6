// The grid core test fixture.
#include "ui/grid/core/tests/grid_test_support.h"

#include "platform/rtl/units.h"
#include "ui/controls/tabs/tab_painters_unit.h"
#include "ui/foundation/containers/custom_popup_window.h"
#include "ui/grid/core/grid_units.h"

namespace grid::testing {

// Holds the longer bodies of the stub controller, the stub view and the fixture. SetUp builds the
// form and the grid that NewView and NewTopView rely on, and NewView points the controller at the
// fixture's log, so focus events of several views land in one list in the order they happen.
void TStubController::FocusChanged(bool focused) {
    if (log) log->push_back("focus " + OwnerView()->Name());
    if (focused && Site() && Site()->CanFocus()) Site()->SetFocus();
}

void TStubController::FocusLost() {
    if (log) log->push_back("lost " + OwnerView()->Name());
    if (onFocusLost) onFocusLost();
}

void TStubController::StopInteractions() {
    // The popup is taken out of the field before Close runs, so a nested call finds none and
    // cannot close it twice.
    if (popup) std::exchange(popup, nullptr)->Close();
}

void TStubView::AssignSettings(TcxCustomGridView* source) {
    TcxCustomGridView::AssignSettings(source);
    if (auto* stub = dynamic_cast<TStubView*>(source)) setting_ = stub->setting_;
}

void GridTest::SetUp() {
    ControlsTest::SetUp();
    // The units are added before InitializeUnits, which starts them.
    AddGridUnits();
    controls::AddTabPainterUnits();
    foundation::AddPopupWindowUnits();
    platform::InitializeUnits();
    form = MakeForm();
    grid = new TcxGrid(form);
    grid->SetParent(form);
    grid->SetBounds(10, 10, 300, 200);
}

void GridTest::TearDown() {
    // The form owns the grid and the stub views, so freeing it is the only cleanup a test needs.
    platform::TObject::Free(form);
    ControlsTest::TearDown();
}

TStubView* GridTest::NewView() {
    auto* view = new TStubView(form);
    view->AfterConstruction();
    view->SetControl(grid);
    // Attached last, so focus calls made while the view joins the grid are not logged.
    view->StubController()->log = &log;
    return view;
}

TStubView* GridTest::NewTopView(TcxGridLevel** level) {
    TStubView* view = NewView();
    TcxGridLevel* top = grid->AddLevel();
    top->SetGridView(view);
    if (level) *level = top;
    return view;
}

}  // namespace grid::testing
