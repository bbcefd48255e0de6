// The group states a row engine remembers across a rebuild: the grouping
// fields they refer to and, per group, its level, grouping value and state
// bits (1 expanded, 2 selected).
#pragma once

#include <vector>

#include "platform/rtl/variant.h"

namespace data {

class TcxCustomDataField;

inline constexpr int cxExpandedState = 1;
inline constexpr int cxSelectedState = 2;

struct TcxDataExpandingInfo {
    int Level;
    platform::Variant Value;
    int State;
};

class TcxDataExpandingInfos {
public:
    // Raises EcxInvalidDataControllerOperation for a field already present.
    void AddField(TcxCustomDataField* field);
    void AddState(int level, const platform::Variant& value, int state);
    // Everything is forgotten when `field` is among the recorded fields.
    void ForgetField(const TcxCustomDataField* field);
    void Forget();

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    const std::vector<TcxCustomDataField*>& Fields() const { return fields_; }
    int StateCount() const { return static_cast<int>(states_.size()); }
    const TcxDataExpandingInfo& State(int index) const { return states_.at(static_cast<std::size_t>(index)); }
    // Bit 1 expanded, bit 2 selected.
    int RecordedStates() const { return recordedStates_; }
    void SetRecordedStates(int states) { recordedStates_ = states; }

private:
    std::vector<TcxCustomDataField*> fields_;
    std::vector<TcxDataExpandingInfo> states_;
    int recordedStates_ = 0;
};

}  // namespace data
