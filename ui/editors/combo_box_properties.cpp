// The combo box's settings.
#include "ui/editors/combo_box_properties.h"

#include "ui/editors/combo_box.h"
#include "ui/editors/combo_box_list.h"

namespace editors {

using namespace platform;

// Keeps the combo box's list settings and creates the objects that use them: the popup window and,
// as a container, the combo box itself. The three setters return early on an unchanged value and
// otherwise call Changed; Assign goes through those setters inside one update scope.
TcxCustomComboBoxProperties::TcxCustomComboBoxProperties(TPersistent* owner) : Derive(owner) {}

void TcxCustomComboBoxProperties::SetDropDownListStyle(TcxEditDropDownListStyle value) {
    if (value == dropDownListStyle_) return;
    dropDownListStyle_ = value;
    Changed();
}

void TcxCustomComboBoxProperties::SetDropDownRows(int value) {
    if (value <= 0 || value == dropDownRows_) return;
    dropDownRows_ = value;
    Changed();
}

void TcxCustomComboBoxProperties::SetItemHeight(int value) {
    if (value == itemHeight_) return;
    itemHeight_ = value;
    Changed();
}

// lsEditList takes the default branch, so it is the style that lets the user type text outside the
// list.
TcxEditingStyle TcxCustomComboBoxProperties::GetEditingStyle() {
    switch (dropDownListStyle_) {
        case lsEditFixedList: return edsListText;
        case lsFixedList: return edsListOnly;
        default: return edsFreeText;
    }
}

TcxCustomEditPopupWindow* TcxCustomComboBoxProperties::CreatePopupWindow(TcxCustomDropDownEdit* edit) {
    return new TcxComboBoxPopupWindow(edit);
}

const TClassInfo& TcxCustomComboBoxProperties::GetContainerClass() { return TcxComboBox::StaticClass(); }

TcxCustomEdit* TcxCustomComboBoxProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxComboBox(owner, isInplace);
}

// A source of another class goes to the inherited Assign alone and leaves the combo settings as
// they are.
void TcxCustomComboBoxProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomComboBoxProperties*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    TcxPropertiesUpdateScope scope(this);
    Derive::Assign(source);
    SetDropDownListStyle(other->dropDownListStyle_);
    SetDropDownRows(other->dropDownRows_);
    SetItemHeight(other->itemHeight_);
    // Set directly, as in SetRevertable, so this field does not call Changed.
    revertable_ = other->revertable_;
    OnDrawItem = other->OnDrawItem;
    OnMeasureItem = other->OnMeasureItem;
}

}  // namespace editors
