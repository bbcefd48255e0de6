// Master-detail links of a data controller: the master relation of a
// detail, the link objects of master records, the detail expansion with
// its events, and the master record indexes of clones (with the bookmark
// and the nearest record) kept on their records when records are inserted
// or deleted before them.
#include <algorithm>

#include "ui/data/controller/controller_update.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/data_storage.h"

namespace data {

// Binds detail controllers to master records and keeps record numbers right while records come and
// go. A pattern is bound to a relation alone, a clone to a relation and one master record. Link
// objects are made on demand, and the records that have one are kept sorted in linkedRecords_,
// which the dropping, visiting and shifting code walks. Code that runs hooks or events holds a
// scoped link to notice the controller's destruction, and registers its record number through this
// class so that RecordsMoved can correct it. After such a call both must be checked again before
// going on.
class TcxCustomDataController::TrackedRecord {
public:
    // The address of record_ is registered, so RecordsMoved writes straight into this object. It
    // must therefore stay in place for its whole life.
    TrackedRecord(const TcxScopedLink<TcxCustomDataController>& link, int record) : link_(link), record_(record) {
        link_.Get().trackedRecords_.push_back(&record_);
    }
    // The list belongs to the controller, so it may be touched only while the controller exists.
    ~TrackedRecord() {
        if (link_.Alive()) std::erase(link_.Get().trackedRecords_, &record_);
    }
    // A copy would hold a record number whose own address is not registered, and it would go stale
    // at the next move.
    TrackedRecord(const TrackedRecord&) = delete;
    TrackedRecord& operator=(const TrackedRecord&) = delete;
    int Record() const { return record_; }

private:
    // Held by reference: the link must be declared before the tracker, so that it is destroyed
    // after it.
    const TcxScopedLink<TcxCustomDataController>& link_;
    int record_;
};

TcxCustomDataRelationList& TcxCustomDataController::Relations() {
    // Made on first use. Methods that only want to look test relations_ themselves and so do not
    // create an empty list.
    if (!relations_) relations_ = std::make_unique<TcxCustomDataRelationList>(this);
    return *relations_;
}

TcxCustomDataController* TcxCustomDataController::MasterController() const {
    if (!masterRelation_ || !masterRelation_->List()) return nullptr;
    // A host that is not a data controller gives null, which also ends the climb in
    // RootController.
    return dynamic_cast<TcxCustomDataController*>(masterRelation_->List()->Host());
}

TcxCustomDataController* TcxCustomDataController::RootController() {
    TcxCustomDataController* root = this;
    while (TcxCustomDataController* master = root->MasterController()) root = master;
    return root;
}

namespace {

// The pattern registered, at or below `controller`, for the relations of
// `owner`; the patterns' own relations are followed down.
TcxCustomDataController* FindPatternOf(TcxCustomDataController* controller, const platform::TObject* owner, int depth) {
    // Without the depth limit, patterns that refer to each other in a circle would recurse until
    // the stack ran out.
    if (!controller || depth > 64) return nullptr;
    TcxCustomDataRelationList& relations = controller->Relations();
    for (int i = 0; i < relations.RelationTotal(); ++i) {
        auto* detail = dynamic_cast<TcxCustomDataController*>(relations.Items(i)->DetailController());
        if (!detail) continue;
        // A relation's own owner is compared before its pattern's relations are searched, so a
        // direct match wins over one nested below it.
        if (relations.Items(i)->RelationOwner() == owner) return detail;
        if (TcxCustomDataController* found = FindPatternOf(detail, owner, depth + 1)) return found;
    }
    return nullptr;
}

}  // namespace

// A clone of a clone is bound to a relation its master copied from its own
// pattern, which no pattern registered with: the pattern is found by the
// relation's owner from the root down.
TcxCustomDataController* TcxCustomDataController::PatternController() {
    if (!masterRelation_) return this;
    if (auto* pattern = dynamic_cast<TcxCustomDataController*>(masterRelation_->DetailController())) return pattern;
    TcxCustomDataController* root = RootController();
    // A root has nothing above it to search. Callers must expect null, as PatternRelations and
    // LookupLinkObject do.
    return root == this ? nullptr : FindPatternOf(root, masterRelation_->RelationOwner(), 0);
}

int TcxCustomDataController::DetailMode() const {
    // A bound master record decides first: a relation with record 5 gives 2 even if isPattern_ is
    // set, while the same relation with record -1 gives 1.
    if (masterRelation_ && masterRecord_ != -1) return 2;
    return masterRelation_ || isPattern_ ? 1 : 0;
}

void TcxCustomDataController::SetIsPattern(bool value) {
    const bool was = IsPattern();
    isPattern_ = value;
    if (IsPattern() != was && !OwnerDestroying()) RecreateStructure();
}

void TcxCustomDataController::ApplyRelationChange(TcxCustomDataRelation* relation, bool isPattern) {
    // Keeps one update open across both steps, since SetMasterRelation opens and closes its own.
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    SetMasterRelation(relation, -1);
    SetIsPattern(isPattern);
}

void TcxCustomDataController::SetMasterRelation(TcxCustomDataRelation* relation, int masterRecord) {
    if (!relation && !masterRelation_ && masterRecord == -1 && masterRecord_ == -1) return;
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    // Only a pattern, whose record is -1, is registered with the relation. A clone being unbound
    // must leave the pattern's registration alone.
    if (masterRelation_ && masterRecord_ == -1 && masterRelation_->DetailController() == this)
        masterRelation_->SetDetailController(nullptr);
    // MasterController() still leads to the old master here, because masterRelation_ is replaced
    // further down; this step must stay before that.
    if (TcxCustomDataController* master = MasterController(); master && master->detailBeingCreated_ == this)
        master->detailBeingCreated_ = nullptr;
    // The details of this controller's records belonged to the old binding.
    if (masterRelation_) DropDetailLinks();
    masterRelation_ = relation;
    // Without a relation the record is forced to -1, so a bound record always comes with a
    // relation.
    masterRecord_ = relation ? masterRecord : -1;
    if (relation && masterRecord_ == -1) {
        relation->SetDetailController(this);
        relation->List()->ApplyRelationChange(relation);
    } else if (TcxCustomDataController* master = MasterController()) {
        // Notes the clone for its master while the link object is being made; LookupLinkObject
        // clears the note after CreateDetailLinkObject returns.
        master->detailBeingCreated_ = this;
    }
    engine_->DataChanged();
}

TcxCustomDataRelationList* TcxCustomDataController::PatternRelations() {
    TcxCustomDataController* pattern = PatternController();
    return pattern ? pattern->relations_.get() : nullptr;
}

void TcxCustomDataController::DetachDetail(TcxCustomDataRelation* relation) {
    if (auto* detail = dynamic_cast<TcxCustomDataController*>(relation->DetailController())) {
        // The fields are cleared directly: going through SetMasterRelation would open an update,
        // drop the detail's own links and signal a data change.
        detail->masterRelation_ = nullptr;
        detail->masterRecord_ = -1;
    }
    relation->SetDetailController(nullptr);
}

std::unique_ptr<platform::TObject> TcxCustomDataController::CreateDetailLinkObject(TcxCustomDataRelation*, int) {
    return nullptr;
}

TcxCustomDataController* TcxCustomDataController::DetailControllerOf(platform::TObject*) { return nullptr; }

platform::TObject* TcxCustomDataController::DetailLinkObject(int record, int relationIndex) {
    platform::TObject* link = LookupLinkObject(record, relationIndex);
    // A handler may remake the detail object during creation, in which case the new link is
    // discarded and null comes back. One more try then works on the new object, and the flag keeps
    // nested calls from retrying as well.
    if (!link && !recreatingLinkObject_) {
        TcxScopedFlag retry(recreatingLinkObject_);
        link = LookupLinkObject(record, relationIndex);
    }
    return link;
}

platform::TObject* TcxCustomDataController::LookupLinkObject(int record, int relationIndex) {
    // Relations() also makes sure that relations_ exists, which the following lines rely on.
    TcxDetailObject* detail = Relations().DetailObjectOf(record);
    if (!detail || relationIndex < 0 || relationIndex >= relations_->RelationTotal()) return nullptr;
    if (platform::TObject* link = detail->LinkObjectAt(relationIndex)) return link;
    // A handler that asks for a link during creation gets the existing one or null, and never
    // starts a second creation inside the first.
    if (creatingLinkObject_) return nullptr;
    TcxScopedFlag flag(creatingLinkObject_);
    TcxCustomDataController* pattern = PatternController();
    // The old state is kept because an enclosing call may already have set the pattern's flag.
    // RestorePattern puts it back on every way out, exceptions included. When the pattern is this
    // controller, the scoped flag alone looks after the field.
    const bool patternWasCreating = pattern && pattern->creatingLinkObject_;
    if (pattern) pattern->creatingLinkObject_ = true;
    struct RestorePattern {
        TcxCustomDataController* pattern;
        bool was;
        ~RestorePattern() {
            if (pattern) pattern->creatingLinkObject_ = was;
        }
    } restore{pattern == this ? nullptr : pattern, patternWasCreating};
    std::unique_ptr<platform::TObject> link = CreateDetailLinkObject(relations_->Items(relationIndex), record);
    detailBeingCreated_ = nullptr;
    // The handler may have removed the record or remade its detail object.
    if (!link || !IsRealRecord(record) || relations_->DetailObjectOf(record) != detail) return nullptr;
    // Taken before the move, which hands the link object over to the detail object.
    platform::TObject* result = link.get();
    detail->SetLinkObject(relationIndex, std::move(link));
    // Keeps the list sorted and free of duplicates, as the other lower_bound searches need. Record
    // 5 goes between 2 and 7; a link for a second relation of record 5 finds it there and adds
    // nothing.
    if (const auto at = std::lower_bound(linkedRecords_.begin(), linkedRecords_.end(), record);
        at == linkedRecords_.end() || *at != record)
        linkedRecords_.insert(at, record);
    return result;
}

TcxCustomDataController* TcxCustomDataController::DetailController(int record, int relationIndex) {
    platform::TObject* link = DetailLinkObject(record, relationIndex);
    return link ? DetailControllerOf(link) : nullptr;
}

bool TcxCustomDataController::HasDetail(int record, int relationIndex) {
    return relations_ && relations_->HasDetailLink(record, relationIndex);
}

bool TcxCustomDataController::HasDetailChildren(int record, int relationIndex) {
    // Tested first because DetailController would otherwise create a missing link just to answer
    // the question.
    if (!HasDetail(record, relationIndex)) return false;
    TcxCustomDataController* detail = DetailController(record, relationIndex);
    return detail && detail->RecordCount() > 0;
}

void TcxCustomDataController::FocusDetails(int record) {
    const int relation = ActiveRelationIndex(record);
    if (relation < 0 || !HasDetail(record, relation)) return;
    if (TcxCustomDataController* detail = DetailController(record, relation)) detail->FocusFirstRowIfNone();
}

void TcxCustomDataController::ResetDetailsOfItem(platform::TObject* relationItem) {
    if (!relations_) return;
    if (relations_->RelationOfOwner(relationItem)) {
        if (DropDetailLinks()) Change(dccDetailExpansion);
        return;
    }
    // The relation is not one of this controller's, so the search goes down into the details that
    // already exist.
    ForEachDetail([relationItem](TcxCustomDataController& detail) { detail.ResetDetailsOfItem(relationItem); });
}

void TcxCustomDataController::ClearDetailLinks() {
    if (relations_) DropDetailLinks();
}

bool TcxCustomDataController::DropDetailLinks() {
    bool cleared = false;
    // The call stands to the left of ||, so it runs for each record even after one has reported a
    // change. Without a relation list LinkedRecords() is empty and relations_ is not touched.
    for (const int record : LinkedRecords()) cleared = relations_->ClearDetailInfo(record, -1) || cleared;
    return cleared;
}

int TcxCustomDataController::ActiveRelationIndex(int record) {
    TcxDetailObject* detail = relations_ ? relations_->DetailObjectOf(record) : nullptr;
    return detail ? detail->ActiveRelation : -1;
}

void TcxCustomDataController::SetActiveRelation(int record, int index) {
    TcxDetailObject* detail = relations_ ? relations_->DetailObjectOf(record) : nullptr;
    if (!detail || detail->ActiveRelation == index) return;
    TcxScopedLink<TcxCustomDataController> link(*this);
    TrackedRecord tracked(link, record);
    BeforeDetailChange();
    if (!link.Alive() || !IsRealRecord(tracked.Record())) return;
    // Fetched again under the tracked number, since the hook may have moved the record or replaced
    // its detail object.
    detail = relations_ ? relations_->DetailObjectOf(tracked.Record()) : nullptr;
    if (!detail) return;
    detail->ActiveRelation = index;
    Change(dccDetailExpansion);
}

bool TcxCustomDataController::IsDetailExpanded(int record) {
    if (!relations_ || !IsRealRecord(record)) return false;
    TcxDetailObject* detail = relations_->DetailObjectOf(record);
    return detail && detail->Expanded;
}

bool TcxCustomDataController::SetDetailExpanded(int record, bool expanded) {
    // True means the record is in the wanted state, so nothing is raised when it already was.
    // Collapsing a record without a detail object also succeeds here.
    if (IsDetailExpanded(record) == expanded) return true;
    TcxScopedLink<TcxCustomDataController> link(*this);
    TcxLinkedFlag<TcxCustomDataController> expanding(link, detailExpanding_);
    TrackedRecord tracked(link, record);
    BeforeDetailChange();
    // The hook and the handler may also remove the record or move it.
    record = tracked.Record();
    if (!link.Alive() || !IsRealRecord(record) || !relations_ || !relations_->DetailObjectOf(record)) return false;
    bool allow = true;
    const AllowEvent& asking = expanded ? OnDetailExpanding : OnDetailCollapsing;
    if (asking) asking(this, record, allow);
    if (!link.Alive() || !allow) return false;
    // The handler may have inserted a record in front, turning 5 into 6, or deleted this one,
    // leaving -1.
    record = tracked.Record();
    TcxDetailObject* detail = IsRealRecord(record) && relations_ ? relations_->DetailObjectOf(record) : nullptr;
    if (!detail) return false;
    detail->Expanded = expanded;
    Change(dccDetailExpansion);
    // The state has been changed by now, so the answer is true even if the controller is gone.
    if (!link.Alive()) return true;
    if (!expanded) {
        DetailCollapsed(record);
        if (!link.Alive()) return true;
    }
    const RecordEvent& told = expanded ? OnDetailExpanded : OnDetailCollapsed;
    if (told) told(this, record);
    return true;
}

void TcxCustomDataController::CollapseAllDetails() {
    TcxScopedLink<TcxCustomDataController> link(*this);
    BeforeDetailChange();
    if (!link.Alive()) return;
    TcxLinkedUpdate<TcxCustomDataController> update(link);
    TcxLinkedFlag<TcxCustomDataController> expanding(link, detailExpanding_);
    // RecordCount() is read on each turn because handlers may remove records. A refused collapse
    // is ignored and the loop goes on.
    for (int record = 0; link.Alive() && record < RecordCount(); ++record) SetDetailExpanded(record, false);
}

void TcxCustomDataController::DropDetailsOfRelation(TcxCustomDataRelation* relation) {
    const int index = relations_ && relation ? relations_->IndexOf(relation) : -1;
    if (index < 0) return;
    for (const int record : LinkedRecords())
        if (HasDetail(record, index))
            if (TcxCustomDataController* detail = DetailController(record, index)) detail->SetMasterRelation(nullptr, -1);
}

std::vector<int> TcxCustomDataController::LinkedRecords() {
    // Entries are weeded out when the list is read, so code that removes links need not keep it up
    // to date. Erasing leaves the order intact.
    std::erase_if(linkedRecords_, [this](int record) {
        return !relations_ || !IsRealRecord(record) || !relations_->HasDetailLink(record, -1);
    });
    // Returned as a copy, so callers can loop over it while their actions change the list.
    return linkedRecords_;
}

bool TcxCustomDataController::ForEachDetail(const std::function<void(TcxCustomDataController&)>& action) {
    // The details are gathered first and held by links: an action may
    // remove records (and their details) or destroy a detail or this
    // controller, and each detail that still exists runs once.
    std::vector<std::shared_ptr<TcxDataListenerLink>> details;
    for (const int record : LinkedRecords())
        for (int relation = 0; relations_ && relation < relations_->RelationTotal(); ++relation)
            if (HasDetail(record, relation))
                if (TcxCustomDataController* detail = DetailController(record, relation))
                    details.push_back(detail->AddListenerLink());
    TcxScopedLink<TcxCustomDataController> link(*this);
    for (const auto& detail : details)
        if (link.Alive() && detail->Ref) action(*detail->Ref);
    // Runs even when this controller has been destroyed, since the surviving details still hold
    // the links added above.
    for (const auto& detail : details)
        if (detail->Ref) detail->Ref->RemoveListenerLink(detail);
    return link.Alive();
}

// Takes `from` in the numbering after the move. RecordsMoved must shift linkedRecords_ first, so
// that each clone is found under its master's new number and only its masterRecord_ is left to
// correct.
void TcxCustomDataController::ShiftDetailMasters(int from, int delta) {
    if (!relations_ || !relations_->DetailField()) return;
    TcxValueDef* def = relations_->DetailField()->StorageDef();
    const std::vector<int> records = LinkedRecords();
    for (auto record = std::lower_bound(records.begin(), records.end(), from); record != records.end(); ++record) {
        auto* detail = dynamic_cast<TcxDetailObject*>(storage_->FetchObject(*record, def));
        if (!detail) continue;
        for (int i = 0; i < detail->InfoCount(); ++i)
            if (platform::TObject* link = detail->LinkObjectAt(i))
                if (TcxCustomDataController* clone = DetailControllerOf(link)) clone->masterRecord_ += delta;
    }
}

// Called with delta -1 for a deletion, one record at a time, because only `index` itself is
// treated as removed. An insertion at 3 turns 3 into 4; a deletion at 3 turns 4 into 3.
void TcxCustomDataController::RecordsMoved(int index, int delta) {
    // During a deletion the nearest record keeps to its record; when it is
    // itself deleted, the record before it takes its place.
    if (nearestRecord_ >= 0 && nearestRecord_ >= index) nearestRecord_ += delta;
    for (int* record : trackedRecords_)
        if (delta < 0 && *record == index)
            *record = -1;
        else if (*record >= index)
            *record += delta;
    // The deleted record must leave the list before the rest is shifted: in {3, 4} record 4
    // becomes 3 and would otherwise stand there twice.
    if (delta < 0)
        if (const auto at = std::lower_bound(linkedRecords_.begin(), linkedRecords_.end(), index);
            at != linkedRecords_.end() && *at == index)
            linkedRecords_.erase(at);
    for (auto record = std::lower_bound(linkedRecords_.begin(), linkedRecords_.end(), index);
         record != linkedRecords_.end(); ++record)
        *record += delta;
    // Focus and selection stay on their records. A removed focused record
    // leaves the focus to the record that takes its index; a removed
    // selected record is no longer selected.
    const int from = delta < 0 ? index + 1 : index;
    TcxDataFocusingInfo::RecordsMoved(*engine_, index, delta);
    // These two numbers outlive a deletion of their own record: after deleting 3, both 3 and 4 end
    // up as 3.
    for (int* record : {&reportedRecord_, &searchRecord_})
        if (*record >= from) *record += delta;
    TcxDataSelection& selection = engine_->Selection();
    const int selected = selection.Count();
    if (delta < 0)
        selection.DeleteEntriesIf([index](const TcxDataSelectionEntry& entry) {
            return entry.Level != -1 && entry.RecordOrGroup == index;
        });
    for (int i = 0; i < selection.Count(); ++i)
        if (TcxDataSelectionEntry& entry = selection.Entry(i); entry.Level != -1 && entry.RecordOrGroup >= from)
            entry.RecordOrGroup += delta;
    // Compares counts, so selection changes are signalled when entries were removed, not when they
    // were merely renumbered.
    if (selection.Count() != selected) selection.Changed();
    if (delta > 0) {
        if (bookmarkRecord_ >= index) bookmarkRecord_ += delta;
        // The inserted record has no clones yet, and the record that was at index is now at index
        // + 1, so shifting starts there.
        ShiftDetailMasters(index + 1, delta);
        return;
    }
    // Losing the bookmarked record is reported as a change; a bookmark that only gets a new number
    // is not.
    if (bookmarkRecord_ == index) {
        bookmarkRecord_ = -1;
        changes_ |= dccBookmarkChanged;
    } else if (bookmarkRecord_ > index) {
        bookmarkRecord_ += delta;
    }
    // After a deletion the record now at index came from index + 1, so its clones need correcting
    // too and shifting starts at index itself.
    ShiftDetailMasters(index, delta);
}

void TcxCustomDataController::ProviderDataChanged(int kind, int item, int record) {
    // The numbers are corrected before DataChanged, so whatever it sets off already works with the
    // new ones.
    if (kind == 2 && record >= 0) RecordsMoved(record, 1);
    DataChanged(kind, item, record);
}

}  // namespace data
