// Data fields and the field list.
#include "ui/data/rows/data_fields.h"

#include <algorithm>

#include "ui/data/values/data_storage.h"
#include "ui/data/values/value_defs.h"

namespace data {

// Ties fields to value definitions and keeps that tie intact as fields are shared, retyped, moved
// and freed. A field either holds its own definition or references another field, in which case
// reads follow the chain to its end and setting a type does nothing. A type change drops the
// definition and makes a new one, while a leaving field first passes its definition to a
// referencing one. The list holds plain pointers, and a field's destructor takes it out of them.
TcxCustomDataField::TcxCustomDataField(TcxCustomDataFieldList* list, bool internal) : list_(list), internal_(internal) {
    if (list_) list_->AddField(this);
}

TcxCustomDataField::~TcxCustomDataField() {
    // Fields referencing this one must not keep a dangling reference.
    if (list_) {
        // Must come before DropDef(): a definition handed on leaves def_ null here, so it survives
        // this field.
        list_->ReleaseReferences(this);
        list_->Forget(this);
    }
    DropDef();
}

const TcxCustomDataField* TcxCustomDataField::ChainEnd() const {
    const TcxCustomDataField* field = this;
    while (field->shared_) field = field->shared_;
    return field;
}

TcxValueDef* TcxCustomDataField::StorageDef() const { return ChainEnd()->def_; }
TcxValueTypeClass TcxCustomDataField::FieldValueType() const { return ChainEnd()->type_; }
bool TcxCustomDataField::KeepsText() const { return ChainEnd()->keepsText_; }
bool TcxCustomDataField::HasValueSource() const { return StorageDef() != nullptr; }

void TcxCustomDataField::CreateDef() {
    if (def_ || shared_ || !type_ || !list_) return;
    TcxDataStorage* storage = list_->Storage();
    if (!storage) return;
    def_ = storage->ValueDefs()->AddDef(type_, true, this, keepsText_);
}

void TcxCustomDataField::DropDef() {
    if (!def_) return;
    TcxValueDef* def = def_;
    // Cleared before the removal, so a lookup through this field meanwhile finds null and not a
    // definition about to be freed.
    def_ = nullptr;
    def->Owner()->RemoveDef(def);
    platform::TObject::Free(def);
}

void TcxCustomDataField::BeginRecreate() {
    if (recreateLock_++ == 0) DropDef();
}

void TcxCustomDataField::EndRecreate() {
    // An end without a begin is ignored, so the lock never goes below zero.
    if (recreateLock_ > 0 && --recreateLock_ == 0) CreateDef();
}

void TcxCustomDataField::Remake() {
    BeginRecreate();
    EndRecreate();
}

void TcxCustomDataField::SetFieldValueType(TcxValueTypeClass type) {
    if (shared_ || type == type_) return;
    BeginRecreate();
    type_ = type;
    EndRecreate();
}

void TcxCustomDataField::SetKeepsText(bool value) {
    if (shared_ || value == keepsText_) return;
    BeginRecreate();
    keepsText_ = value;
    EndRecreate();
}

void TcxCustomDataField::SetSharedField(TcxCustomDataField* field) {
    TcxCustomDataField* target = field;
    while (target && target->shared_) target = target->shared_;
    // Following the chain to its end finds a loop before it is made: with B referencing A,
    // A.SetSharedField(B) resolves to A itself and changes nothing.
    if (target == this) return;
    // A referencing field holds neither type nor definition, so after its reference is cleared it
    // has none until SetFieldValueType() gives it a type.
    if (target && !shared_) {
        DropDef();
        type_ = nullptr;
    }
    shared_ = target;
}

void TcxCustomDataField::TakeOver(TcxCustomDataField* source) {
    if (!source || source == this) return;
    DropDef();
    def_ = source->def_;
    type_ = source->type_;
    keepsText_ = source->keepsText_;
    source->def_ = nullptr;
    source->type_ = nullptr;
    // The definition was linked to the source; IsInternalValueDef() and
    // CompareDefsByFieldPosition() find the field through this link.
    if (def_) def_->SetLink(this);
    shared_ = nullptr;
}

void TcxCustomDataField::SetInternalField(bool value) {
    if (value == internal_) return;
    internal_ = value;
    if (!list_) return;
    // Internal fields stay after the others.
    TcxCustomDataFieldList* list = list_;
    // internal_ is already changed, so re-adding picks the new section: in a, b, x with x
    // internal, making a internal gives b, x, a.
    list->Forget(this);
    list_ = list;
    list->AddField(this);
}

int TcxCustomDataField::FieldIndex() const { return list_ ? list_->IndexOf(this) : -1; }

void TcxCustomDataField::SetFieldIndex(int index) {
    if (list_) list_->MoveField(FieldIndex(), index);
}

TcxCustomDataFieldList::TcxCustomDataFieldList(TcxDataFieldsHost* host) : host_(host) {}

TcxCustomDataFieldList::~TcxCustomDataFieldList() { Clear(); }

// Each Free runs the field's destructor, which removes it from items_ and so ends the loop.
void TcxCustomDataFieldList::Clear() {
    while (!items_.empty()) platform::TObject::Free(items_.back());
}

void TcxCustomDataFieldList::AddField(TcxCustomDataField* field) {
    if (field->internal_) {
        items_.push_back(field);
    } else {
        auto at = std::find_if(items_.begin(), items_.end(), [](auto* f) { return f->internal_; });
        items_.insert(at, field);
    }
    field->list_ = this;
    Recount();
}

void TcxCustomDataFieldList::Forget(TcxCustomDataField* field) {
    auto at = std::find(items_.begin(), items_.end(), field);
    if (at != items_.end()) items_.erase(at);
    field->list_ = nullptr;
    Recount();
}

void TcxCustomDataFieldList::RemoveField(TcxCustomDataField* field) {
    if (IndexOf(field) < 0) return;
    fieldDestroyed_ = true;
    ReleaseReferences(field);
    Forget(field);
    // Told last, when the field is out of the list and its FieldIndex() is already -1.
    if (host_) host_->FieldGone(field);
    fieldDestroyed_ = false;
}

void TcxCustomDataFieldList::ReleaseReferences(TcxCustomDataField* field) {
    TcxCustomDataField* first = nullptr;
    for (TcxCustomDataField* other : items_) {
        if (other == field || other->shared_ != field) continue;
        if (!first) {
            first = other;
            first->TakeOver(field);
        } else {
            other->shared_ = first;
        }
    }
}

TcxCustomDataField* TcxCustomDataFieldList::FieldOfOwner(const platform::TObject* owner) const {
    for (TcxCustomDataField* field : items_)
        if (field->owner_ == owner) return field;
    return nullptr;
}

int TcxCustomDataFieldList::IndexOf(const TcxCustomDataField* field) const {
    auto at = std::find(items_.begin(), items_.end(), field);
    return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
}

bool TcxCustomDataFieldList::IsInternalValueDef(const TcxValueDef* def) const {
    if (!def) return false;
    auto* field = dynamic_cast<TcxCustomDataField*>(def->GetLink());
    return field && field->internal_;
}

void TcxCustomDataFieldList::MoveField(int from, int to) {
    const int count = Count();
    if (from < 0 || from >= count) return;
    to = std::clamp(to, 0, count - 1);
    if (from == to) return;
    TcxCustomDataField* field = items_[static_cast<std::size_t>(from)];
    items_.erase(items_.begin() + from);
    // The target index counts after the erase, so the field ends exactly there: moving 0 to 2 in
    // a, b, c gives b, c, a.
    items_.insert(items_.begin() + to, field);
}

int TcxCustomDataFieldList::CompareDefsByFieldPosition(TcxValueDef* a, TcxValueDef* b) const {
    auto position = [this](TcxValueDef* def) {
        auto* field = def ? dynamic_cast<TcxCustomDataField*>(def->GetLink()) : nullptr;
        // A definition without a field sorts after those with a listed one, and two such compare
        // equal.
        return field ? IndexOf(field) : Count();
    };
    return position(a) - position(b);
}

void TcxCustomDataFieldList::Recount() {
    internalCount_ = static_cast<int>(std::count_if(items_.begin(), items_.end(), [](auto* f) { return f->internal_; }));
}

}  // namespace data
