// The registry of view kinds, each with a description; kinds whose
// description begins with "DB" sort after the others.
#pragma once

#include "ui/foundation/core/registered_classes.h"

namespace grid {

class TcxGridRegisteredViews : public foundation::TcxRegisteredClasses {
public:
    TcxGridRegisteredViews();

protected:
    int CompareItems(int index1, int index2) const override;
};

// The one registry, made at the grid's start-up and freed at its shut-down;
// null outside.
TcxGridRegisteredViews* GridRegisteredViews();

}  // namespace grid
