// The fields of a data controller: one per column, each bound to a value
// definition of the controller's record storage, either its own or the one
// at the end of a chain of shared fields; and the controller's field list,
// which keeps the internal fields after all others.
#pragma once

#include <vector>

#include "platform/rtl/object.h"
#include "ui/data/values/value_types.h"

namespace data {

class TcxDataStorage;
class TcxValueDef;
class TcxCustomDataFieldList;

// What a field list asks of the controller that owns it.
class TcxDataFieldsHost {
public:
    virtual ~TcxDataFieldsHost() = default;
    virtual TcxDataStorage* FieldStorage() = 0;
    // The field is leaving the list: sorting, grouping, filters and
    // relations must forget it.
    virtual void FieldGone(class TcxCustomDataField* field) = 0;
};

class TcxCustomDataField : public platform::Derive<TcxCustomDataField, platform::TObject> {
public:
    // Appended to `list` (before its internal fields unless `internal`).
    TcxCustomDataField(TcxCustomDataFieldList* list, bool internal = false);
    // Leaves the list and drops the value definition.
    ~TcxCustomDataField() override;

    // Takes the source's value definition and value type; the source loses
    // both and this field stops referencing another.
    virtual void TakeOver(TcxCustomDataField* source);
    // A value definition exists.
    virtual bool HasValueSource() const;

    TcxCustomDataFieldList* List() const { return list_; }
    bool InternalField() const { return internal_; }
    void SetInternalField(bool value);
    platform::TObject* Owner() const { return owner_; }
    void SetOwner(platform::TObject* owner) { owner_ = owner; }
    int ConversionFlag() const { return conversionFlag_; }
    void SetConversionFlag(int value) { conversionFlag_ = value; }

    // Nestable: the first begin drops the value definition, the last end
    // makes it again.
    void BeginRecreate();
    void EndRecreate();

    TcxCustomDataField* SharedField() const { return shared_; }
    // Null clears the reference; a chain that leads back here is ignored.
    void SetSharedField(TcxCustomDataField* field);
    // Read from the end of the reference chain.
    TcxValueDef* StorageDef() const;
    TcxValueTypeClass FieldValueType() const;
    bool KeepsText() const;
    // Nothing on a referencing field; a different value remakes the
    // definition.
    void SetFieldValueType(TcxValueTypeClass type);
    void SetKeepsText(bool value);

    int FieldIndex() const;
    void SetFieldIndex(int index);

private:
    friend class TcxCustomDataFieldList;
    const TcxCustomDataField* ChainEnd() const;
    void CreateDef();
    void DropDef();
    void Remake();

    TcxCustomDataFieldList* list_;
    bool internal_;
    platform::TObject* owner_ = nullptr;
    int recreateLock_ = 0;
    int conversionFlag_ = 0;
    TcxCustomDataField* shared_ = nullptr;
    bool keepsText_ = false;
    TcxValueDef* def_ = nullptr;
    TcxValueTypeClass type_ = nullptr;
};

class TcxCustomDataFieldList : public platform::Derive<TcxCustomDataFieldList, platform::TObject> {
public:
    explicit TcxCustomDataFieldList(TcxDataFieldsHost* host);
    // Frees the fields from the last.
    ~TcxCustomDataFieldList() override;

    TcxDataFieldsHost* Host() const { return host_; }
    TcxDataStorage* Storage() const { return host_ ? host_->FieldStorage() : nullptr; }

    // Internal fields are appended; others go before the first internal one.
    void AddField(TcxCustomDataField* field);
    // Hands the field's definition on to the fields that reference it, takes
    // it out and tells the host; the caller frees it.
    void RemoveField(TcxCustomDataField* field);
    // The first field referencing `field` takes over its definition; every
    // further one then references that first one.
    void ReleaseReferences(TcxCustomDataField* field);
    TcxCustomDataField* FieldOfOwner(const platform::TObject* owner) const;
    int Count() const { return static_cast<int>(items_.size()); }
    TcxCustomDataField* FieldAt(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    int IndexOf(const TcxCustomDataField* field) const;
    int InternalCount() const { return internalCount_; }
    int VisibleCount() const { return Count() - internalCount_; }
    bool FieldDestroyed() const { return fieldDestroyed_; }
    void Clear();
    // Its owner is an internal field.
    bool IsInternalValueDef(const TcxValueDef* def) const;
    void MoveField(int from, int to);
    // Orders value definitions by the positions of their fields, the order
    // in which the controller streams its storage.
    int CompareDefsByFieldPosition(TcxValueDef* a, TcxValueDef* b) const;

private:
    friend class TcxCustomDataField;
    void Recount();
    void Forget(TcxCustomDataField* field);

    TcxDataFieldsHost* host_;
    bool fieldDestroyed_ = false;
    int internalCount_ = 0;
    std::vector<TcxCustomDataField*> items_;
};

}  // namespace data
