// The register's route catalogue dialog.
#include "app/form_sel_march.h"

#include <memory>
#include <vector>

#include "app/form_march.h"
#include "app/list_grid.h"
#include "app/main_frame.h"
#include "app/march_forms.h"
#include "app/message_dialog.h"
#include "platform/base/codepage.h"
#include "platform/forms/application.h"
#include "platform/rtl/variant.h"
#include "routes/kkm_commands.h"
#include "routes/march_data.h"
#include "routes/short_text.h"
#include "routes/vemtar9_dll.h"
#include "ui/controls/buttons/button.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/data/controller/data_controller.h"
#include "ui/editors/label.h"
#include "ui/editors_ext/progress_bar.h"
#include "ui/editors_ext/progress_bar_properties.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_view.h"

namespace app {

using namespace platform;

namespace {

// Shows the routes held in the register and reads or deletes the chosen one. ShowSelMarch creates
// the dialog, FillFromKKM fills it before it is shown, and btnOKClick acts on the focused row. The
// row's index is passed on as the route's index in the register, so the rows have to stay matched
// to the order of the catalogue. The serial number read while filling goes along with that index.
// Without a main window the port is 0.
std::uint8_t Port() { return MainFrame() ? MainFrame()->GetPortNum() : 0; }

editors::TcxLabel* NewLabel(TForm* form, const char* name, const std::string& caption, int left, int top) {
    auto* label = new editors::TcxLabel(form);
    label->SetName(name);
    label->SetCaption(caption);
    label->SetBounds(left, top, 120, 17);
    label->SetParent(form);
    return label;
}

controls::TcxButton* NewButton(TForm* form, const char* name, const char* caption, TModalResult result, int left) {
    auto* button = new controls::TcxButton(form);
    button->SetName(name);
    button->SetCaption(caption);
    button->SetModalResult(result);
    button->SetBounds(left, 352, 75, 25);
    button->SetParent(form);
    return button;
}

}  // namespace

TFormSelMarch::TFormSelMarch(TComponent* owner, TSelMarchMode mode) : Derive(owner), mode_(mode) {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetCaption(mode == smRead ? "Прочитать маршрут" : "Удалить маршрут");
    SetClientSize(600, 386);

    LabelTypKKM = NewLabel(this, "LabelTypKKM", "Тип ККМ:", 8, 10);
    LabelTypKKMDesc = NewLabel(this, "LabelTypKKMDesc", "", 136, 10);
    LabelTypKKMDesc->SetWidth(456);
    LabelSize = NewLabel(this, "LabelSize", "Занимаемый объем:", 8, 36);
    ProgressSize = new ui::TcxProgressBar(this);
    ProgressSize->SetName("ProgressSize");
    ProgressSize->Properties()->SetSolidTextColor(true);
    ProgressSize->SetBounds(136, 34, 456, 21);
    ProgressSize->SetParent(this);

    GroupBox = new controls::TcxGroupBox(this);
    GroupBox->SetName("GroupBox");
    GroupBox->SetCaption("Список маршрутов");
    GroupBox->SetBounds(8, 64, 584, 280);
    GroupBox->SetParent(this);
    View = NewListGridView(this, GroupBox, "View");
    View->LockUpdates();
    ColNum = AddListColumn(View, "ColNum", "№", "Integer", 28, TListAlign::Centre);
    ColNumMarch = AddListColumn(View, "ColNumMarch", "Номер", "String", 56);
    ColNameMarch = AddListColumn(View, "ColNameMarch", "Наименование", "String", 150);
    ColTyp = AddKindColumn(View, "ColTyp");
    ColOstCount = AddListColumn(View, "ColOstCount", "Кол-во ост.", "Integer", 76, TListAlign::Right);
    ColSize = AddListColumn(View, "ColSize", "Объем", "Integer", 56, TListAlign::Right);
    View->UnlockUpdates();

    btnOK = NewButton(this, "btnOK", "OK", mrOk, 222);
    btnOK->SetDefault(true);
    btnOK->OnClick = [this](TObject* sender) { btnOKClick(sender); };
    btnCancel = NewButton(this, "btnCancel", "Отмена", mrCancel, 307);
    btnCancel->SetCancel(true);
}

bool TFormSelMarch::FillFromKKM() {
    std::vector<TVemtar9MarchInfoRec> info;
    std::uint8_t count = 0;
    // A failed read returns before the grid and labels are touched.
    if (!routes::ReadMarchInfoFromKKM(Port(), info, count)) return false;
    // The driver may not be loaded or may lack an entry point, so each function is tested before
    // its call; an empty text or 0 takes its place.
    routes::TVemtar9Dll* dll = routes::Vemtar9Dll;
    // The driver's texts live only until its next call.
    numKKM_ = dll && dll->GetNumKKM ? dll->GetNumKKM() : "";
    // The driver's description is in code page 1251, while the captions here are UTF-8.
    typeKKMDesc_ = dll && dll->GetTypeKKMDesc ? CodePageToUtf8(dll->GetTypeKKMDesc(), 1251) : "";
    const int maxSize = dll && dll->GetMarchMaxSize ? dll->GetMarchMaxSize() : 0;

    data::TcxCustomDataController* data = View->DataController();
    View->LockUpdates();
    data->SetRecordCount(count);
    int used = 0;
    // The loop ends at the shorter of the reported count and the records received. Rows past the
    // records get no values, and btnOKClick refuses to read a row without a type.
    for (int i = 0; i < count && i < static_cast<int>(info.size()); ++i) {
        const TVemtar9MarchInfoRec& route = info[static_cast<std::size_t>(i)];
        // The user sees numbers from 1; the register is addressed by the row index, which starts
        // at 0.
        data->SetValue(i, ColNum->Index(), Variant(i + 1));
        data->SetValue(i, ColNumMarch->Index(), Variant(routes::ShortText(route.NumMarch)));
        data->SetValue(i, ColNameMarch->Index(), Variant(routes::ShortText(route.NameMarch)));
        // The cell keeps the numeric kind, because btnOKClick reads it back to choose the editor.
        data->SetValue(i, ColTyp->Index(), Variant(static_cast<int>(route.TypMarch)));
        data->SetValue(i, ColOstCount->Index(), Variant(static_cast<int>(route.KolOst)));
        data->SetValue(i, ColSize->Index(), Variant(static_cast<int>(route.MarchSize)));
        used += route.MarchSize;
    }
    View->UnlockUpdates();
    // With the first route focused, OK has a row to act on at once.
    if (count > 0) data->FocusRecordAt(0);

    LabelTypKKMDesc->SetCaption(typeKKMDesc_ + " №" + numKKM_);
    // The bar shows the summed sizes of the listed routes against the driver's maximum, which is 0
    // when the driver does not give one.
    ProgressSize->Properties()->SetMax(maxSize);
    ProgressSize->SetPosition(used);
    return true;
}

void TFormSelMarch::btnOKClick(TObject*) {
    data::TcxCustomDataController* data = View->DataController();
    const int row = data->FocusedRecordIndex();
    // An empty catalogue or a missing focus leaves nothing to act on.
    if (data->RecordCount() == 0 || row < 0) return;
    // The cast loses nothing: the record count came from an 8-bit value, so the row is at most
    // 254.
    const auto index = static_cast<std::uint8_t>(row);
    // Deletion does not look at the route's kind, so a route with an unknown kind can still be
    // removed.
    if (mode_ == smDelete) {
        routes::DeleteMarchFromKKM(Port(), numKKM_, index);
        return;
    }
    const Variant kind = data->GetValue(row, ColTyp->Index());
    // A missing kind becomes -1 and is caught by the same range check as a kind outside 0 to
    // MarchKindCount - 1.
    const int typ = kind.IsNull() ? -1 : kind.ToInteger();
    if (typ < 0 || typ >= routes::MarchKindCount) {
        ShowError("Тип маршрута не определен");
        return;
    }
    TFormMarch* form = CreateMarchForm(static_cast<std::uint8_t>(typ));
    // An editor that could not load the route is freed here; one that did stays open after the
    // dialog is gone.
    if (form && !form->OpenFromKKM(numKKM_, index)) TObject::Free(form);
}

void ShowSelMarch(TSelMarchMode mode) {
    // The pointer frees the dialog on return, instead of leaving it to its owner, Application,
    // until the program ends.
    std::unique_ptr<TFormSelMarch> dialog(new TFormSelMarch(Application, mode));
    if (dialog->FillFromKKM()) dialog->ShowModal();
}

}  // namespace app
