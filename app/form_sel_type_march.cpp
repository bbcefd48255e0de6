// The new-route dialog.
#include "app/form_sel_type_march.h"

#include "ui/controls/buttons/button.h"
#include "ui/controls/buttons/radio_group.h"

namespace app {

using namespace platform;

TFormSelTypeMarch::TFormSelTypeMarch(TComponent* owner) : Derive(owner) {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetCaption("Создать новый маршрут");
    SetClientSize(272, 150);

    RadioGroup = new controls::TcxRadioGroup(this);
    RadioGroup->SetName("RadioGroup");
    RadioGroup->SetCaption("Выберете тип маршрута");
    for (const char* kind : {"Городской расширенный", "Пригородный расширенный", "Междугородный расширенный"})
        RadioGroup->RadioProperties()->AddItem(kind);
    RadioGroup->SetBounds(8, 8, 256, 100);
    RadioGroup->SetParent(this);
    // A choice is always made, so OK always makes one of the three kinds.
    RadioGroup->SetItemIndex(0);
    // The checked kind is the tab stop, as in a dialog's group of radio
    // buttons: the dialog opens with it focused, and Tab comes back to it.
    RadioGroup->SetTabStop(false);

    btnOK = new controls::TcxButton(this);
    btnOK->SetName("btnOK");
    btnOK->SetCaption("OK");
    btnOK->SetDefault(true);
    btnOK->SetModalResult(mrOk);
    btnOK->SetBounds(56, 116, 75, 25);
    btnOK->SetParent(this);

    btnCancel = new controls::TcxButton(this);
    btnCancel->SetName("btnCancel");
    btnCancel->SetCaption("Отмена");
    btnCancel->SetCancel(true);
    btnCancel->SetModalResult(mrCancel);
    btnCancel->SetBounds(141, 116, 75, 25);
    btnCancel->SetParent(this);
}

}  // namespace app
