// Variant comparisons, tests and array helpers.
#include "ui/data/values/variants.h"

#include <climits>
#include <cstdint>

#include "ui/data/values/data_utils.h"

namespace data {

using platform::Variant;

namespace {

// A decimal or time stamp the runtime cannot turn into a number.
bool Unreadable(const Variant& v) {
    // The number is dropped; only whether the conversion raises matters.
    try {
        v.ToDouble();
        return false;
    } catch (const platform::EVariantError&) {
        return true;
    }
}

// Saturates so that a difference keeps its sign: a plain cast of 3000000000 would turn negative
// and reverse the order.
int Clamp(std::int64_t v) { return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v)); }

}  // namespace

int cxVarCompareScalars(const Variant& a, const Variant& b) {
    try {
        return platform::VarCompare(a, b);
    } catch (const platform::EVariantError&) {
        // Both are numbers here: the runtime orders other kinds without converting.
        const bool ua = Unreadable(a), ub = Unreadable(b);
        // Unreadable values sort after readable ones and equal one another, so a comparison still
        // gives an answer where the runtime raises.
        if (ua == ub) return 0;
        return ua ? 1 : -1;
    }
}

// Orders scalars before arrays, shorter arrays before longer ones whatever they hold, and equal
// lengths by the first differing element. An array holding 9 thus comes before one holding 1 and
// 2.
int cxVarArrayCompare(const Variant& a, const Variant& b) {
    const bool arrayA = a.IsArray(), arrayB = b.IsArray();
    if (arrayA != arrayB) return arrayA ? 1 : -1;
    if (!arrayA) return cxVarCompare(a, b);
    const std::int64_t countA = std::int64_t{a.ArrayHighBound()} - a.ArrayLowBound() + 1;
    const std::int64_t countB = std::int64_t{b.ArrayHighBound()} - b.ArrayLowBound() + 1;
    if (countA != countB) return Clamp(countA - countB);
    for (std::int64_t i = 0; i < countA; ++i) {
        // The offset is added to each array's own low bound, so arrays with different bounds are
        // matched by position. Nested arrays recurse through cxVarCompare.
        const int r = cxVarCompare(a.Element(static_cast<int>(a.ArrayLowBound() + i)),
                                   b.Element(static_cast<int>(b.ArrayLowBound() + i)));
        if (r != 0) return r;
    }
    return 0;
}

int cxVarCompare(const Variant& a, const Variant& b) {
    if (a.IsArray() || b.IsArray()) return cxVarArrayCompare(a, b);
    return cxVarCompareScalars(a, b);
}

bool cxVarEquals(const Variant& a, const Variant& b) { return cxVarCompare(a, b) == 0; }

bool cxVarSameValue(const Variant& a, const Variant& b) {
    const bool booleans = a.VarType() == platform::varBoolean || b.VarType() == platform::varBoolean;
    // Without a boolean, or with a null, the ordinary comparison decides. Otherwise the two match
    // only if their texts are equal, which avoids the runtime's own comparison of a boolean with
    // another type.
    if (a.IsNull() || b.IsNull() || !booleans) return cxVarEquals(a, b);
    // A date the calendar cannot decode has no text.
    for (const Variant* v : {&a, &b})
        if (v->VarType() == platform::varDate && !cxDateTimeInRange(v->ToDate())) return false;
    try {
        return a.ToString() == b.ToString();
    } catch (const platform::EVariantError&) {
        // A value that cannot be turned into text counts as different instead of raising.
        return false;
    }
}

bool cxIsDateVarType(platform::TVarType type) {
    return type == platform::varDate || type == platform::varSQLTimeStamp;
}

bool cxVarIsDateType(const Variant& value) { return cxIsDateVarType(value.VarType()); }

bool cxVarIsNumeric(const Variant& value) {
    return value.IsNumeric() || value.VarType() == platform::varFMTBcd;
}

bool cxVarIsCurrency(platform::TVarType type) {
    return type == platform::varCurrency || type == platform::varFMTBcd;
}

// Only null and zero-length strings of either kind are blank; a string of spaces, a zero or false
// is not.
bool cxVarIsBlank(const Variant& value) {
    if (value.IsNull()) return true;
    if (value.VarType() == platform::varString) return value.ToString().empty();
    if (value.VarType() == platform::varOleStr) return value.ToWideString().empty();
    return false;
}

Variant cxVarPair(const Variant& a, const Variant& b) { return Variant::ArrayOf({a, b}); }

Variant cxVarSingleArray(const Variant& a) { return Variant::ArrayOf({a}); }

// Copies everything into a new array based at 0, so bounds 3 to 4 become 0 to 2 with the new value
// at 2. The original is replaced last and stays unchanged if a copy raises. Each call copies all
// elements, which makes long runs of appends costly.
void cxVarArrayAppend(Variant& array, const Variant& value) {
    const int low = array.ArrayLowBound(), high = array.ArrayHighBound();
    Variant result = Variant::Array(0, high - low + 1);
    for (int i = low; i <= high; ++i) result.SetElement(i - low, array.Element(i));
    result.SetElement(high - low + 1, value);
    array = std::move(result);
}

}  // namespace data
