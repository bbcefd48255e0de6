// Relations, detail objects and their info objects.
#include "ui/data/rows/data_relations.h"

#include <algorithm>

#include "ui/data/rows/data_errors.h"
#include "ui/data/rows/data_fields.h"
#include "ui/data/values/data_storage.h"

namespace data {

// Keeps a master's relation list, the internal field that holds the per-record detail objects, and
// the links inside those objects in step. Adding, removing or moving a relation ends in Changed,
// which calls ApplyRelationChange at once or, under a lock, leaves a single call to the last
// unlock. That call creates the detail field when relations first appear and deletes it once the
// list is empty, so DetailObjectOf has a place to store objects only in between. A relation's
// position in the list is also the index of its info slot in a detail object.
void TcxRelationsHost::CheckRelationRecord(int record) {
    if (record < 0 || record >= RelationStorage()->RecordCount()) cxDataControllerError(cxSDataRecordIndexError);
}
void TcxRelationsHost::BeginRelationUpdate() {}
void TcxRelationsHost::EndRelationUpdate() {}
void TcxRelationsHost::RefreshDetails() {}
void TcxRelationsHost::RelationsChanged(TcxCustomDataRelation*) {}
TcxCustomDataRelation* TcxRelationsHost::CreateRelation(TcxCustomDataRelationList* list, platform::TObject* owner) {
    return new TcxCustomDataRelation(list, owner);
}
int TcxRelationsHost::DefaultActiveRelation() { return 0; }
// With this default DetailsDisabled answers true, so DetailObjectOf makes no detail objects unless
// the host overrides it.
TcxCustomDataRelationList* TcxRelationsHost::PatternRelations() { return nullptr; }
void TcxRelationsHost::UnlinkObject(platform::TObject*) {}
void TcxRelationsHost::DetachDetail(TcxCustomDataRelation*) {}

TcxCustomDataRelation::~TcxCustomDataRelation() {
    // The derived part of the relation is already destroyed here, so the host's DetachDetail can
    // rely only on the base members. The list and its host must still be alive.
    if (list_ && detail_) list_->Host()->DetachDetail(this);
}

int TcxCustomDataRelation::PositionInList() const { return list_ ? list_->IndexOf(this) : -1; }

TcxDetailInfoObject* TcxDetailObject::Info(int index) const {
    return index >= 0 && index < InfoCount() ? infos_[static_cast<std::size_t>(index)].get() : nullptr;
}

// The infos only grow, so slots beyond the current count keep their links. With 3 relations an
// ActiveRelation of 5 is clamped to 2; if relation 2 has no detail controller, the first one that
// has takes over, and if none has, it stays 2.
void TcxDetailObject::FitRelations(const TcxCustomDataRelationList& relations) {
    const int count = relations.RelationTotal();
    if (InfoCount() < count) infos_.resize(static_cast<std::size_t>(count));
    if (count == 0) {
        ActiveRelation = -1;
        return;
    }
    ActiveRelation = std::clamp(ActiveRelation, 0, count - 1);
    if (relations.Items(ActiveRelation)->DetailController()) return;
    for (int i = 0; i < count; ++i)
        if (relations.Items(i)->DetailController()) {
            ActiveRelation = i;
            return;
        }
}

TcxDetailInfoObject::~TcxDetailInfoObject() { platform::TObject::Free(LinkedObject.release()); }

void TcxDetailObject::ClearInfos() {
    // The vector keeps its size, so the slots still line up with the relation indexes.
    for (auto& info : infos_) info.reset();
}

void TcxDetailObject::ClearInfo(int index) {
    if (index >= 0 && index < InfoCount()) infos_[static_cast<std::size_t>(index)].reset();
}

platform::TObject* TcxDetailObject::LinkObjectAt(int index) const {
    TcxDetailInfoObject* info = Info(index);
    return info ? info->LinkedObject.get() : nullptr;
}

// Takes ownership of the object and frees the one linked before. Index 3 on an empty object makes
// four slots, of which 0 to 2 stay null until they are used.
void TcxDetailObject::SetLinkObject(int index, std::unique_ptr<platform::TObject> object) {
    if (index < 0) return;
    if (index >= InfoCount()) infos_.resize(static_cast<std::size_t>(index) + 1);
    auto& info = infos_[static_cast<std::size_t>(index)];
    if (!info) info = std::make_unique<TcxDetailInfoObject>();
    platform::TObject::Free(info->LinkedObject.release());
    info->LinkedObject = std::move(object);
}

bool TcxDetailObject::NoLinks() const {
    return std::none_of(infos_.begin(), infos_.end(), [](const auto& info) { return info && info->LinkedObject; });
}

bool TcxDetailObject::TakeChildrenFlags() {
    bool any = false;
    for (auto& info : infos_)
        if (info) {
            any = any || info->HasChildrenAssigned;
            info->HasChildrenAssigned = false;
        }
    return any;
}

TcxCustomDataRelationList::~TcxCustomDataRelationList() {
    // The lock is never released, so a change reported while the relations are destroyed is only
    // noted and ApplyRelationChange does not run on a half-destroyed list.
    lockCount_ = 1;
    while (!relations_.empty()) {
        // Taken out of the vector before it is destroyed, so host code called from its destructor
        // no longer finds it in the list.
        std::unique_ptr<TcxCustomDataRelation> relation = std::move(relations_.back());
        relations_.pop_back();
    }
}

int TcxCustomDataRelationList::IndexOf(const TcxCustomDataRelation* relation) const {
    for (std::size_t i = 0; i < relations_.size(); ++i)
        if (relations_[i].get() == relation) return static_cast<int>(i);
    return -1;
}

void TcxCustomDataRelationList::Changed(TcxCustomDataRelation* relation) {
    if (lockCount_ > 0)
        changedInLock_ = true;
    else
        ApplyRelationChange(relation);
}

void TcxCustomDataRelationList::UnlockRelations() {
    if (lockCount_ > 0 && --lockCount_ == 0 && changedInLock_) {
        // Cleared before the change is applied, so a lock and unlock pair made by the host during
        // that call does not apply it a second time.
        changedInLock_ = false;
        ApplyRelationChange(nullptr);
    }
}

TcxCustomDataRelation* TcxCustomDataRelationList::AddRelation(platform::TObject* owner) {
    relations_.emplace_back(host_->CreateRelation(this, owner));
    TcxCustomDataRelation* relation = relations_.back().get();
    // Set here as well, so the relation points to this list whatever the host's CreateRelation
    // passed to its constructor.
    relation->list_ = this;
    Changed(relation);
    return relation;
}

void TcxCustomDataRelationList::RemoveRelation(TcxCustomDataRelation* relation) {
    const int index = IndexOf(relation);
    if (index < 0) return;
    // The host hears of the removal while the relation is still whole and in the list, even under
    // a lock. The relation is then destroyed, and only after that does Changed refresh or drop the
    // detail field.
    host_->RelationsChanged(relation);
    std::unique_ptr<TcxCustomDataRelation> owned = std::move(relations_[static_cast<std::size_t>(index)]);
    relations_.erase(relations_.begin() + index);
    owned.reset();
    Changed(nullptr);
}

void TcxCustomDataRelationList::ClearRelations() {
    LockRelations();
    while (!relations_.empty()) RemoveRelation(relations_.back().get());
    UnlockRelations();
}

void TcxCustomDataRelationList::AssignRelations(const TcxCustomDataRelationList& other) {
    // Under the lock the list may be empty for a moment without ApplyRelationChange seeing it.
    // Replacing 2 relations by 3 therefore keeps the detail field and the objects stored in it.
    LockRelations();
    try {
        while (!relations_.empty()) RemoveRelation(relations_.back().get());
        for (int i = 0; i < other.RelationTotal(); ++i) AddRelation(other.Items(i)->RelationOwner())->AssignRelation(other.Items(i));
    } catch (...) {
        UnlockRelations();
        throw;
    }
    UnlockRelations();
}

// The target is the final position: in A B C D, moving 0 to 2 gives B C A D. An index out of range
// or an unchanged position does nothing.
void TcxCustomDataRelationList::MoveRelation(int from, int to) {
    const int count = RelationTotal();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    std::unique_ptr<TcxCustomDataRelation> relation = std::move(relations_[static_cast<std::size_t>(from)]);
    relations_.erase(relations_.begin() + from);
    relations_.insert(relations_.begin() + to, std::move(relation));
    Changed(nullptr);
}

TcxCustomDataRelation* TcxCustomDataRelationList::RelationOfOwner(const platform::TObject* owner) const {
    for (const auto& relation : relations_)
        if (relation->RelationOwner() == owner) return relation.get();
    return nullptr;
}

void TcxCustomDataRelationList::ApplyRelationChange(TcxCustomDataRelation* relation) {
    host_->BeginRelationUpdate();
    try {
        if (relations_.empty()) {
            if (detailField_) {
                TcxCustomDataField* field = detailField_;
                // Reset before the field leaves its list, so a FieldGone call or a lookup during
                // the removal finds no detail field.
                detailField_ = nullptr;
                if (field->List()) field->List()->RemoveField(field);
                delete field;
            }
        } else if (detailField_) {
            host_->RefreshDetails();
        } else {
            detailField_ = new TcxCustomDataField(host_->RelationFields(), true);
            detailField_->SetFieldValueType(TcxObjectValueType::Class());
        }
    } catch (...) {
        // Balances BeginRelationUpdate when a step throws; RelationsChanged is then not raised.
        host_->EndRelationUpdate();
        throw;
    }
    host_->EndRelationUpdate();
    host_->RelationsChanged(relation);
}

void TcxCustomDataRelationList::FieldGone(TcxCustomDataField* field) {
    // Only the pointer is forgotten, the field is not deleted here. The relations are told too, as
    // they may hold fields of their own.
    if (field == detailField_) detailField_ = nullptr;
    for (const auto& relation : relations_) relation->FieldGone(field);
}

TcxDetailObject* TcxCustomDataRelationList::ExistingDetailObject(int record) const {
    if (!detailField_) return nullptr;
    return dynamic_cast<TcxDetailObject*>(host_->RelationStorage()->FetchObject(record, detailField_->StorageDef()));
}

bool TcxCustomDataRelationList::DetailsDisabled() const {
    // Details count as enabled as soon as one relation of the pattern has a detail controller,
    // even if this list's own relations have none.
    const TcxCustomDataRelationList* pattern = host_->PatternRelations();
    if (!pattern) return true;
    for (int i = 0; i < pattern->RelationTotal(); ++i)
        if (pattern->Items(i)->DetailController()) return false;
    return true;
}

TcxDetailObject* TcxCustomDataRelationList::DetailObjectOf(int record) {
    host_->CheckRelationRecord(record);
    if (!detailField_) return nullptr;
    TcxDataStorage* storage = host_->RelationStorage();
    TcxDetailObject* object = ExistingDetailObject(record);
    if (DetailsDisabled()) {
        // An object left from when details were enabled is dropped here. Its links are reported to
        // the host first, because storing null gives up the object that holds them.
        if (object) {
            for (int i = 0; i < object->InfoCount(); ++i)
                if (platform::TObject* linked = object->LinkObjectAt(i)) host_->UnlinkObject(linked);
            storage->StoreObject(record, detailField_->StorageDef(), nullptr);
        }
        return nullptr;
    }
    if (!object) {
        auto made = std::make_unique<TcxDetailObject>();
        made->ActiveRelation = host_->DefaultActiveRelation();
        object = made.get();
        storage->StoreObject(record, detailField_->StorageDef(), std::move(made));
    }
    // Done on every call, since relations may have been added or lost their controllers after the
    // object was stored.
    object->FitRelations(*this);
    return object;
}

bool TcxCustomDataRelationList::HasDetailLink(int record, int relation) {
    TcxDetailObject* object = ExistingDetailObject(record);
    if (!object) return false;
    // Only looks: a record without a detail object has no link, and none is made for it.
    return relation == -1 ? !object->NoLinks() : object->LinkObjectAt(relation) != nullptr;
}

bool TcxCustomDataRelationList::ClearDetailInfo(int record, int relation) {
    host_->CheckRelationRecord(record);
    TcxDetailObject* object = ExistingDetailObject(record);
    if (!object) return false;
    if (relation == -1)
        object->ClearInfos();
    else
        object->ClearInfo(relation);
    // True means that the record has a detail object, not that something was linked in it.
    return true;
}

}  // namespace data
