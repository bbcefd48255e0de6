// Summaries of a data controller: footer items over every counted record
// and group items over the records of each group, each naming a field, a
// kind and a display format; the calculation and the display texts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/variant.h"

namespace platform {
class TObject;
}

namespace data {

class TcxCustomDataController;
class TcxCustomDataField;
class TcxDataSummaryGroups;
struct TcxColumnTotals;
struct TcxSummaryColumn;

enum class TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };
enum class TcxSummaryPosition { spGroup, spFooter };
enum TcxSummaryOption : unsigned { soNullIgnore = 1, soSelectedRecords = 2, soMultipleSelectedRecords = 4 };
using TcxSummaryOptions = unsigned;

class TcxDataSummaryItems;

class TcxDataSummaryItem {
public:
    explicit TcxDataSummaryItem(TcxDataSummaryItems* owner) : owner_(owner) {}
    virtual ~TcxDataSummaryItem() = default;

    TcxCustomDataField* Field() const { return field_; }
    void SetField(TcxCustomDataField* field);
    const std::string& Format() const { return format_; }
    void SetFormat(const std::string& value);
    TcxSummaryKind Kind() const { return kind_; }
    void SetKind(TcxSummaryKind value);
    TcxSummaryPosition Position() const { return position_; }
    void SetPosition(TcxSummaryPosition value);
    // The item whose group values order the groups; one per collection.
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    // The view item of the field, or none.
    platform::TObject* LinkedItem() const;
    void LinkTo(platform::TObject* item);
    // Linked to the item of the same ID in this controller.
    void Assign(const TcxDataSummaryItem& source);
    TcxDataSummaryItems* Owner() const { return owner_; }
    int Tag = 0;
    std::function<void(TcxDataSummaryItem*, const platform::Variant& value, bool isFooter, std::string& text)> OnGetText;

    bool IsCalculated() const;
    std::string FormatValue(const platform::Variant& value, bool isFooter) const;

private:
    TcxDataSummaryItems* owner_;
    TcxCustomDataField* field_ = nullptr;
    std::string format_;
    TcxSummaryKind kind_ = TcxSummaryKind::skNone;
    TcxSummaryPosition position_ = TcxSummaryPosition::spGroup;
    bool sorted_ = false;
};

struct TcxSummaryEventArguments {
    int RecordIndex;
    TcxDataSummaryItem* SummaryItem;
};

struct TcxSummaryEventOutArguments {
    platform::Variant Value;
    platform::Variant SummaryValue;
    int Count;
    bool Done;
};

class TcxDataSummary;

class TcxDataSummaryItems {
public:
    TcxDataSummaryItems(TcxDataSummary* summary, TcxSummaryPosition fixedPosition, bool positionFixed);
    virtual ~TcxDataSummaryItems();

    TcxDataSummaryItem* Add();
    TcxDataSummaryItem* AddFor(TcxCustomDataField* field, TcxSummaryKind kind, const std::string& format = {});
    void Delete(int index);
    int Count() const { return static_cast<int>(items_.size()); }
    TcxDataSummaryItem* SummaryItemAt(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
    int IndexOfField(const TcxCustomDataField* field) const;
    TcxDataSummaryItem* ItemOfField(const TcxCustomDataField* field) const;
    int IndexOfItem(const platform::TObject* item) const;
    TcxDataSummaryItem* ItemOfItem(const platform::TObject* item) const;
    // The first item of the view item at the position (and of the kind,
    // when asked), or none; the item index is checked.
    TcxDataSummaryItem* FindSummaryItem(int item, TcxSummaryPosition position, TcxSummaryKind kind = {},
                                        bool matchKind = false) const;
    // Per view item and position: the first matching item is read or
    // changed; an item left with no format, no kind and not sorted goes;
    // a value set where none matches adds an item.
    std::string GetItemFormat(int item, TcxSummaryPosition position) const;
    void SetItemFormat(int item, TcxSummaryPosition position, const std::string& value);
    TcxSummaryKind GetItemKind(int item, TcxSummaryPosition position) const;
    void SetItemKind(int item, TcxSummaryPosition position, TcxSummaryKind value);
    bool GetItemSorted(int item, TcxSummaryPosition position) const;
    void SetItemSorted(int item, TcxSummaryPosition position, bool value);
    // The item ordering the groups: the controller's explicit choice,
    // else the first sorted item.
    TcxDataSummaryItem* SortingSummaryItem() const;
    void Assign(const TcxDataSummaryItems& source);
    virtual std::string GroupRowText(const std::vector<platform::Variant>& values) const;
    // Something changed: the summary recalculates.
    void Update();
    TcxDataSummary* Summary() const { return summary_; }

    std::function<void(TcxDataSummaryItems*, const TcxSummaryEventArguments&, TcxSummaryEventOutArguments&)> OnSummary;

private:
    friend class TcxDataSummaryItem;
    template <typename Change>
    void ChangeItem(int item, TcxSummaryPosition position, bool adds, Change change);
    TcxDataSummary* summary_;
    TcxSummaryPosition fixedPosition_;
    bool positionFixed_;
    std::vector<std::unique_ptr<TcxDataSummaryItem>> items_;
};

class TcxDataGroupSummaryItems : public TcxDataSummaryItems {
public:
    explicit TcxDataGroupSummaryItems(TcxDataSummary* summary);
    std::string GroupRowText(const std::vector<platform::Variant>& values) const override;

    // Each change is a change of the collection: the group rows show it.
    const std::string& BeginText() const { return beginText_; }
    void SetBeginText(const std::string& value);
    const std::string& EndText() const { return endText_; }
    void SetEndText(const std::string& value);
    const std::string& Separator() const { return separator_; }
    void SetSeparator(const std::string& value);

private:
    void SetText(std::string& field, const std::string& value);
    std::string beginText_ = "(";
    std::string endText_ = ")";
    std::string separator_ = ",";
};

class TcxDataSummary {
public:
    explicit TcxDataSummary(TcxCustomDataController* controller);
    ~TcxDataSummary();

    TcxCustomDataController* DataController() const { return controller_; }
    TcxDataSummaryItems& FooterSummaryItems() { return *footer_; }
    TcxDataGroupSummaryItems& DefaultGroupSummaryItems() { return *groupItems_; }
    TcxDataSummaryGroups& SummaryGroups() { return *summaryGroups_; }
    // The items of the summary group linking the level's grouped item,
    // else the default ones; none outside the grouping levels.
    TcxDataGroupSummaryItems* GroupSummaryItemsAt(int level);
    TcxSummaryOptions Options() const { return options_; }
    void SetOptions(TcxSummaryOptions value);
    std::function<void(TcxDataSummary*)> OnAfterSummary;

    void BeginUpdate();
    void EndUpdate();
    void CancelUpdate();
    void Changed();
    void Calculate();

    platform::Variant FooterSummaryValue(int index) const;
    std::string FooterSummaryText(int index) const;
    // The values of a data group of the row engine, one per group item.
    const std::vector<platform::Variant>* GroupSummaryValues(int group) const;
    // Value `index` of the group, the one sorting its level, as a double
    // that orders as the variant comparison orders it; false when that
    // value is no such number (or not the sorting one).
    bool GroupSortingKey(int group, int index, double& key) const;
    std::string GroupRowSummaryText(int row);
    // The groups were put in `order` (the former index of each group).
    void ReorderGroupValues(const std::vector<int>& order);
    // Item `index` of the row's group at `level`, as a footer text.
    std::string GroupFooterSummaryText(int row, int level, int index);

    void FieldRemoved(TcxCustomDataField* field);
    // Items, options and the after-summary handler of another summary.
    void Assign(TcxDataSummary& source);
    // Replays an after-summary step held back while the owner loaded.
    void Loaded();
    // The after-summary step of a calculation the row engine ran waits
    // until the engine has returned: its handler may change the data or
    // destroy the controller. The controller runs it then.
    bool AfterSummaryDue() const { return afterSummaryDue_; }
    void RunDueAfterSummary();

private:
    // The group values; the footer's order-free columns are totalled in
    // the same pass over the storage.
    void CalculateGroups(const std::vector<int>& records, const std::vector<bool>* counted,
                         const std::vector<TcxSummaryColumn>& footerColumns, std::vector<TcxColumnTotals>& footerTotals);
    bool CountsSelectedOnly() const;
    void AfterSummary();

    TcxCustomDataController* controller_;
    std::unique_ptr<TcxDataSummaryItems> footer_;
    std::unique_ptr<TcxDataGroupSummaryItems> groupItems_;
    std::unique_ptr<TcxDataSummaryGroups> summaryGroups_;
    TcxSummaryOptions options_ = 0;
    int lockCount_ = 0;
    bool inAfterSummary_ = false;
    bool afterSummaryPending_ = false;
    bool afterSummaryDue_ = false;
    std::vector<platform::Variant> footerValues_;
    bool footerCalculated_ = false;
    std::vector<std::vector<platform::Variant>> groupValues_;
    // Per group, its sorting value as a number (see GroupSortingKey); the
    // index is -1 when there is none.
    struct TcxGroupSortingKey {
        double key;
        int index;
    };
    std::vector<TcxGroupSortingKey> groupSortingKeys_;
    // Each group's place in groupValues_, which keeps the order the groups
    // were calculated in: reordering the groups moves no list of values.
    std::vector<int> groupPlaces_;
};

}  // namespace data
