// The data layer's message texts.
#include "ui/data/values/data_strings.h"

#include "platform/rtl/exceptions.h"

namespace data {

// Defines the data layer's message texts as resource string objects and lists them under their
// identifiers for the resource strings repository. Registration passes the repository a callback,
// which hands each identifier and text object to the product it is given; removal uses the same
// product key. The two raise functions resolve their text through the foundation at the moment of
// throwing.
const foundation::TResString cxSDataReadError{"Stream read error"};
const foundation::TResString cxSDataWriteError{"Stream write error"};
const foundation::TResString cxSDataItemExistError{"Item already exists"};
const foundation::TResString cxSDataRecordIndexError{"RecordIndex out of range"};
const foundation::TResString cxSDataItemIndexError{"ItemIndex out of range"};
const foundation::TResString cxSDataProviderModeError{"This operation is not supported in provider mode"};
const foundation::TResString cxSDataInvalidStreamFormat{"Invalid stream format"};
const foundation::TResString cxSDataRowIndexError{"RowIndex out of range"};
const foundation::TResString cxSDataCustomDataSourceInvalidCompare{"GetInfoForCompare not implemented"};
const foundation::TResString cxSDBDetailFilterControllerNotFound{"DetailFilterController not found"};
const foundation::TResString cxSDBNotInGridMode{"DataController not in GridMode"};
const foundation::TResString cxSDBKeyFieldNotFound{"Key Field not found"};

namespace {

// Serves as the callback given to AddProduct. A text defined above reaches the product only
// through a row in this table, so a new constant needs a row as well.
void AddDataStrings(foundation::TdxProductResourceStrings* product) {
    struct Entry {
        const char* identifier;
        const foundation::TResString* text;
    };
    // Rows hold the addresses of the namespace-level constants, not copies of their texts. The
    // identifier is a separate literal, so renaming a constant does not change the name it is
    // registered under.
    static const Entry entries[] = {
        {"cxSDataReadError", &cxSDataReadError},
        {"cxSDataWriteError", &cxSDataWriteError},
        {"cxSDataItemExistError", &cxSDataItemExistError},
        {"cxSDataRecordIndexError", &cxSDataRecordIndexError},
        {"cxSDataItemIndexError", &cxSDataItemIndexError},
        {"cxSDataProviderModeError", &cxSDataProviderModeError},
        {"cxSDataInvalidStreamFormat", &cxSDataInvalidStreamFormat},
        {"cxSDataRowIndexError", &cxSDataRowIndexError},
        {"cxSDataCustomDataSourceInvalidCompare", &cxSDataCustomDataSourceInvalidCompare},
        {"cxSDBDetailFilterControllerNotFound", &cxSDBDetailFilterControllerNotFound},
        {"cxSDBNotInGridMode", &cxSDBNotInGridMode},
        {"cxSDBKeyFieldNotFound", &cxSDBKeyFieldNotFound},
    };
    for (const Entry& e : entries) foundation::InvokeOwnerHandler(product, e.identifier, e.text);
}

}  // namespace

void RegisterDataStrings() { foundation::ResourceStringsRepository()->AddProduct(cxDataProductKey, &AddDataStrings); }

// Must name the same key as RegisterDataStrings, since the key alone tells the repository which
// product to remove.
void UnregisterDataStrings() { foundation::ResourceStringsRepository()->RemoveProduct(cxDataProductKey); }

void RaiseReadError() { throw platform::EReadError(foundation::ResolveResString(cxSDataReadError)); }

void RaiseWriteError() { throw platform::EWriteError(foundation::ResolveResString(cxSDataWriteError)); }

}  // namespace data
