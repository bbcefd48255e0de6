// The progress bar's filter edit helper: a bar's value is filtered with a
// spin editor bounded by the bar's range.
#pragma once

#include "ui/editors_ext/numeric_filter_helpers.h"

namespace ui {

class TcxFilterProgressBarHelper : public platform::Derive<TcxFilterProgressBarHelper, editors::TcxFilterSpinEditHelper> {
public:
    static editors::TcxCustomFilterEditHelperClass Class();

    // After the spin helper: the two spin buttons, and the bar's Min and
    // Max as the spin editor's limits.
    void PrepareValueProperties(editors::TcxCustomEditProperties* properties,
                                editors::TcxCustomEditProperties* editProperties, bool hasButtons) const override;
};

}  // namespace ui
