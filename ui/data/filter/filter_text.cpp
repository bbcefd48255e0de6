// The two texts of filter criteria: the filter expression (field names,
// operator words, "AND", "OR", "NOT") and the caption (field captions,
// operator captions where wanted, the localized group words).
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/filter/filter_operators.h"
#include "ui/data/filter/filter_texts.h"

namespace data {

// Builds the text of a criteria by walking its item tree from the root group. A group joins its
// children in stored order, each in its own parentheses, while a leaf condition calls back to its
// owning criteria, which puts field, operator and value together. The caption flag passes
// unchanged through the whole walk, so one text never mixes the two forms. An empty plain group
// gives an empty text.
std::string TcxFilterCriteriaItemList::Text(bool caption) {
    const bool orGroup = groupOperator_ == TcxFilterGroupOperator::Or || groupOperator_ == TcxFilterGroupOperator::NotOr;
    std::string separator;
    if (caption)
        separator = " " + cxGetResourceString(orGroup ? cxSFilterOrCaption : cxSFilterAndCaption) + " ";
    else
        separator = orGroup ? " OR " : " AND ";
    std::string text;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) text += separator;
        TcxCustomFilterCriteriaItem* item = items_[i];
        text += "(";
        text += item->IsGroup() ? static_cast<TcxFilterCriteriaItemList*>(item)->Text(caption)
                                : static_cast<TcxFilterCriteriaItem*>(item)->Text(caption);
        text += ")";
    }
    // The negation is applied after the join and covers the whole group: A and B under NotAnd give
    // "NOT ((A) AND (B))".
    if (groupOperator_ == TcxFilterGroupOperator::NotAnd || groupOperator_ == TcxFilterGroupOperator::NotOr)
        text = (caption ? cxGetResourceString(cxSFilterNotCaption) : std::string("NOT")) + " (" + text + ")";
    return text;
}

std::string TcxFilterCriteriaItem::Text(bool caption) { return OwnerCriteria()->ConditionText(this, caption); }

std::string TcxFilterCriteria::CaptionText() { return ComposeText(true); }

std::string TcxFilterCriteria::ExpressionText() { return ComposeText(false); }

std::string TcxFilterCriteria::ComposeText(bool caption) { return root_->Text(caption); }

std::string TcxFilterCriteria::ConditionText(TcxFilterCriteriaItem* condition, bool caption) {
    TcxFilterOperator* op = condition->Operator();
    if (!op) return {};
    // Such an operator supplies the complete condition from the value, so no field name or symbol
    // is added here. Captions still take the three-part path below.
    if (!caption && op->UsesExpandedText()) return op->ExpandedText(condition->ConditionValue());
    std::string text = ConditionFieldText(condition, caption) + " " + ConditionOperatorText(condition, caption);
    const std::string value = ConditionValueText(condition, caption);
    // An empty value text adds no space either, so the condition then ends with its operator.
    if (!value.empty()) text += " " + value;
    return text;
}

std::string TcxFilterCriteria::ConditionFieldText(TcxFilterCriteriaItem* condition, bool caption) {
    return caption ? condition->FieldCaption() : condition->FieldName();
}

std::string TcxFilterCriteria::ConditionOperatorText(TcxFilterCriteriaItem* condition, bool caption) {
    TcxFilterOperator* op = condition->Operator();
    // Either test is enough for the caption; an expression gets the symbol whatever the options
    // say.
    if (caption && (op->PrefersCaption() || (options_ & fcoShowOperatorDescription))) return op->CaptionText();
    return op->SymbolText();
}

std::string TcxFilterCriteria::ConditionValueText(TcxFilterCriteriaItem* condition, bool caption) {
    return condition->ValueTextFor(caption);
}

}  // namespace data
