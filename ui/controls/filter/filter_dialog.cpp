// The custom filter dialog: its controls and texts, the operators offered,
// loading the column's conditions, checking the values at OK and writing
// them back; and the test whether criteria fit the dialog.
#include "ui/controls/filter/filter_dialog.h"

#include <memory>
#include <set>

#include "platform/forms/application.h"
#include "platform/forms/bevel.h"
#include "platform/forms/label.h"
#include "platform/forms/std_combo.h"
#include "platform/forms/std_edit.h"
#include "ui/controls/buttons/button.h"
#include "ui/controls/buttons/radio_button.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/filter_operators.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace controls {

using platform::Variant;

namespace {

// Gives null without properties, or when the registry has no helper for their class.
// ShowCustomFilterDialog refuses to open in that case, while a dialog constructed directly works
// on with the base helper in GetSupportedOperators.
editors::TcxCustomFilterEditHelperClass HelperOf(editors::TcxCustomEditProperties* properties) {
    return properties ? editors::FilterEditHelperRegistry()->HelperClassFor(properties->ClassType()) : nullptr;
}

// Operators whose value is a wildcard pattern: they bring up the wildcard hints, and ReadValue
// does not convert their text to the column's value type.
bool IsLikeOperator(int code) { return code == editors::fcoLike || code == editors::fcoNotLike; }

// Each control gets the form both as constructor argument and as parent; the dialog itself keeps
// plain pointers and deletes none of them.
template <class T>
T* Place(platform::TForm* form, int left, int top, int width, int height) {
    auto* control = new T(form);
    control->SetParent(form);
    control->SetBounds(left, top, width, height);
    return control;
}

}  // namespace

// Builds the controls in code, then runs the steps that depend on each other: InitializeControls
// fills the combos and creates the editors, and LoadFromCriteria selects entries and puts texts
// into them. The members set in the initializer list must be in place before that, since finding
// the operators reads criteria_, properties_, helper_ and valueType_.
TcxFilterDialog::TcxFilterDialog(data::TcxFilterCriteria* criteria, platform::TObject* itemLink,
                                 editors::TcxCustomEditProperties* properties, const std::string& columnCaption,
                                 data::TcxValueTypeClass valueType, foundation::TcxLookAndFeel* lookAndFeel,
                                 platform::TFont* font)
    : Derive(platform::Application),
      criteria_(criteria),
      itemLink_(itemLink),
      properties_(properties),
      helper_(HelperOf(properties)),
      valueType_(valueType) {
    SetBorderStyle(platform::bsDialog);
    SetBorderIcons(platform::biSystemMenu);
    SetPosition(platform::poScreenCenter);
    SetClientSize(414, 206);
    lblTitle = Place<platform::TLabel>(this, 8, 8, 100, 13);
    lblColumnCaption = Place<platform::TLabel>(this, 8, 27, 100, 13);
    bvlLine = Place<platform::TBevel>(this, 8, 34, 396, 4);
    bvlLine->SetShape(platform::bsTopLine);
    cbOperator1 = Place<platform::TComboBox>(this, 8, 46, 193, 21);
    cbOperator1->SetTabOrder(0);
    cbOperator1->OnClick = platform::TNotifyEvent(this, &TcxFilterDialog::cbOperator1Click);
    lblEdit1PlaceHolder = Place<platform::TLabel>(this, 208, 46, 193, 21);
    lblEdit1PlaceHolder->SetVisible(false);
    rbAnd = Place<TcxRadioButton>(this, 56, 74, 60, 17);
    rbAnd->SetTransparent(true);
    // The default join. LoadFromCriteria changes it only when it finds a group with a second
    // condition.
    rbAnd->SetChecked(true);
    rbAnd->SetTabOrder(1);
    rbOr = Place<TcxRadioButton>(this, 120, 74, 65, 17);
    rbOr->SetTransparent(true);
    rbOr->SetTabOrder(2);
    cbOperator2 = Place<platform::TComboBox>(this, 8, 96, 193, 21);
    cbOperator2->SetTabOrder(3);
    cbOperator2->OnChange = platform::TNotifyEvent(this, &TcxFilterDialog::cbOperator2PropertiesChange);
    lblEdit2PlaceHolder = Place<platform::TLabel>(this, 208, 96, 193, 21);
    lblEdit2PlaceHolder->SetVisible(false);
    lblSingle = Place<platform::TLabel>(this, 8, 134, 300, 13);
    lblSeries = Place<platform::TLabel>(this, 8, 153, 300, 13);
    // InitializeControls reads the column caption's width right after setting its text, so the
    // labels must size themselves before it runs.
    for (platform::TLabel* label : {lblTitle, lblColumnCaption, lblSingle, lblSeries}) {
        label->SetTransparent(true);
        label->SetAutoSize(true);
    }
    btnOK = Place<TcxButton>(this, 248, 176, 75, 23);
    btnOK->SetDefault(true);
    btnOK->SetModalResult(platform::mrOk);
    btnOK->SetTabOrder(4);
    btnCancel = Place<TcxButton>(this, 330, 176, 75, 23);
    btnCancel->SetCancel(true);
    btnCancel->SetModalResult(platform::mrCancel);
    btnCancel->SetTabOrder(5);
    // The editors do not exist until InitializeControls creates them over the placeholder labels.
    edit1 = nullptr;
    edit2 = nullptr;
    SetCaption(data::cxGetResourceString(data::cxSFilterDialogCaption));
    InitializeControls(columnCaption);
    if (lookAndFeel) SetLookAndFeel(lookAndFeel);
    SetActiveControl(cbOperator1);
    // Scaling waits until InitializeControls has created the editors, so that they are on the form
    // with the other controls.
    if (font) foundation::ScaleFormToFont(this, font);
    LoadFromCriteria();
}

// Any editor other than edit1 is taken for the second one, so a foreign or null pointer yields
// cbOperator2 once the editors exist.
platform::TComboBox* TcxFilterDialog::GetOperatorCombo(platform::TEdit* editor) {
    return editor == edit1 ? cbOperator1 : cbOperator2;
}

void TcxFilterDialog::SetLookAndFeel(foundation::TcxLookAndFeel* lookAndFeel) {
    btnOK->LookAndFeel()->ChangeMaster(lookAndFeel);
    btnCancel->LookAndFeel()->ChangeMaster(lookAndFeel);
    rbAnd->LookAndFeel()->ChangeMaster(lookAndFeel);
    rbOr->LookAndFeel()->ChangeMaster(lookAndFeel);
}

// Starts from the set the column's helper offers, or the base helper's when there is none, and
// takes away both pattern operators if the criteria do not allow them. The result is a bit mask
// tested with FilterOperatorBit.
void TcxFilterDialog::GetSupportedOperators(editors::TcxFilterControlOperators& operators) {
    const editors::TcxCustomFilterEditHelper* helper = helper_ ? helper_ : editors::TcxCustomFilterEditHelper::Class();
    operators = helper->GetOfferedOperators(properties_, valueType_, false);
    if (!criteria_->LikeAllowed())
        operators &= ~(editors::FilterOperatorBit(editors::fcoLike) | editors::FilterOperatorBit(editors::fcoNotLike));
}

// Sets the texts, fills both operator combos from one mask and creates the editors. The combos
// must be filled here, before LoadFromCriteria looks for entries in them.
void TcxFilterDialog::InitializeControls(const std::string& columnCaption) {
    lblTitle->SetCaption(data::cxGetResourceString(data::cxSFilterDialogRows));
    lblColumnCaption->SetCaption(columnCaption + " ");
    // The line runs from the caption's end to where it ended before.
    const int right = bvlLine->Left() + bvlLine->Width();
    // The bevel was placed at 8 with a width of 396, so its right end is 404. A caption label 100
    // wide ends at 108 and leaves a line of 296; a caption reaching beyond 404 leaves a width of 0
    // instead of a negative one.
    const int left = lblColumnCaption->Left() + lblColumnCaption->Width();
    bvlLine->SetBounds(left, bvlLine->Top(), std::max(0, right - left), bvlLine->Height());
    rbAnd->SetCaption(data::cxGetResourceString(data::cxSFilterDialogOperationAnd));
    rbOr->SetCaption(data::cxGetResourceString(data::cxSFilterDialogOperationOr));
    const std::string use = data::cxGetResourceString(data::cxSFilterDialogUse);
    lblSingle->SetCaption(use + " " + criteria_->UnderscoreWildcard() + " " +
                          data::cxGetResourceString(data::cxSFilterDialogSingleCharacter));
    lblSeries->SetCaption(use + " " + criteria_->PercentWildcard() + " " +
                          data::cxGetResourceString(data::cxSFilterDialogCharactersSeries));
    btnOK->SetCaption(data::cxGetResourceString(data::cxSFilterControlDialogActionOkCaption));
    btnCancel->SetCaption(data::cxGetResourceString(data::cxSFilterControlDialogActionCancelCaption));
    editors::TcxFilterControlOperators operators = 0;
    GetSupportedOperators(operators);
    // Only the second combo starts with an empty entry, which stands for no second condition. The
    // same operator therefore sits one index higher there than in cbOperator1, and entries have to
    // be found by code, not by a shared index.
    cbOperator2->Items()->Add("");
    for (int code = 0; code <= editors::fcoFuture; ++code) {
        if (!(operators & editors::FilterOperatorBit(code))) continue;
        // The code rides in the entry's object slot.
        auto* tag = reinterpret_cast<platform::TObject*>(static_cast<std::intptr_t>(code));
        cbOperator1->Items()->AddObject(editors::FilterOperatorDisplayText(code), tag);
        cbOperator2->Items()->AddObject(editors::FilterOperatorDisplayText(code), tag);
    }
    // The lists drop down long enough to show all their entries.
    cbOperator1->SetDropDownCount(cbOperator1->Items()->Count());
    cbOperator2->SetDropDownCount(cbOperator2->Items()->Count());
    platform::TLabel* holders[2] = {lblEdit1PlaceHolder, lblEdit2PlaceHolder};
    platform::TComboBox* combos[2] = {cbOperator1, cbOperator2};
    // The hidden placeholder labels serve as templates for the editors' bounds. Each editor asks
    // for the tab position just after its combo: cbOperator1 has 0, so edit1 asks for 1, and rbAnd
    // is then put after it at 2.
    for (int i = 0; i < 2; ++i) {
        auto* editor = new platform::TEdit(this);
        editor->SetParent(this);
        editor->SetBoundsRect(holders[i]->BoundsRect());
        editor->SetTabOrder(combos[i]->TabOrder() + 1);
        (i == 0 ? edit1 : edit2) = editor;
    }
    rbAnd->SetTabOrder(edit1->TabOrder() + 1);
}

// Entries without text are passed over, so a search for code 0 cannot end on the empty first entry
// of cbOperator2.
int TcxFilterDialog::EntryOf(platform::TComboBox* combo, int code) {
    for (int i = 0; i < combo->Items()->Count(); ++i)
        if (reinterpret_cast<std::intptr_t>(combo->Items()->GetObject(i)) == code && !combo->Items()->Get(i).empty())
            return i;
    return -1;
}

int TcxFilterDialog::ChosenOperator(platform::TComboBox* combo) {
    const int index = combo->ItemIndex();
    // Index 0 means no condition in cbOperator2 only; in cbOperator1 it is a real operator.
    if (index < 0 || (combo == cbOperator2 && index == 0)) return 0;
    return static_cast<int>(reinterpret_cast<std::intptr_t>(combo->Items()->GetObject(index)));
}

// Null empties the editor. Otherwise the stored caption is preferred, and the value is turned into
// text only when the caption is empty.
void TcxFilterDialog::PutValue(platform::TEdit* editor, const Variant& value, const std::string& text) {
    editor->SetText(value.IsNull() ? std::string() : !text.empty() ? text : platform::VarToStr(value));
}

// Preselects default entries first and then overwrites them with what the criteria hold for this
// link, so a column without conditions still opens with a usable first operator.
void TcxFilterDialog::LoadFromCriteria() {
    int first = EntryOf(cbOperator1, editors::fcoLike);
    // Text columns start with the like operator if it is offered; other types, an unknown type or
    // a missing like entry fall back to equality, and failing that to the first entry.
    if (first < 0 || !valueType_ || !valueType_->IsTextType()) first = EntryOf(cbOperator1, editors::fcoEqual);
    cbOperator1->SetItemIndex(first < 0 ? 0 : first);
    cbOperator2->SetItemIndex(0);
    if (data::TcxFilterCriteriaItem* item = criteria_->FindConditionOfLink(itemLink_)) {
        const auto load = [&](data::TcxFilterCriteriaItem* condition, platform::TComboBox* combo, platform::TEdit* edit) {
            // AddCondition stores blanks and non-blanks as equality and inequality with Null, so
            // the operator code alone cannot tell them apart; whether the value counts as null has
            // to go along.
            const int code = editors::FilterControlOperatorOf(condition->OperatorCode(),
                                                              criteria_->CountsAsNull(condition->ConditionValue()));
            const int entry = EntryOf(combo, code);
            // An operator the combo does not offer leaves the preselected entry standing; the
            // value is still put into the editor.
            if (entry >= 0) combo->SetItemIndex(entry);
            PutValue(edit, condition->ConditionValue(), condition->ValueCaption());
        };
        load(item, cbOperator1, edit1);
        data::TcxFilterCriteriaItemList* list = item->ParentGroup();
        // In the top group the neighbours may be conditions of other columns, so a second
        // condition is read only from a subgroup. This mirrors ApplyToCriteria, which creates such
        // a group when a second operator is chosen.
        if (list != criteria_->TopGroup() && list->ItemTotal() > 1 && !list->ItemAt(1)->IsGroup()) {
            // Any group operator but And shows as Or here; CriteriaNeedFilterBuilder reports
            // groups joined by other operators as unfit for this dialog.
            rbAnd->SetChecked(list->GroupOperator() == data::TcxFilterGroupOperator::And);
            rbOr->SetChecked(list->GroupOperator() != data::TcxFilterGroupOperator::And);
            load(static_cast<data::TcxFilterCriteriaItem*>(list->ItemAt(1)), cbOperator2, edit2);
        }
    }
    UpdateWildcards();
}

bool TcxFilterDialog::WildcardLabelsVisible() { return lblSingle->Visible(); }

// The hints stay visible while either operator is a pattern operator. Both combos' events end
// here, and LoadFromCriteria calls it after its own selections.
void TcxFilterDialog::UpdateWildcards() {
    const bool like = IsLikeOperator(ChosenOperator(cbOperator1)) || IsLikeOperator(ChosenOperator(cbOperator2));
    lblSingle->SetVisible(like);
    lblSeries->SetVisible(like);
}

void TcxFilterDialog::cbOperator1Click(platform::TObject*) { UpdateWildcards(); }

void TcxFilterDialog::cbOperator2PropertiesChange(platform::TObject*) { UpdateWildcards(); }

void TcxFilterDialog::ReadValue(platform::TEdit* editor, Variant& value, std::string& text) {
    // The outputs are cleared first, so a combo without a selection leaves Null and an empty text
    // rather than the result of an earlier attempt.
    value = Variant::Null();
    text.clear();
    platform::TComboBox* combo = GetOperatorCombo(editor);
    if (combo->ItemIndex() < 0) return;
    const int code = ChosenOperator(combo);
    text = editor->Text();
    value = Variant(text);
    editors::ValidateFilterValue(value, code, valueType_, helper_);
    // Patterns skip the conversion, because a text such as one with wildcards need not be a valid
    // value of the column's type.
    if (!value.IsNull() && valueType_ && !IsLikeOperator(code)) valueType_->AcceptVariant(value);
    if (value.IsNull()) text.clear();
}

// Reads both editors into values_ and texts_, from which ApplyToCriteria later builds the
// conditions. The first refused value stops the loop and keeps the dialog open; the next OK reads
// both again. Closing with another result reads nothing.
bool TcxFilterDialog::CloseQuery() {
    if (ModalResult() == platform::mrOk) {
        platform::TEdit* editors[2] = {edit1, edit2};
        for (int i = 0; i < 2; ++i) {
            try {
                ReadValue(editors[i], values_[i], texts_[i]);
            } catch (const std::exception& e) {
                // The focus moves only if the dialog is visible and the editor can take it; the
                // text is selected in either case.
                if (Visible() && editors[i]->CanFocus()) editors[i]->SetFocus();
                editors[i]->SelectAll();
                platform::Application->ShowException(e);
                return false;
            }
        }
    }
    return TForm::CloseQuery();
}

void TcxFilterDialog::AddCondition(data::TcxFilterCriteriaItemList* list, platform::TComboBox* combo,
                                   const Variant& value, const std::string& text) {
    int code = ChosenOperator(combo);
    // Nothing is added for an empty or missing choice, so the caller can pass the second combo
    // without testing it.
    if (code == 0) return;
    Variant stored = value;
    std::string caption = text;
    // The criteria get no operator of their own for blanks: blanks become equality with Null,
    // non-blanks inequality with Null, and whatever was typed is dropped.
    if (code == editors::fcoBlanks || code == editors::fcoNonBlanks) {
        code = code == editors::fcoBlanks ? editors::fcoEqual : editors::fcoNotEqual;
        stored = Variant::Null();
    }
    // Null and the empty string both show as the blank caption, which replaces the typed text.
    if (stored.IsNull() || (stored.IsStr() && stored.ToString().empty()))
        caption = data::cxGetResourceString(data::cxSFilterBlankCaption);
    // The dialog's codes are one above those of the criteria, since 0 means no operator here: code
    // 1 is stored as operator 0.
    criteria_->AddCondition(list, itemLink_, caption, stored, static_cast<data::TcxFilterOperatorCode>(code - 1));
}

// Replaces the conditions of this link and leaves those of other links in place. It takes its
// values from values_ and texts_, so CloseQuery must have accepted them first.
void TcxFilterDialog::ApplyToCriteria() {
    // Every way out must undo this lock, so the catch block unlocks before it passes the exception
    // on.
    criteria_->LockChanges();
    try {
        // The column's conditions must hold together with those of the other columns, so the top
        // level is joined by And.
        criteria_->TopGroup()->SetGroupOperator(data::TcxFilterGroupOperator::And);
        criteria_->RemoveItemsOfLink(itemLink_);
        data::TcxFilterCriteriaItemList* list = criteria_->TopGroup();
        // Two conditions get a group of their own, so that an Or between them does not reach the
        // other columns: A = 1 and (B > 5 or B < 2). A single condition goes straight into the top
        // group.
        if (cbOperator2->ItemIndex() > 0)
            list = list->AddGroup(rbOr->Checked() ? data::TcxFilterGroupOperator::Or : data::TcxFilterGroupOperator::And);
        AddCondition(list, cbOperator1, values_[0], texts_[0]);
        AddCondition(list, cbOperator2, values_[1], texts_[1]);
    } catch (...) {
        criteria_->UnlockChanges();
        throw;
    }
    criteria_->UnlockChanges();
}

bool ShowCustomFilterDialog(data::TcxFilterCriteria* criteria, platform::TObject* itemLink,
                            editors::TcxCustomEditProperties* properties, const std::string& columnCaption,
                            data::TcxValueTypeClass valueType, foundation::TcxLookAndFeel* lookAndFeel,
                            platform::TFont* font) {
    if (!HelperOf(properties)) return false;
    std::unique_ptr<TcxFilterDialog> dialog(
        new TcxFilterDialog(criteria, itemLink, properties, columnCaption, valueType, lookAndFeel, font));
    const bool ok = dialog->ShowModal() == platform::mrOk;
    // The checked values live in the dialog, so they are written back before the unique_ptr
    // releases it.
    if (ok) dialog->ApplyToCriteria();
    return ok;
}

// Tells whether the criteria have a shape the dialog can show: a top group joined by And, in which
// each link occurs once, as a single condition or as a group of two. A = 1 and (B > 5 or B < 2)
// fits; a further entry for A does not. Empty criteria joined by And fit as well.
bool CriteriaNeedFilterBuilder(data::TcxFilterCriteria* criteria) {
    data::TcxFilterCriteriaItemList* root = criteria->TopGroup();
    if (root->GroupOperator() != data::TcxFilterGroupOperator::And) return true;
    std::set<platform::TObject*> met;
    // The comparison relies on the order of the operator codes: those after foNotLike count as too
    // complex.
    const auto simple = [](data::TcxCustomFilterCriteriaItem* entry) {
        return !entry->IsGroup() && static_cast<data::TcxFilterCriteriaItem*>(entry)->OperatorCode() <= data::foNotLike;
    };
    for (int i = 0; i < root->ItemTotal(); ++i) {
        data::TcxCustomFilterCriteriaItem* entry = root->ItemAt(i);
        platform::TObject* link = nullptr;
        if (simple(entry)) {
            link = static_cast<data::TcxFilterCriteriaItem*>(entry)->Link();
        } else if (entry->IsGroup()) {
            auto* list = static_cast<data::TcxFilterCriteriaItemList*>(entry);
            // The count is tested first, so the two items are fetched only when both exist.
            const bool twoConditions = list->ItemTotal() == 2 && simple(list->ItemAt(0)) && simple(list->ItemAt(1));
            const bool andOr = list->GroupOperator() == data::TcxFilterGroupOperator::And ||
                               list->GroupOperator() == data::TcxFilterGroupOperator::Or;
            if (!twoConditions || !andOr) return true;
            link = static_cast<data::TcxFilterCriteriaItem*>(list->ItemAt(0))->Link();
            // Both conditions must concern one column, as the dialog edits a single link.
            if (static_cast<data::TcxFilterCriteriaItem*>(list->ItemAt(1))->Link() != link) return true;
        } else {
            return true;
        }
        // insert reports false for a link already met, which means the column has conditions in
        // more than one place of the top group.
        if (!met.insert(link).second) return true;
    }
    return false;
}

}  // namespace controls
