// The stream of every record of a controller: a header, the class names of
// the stored value types, the record count and the records. Loading checks
// the header and the types first and replaces the records only when the
// whole stream was read: a damaged stream leaves the table as it was.
#include <string>

#include "platform/rtl/streams.h"
#include "ui/data/controller/controller_update.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/rows/data_errors.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/data_storage.h"
#include "ui/data/values/typed_streams.h"
#include "ui/data/values/value_defs.h"

namespace data {

namespace {

const char* const StreamHeader = "DataController1";

class StreamingOrder {
public:
    StreamingOrder(TcxDataStorage& storage, TcxCustomDataFieldList& fields) : storage_(storage) {
        storage_.EnterStreamingOrder(
            [&fields](TcxValueDef* a, TcxValueDef* b) { return fields.CompareDefsByFieldPosition(a, b); });
    }
    ~StreamingOrder() { storage_.LeaveStreamingOrder(); }
    StreamingOrder(const StreamingOrder&) = delete;
    StreamingOrder& operator=(const StreamingOrder&) = delete;

private:
    TcxDataStorage& storage_;
};

[[noreturn]] void InvalidFormat() { cxDataControllerError(cxSDataInvalidStreamFormat); }

}  // namespace

int TcxCustomDataController::MarkStreamedDefs() {
    int count = 0;
    for (TcxValueDef* def : storage_->ValueDefs()->List()) {
        const bool streamed = def->Stored() && !fields_->IsInternalValueDef(def);
        def->SetInStream(streamed);
        if (streamed) ++count;
    }
    return count;
}

void TcxCustomDataController::SaveToStream(platform::TStream& stream) {
    TcxWriter writer(&stream);
    writer.WriteAnsiString(StreamHeader);
    writer.WriteInteger(MarkStreamedDefs());
    StreamingOrder order(*storage_, *fields_);
    for (TcxValueDef* def : *storage_->StreamingOrder())
        if (def->InStream()) writer.WriteAnsiString(def->TypeClass()->ClassName());
    const int count = RecordCount();
    writer.WriteInteger(count);
    storage_->SaveRecords(stream, count);
}

void TcxCustomDataController::LoadFromStream(platform::TStream& stream) {
    TcxReader reader(&stream);
    if (reader.ReadAnsiString() != StreamHeader) InvalidFormat();
    const int defCount = reader.ReadInteger();
    if (defCount != MarkStreamedDefs()) InvalidFormat();
    StreamingOrder order(*storage_, *fields_);
    for (TcxValueDef* def : *storage_->StreamingOrder())
        if (def->InStream() && reader.ReadAnsiString() != def->TypeClass()->ClassName()) InvalidFormat();
    const int count = reader.ReadInteger();
    // Every record takes at least one byte.
    if (count < 0 || count > stream.Size() - stream.Position()) InvalidFormat();

    const int editing = provider_->Editing();
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    // The records are read aside and replace the table only when the
    // whole stream was read.
    storage_->LoadRecords(stream, count);
    if (editing) provider_->EndEditingState();
    ClearSelection();
    CheckSelectionAndBookmark(-1);
    engine_->StorageLoaded();
    DataChanged(4, -1, -1);
}

}  // namespace data
