// Comparisons and tests on variants that sorting, filtering and summaries
// share, and the small array helpers (pairs, single-element arrays,
// appending).
#pragma once

#include "platform/rtl/variant.h"

namespace data {

// A total order on variants (negative, 0, positive): the runtime's order of
// scalars, arrays after every scalar. Two arrays of different lengths give
// the difference of their lengths; arrays of one length compare element by
// element, each from its own low bound.
int cxVarCompare(const platform::Variant& a, const platform::Variant& b);
int cxVarArrayCompare(const platform::Variant& a, const platform::Variant& b);
// -1, 0 or 1. Numbers that cannot be read as numbers (an invalid time stamp)
// sort after every number, equal among themselves.
int cxVarCompareScalars(const platform::Variant& a, const platform::Variant& b);
bool cxVarEquals(const platform::Variant& a, const platform::Variant& b);
// Equality, except that a Boolean and a non-null value compare by their
// texts; a value without a text makes them different.
bool cxVarSameValue(const platform::Variant& a, const platform::Variant& b);

bool cxIsDateVarType(platform::TVarType type);
bool cxVarIsDateType(const platform::Variant& value);
bool cxVarIsNumeric(const platform::Variant& value);
bool cxVarIsCurrency(platform::TVarType type);
// Null, or a string equal to "".
bool cxVarIsBlank(const platform::Variant& value);

platform::Variant cxVarPair(const platform::Variant& a, const platform::Variant& b);
platform::Variant cxVarSingleArray(const platform::Variant& a);
// Replaces `array` by a 0-based array one longer with `value` last; raises
// EVariantError when `array` is not an array.
void cxVarArrayAppend(platform::Variant& array, const platform::Variant& value);

}  // namespace data
