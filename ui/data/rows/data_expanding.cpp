// Remembered group states.
#include "ui/data/rows/data_expanding.h"

#include <algorithm>

#include "ui/data/rows/data_errors.h"

namespace data {

// Keeps plain lists of fields and group states and drops them together: a field is refused if
// already listed, and losing a listed one clears the states too.
void TcxDataExpandingInfos::AddField(TcxCustomDataField* field) {
    if (std::find(fields_.begin(), fields_.end(), field) != fields_.end())
        cxDataControllerError(cxSDataItemExistError);
    fields_.push_back(field);
}

void TcxDataExpandingInfos::AddState(int level, const platform::Variant& value, int state) {
    states_.push_back({level, value, state});
}

void TcxDataExpandingInfos::ForgetField(const TcxCustomDataField* field) {
    // A field that was not recorded leaves the remembered states as they are.
    if (std::find(fields_.begin(), fields_.end(), field) != fields_.end()) Forget();
}

void TcxDataExpandingInfos::Forget() {
    fields_.clear();
    states_.clear();
    recordedStates_ = 0;
}

}  // namespace data
