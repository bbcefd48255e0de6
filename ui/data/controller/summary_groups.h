// Summary groups: a set of group summary items applied to the grouping
// levels whose grouped item is linked in the group. A view item is linked
// in at most one summary group.
#pragma once

#include <memory>
#include <vector>

namespace platform {
class TObject;
}

namespace data {

class TcxCustomDataField;
class TcxDataGroupSummaryItems;
class TcxDataSummary;
class TcxDataSummaryGroup;

class TcxDataSummaryGroupItemLink {
public:
    explicit TcxDataSummaryGroupItemLink(TcxDataSummaryGroup* group) : group_(group) {}
    virtual ~TcxDataSummaryGroupItemLink() = default;
    TcxCustomDataField* Field() const { return field_; }
    // Taking a field unlinks it from every other link of every group.
    void SetField(TcxCustomDataField* field);
    // The view item of the field, or none.
    platform::TObject* LinkedItem() const;
    void LinkTo(platform::TObject* item);

private:
    friend class TcxDataSummaryGroup;
    TcxDataSummaryGroup* group_;
    TcxCustomDataField* field_ = nullptr;
};

class TcxDataSummaryGroupItemLinks {
public:
    explicit TcxDataSummaryGroupItemLinks(TcxDataSummaryGroup* group) : group_(group) {}
    TcxDataSummaryGroupItemLink* Add();
    int Count() const { return static_cast<int>(links_.size()); }
    TcxDataSummaryGroupItemLink* LinkAt(int index) const { return links_.at(static_cast<std::size_t>(index)).get(); }
    void Delete(int index);
    int IndexOfItem(const platform::TObject* item) const;
    int IndexOfField(const TcxCustomDataField* field) const;
    TcxDataSummaryGroupItemLink* LinkOfField(const TcxCustomDataField* field) const;
    void Update();

private:
    TcxDataSummaryGroup* group_;
    std::vector<std::unique_ptr<TcxDataSummaryGroupItemLink>> links_;
};

class TcxDataSummaryGroups;

class TcxDataSummaryGroup {
public:
    explicit TcxDataSummaryGroup(TcxDataSummaryGroups* owner);
    ~TcxDataSummaryGroup();
    TcxDataSummaryGroups* Owner() const { return owner_; }
    TcxDataSummary* Summary() const;
    // Made on first use.
    TcxDataSummaryGroupItemLinks& Links();
    bool HasLinks() const { return links_ != nullptr; }
    TcxDataGroupSummaryItems& SummaryItems() { return *items_; }
    void Assign(TcxDataSummaryGroup& source);

private:
    TcxDataSummaryGroups* owner_;
    std::unique_ptr<TcxDataSummaryGroupItemLinks> links_;
    std::unique_ptr<TcxDataGroupSummaryItems> items_;
};

class TcxDataSummaryGroups {
public:
    explicit TcxDataSummaryGroups(TcxDataSummary* summary) : summary_(summary) {}
    TcxDataSummary* Summary() const { return summary_; }
    TcxDataSummaryGroup* Add();
    void Delete(int index);
    void Clear();
    int Count() const { return static_cast<int>(groups_.size()); }
    TcxDataSummaryGroup* SummaryGroupAt(int index) const { return groups_.at(static_cast<std::size_t>(index)).get(); }
    // The first group whose links hold the view item's field.
    TcxDataSummaryGroup* FindByField(const TcxCustomDataField* field) const;
    TcxDataSummaryGroup* FindByItemLink(const platform::TObject* item) const;

private:
    TcxDataSummary* summary_;
    std::vector<std::unique_ptr<TcxDataSummaryGroup>> groups_;
};

}  // namespace data
