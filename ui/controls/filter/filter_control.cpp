// The filter control's construction, its criteria side (rows to and from
// criteria, apply, clear, filter files) and the link to a served component.
#include "ui/controls/filter/filter_control.h"

#include <algorithm>

#include "platform/forms/color_names.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/menus.h"
#include "platform/forms/std_combo.h"
#include "platform/rtl/streams.h"
#include "platform/user/window.h"
#include "ui/controls/filter/filter_control_criteria.h"
#include "ui/controls/filter/filter_view_info.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/data/values/data_utils.h"
#include "ui/data/values/variants.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors/inplace_edit_list.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace controls {

using platform::Variant;

namespace {

// Colours of the four fonts: group operator, item, operator, value.
constexpr platform::TColor FontColors[4] = {platform::clRed, platform::clGreen, platform::clMaroon, platform::clBlue};

// Shared way out when criteria cannot become rows: AddRowsOf and LoadFromStream call it. Being
// noreturn, it lets callers go on as if the checked condition held.
[[noreturn]] void RaiseBuildError() {
    editors::RaiseFilterControlError(data::cxGetResourceString(data::cxSFilterErrorBuilding));
}

// The null string setting plays no part here: this text goes into the criteria, not onto the
// control.
std::string TextOfValue(const TcxValueInfo& value) { return FilterValueTextOrBlank(value.value, value.valueText); }

// One condition row as a criteria condition of `list`.
void WriteCondition(TcxConditionViewInfo* row, data::TcxFilterCriteriaItemList* list) {
    // The row must be complete. The equality branch reads values[0] and the range branch also
    // values[1] without checking the count, which is why RowsToCriteria returns before writing
    // when a row is incomplete.
    const auto& values = row->values->values;
    const int code = row->operatorCode;
    Variant value = values.empty() ? Variant() : values[0].value;
    std::string text;
    if (code == editors::fcoEqual || code == editors::fcoNotEqual) {
        text = TextOfValue(values[0]);
    } else if (code == editors::fcoBlanks || code == editors::fcoNonBlanks) {
        // These two operators need no operand, so whatever value the row still holds is replaced
        // by Null.
        value = Variant::Null();
        text = data::cxGetResourceString(data::cxSFilterBlankCaption);
    } else if (IsRangeOperator(code)) {
        // The ends may be entered in either order; the criteria get the lower first. With 9 and 3
        // the comparison is not negative, so low is values[1] and high is values[0], giving the
        // array {3, 9} and the text "3;9". Equal ends are swapped too, which leaves the range the
        // same.
        const bool ordered = data::cxVarCompare(values[0].value, values[1].value) < 0;
        const TcxValueInfo& low = values[ordered ? 0 : 1];
        const TcxValueInfo& high = values[ordered ? 1 : 0];
        value = Variant::ArrayOf({low.value, high.value});
        text = TextOfValue(low) + ";" + TextOfValue(high);
    } else if (IsListOperator(code)) {
        // The bounds are inclusive, so three values give an array from 0 to 2. Values and texts
        // are added in the same order, because AddRowsOf later pairs them again by position.
        value = Variant::Array(0, static_cast<int>(values.size()) - 1);
        for (std::size_t i = 0; i < values.size(); ++i) {
            value.SetElement(static_cast<int>(i), values[i].value);
            text += (i ? ";" : "") + TextOfValue(values[i]);
        }
    } else {
        // Null and the empty string both take the blank caption as text, while the value itself is
        // stored unchanged.
        const bool blank = value.IsNull() || (value.IsStr() && value.ToString().empty());
        text = blank ? data::cxGetResourceString(data::cxSFilterBlankCaption) : values[0].valueText;
    }
    list->AddCondition(row->itemLink, static_cast<data::TcxFilterOperatorCode>(editors::CriteriaOperatorKindOf(code)),
                       text, value);
}

// Writes a group and, by recursion, all below it. It only adds, so the target list has to be empty
// beforehand. The And passed to AddGroup is provisional: the nested call begins by setting that
// group's real operator.
void WriteGroup(TcxGroupViewInfo* group, data::TcxFilterCriteriaItemList* list) {
    list->SetGroupOperator(static_cast<data::TcxFilterGroupOperator>(group->boolOperator));
    for (TcxCustomRowViewInfo* child : group->children) {
        if (child->IsGroup())
            WriteGroup(static_cast<TcxGroupViewInfo*>(child), list->AddGroup(data::TcxFilterGroupOperator::And));
        else
            WriteCondition(static_cast<TcxConditionViewInfo*>(child), list);
    }
}

// Lists a group before its children, depth first. A root holding condition A and a group G with
// condition B gives root, A, G, B, the order in which FirstIncompleteRow searches.
void AppendRows(TcxCustomRowViewInfo* row, std::vector<TcxCustomRowViewInfo*>& rows) {
    rows.push_back(row);
    if (row->IsGroup())
        for (TcxCustomRowViewInfo* child : static_cast<TcxGroupViewInfo*>(row)->children) AppendRows(child, rows);
}

// The settings of `source` without its conditions.
void CopyCriteriaSettings(data::TcxFilterCriteria& target, data::TcxFilterCriteria& source) {
    // LoadFromStream needs this before its trial read, so that the fresh criteria work under the
    // same settings as the control's own.
    target.SetDateFormatText(source.DateFormatText());
    target.SetMaxValueListCount(source.MaxValueListCount());
    target.SetOptions(source.Options());
    target.SetPercentWildcard(source.PercentWildcard());
    target.SetUnderscoreWildcard(source.UnderscoreWildcard());
    target.SetLikeAllowed(source.LikeAllowed());
    target.SetExpandBetween(source.ExpandBetween());
    target.SetExpandNotLike(source.ExpandNotLike());
    target.SetExpandInList(source.ExpandInList());
}

}  // namespace

// The order matters: the root row takes the top group of the criteria, and CreateInternalObjects
// uses the value font, the root row and the view info, so all of these must exist before it runs.
TcxCustomFilterControl::TcxCustomFilterControl(platform::TComponent* owner) : Derive(owner) {
    criteria_ = std::make_unique<TcxFilterControlCriteria>(this);
    root_ = std::make_unique<TcxGroupViewInfo>(this, criteria_->TopGroup(), nullptr);
    rows_ = {root_.get()};
    viewInfo_ = std::make_unique<TcxFilterControlViewInfo>(this);
    for (int i = 0; i < 4; ++i) {
        fonts_[i] = std::make_unique<platform::TFont>();
        fonts_[i]->Assign(Font());
        fonts_[i]->SetColor(FontColors[i]);
        if (i != fcfValue) fonts_[i]->SetStyle(platform::fsUnderline);
        // Hooked up last, so setting up the font above does not call FontChanged while the control
        // is half built.
        fonts_[i]->OnChange = platform::TNotifyEvent(this, &TcxCustomFilterControl::FontChanged);
    }
    // A virtual call from a constructor runs this class's version, so an override in a derived
    // class is not reached here.
    CreateInternalObjects();
    SetWidth(300);
    SetHeight(200);
    focus_.row = root_.get();
    focus_.part = fcpBoolOperator;
    nullString_ = data::cxGetResourceString(data::cxSFilterControlNullString);
    SetBorderStyle(foundation::cxcbsDefault);
    SetWantTabs(false);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(platform::clBtnFace);
    data::GlobalFormatController()->AddListener(this);
}

TcxCustomFilterControl::~TcxCustomFilterControl() {
    // Deregistered first, so that no format change asks for a layout while the parts are being
    // destroyed.
    data::GlobalFormatController()->RemoveListener(this);
    DestroyInternalObjects();
    // Reset by hand so that the row tree goes while the criteria, the view info and the fonts
    // still exist; rows_ holds bare pointers and is emptied after it.
    root_.reset();
    rows_.clear();
}

void TcxCustomFilterControl::CreateInternalObjects() {
    listBox_ = new platform::TComboBox(this);
    listBox_->SetVisible(false);
    listBox_->OnSelect = platform::TNotifyEvent(this, &TcxCustomFilterControl::ListSelect);
    listBox_->OnCloseUp = platform::TNotifyEvent(this, &TcxCustomFilterControl::ListCloseUp);
    listBox_->OnExit = platform::TNotifyEvent(this, &TcxCustomFilterControl::ListExit);
    rowMenu_ = new platform::TPopupMenu(this);
    for (int tag = 0; tag < 4; ++tag) {
        auto* item = new platform::TMenuItem(rowMenu_);
        item->SetTag(tag);
        // The item with tag 2 becomes the separator in ReloadTexts, so it gets no image. For the
        // others the tag is also the image index.
        if (tag != 2) item->SetImageIndex(tag);
        item->OnClick = platform::TNotifyEvent(this, &TcxCustomFilterControl::RowMenuClick);
        rowMenu_->Items()->Add(item);
    }
    valueStyle_ = std::make_unique<editors::TcxEditStyle>(nullptr, true, nullptr, foundation::cxStyleNormal);
    valueStyle_->SetFont(fonts_[fcfValue].get());
    valueStyle_->SetButtonTransparency(editors::ebtHideUnselected);
    // Ties the look of the value style to that of the control, so both follow the same settings.
    valueStyle_->GetLookAndFeel()->ChangeMaster(LookAndFeel());
    inplaceEditors_ = std::make_unique<editors::TcxInplaceEditList>(this);
    defaultValueProperties_ = std::make_unique<editors::TcxTextEditProperties>(nullptr);
    ReloadTexts();
}

void TcxCustomFilterControl::DestroyInternalObjects() {
    // The in-place list owns the open editor, so the pointer is dropped before the list is
    // destroyed.
    valueEditor_ = nullptr;
    inplaceEditors_.reset();
    valueStyle_.reset();
    defaultValueProperties_.reset();
    delete rowMenu_;
    rowMenu_ = nullptr;
    delete listBox_;
    listBox_ = nullptr;
}

// Can be called again to fetch the texts anew. It then also replaces a null string given through
// SetNullString.
void TcxCustomFilterControl::ReloadTexts() {
    if (rowMenu_) {
        rowMenu_->Items()->Items(0)->SetCaption(data::cxGetResourceString(data::cxSFilterAddCondition));
        rowMenu_->Items()->Items(1)->SetCaption(data::cxGetResourceString(data::cxSFilterAddGroup));
        rowMenu_->Items()->Items(2)->SetCaption("-");
    }
    root_->caption = data::cxGetResourceString(data::cxSFilterRootGroupCaption);
    viewInfo_->addConditionCaption = data::cxGetResourceString(data::cxSFilterFooterAddCondition);
    nullString_ = data::cxGetResourceString(data::cxSFilterControlNullString);
    RequestLayout();
}

// The criteria side.

bool TcxCustomFilterControl::HasItems() {
    // A linked component that offers no items counts the same as no link at all.
    IcxFilterControl* filter = GetLinkInterface();
    return filter && filter->GetCount() > 0;
}

// Gives -1 for a row that is not listed, which includes one added since the last RebuildRowList.
int TcxCustomFilterControl::RowIndex(const TcxCustomRowViewInfo* row) const {
    const auto at = std::find(rows_.begin(), rows_.end(), row);
    return at == rows_.end() ? -1 : static_cast<int>(at - rows_.begin());
}

// rows_ is a flat copy of the tree made of bare pointers, so it must be rebuilt after rows are
// added or deleted.
void TcxCustomFilterControl::RebuildRowList() {
    rows_.clear();
    AppendRows(root_.get(), rows_);
}

// Leaves the root alone in the tree. The deleting loop relies on a row taking itself out of its
// group's children when destroyed; without that it would delete the same row again.
void TcxCustomFilterControl::ClearRows() {
    // An open editor edits a value of a row that goes.
    if (editRow_) HideValueEditor(false);
    while (!root_->children.empty()) delete root_->children.back();
    // The list, the focus and the hot position may still point to deleted rows, so all three are
    // reset before anything can read them.
    rows_ = {root_.get()};
    focus_ = TcxFilterControlPosition{};
    focus_.row = root_.get();
    focus_.part = fcpBoolOperator;
    hot_.row = nullptr;
    hot_.part = fcpNone;
    root_->boolOperator = 0;
    firstVisibleRow_ = 0;
    horizontalOffset_ = 0;
}

// The counterpart of WriteGroup: builds rows for the entries of a criteria list, calling itself
// for nested groups. It can raise midway, leaving the rows built so far under the group, and
// callers have to deal with that.
void TcxCustomFilterControl::AddRowsOf(data::TcxFilterCriteriaItemList* source, TcxGroupViewInfo* group) {
    group->boolOperator = static_cast<int>(source->GroupOperator());
    IcxFilterControl* filter = GetLinkInterface();
    for (int i = 0; i < source->ItemTotal(); ++i) {
        data::TcxCustomFilterCriteriaItem* entry = source->ItemAt(i);
        if (entry->IsGroup()) {
            auto* list = static_cast<data::TcxFilterCriteriaItemList*>(entry);
            AddRowsOf(list, new TcxGroupViewInfo(this, list, group));
            continue;
        }
        auto* item = static_cast<data::TcxFilterCriteriaItem*>(entry);
        const int index = FilterLinkIndex(filter, item->Link());
        // HasItems comes first in the test, so GetCount is not called on a null link. An item
        // whose link the served component does not offer stops the build.
        if (!HasItems() || index < 0 || index >= filter->GetCount()) RaiseBuildError();
        const Variant& value = item->ConditionValue();
        // The row's operator depends on the value as well as on the stored operator, since a value
        // that counts as null can call for a different one.
        const int code = editors::FilterControlOperatorOf(item->OperatorCode(), criteria_->CountsAsNull(value));
        if (IsRangeOperator(code) || IsListOperator(code)) {
            // A list or range condition holds an array: two values for a
            // range, at least one for a list.
            if (!value.IsArray()) RaiseBuildError();
            // Both bounds are inclusive: bounds 0 and 1 make 1 - 0 + 1 = 2 values, the one count a
            // range accepts.
            const int count = value.ArrayHighBound() - value.ArrayLowBound() + 1;
            if (IsRangeOperator(code) ? count != 2 : count < 1) RaiseBuildError();
        }
        // Held by the smart pointer until it is filled in, so an exception in the steps below
        // destroys the half-built row.
        auto row = std::make_unique<TcxConditionViewInfo>(this, item, group);
        row->itemLink = item->Link();
        row->itemIndex = index;
        row->itemText = filter->GetCaption(index);
        row->UpdateEditor();
        row->SetOperator(code);
        auto& values = row->values->values;
        auto add = [&values](const Variant& element, std::string text) {
            TcxValueInfo& info = values.emplace_back();
            info.value = element;
            info.valueText = std::move(text);
        };
        if (IsRangeOperator(code) || IsListOperator(code)) {
            // Declared outside the loop so that extraction goes on from where the last token
            // ended: the caption "3;9" gives "3" for the first element and "9" for the second.
            int position = 1;
            for (int e = value.ArrayLowBound(); e <= value.ArrayHighBound(); ++e)
                add(value.Element(e), data::cxExtractListToken(item->ValueCaption(), position));
        } else {
            add(value, item->ValueCaption());
        }
        // From here the group owns the row; ClearRows deletes it through the group's children.
        row.release();
    }
}

// Replaces all rows with ones built from the control's own criteria. The layout lock spans the
// whole change, so no layout is made from a half-built tree.
void TcxCustomFilterControl::RowsFromCriteria() {
    BeginLayoutLock();
    try {
        ClearRows();
        root_->source = criteria_->TopGroup();
        AddRowsOf(criteria_->TopGroup(), root_.get());
    } catch (...) {
        // Rows built before the error stay in the tree, so the flat list is brought in line with
        // them before the lock is released.
        RebuildRowList();
        EndLayoutLock();
        throw;
    }
    RebuildRowList();
    EndLayoutLock();
}

bool TcxCustomFilterControl::AllRowsComplete() { return FirstIncompleteRow() == nullptr; }

TcxCustomRowViewInfo* TcxCustomFilterControl::FirstIncompleteRow() {
    for (TcxCustomRowViewInfo* row : rows_)
        if (!row->IsComplete()) return row;
    return nullptr;
}

void TcxCustomFilterControl::CheckRowsComplete() {
    TcxCustomRowViewInfo* row = FirstIncompleteRow();
    if (!row) return;
    // The cast holds as long as groups count as complete. A group that could be incomplete would
    // need a branch of its own here.
    auto* condition = static_cast<TcxConditionViewInfo*>(row);
    focus_.row = row;
    // Without a column the user must choose that first; otherwise the operator is what is lacking.
    SetFocusedPart(condition->itemText.empty() ? fcpItem : fcpOperator);
    // Keyboard focus is taken only when the window can accept it. The focus position has moved and
    // the error is raised in either case.
    if (HandleAllocated() && platform::IsWindowVisible(Handle()) && CanFocus()) SetFocus();
    editors::RaiseFilterControlError(condition->itemText.empty()
                                         ? "A condition has no column: choose one or remove the condition"
                                         : "A condition has no operator: choose one or remove the condition");
}

void TcxCustomFilterControl::RowsToCriteria() {
    HideValueEditor(true);
    if (!AllRowsComplete()) return;
    // The lock covers both the removal and the rewriting, and is released on failure too.
    // WriteGroup only adds, so the old conditions have to go first.
    criteria_->LockChanges();
    try {
        criteria_->RemoveAll();
        WriteGroup(root_.get(), criteria_->TopGroup());
        criteria_->RefreshDateRanges();
    } catch (...) {
        criteria_->UnlockChanges();
        throw;
    }
    criteria_->UnlockChanges();
}

// Sends the rows to the served component, then reads back what it holds. An incomplete row or an
// invalid editor value raises before the served criteria are touched.
void TcxCustomFilterControl::ApplyFilter() {
    IcxFilterControl* filter = GetLinkInterface();
    if (!filter || !filter->GetCriteria()) return;
    HideValueEditor(true);
    CheckRowsComplete();
    RowsToCriteria();
    data::TcxFilterCriteria* served = filter->GetCriteria();
    // The served criteria may be the control's own object, in which case copying in either
    // direction is skipped.
    const bool differ = served != criteria_.get();
    served->LockChanges();
    std::exception_ptr error;
    try {
        if (differ) served->AssignConditions(criteria_.get(), false);
        if (OnApplyFilter) OnApplyFilter(this);
    } catch (...) {
        // The error is kept rather than thrown at once, so that the unlock and the reading back
        // still happen and the rows show what the served criteria really contain.
        error = std::current_exception();
    }
    served->UnlockChanges();
    // Copied back because the OnApplyFilter handler may have changed the served criteria.
    if (differ) criteria_->AssignCriteria(served, false);
    RowsFromCriteria();
    if (error) std::rethrow_exception(error);
}

void TcxCustomFilterControl::ClearAll() {
    // The edited value is about to go, so it is dropped without being checked.
    HideValueEditor(false);
    BeginLayoutLock();
    try {
        ClearRows();
        criteria_->RemoveAll();
    } catch (...) {
        EndLayoutLock();
        throw;
    }
    EndLayoutLock();
}

// With an incomplete row this returns the text of the criteria as last written, since
// RowsToCriteria then leaves them alone. FilterCaption behaves the same way.
std::string TcxCustomFilterControl::FilterText() {
    RowsToCriteria();
    return criteria_->ExpressionText();
}

std::string TcxCustomFilterControl::FilterCaption() {
    RowsToCriteria();
    return criteria_->CaptionText();
}

void TcxCustomFilterControl::LoadFromFile(const std::string& fileName) {
    try {
        platform::TMemoryStream stream;
        stream.LoadFromFile(fileName);
        LoadFromStream(stream);
    } catch (platform::Exception& e) {
        // Adds the name only if the message lacks it. The exception is caught by reference, so the
        // bare throw passes on the changed message.
        if (e.Message().find(fileName) == std::string::npos) e.SetMessage("\"" + fileName + "\": " + e.Message());
        throw;
    }
}

void TcxCustomFilterControl::LoadFromStream(platform::TStream& stream) {
    if (!HasItems()) RaiseBuildError();
    HideValueEditor(false);
    // The stream is read into fresh criteria and rows are built from them
    // aside; only then do the control's own take the same content.
    platform::TMemoryStream bytes;
    // Takes the stream from its current position to the end: size 100 at position 40 gives 60
    // bytes. The copy is needed because the same content is read twice, first into the fresh
    // criteria and then into the control's own.
    const std::int64_t left = stream.Size() - stream.Position();
    if (left > 0) bytes.CopyFrom(stream, left);
    TcxFilterControlCriteria fresh(this);
    CopyCriteriaSettings(fresh, *criteria_);
    bytes.SetPosition(0);
    fresh.ReadBinary(bytes);
    if (fresh.MetUnknownLink()) RaiseBuildError();
    {
        // A trial build: any condition that cannot become a row raises here, while the control's
        // rows and criteria are still unchanged. The trial rows end with this block.
        TcxGroupViewInfo aside(this, fresh.TopGroup(), nullptr);
        AddRowsOf(fresh.TopGroup(), &aside);
    }
    // The first read left the position after the content, so it is set back for the second.
    bytes.SetPosition(0);
    criteria_->ReadBinary(bytes);
    RowsFromCriteria();
}

void TcxCustomFilterControl::SaveToFile(const std::string& fileName) {
    platform::TMemoryStream stream;
    SaveToStream(stream);
    stream.SaveToFile(fileName);
}

// Stricter than FilterText: an incomplete row raises instead of being passed over, so old criteria
// are not written in place of what the rows show.
void TcxCustomFilterControl::SaveToStream(platform::TStream& stream) {
    HideValueEditor(true);
    CheckRowsComplete();
    RowsToCriteria();
    criteria_->StoreToStream(stream);
}

// Takes the two Like operators out of the set when the criteria do not allow them; the other bits
// stay as they are.
void TcxCustomFilterControl::RestrictOperators(TcxFilterControlOperators& operators) {
    if (!criteria_->LikeAllowed())
        operators &= ~(FilterOperatorBit(editors::fcoLike) | FilterOperatorBit(editors::fcoNotLike));
}

// Settings.

void TcxCustomFilterControl::FontChanged(platform::TObject* sender) {
    // The value style is given the font again so that it follows the change. The null test covers
    // the time when the internal objects do not exist.
    if (valueStyle_ && sender == fonts_[fcfValue].get()) valueStyle_->SetFont(fonts_[fcfValue].get());
    RequestLayout();
}

void TcxCustomFilterControl::SetFontOf(TcxFilterControlFont index, platform::TFont* value) {
    // Copies the settings into the control's own font, whose OnChange then asks for a new layout;
    // the caller keeps its font.
    fonts_[index]->Assign(value);
}

void TcxCustomFilterControl::SetNullString(const std::string& value) {
    if (value == nullString_) return;
    nullString_ = value;
    RequestLayout();
}

void TcxCustomFilterControl::SetShowLevelLines(bool value) {
    if (value == showLevelLines_) return;
    showLevelLines_ = value;
    // A repaint is enough here, with no new layout, unlike a change of the null string.
    Invalidate();
}

void TcxCustomFilterControl::SetWantTabs(bool value) {
    // There is no early return for an unchanged value: the constructor passes false, already the
    // initial value, and relies on this call to set the keys. Tab is requested only when wanted,
    // and otherwise stays free for moving between controls.
    wantTabs_ = value;
    SetKeys(foundation::kAll | foundation::kArrows | foundation::kChars | (value ? foundation::TcxKeys{foundation::kTab} : foundation::TcxKeys{0}));
}

// The link.

TcxFilterControl::~TcxFilterControl() {
    // Ends the notification, so the component does not later notify a destroyed control.
    if (linkComponent_) linkComponent_->RemoveFreeNotification(this);
}

// The cast gives null when nothing is linked, so callers need to test just the result.
IcxFilterControl* TcxFilterControl::GetLinkInterface() { return dynamic_cast<IcxFilterControl*>(linkComponent_); }

void TcxFilterControl::SetLinkComponent(platform::TComponent* component) {
    if (component && !dynamic_cast<IcxFilterControl*>(component)) component = nullptr;
    // Setting the same component again does nothing, so unsaved edits in the rows are kept.
    if (component == linkComponent_) return;
    if (linkComponent_) linkComponent_->RemoveFreeNotification(this);
    linkComponent_ = component;
    if (linkComponent_) linkComponent_->FreeNotification(this);
    LinkChanged();
}

void TcxFilterControl::Notification(platform::TComponent* component, platform::TOperation operation) {
    TcxCustomFilterControl::Notification(component, operation);
    if (operation == platform::TOperation::opRemove && component == linkComponent_) {
        // Cleared before LinkChanged, which then finds no link and empties the control instead of
        // calling into a component that is being destroyed.
        linkComponent_ = nullptr;
        LinkChanged();
    }
}

// Takes over the criteria of the new link and builds rows from them, discarding the earlier rows.
// With no link, or one without criteria, the control is emptied.
void TcxFilterControl::LinkChanged() {
    IcxFilterControl* filter = GetLinkInterface();
    if (filter && filter->GetCriteria()) {
        if (filter->GetCriteria() != Criteria()) Criteria()->AssignCriteria(filter->GetCriteria(), false);
        RowsFromCriteria();
    } else {
        ClearAll();
    }
}

}  // namespace controls
