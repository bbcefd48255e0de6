// The inner text windows of the drop-down kinds: no hint of their own while
// the popup is open, and, for the combo box, no click raised by releasing
// the button.
#pragma once

#include "ui/editors/inner_text_edit.h"

namespace editors {

class TcxCustomDropDownInnerEdit : public platform::Derive<TcxCustomDropDownInnerEdit, TcxCustomInnerTextEdit> {
public:
    explicit TcxCustomDropDownInnerEdit(platform::TComponent* owner);
    static void DeclareMessages(platform::TMessageMap<TcxCustomDropDownInnerEdit>& map);

private:
    void CMHintShow(platform::TMessage& m);
};

class TcxCustomComboBoxInnerEdit : public platform::Derive<TcxCustomComboBoxInnerEdit, TcxCustomDropDownInnerEdit> {
public:
    explicit TcxCustomComboBoxInnerEdit(platform::TComponent* owner);
    static void DeclareMessages(platform::TMessageMap<TcxCustomComboBoxInnerEdit>& map);

private:
    void WMLButtonUp(platform::TMessage& m);
};

}  // namespace editors
