// The custom filter dialog: one or two conditions on one column joined by
// AND or OR, each an operator from a list and a value typed in an editor;
// and the test that tells whether criteria fit it.
#pragma once

#include <string>

#include "platform/forms/form.h"
#include "platform/rtl/variant.h"
#include "ui/data/values/value_types.h"
#include "ui/editors/filter_edit_helper.h"

namespace platform {
class TBevel;
class TComboBox;
class TEdit;
class TFont;
class TLabel;
}  // namespace platform

namespace data {
class TcxFilterCriteria;
class TcxFilterCriteriaItemList;
}  // namespace data

namespace foundation {
class TcxLookAndFeel;
}

namespace editors {
class TcxCustomEditProperties;
}

namespace controls {

class TcxButton;
class TcxRadioButton;

class TcxFilterDialog : public platform::Derive<TcxFilterDialog, platform::TForm> {
public:
    TcxFilterDialog(data::TcxFilterCriteria* criteria, platform::TObject* itemLink,
                    editors::TcxCustomEditProperties* properties, const std::string& columnCaption,
                    data::TcxValueTypeClass valueType, foundation::TcxLookAndFeel* lookAndFeel, platform::TFont* font);

    virtual platform::TComboBox* GetOperatorCombo(platform::TEdit* editor);
    virtual void GetSupportedOperators(editors::TcxFilterControlOperators& operators);
    virtual void InitializeControls(const std::string& columnCaption);
    virtual void LoadFromCriteria();
    // The master of the buttons' and radio buttons' look.
    virtual void SetLookAndFeel(foundation::TcxLookAndFeel* lookAndFeel);
    virtual void ApplyToCriteria();
    // With OK, both values must pass their checks (the dialog stays open
    // with the faulty editor focused and the error shown).
    bool CloseQuery() override;

    // The chosen operator of a combo: 0 for none or the empty entry.
    int ChosenOperator(platform::TComboBox* combo);
    bool WildcardLabelsVisible();

    platform::TLabel* lblTitle;
    platform::TLabel* lblColumnCaption;
    platform::TBevel* bvlLine;
    platform::TComboBox* cbOperator1;
    platform::TLabel* lblEdit1PlaceHolder;
    TcxRadioButton* rbAnd;
    TcxRadioButton* rbOr;
    platform::TComboBox* cbOperator2;
    platform::TLabel* lblEdit2PlaceHolder;
    platform::TLabel* lblSingle;
    platform::TLabel* lblSeries;
    TcxButton* btnOK;
    TcxButton* btnCancel;
    platform::TEdit* edit1;
    platform::TEdit* edit2;

private:
    void cbOperator1Click(platform::TObject* sender);
    void cbOperator2PropertiesChange(platform::TObject* sender);
    void UpdateWildcards();
    // The combo entry of `code`; -1 when the combo does not offer it.
    int EntryOf(platform::TComboBox* combo, int code);
    void PutValue(platform::TEdit* editor, const platform::Variant& value, const std::string& text);
    // Reads and checks the editor's value; raises when it is refused.
    void ReadValue(platform::TEdit* editor, platform::Variant& value, std::string& text);
    void AddCondition(data::TcxFilterCriteriaItemList* list, platform::TComboBox* combo, const platform::Variant& value,
                      const std::string& text);

    data::TcxFilterCriteria* criteria_;
    platform::TObject* itemLink_;
    editors::TcxCustomEditProperties* properties_;
    editors::TcxCustomFilterEditHelperClass helper_;
    data::TcxValueTypeClass valueType_;
    platform::Variant values_[2];
    std::string texts_[2];
};

// False at once when no filter edit helper is registered for the
// properties' class; otherwise whether the dialog closed with OK (the
// criteria then hold its conditions).
bool ShowCustomFilterDialog(data::TcxFilterCriteria* criteria, platform::TObject* itemLink,
                            editors::TcxCustomEditProperties* properties, const std::string& columnCaption,
                            data::TcxValueTypeClass valueType, foundation::TcxLookAndFeel* lookAndFeel = nullptr,
                            platform::TFont* font = nullptr);
// Whether the criteria are too complex for the custom filter dialog.
bool CriteriaNeedFilterBuilder(data::TcxFilterCriteria* criteria);

}  // namespace controls
