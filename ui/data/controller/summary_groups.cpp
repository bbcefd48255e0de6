// Summary groups, their item links and their group summary items.
#include "ui/data/controller/summary_groups.h"

#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/data_summary.h"

namespace data {

namespace {

// Keeps the links between view items and summary groups, and tells the owning summary when they
// change. A view item is translated into its data field first, and links store and compare that
// field. Setting a field on one link clears it from the other links of the summary, so a lookup by
// field finds at most one group. Edits that touch several links run between the summary's
// BeginUpdate and EndUpdate; single additions and deletions of groups report through Changed.
TcxCustomDataField* FieldOfView(TcxDataSummary* summary, const platform::TObject* item) {
    return item ? summary->DataController()->FieldList().FieldOfOwner(item) : nullptr;
}

}  // namespace

void TcxDataSummaryGroupItemLink::SetField(TcxCustomDataField* field) {
    // Setting the field already held returns before any update is opened.
    if (field == field_) return;
    TcxDataSummary* summary = group_->Summary();
    summary->BeginUpdate();
    // A null field only clears this link, so no other link has to give anything up.
    if (field) {
        TcxDataSummaryGroups& groups = summary->SummaryGroups();
        for (int g = 0; g < groups.Count(); ++g) {
            TcxDataSummaryGroup* other = groups.SummaryGroupAt(g);
            // Links() makes the list on first use, so asking HasLinks first keeps the search from
            // creating empty lists.
            if (!other->HasLinks()) continue;
            for (int i = 0; i < other->Links().Count(); ++i)
                if (other->Links().LinkAt(i)->field_ == field) other->Links().LinkAt(i)->field_ = nullptr;
        }
    }
    field_ = field;
    summary->EndUpdate();
}

platform::TObject* TcxDataSummaryGroupItemLink::LinkedItem() const { return field_ ? field_->Owner() : nullptr; }

void TcxDataSummaryGroupItemLink::LinkTo(platform::TObject* item) { SetField(FieldOfView(group_->Summary(), item)); }

TcxDataSummaryGroupItemLink* TcxDataSummaryGroupItemLinks::Add() {
    // The data controller makes the link, so a derived controller can supply its own link class.
    links_.push_back(group_->Summary()->DataController()->CreateSummaryGroupItemLink(group_));
    return links_.back().get();
}

void TcxDataSummaryGroupItemLinks::Delete(int index) {
    // The index is not checked here, unlike in LinkAt: it must lie in 0..Count()-1.
    links_.erase(links_.begin() + index);
    Update();
}

// A null item gives -1; without that test it would match the first link that has no field, whose
// LinkedItem is null too.
int TcxDataSummaryGroupItemLinks::IndexOfItem(const platform::TObject* item) const {
    for (int i = 0; i < Count(); ++i)
        if (item && LinkAt(i)->LinkedItem() == item) return i;
    return -1;
}

int TcxDataSummaryGroupItemLinks::IndexOfField(const TcxCustomDataField* field) const {
    for (int i = 0; i < Count(); ++i)
        if (field && LinkAt(i)->Field() == field) return i;
    return -1;
}

TcxDataSummaryGroupItemLink* TcxDataSummaryGroupItemLinks::LinkOfField(const TcxCustomDataField* field) const {
    const int index = IndexOfField(field);
    return index < 0 ? nullptr : LinkAt(index);
}

void TcxDataSummaryGroupItemLinks::Update() { group_->Summary()->Changed(); }

TcxDataSummaryGroup::TcxDataSummaryGroup(TcxDataSummaryGroups* owner)
    : owner_(owner), items_(std::make_unique<TcxDataGroupSummaryItems>(owner->Summary())) {}

// Defined here because the header only forward-declares the group summary items, and unique_ptr
// needs the complete type to delete them.
TcxDataSummaryGroup::~TcxDataSummaryGroup() = default;

TcxDataSummary* TcxDataSummaryGroup::Summary() const { return owner_->Summary(); }

TcxDataSummaryGroupItemLinks& TcxDataSummaryGroup::Links() {
    if (!links_) links_ = std::make_unique<TcxDataSummaryGroupItemLinks>(this);
    return *links_;
}

void TcxDataSummaryGroup::Assign(TcxDataSummaryGroup& source) {
    TcxDataSummary* summary = Summary();
    summary->BeginUpdate();
    links_.reset();
    if (source.links_) {
        TcxCustomDataController* from = source.Summary()->DataController();
        TcxCustomDataController* to = summary->DataController();
        for (int i = 0; i < source.links_->Count(); ++i) {
            platform::TObject* item = source.links_->LinkAt(i)->LinkedItem();
            // Items belong to their own controller, so the source item is matched by its ID to the
            // item of the target controller. An unlinked source link still yields a link here,
            // keeping count and order.
            Links().Add()->LinkTo(item ? to->FindItemByID(from->GetItemID(item)) : nullptr);
        }
    }
    items_->Assign(*source.items_);
    summary->EndUpdate();
}

TcxDataSummaryGroup* TcxDataSummaryGroups::Add() {
    groups_.push_back(std::make_unique<TcxDataSummaryGroup>(this));
    TcxDataSummaryGroup* group = groups_.back().get();
    summary_->Changed();
    return group;
}

void TcxDataSummaryGroups::Delete(int index) {
    groups_.erase(groups_.begin() + index);
    summary_->Changed();
}

void TcxDataSummaryGroups::Clear() {
    if (groups_.empty()) return;
    groups_.clear();
    summary_->Changed();
}

TcxDataSummaryGroup* TcxDataSummaryGroups::FindByField(const TcxCustomDataField* field) const {
    for (const auto& group : groups_)
        if (field && group->HasLinks() && group->Links().IndexOfField(field) >= 0) return group.get();
    return nullptr;
}

TcxDataSummaryGroup* TcxDataSummaryGroups::FindByItemLink(const platform::TObject* item) const {
    return FindByField(FieldOfView(summary_, item));
}

}  // namespace data
