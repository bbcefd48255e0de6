// The choice of the kind of a new route: the three extended kinds in a radio
// group, OK and "Отмена". The main window adds 3 to the chosen item.
#pragma once

#include "platform/forms/form.h"

namespace controls {
class TcxButton;
class TcxRadioGroup;
}  // namespace controls

namespace app {

class TFormSelTypeMarch : public platform::Derive<TFormSelTypeMarch, platform::TForm> {
public:
    explicit TFormSelTypeMarch(platform::TComponent* owner);

    controls::TcxRadioGroup* RadioGroup;
    controls::TcxButton* btnOK;
    controls::TcxButton* btnCancel;
};

}  // namespace app
