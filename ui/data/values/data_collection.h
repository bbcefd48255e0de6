// The data layer's collection: assigning another collection updates the
// existing items in place instead of replacing them.
#pragma once

#include "platform/rtl/collection.h"

namespace data {

class TcxCollection : public platform::Derive<TcxCollection, platform::TCollection> {
public:
    using Derive::Derive;
    // From a collection, inside one update bracket (when either side has
    // items): item i takes source item i, missing items are added and
    // surplus ones deleted from the end. Anything else: the platform's
    // assignment.
    void Assign(platform::TPersistent* source) override;
};

}  // namespace data
