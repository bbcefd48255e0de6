// The row tree of the filter control: groups owning their children, and
// conditions with their item, operator and values.
#include "ui/controls/filter/filter_rows.h"

#include <algorithm>

#include "platform/rtl/textcase.h"
#include "ui/controls/filter/filter_control.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors/text_edit_filter_helper.h"

namespace controls {

using editors::fcoBlanks;
using editors::fcoNonBlanks;
using editors::fcoNotInList;
using editors::fcoLike;

// Keeps the tree of filter rows and makes a condition's item, operator and values fit each other.
// Rows enter their parent's list when built and leave it when destroyed, and a group deletes the
// rows still in its list. Choosing an item runs from SetItem through UpdateEditor, which finds the
// helper and the supported operators, to SetOperator and AdjustValues. SetOperator leaves the
// number of values alone, so a change of operator needs AdjustValues after it.
std::string FilterValueTextOrBlank(const platform::Variant& value, const std::string& text) {
    return value.IsNull() ? data::cxGetResourceString(data::cxSFilterBlankCaption) : text;
}

// Rows.

TcxCustomRowViewInfo::TcxCustomRowViewInfo(TcxCustomFilterControl* control, data::TcxCustomFilterCriteriaItem* source,
                                           TcxGroupViewInfo* parent)
    : control(control), parent(parent), source(source) {
    // From here the group owns the row and will delete it, so a row with a parent must be
    // allocated with new.
    if (parent) parent->children.push_back(this);
    // Counts the ancestors: the root has depth 0, its direct children 1, and a condition in a
    // nested group 2.
    for (TcxGroupViewInfo* p = parent; p; p = p->parent) ++depth;
}

TcxCustomRowViewInfo::~TcxCustomRowViewInfo() {
    if (!parent) return;
    // A group frees its rows last first: look from the end.
    auto& siblings = parent->children;
    const auto at = std::find(siblings.rbegin(), siblings.rend(), this);
    // base() of a reverse iterator points one past its element, hence the step with std::next. For
    // rows a, b, c and this row c, the step leads to b, whose base() is c.
    if (at != siblings.rend()) siblings.erase(std::next(at).base());
}

bool TcxCustomRowViewInfo::IsLastInGroup() const { return !parent || parent->children.back() == this; }

TcxGroupViewInfo::TcxGroupViewInfo(TcxCustomFilterControl* control, data::TcxFilterCriteriaItemList* source,
                                   TcxGroupViewInfo* parent)
    : Derive(control, source, parent) {
    if (source) boolOperator = static_cast<int>(source->GroupOperator());
    caption = data::cxGetResourceString(parent ? data::cxSFilterGroupCaption : data::cxSFilterRootGroupCaption);
}

// Each delete runs the row's destructor, which erases the row from children. The loop ends only
// because of that erasure.
TcxGroupViewInfo::~TcxGroupViewInfo() {
    while (!children.empty()) delete children.back();
}

// Conditions.

TcxConditionViewInfo::TcxConditionViewInfo(TcxCustomFilterControl* control, data::TcxFilterCriteriaItem* source,
                                           TcxGroupViewInfo* parent)
    : Derive(control, source, parent), values(std::make_unique<TcxValuesViewInfo>(this)) {}

TcxConditionViewInfo::~TcxConditionViewInfo() = default;

// The answer depends on the order of the operator codes: a code above fcoNotInList counts as
// taking no value.
bool TcxConditionViewInfo::HasValues() {
    return operatorCode != fcoBlanks && operatorCode != fcoNonBlanks && operatorCode <= fcoNotInList;
}

editors::TcxCustomEditProperties* TcxConditionViewInfo::ItemProperties() {
    IcxFilterControl* filter = control->GetLinkInterface();
    editors::TcxCustomEditProperties* own =
        filter && itemIndex >= 0 && itemIndex < filter->GetCount() ? filter->GetProperties(itemIndex) : nullptr;
    return own ? own : control->GetDefaultValueProperties();
}

void TcxConditionViewInfo::UpdateEditor() {
    IcxFilterControl* filter = control->GetLinkInterface();
    const bool valid = filter && itemIndex >= 0 && itemIndex < filter->GetCount();
    valueType = valid ? filter->GetValueType(itemIndex) : nullptr;
    editors::TcxCustomEditProperties* properties = ItemProperties();
    helper = editors::FilterEditHelperRegistry()->HelperClassFor(properties->ClassType());
    // With this fallback the calls below have a helper for editor kinds that registered none.
    if (!helper) helper = editors::TcxFilterTextEditHelper::Class();
    const platform::ClassRef<editors::TcxCustomEditProperties> editorClass = helper->GetValueEditorPropertiesClass();
    // The condition owns this object, so the preparation below fills a separate object and not the
    // item's own properties.
    editorProperties.reset(editorClass ? editorClass.Create(static_cast<platform::TPersistent*>(nullptr))
                                       : properties->CreateBlankCopy());
    helper->PrepareValueProperties(editorProperties.get(), properties, helper->HasButtons());
    supportedOperators = helper->GetOfferedOperators(properties, valueType, true);
    control->RestrictOperators(supportedOperators);
}

int TcxConditionViewInfo::FirstSupportedOperator() const {
    for (int code = 0; code <= editors::fcoFuture; ++code)
        if (Supports(code)) return code;
    // Code 0 is itself tested by the loop, so a result of 0 means either that it is supported or
    // that nothing is. Supports(0) tells the two apart.
    return 0;
}

void TcxConditionViewInfo::SetItem(int index) {
    // Choosing the current item again keeps its operator and values. The value -1 gets past this
    // test even while itemIndex is still -1.
    if (index != -1 && index == itemIndex) return;
    IcxFilterControl* filter = control->GetLinkInterface();
    const int count = filter ? filter->GetCount() : 0;
    if (index == -1) {
        index = 0;
        // For the captions Name, City, Zip the index goes from 0 to 1 and stays there. The strict
        // comparison keeps the earlier of two equal captions.
        if (control->SortItems())
            for (int i = 1; i < count; ++i)
                if (platform::AnsiCompareText(filter->GetCaption(i), filter->GetCaption(index)) < 0) index = i;
    }
    itemIndex = index;
    // Without items the index is 0 and the count 0: the link is null and the text empty, so
    // IsComplete answers false.
    const bool valid = index >= 0 && index < count;
    itemLink = valid ? filter->GetItemLink(index) : nullptr;
    itemText = valid ? filter->GetCaption(index) : std::string();
    // Needs itemIndex set already, and must precede the operator choice, because Supports reads
    // the mask it stores.
    UpdateEditor();
    SetOperator(Supports(fcoLike) ? fcoLike : FirstSupportedOperator());
    AdjustValues(false);
}

void TcxConditionViewInfo::SetOperator(int code) {
    operatorCode = code;
    operatorText = editors::FilterOperatorDisplayText(code);
    values->separator = IsRangeOperator(code)  ? data::cxGetResourceString(data::cxSFilterAndCaption)
                        : IsListOperator(code) ? ", "
                                       : std::string();
}

// With `keep`, going from a list of 1, 2, 3 to a range leaves 1, 2, and going from a single value
// 1 to a range gives 1 and Null.
void TcxConditionViewInfo::AdjustValues(bool keep) {
    auto& list = values->values;
    if (keep && HasValues()) {
        if (IsRangeOperator(operatorCode)) {
            if (list.size() > 2) list.resize(2);
            while (list.size() < 2) list.emplace_back();
        } else if (!IsListOperator(operatorCode)) {
            // This also covers an empty list, which grows to one Null value.
            list.resize(1);
        } else if (list.empty()) {
            list.emplace_back();
        }
        return;
    }
    // Also reached with `keep` when the operator takes no values: the old ones are dropped and one
    // Null remains.
    list.clear();
    list.emplace_back();
    if (IsRangeOperator(operatorCode)) list.emplace_back();
}

std::string TcxConditionViewInfo::ValueDisplayText(int index) const {
    const TcxValueInfo& value = values->values[static_cast<std::size_t>(index)];
    return value.value.IsNull() ? control->NullString() : value.valueText;
}

// An index outside the list is ignored. Later values move down by one, so an index held for one of
// them must follow: after removing 0 of three, the old 1 and 2 are 0 and 1.
void TcxValuesViewInfo::RemoveValue(int index) {
    if (index < 0 || index >= Count()) return;
    values.erase(values.begin() + index);
}

}  // namespace controls
