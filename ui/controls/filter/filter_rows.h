// The rows of the filter control: the root and nested groups, conditions
// with their values, and where each row and each part of it lies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/forms/control_types.h"
#include "platform/rtl/object.h"
#include "platform/rtl/variant.h"
#include "ui/data/values/value_types.h"
#include "ui/editors/filter_edit_helper.h"
#include "ui/editors/filter_operators.h"
#include "ui/foundation/painters/painter_types.h"

namespace data {
class TcxCustomFilterCriteriaItem;
class TcxFilterCriteriaItem;
class TcxFilterCriteriaItemList;
}  // namespace data

namespace editors {
class TcxCustomEditViewData;
class TcxCustomEditViewInfo;
}  // namespace editors

namespace controls {

class TcxCustomFilterControl;
class TcxGroupViewInfo;
class TcxCustomRowViewInfo;

// The parts of a row a position names.
enum TcxFilterControlPart : std::uint8_t {
    fcpNone, fcpButton, fcpBoolOperator, fcpItem, fcpOperator, fcpValue, fcpAddCondition, fcpAddValue,
};

struct TcxFilterControlPosition {
    TcxFilterControlPart part = fcpNone;
    platform::TPoint mousePos{};
    platform::TShiftState shift = 0;
    TcxCustomRowViewInfo* row = nullptr;
    int valueIndex = -1;
};

using editors::FilterOperatorBit;
using editors::TcxFilterControlOperators;

// "between" and "not between" hold two values, "in" and "not in" a list.
inline bool IsRangeOperator(int code) { return code == editors::fcoBetween || code == editors::fcoNotBetween; }
inline bool IsListOperator(int code) { return code == editors::fcoInList || code == editors::fcoNotInList; }

class TcxCustomRowViewInfo : public platform::Derive<TcxCustomRowViewInfo, platform::TObject> {
public:
    // Appended to `parent`'s children when there is a parent.
    TcxCustomRowViewInfo(TcxCustomFilterControl* control, data::TcxCustomFilterCriteriaItem* source,
                         TcxGroupViewInfo* parent);
    // Leaves the parent's children.
    ~TcxCustomRowViewInfo() override;

    virtual int RowWidth() const { return width; }
    virtual void Calculate(const platform::TRect& rect);
    virtual void HitTest(const platform::TPoint& p, TcxFilterControlPosition& position);
    virtual bool IsComplete() { return true; }
    virtual bool IsGroup() const { return false; }
    bool IsLastInGroup() const;

    TcxCustomFilterControl* control;
    TcxGroupViewInfo* parent;
    data::TcxCustomFilterCriteriaItem* source;
    foundation::TcxButtonState buttonState = foundation::cxbsNormal;
    std::string buttonText;
    int depth = 0;
    int indent = 0;
    int width = 0;
    platform::TRect bounds{};
    platform::TRect buttonBounds{};

protected:
    // Depth, indent, button text, the button and its state.
    void CalculateButton(const platform::TRect& rect);
};

class TcxGroupViewInfo : public platform::Derive<TcxGroupViewInfo, TcxCustomRowViewInfo> {
public:
    // The operator comes from a source list; And without one.
    TcxGroupViewInfo(TcxCustomFilterControl* control, data::TcxFilterCriteriaItemList* source,
                     TcxGroupViewInfo* parent);
    // The children go first.
    ~TcxGroupViewInfo() override;

    void Calculate(const platform::TRect& rect) override;
    void HitTest(const platform::TPoint& p, TcxFilterControlPosition& position) override;
    bool IsGroup() const override { return true; }
    int ChildCount() const { return static_cast<int>(children.size()); }

    std::vector<TcxCustomRowViewInfo*> children;  // owned
    int boolOperator = 0;                         // 0 And, 1 Or, 2 Not And, 3 Not Or
    std::string caption;
    std::string operatorText;
    platform::TRect operatorRect{};
    platform::TRect captionRect{};
};

class TcxConditionViewInfo;

struct TcxValueInfo {
    platform::Variant value = platform::Variant::Null();
    std::string valueText;
    platform::TRect valueRect{};
    bool selected = false;
    // How the value is painted by its editor kind, from the last layout.
    std::shared_ptr<editors::TcxCustomEditViewData> viewData;
    std::shared_ptr<editors::TcxCustomEditViewInfo> viewInfo;
};

class TcxValuesViewInfo : public platform::Derive<TcxValuesViewInfo, platform::TObject> {
public:
    explicit TcxValuesViewInfo(TcxConditionViewInfo* condition) : condition(condition) {}
    virtual void HitTest(const platform::TPoint& p, TcxFilterControlPosition& position);
    int Count() const { return static_cast<int>(values.size()); }
    void AddValue() { values.emplace_back(); }
    void RemoveValue(int index);
    void Calculate(int left);

    TcxConditionViewInfo* condition;
    std::vector<TcxValueInfo> values;
    std::string separator;
    platform::TRect addButtonRect{};
    foundation::TcxButtonState addButtonState = foundation::cxbsNormal;

private:
    // The value's view data and view info at `left`; answers its width.
    int CalculateValue(TcxValueInfo& value, int left, const platform::TRect& row);
};

class TcxConditionViewInfo : public platform::Derive<TcxConditionViewInfo, TcxCustomRowViewInfo> {
public:
    TcxConditionViewInfo(TcxCustomFilterControl* control, data::TcxFilterCriteriaItem* source,
                         TcxGroupViewInfo* parent);
    ~TcxConditionViewInfo() override;

    void Calculate(const platform::TRect& rect) override;
    void HitTest(const platform::TPoint& p, TcxFilterControlPosition& position) override;
    bool IsComplete() override { return !itemText.empty() && !operatorText.empty(); }
    virtual bool HasValues();
    // The item's properties, value type and offered operators.
    virtual void UpdateEditor();

    // -1 chooses the first item (in caption order with SortItems).
    void SetItem(int index);
    void SetOperator(int code);
    // Fits the values to the operator (keeping what it can with `keep`);
    // every condition keeps at least one value.
    void AdjustValues(bool keep);
    // The properties of the item; the control's default value properties
    // when it has none.
    editors::TcxCustomEditProperties* ItemProperties();
    bool Supports(int code) const { return (supportedOperators & FilterOperatorBit(code)) != 0; }
    // The lowest supported operator; 0 when none.
    int FirstSupportedOperator() const;
    // The text of one value: the null text for Null.
    std::string ValueDisplayText(int index) const;

    platform::TObject* itemLink = nullptr;
    int itemIndex = -1;
    std::string itemText;
    int operatorCode = 0;
    std::string operatorText;
    std::unique_ptr<TcxValuesViewInfo> values;
    data::TcxValueTypeClass valueType = nullptr;
    // The helper of the item's editor kind; the text editor's when the kind
    // registered none.
    editors::TcxCustomFilterEditHelperClass helper = nullptr;
    // The item's properties as the helper prepares them for a value: the
    // values are painted with them.
    std::unique_ptr<editors::TcxCustomEditProperties> editorProperties;
    TcxFilterControlOperators supportedOperators = 0;
    platform::TRect itemRect{};
    platform::TRect operatorRect{};
};

// "AND", "OR", "NOT AND", "NOT OR" for 0 to 3; empty for any other code.
std::string FilterBoolOperatorText(int code);
// "blank" for Null, else the text.
std::string FilterValueTextOrBlank(const platform::Variant& value, const std::string& text);

}  // namespace controls
