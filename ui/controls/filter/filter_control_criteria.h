// The filter control's own criteria: version 3 streams, links translated
// to and from identities and names (any case) through the control's
// interface, and conditions whose captions and field names come from it.
#pragma once

#include "ui/data/filter/filter_criteria.h"

namespace controls {

class TcxCustomFilterControl;
class IcxFilterControl;

class TcxFilterControlCriteria : public platform::Derive<TcxFilterControlCriteria, data::TcxFilterCriteria> {
public:
    explicit TcxFilterControlCriteria(TcxCustomFilterControl* control);
    TcxCustomFilterControl* Control() const { return control_; }
    IcxFilterControl* Link() const;

    int LinkIdentifier(platform::TObject* link) override;
    std::string LinkName(platform::TObject* link) override;
    platform::TObject* LinkOfIdentifier(int identifier) override;
    platform::TObject* LinkOfName(const std::string& name) override;
    platform::ClassRef<data::TcxFilterCriteriaItem> ConditionClass() override;
    // The served component's change handler is never taken over.
    void CopyHandlers(data::TcxFilterCriteria* source) override { (void)source; }
    void ReadBinary(platform::TStream& stream) override;
    // Whether the last read met a condition whose item is not among the
    // served items (the reader leaves such a condition out).
    bool MetUnknownLink() const { return metUnknownLink_; }

private:
    friend class TcxFilterControlCriteriaItem;
    TcxCustomFilterControl* control_;
    bool metUnknownLink_ = false;
};

class TcxFilterControlCriteriaItem
    : public platform::Derive<TcxFilterControlCriteriaItem, data::TcxFilterCriteriaItem> {
public:
    using Derive::Derive;
    void RecordValue(int recordIndex, platform::Variant& value) override;
    std::string FieldCaption() override;
    std::string FieldName() override;
    void ReadBinary(data::TcxFilterReadContext& context) override;

private:
    // The link's item number when it is valid, else -1.
    int ItemIndex();
};

}  // namespace controls
