// The inner text windows of the drop-down kinds.
#include "ui/editors/drop_down_edit_inner.h"

#include "platform/forms/control_messages.h"
#include "platform/user/messages.h"
#include "ui/editors/text_edit.h"

namespace editors {

using namespace platform;

// Adjusts how the text window inside a drop-down editor answers hint and button-up messages, with
// the combo box class adding to the drop-down one.
TcxCustomDropDownInnerEdit::TcxCustomDropDownInnerEdit(TComponent* owner) : Derive(owner) {}

void TcxCustomDropDownInnerEdit::DeclareMessages(TMessageMap<TcxCustomDropDownInnerEdit>& map) {
    map.On<&TcxCustomDropDownInnerEdit::CMHintShow>(CM_HINTSHOW);
}

// A hint over the text would cover the open list.
void TcxCustomDropDownInnerEdit::CMHintShow(TMessage& m) {
    InheritedMessage(m);
    // Set after the inherited handler so that it cannot overwrite the answer; a nonzero result
    // keeps the hint from showing.
    if (Container() && Container()->HasOpenPopup()) m.Result = 1;
}

TcxCustomComboBoxInnerEdit::TcxCustomComboBoxInnerEdit(TComponent* owner) : Derive(owner) {}

void TcxCustomComboBoxInnerEdit::DeclareMessages(TMessageMap<TcxCustomComboBoxInnerEdit>& map) {
    map.On<&TcxCustomComboBoxInnerEdit::WMLButtonUp>(WM_LBUTTONUP);
}

void TcxCustomComboBoxInnerEdit::WMLButtonUp(TMessage& m) {
    // The inherited handler raises a click only while csClicked is set, so the flag has to go
    // first.
    SetControlState(ControlState() & ~csClicked);
    InheritedMessage(m);
}

}  // namespace editors
