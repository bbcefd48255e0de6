// Check states of a list of items and their four text or number forms (by
// captions, by indexes, as a 64-bit mask, as a string of digits), with
// which a check list keeps all its states in one edit value.
#pragma once

#include <vector>

#include "platform/rtl/variant.h"
#include "ui/foundation/painters/painter_types.h"

namespace editors {

class TcxCaptionItems;

using foundation::TcxCheckBoxState;
using foundation::cbsChecked;
using foundation::cbsGrayed;
using foundation::cbsUnchecked;

using TcxCheckStates = std::vector<TcxCheckBoxState>;

enum TcxCheckStatesValueFormat { cvfCaptions, cvfIndices, cvfInteger, cvfStatesString, cvfCustom };

// The edit value of the states (one per item, in item order). cvfCustom is
// not converted here: the value is empty and the answer false.
bool cxCheckStatesToEditValue(const TcxCheckStates& states, TcxCaptionItems* items, TcxCheckStatesValueFormat format,
                              platform::Variant& value);
// The states of the items (as many as `items` holds) from an edit value.
// A value that does not read leaves every item unchecked and answers false.
bool cxEditValueToCheckStates(const platform::Variant& value, TcxCaptionItems* items,
                              TcxCheckStatesValueFormat format, TcxCheckStates& states);

}  // namespace editors
