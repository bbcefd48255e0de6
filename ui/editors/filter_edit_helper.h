// Filter edit helpers: for each editor kind, how the filter control and the
// filter dialogs edit a condition's value with that kind (the editor and
// its properties, the operators offered, reading the value back, checking
// it against the column's type), and the registry that finds the helper of
// a properties class through its nearest registered ancestor.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/object.h"
#include "platform/rtl/variant.h"
#include "ui/foundation/core/registered_classes.h"

namespace data {
class TcxValueType;
}

namespace editors {

class TcxCustomEdit;
class TcxCustomEditProperties;
class TcxInplaceEditList;

// Filter-control operators 1 to 36: bit n for operator n.
using TcxFilterControlOperators = std::uint64_t;
constexpr TcxFilterControlOperators FilterOperatorBit(int filterOperator) {
    return TcxFilterControlOperators{1} << filterOperator;
}

class TcxCustomFilterEditHelper;
// A helper is stateless; each helper class has one instance, and a helper
// value is a pointer to it.
using TcxCustomFilterEditHelperClass = const TcxCustomFilterEditHelper*;

class TcxCustomFilterEditHelper : public platform::Derive<TcxCustomFilterEditHelper, platform::TObject> {
public:
    static TcxCustomFilterEditHelperClass Class();

    // OnButtonClick, OnChange, OnEditValueChanged and OnValidate cleared.
    virtual void ClearPropertiesEvents(TcxCustomEditProperties* properties) const;
    // The editor's properties prepared from `editProperties`.
    virtual void InitializeEdit(TcxCustomEdit* edit, TcxCustomEditProperties* editProperties) const;
    virtual bool KeepsDefaultValuesProvider(TcxCustomEditProperties* editProperties) const;
    virtual bool HasButtons() const { return false; }
    // The properties class of the editor that edits a value of the kind
    // (the editor class is its editor class); none for the base helper.
    virtual platform::ClassRef<TcxCustomEditProperties> GetValueEditorPropertiesClass() const { return {}; }
    // The editor's value and the properties' display text of it.
    virtual void GetFilterValue(TcxCustomEdit* edit, TcxCustomEditProperties* editProperties,
                                std::string& displayText, platform::Variant& value) const;
    // 1 to 14 with the extended set, else 1 to 10; "like" and "not like"
    // only for a text type.
    virtual TcxFilterControlOperators GetOfferedOperators(TcxCustomEditProperties* properties,
                                                          const data::TcxValueType* valueType,
                                                          bool extendedSet) const;
    // `properties` take `editProperties`, then the filter's settings: left
    // and top aligned, no beep, no buttons unless asked, not read-only,
    // validated on Enter, without events (and without the provider unless
    // the kind keeps it).
    virtual void PrepareValueProperties(TcxCustomEditProperties* properties, TcxCustomEditProperties* editProperties,
                                        bool hasButtons) const;
    // Whether the type accepts the value.
    virtual bool CheckValueForType(const data::TcxValueType* valueType, platform::Variant& value) const;
    virtual void PutFilterValue(TcxCustomEdit* edit, TcxCustomEditProperties* editProperties,
                                const platform::Variant& value) const;
    virtual bool PrefersDisplayText() const { return false; }
};

// The registry: a pair is filed under the parent class of the properties
// class given, and a search answers the helper of the nearest registered
// class up the chain of the parent class.
class TcxFilterEditsController : public foundation::TcxRegisteredClassList {
public:
    void AddPair(const platform::TClassInfo& propertiesClass, TcxCustomFilterEditHelperClass helper);
    void RemovePair(const platform::TClassInfo& propertiesClass, TcxCustomFilterEditHelperClass helper);
    // Null when none is registered for the class or an ancestor.
    TcxCustomFilterEditHelperClass HelperClassFor(const platform::TClassInfo& propertiesClass) const;
};

// Made on first use; removing the last pair frees it.
TcxFilterEditsController* FilterEditHelperRegistry();
// Removes a pair, freeing the registry when it was the last.
void UnregisterFilterEditHelper(const platform::TClassInfo& propertiesClass, TcxCustomFilterEditHelperClass helper);
void FreeFilterEditHelperRegistry();

// An editor for the helper's value editor class, from the list (a free or
// new hidden one) or, without a list, new and without owner; initialised
// from `properties`. Null when the helper names no editor.
TcxCustomEdit* ObtainFilterValueEditor(TcxCustomFilterEditHelperClass helper, TcxCustomEditProperties* properties,
                                       TcxInplaceEditList* inplaceEditList);

}  // namespace editors
