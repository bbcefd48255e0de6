// Summaries of a data controller: footer items over every counted record
// and group items over the records of each group, each naming a field, a
// kind and a display format; the calculation and the display texts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/variant.h"

namespace data {

class TcxCustomDataController;
class TcxCustomDataField;

enum class TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };
enum class TcxSummaryPosition { spGroup, spFooter };
enum TcxSummaryOption : unsigned { soNullIgnore = 1, soSelectedRecords = 2, soMultipleSelectedRecords = 4 };
using TcxSummaryOptions = unsigned;

class TcxDataSummaryItems;

class TcxDataSummaryItem {
public:
    explicit TcxDataSummaryItem(TcxDataSummaryItems* owner) : owner_(owner) {}

    TcxCustomDataField* Field() const { return field_; }
    void SetField(TcxCustomDataField* field);
    const std::string& Format() const { return format_; }
    void SetFormat(const std::string& value);
    TcxSummaryKind Kind() const { return kind_; }
    void SetKind(TcxSummaryKind value);
    TcxSummaryPosition Position() const { return position_; }
    void SetPosition(TcxSummaryPosition value);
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
    virtual std::string GroupRowText(const std::vector<platform::Variant>& values) const;
    // Something changed: the summary recalculates.
    void Update();
    TcxDataSummary* Summary() const { return summary_; }

    std::function<void(TcxDataSummaryItems*, const TcxSummaryEventArguments&, TcxSummaryEventOutArguments&)> OnSummary;

private:
    friend class TcxDataSummaryItem;
    TcxDataSummary* summary_;
    TcxSummaryPosition fixedPosition_;
    bool positionFixed_;
    std::vector<std::unique_ptr<TcxDataSummaryItem>> items_;
};

class TcxDataGroupSummaryItems : public TcxDataSummaryItems {
public:
    explicit TcxDataGroupSummaryItems(TcxDataSummary* summary);
    std::string GroupRowText(const std::vector<platform::Variant>& values) const override;

    std::string BeginText = "(";
    std::string EndText = ")";
    std::string Separator = ",";
};

class TcxDataSummary {
public:
    explicit TcxDataSummary(TcxCustomDataController* controller);
    ~TcxDataSummary();

    TcxCustomDataController* DataController() const { return controller_; }
    TcxDataSummaryItems& FooterSummaryItems() { return *footer_; }
    TcxDataGroupSummaryItems& DefaultGroupSummaryItems() { return *groupItems_; }
    TcxSummaryOptions Options() const { return options_; }
    void SetOptions(TcxSummaryOptions value);
    std::function<void(TcxDataSummary*)> OnAfterSummary;

    void BeginUpdate();
    void EndUpdate();
    void Changed();
    void Calculate();

    platform::Variant FooterSummaryValue(int index) const;
    std::string FooterSummaryText(int index) const;
    // The values of a data group of the row engine, one per group item.
    const std::vector<platform::Variant>* GroupSummaryValues(int group) const;
    std::string GroupRowSummaryText(int row) const;

    void FieldRemoved(TcxCustomDataField* field);
    // Replays an after-summary step held back while the owner loaded.
    void Loaded();

private:
    class Accumulator;
    void CalculateFooter(const std::vector<int>& records);
    void CalculateGroups(const std::vector<int>& records);
    std::vector<platform::Variant> Accumulate(TcxDataSummaryItems& items, const std::vector<int>& records, int first,
                                              int last, const std::vector<bool>* counted);
    bool CountsSelectedOnly() const;
    void AfterSummary();

    TcxCustomDataController* controller_;
    std::unique_ptr<TcxDataSummaryItems> footer_;
    std::unique_ptr<TcxDataGroupSummaryItems> groupItems_;
    TcxSummaryOptions options_ = 0;
    int lockCount_ = 0;
    bool inAfterSummary_ = false;
    bool afterSummaryPending_ = false;
    std::vector<platform::Variant> footerValues_;
    bool footerCalculated_ = false;
    std::vector<std::vector<platform::Variant>> groupValues_;
};

}  // namespace data
