// Container items: items whose links a window replaces by generated links
// while it shows them. A list item turns a list of strings into numbered
// buttons (a window list), a container item shows its own links inline,
// and the extra-pane list item feeds an application menu's side pane. The
// record of one expansion and the expansion of a whole list live here too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/bars/items/bar_sub_items.h"

namespace platform {
class TComponentList;
class TStringList;
class TStrings;
}  // namespace platform

namespace foundation {
class TcxObjectLink;
}

namespace bars {

class TCustomdxBarContainerItem;
class TdxBarLabel;

// What a window keeps of one expanded container link. It owns none of what
// it names: each is held through a weak link that stops when the object
// goes.
class TdxBarContainerLinkData {
public:
    TdxBarContainerLinkData(TCustomdxBarContainerItem* item, TdxBarItemLink* link, int index);
    ~TdxBarContainerLinkData();
    TdxBarContainerLinkData(const TdxBarContainerLinkData&) = delete;
    TdxBarContainerLinkData& operator=(const TdxBarContainerLinkData&) = delete;

    // Null once gone.
    TCustomdxBarContainerItem* Item() const;
    TdxBarItemLink* ItemLink() const;
    int ItemIndex() const { return index_; }
    // The link's recent position before it left its list.
    int RecentIndex() const { return recentIndex_; }
    void SetRecentIndex(int value) { recentIndex_ = value; }
    // The links generated for the expansion.
    void AddExpandedLink(TdxBarItemLink* link);
    int ExpandedCount() const { return static_cast<int>(expanded_.size()); }
    // Null for a link already freed.
    TdxBarItemLink* ExpandedLink(int index) const;
    // Frees the generated links that still exist.
    void FreeExpandedLinks();

private:
    foundation::TcxObjectLink* item_;
    foundation::TcxObjectLink* link_;
    int index_;
    int recentIndex_ = -1;
    std::vector<foundation::TcxObjectLink*> expanded_;
};

class TCustomdxBarContainerItem : public platform::Derive<TCustomdxBarContainerItem, TCustomdxBarSubItem> {
public:
    explicit TCustomdxBarContainerItem(platform::TComponent* owner) : Derive(owner) {}

    platform::TNotifyEvent OnGetData;

    virtual void FillLinks(TdxBarItemLinks* target, TdxBarContainerLinkData* data, int index);
    virtual TdxBarItemLink* AddGeneratedLink(TdxBarItemLinks* target, TdxBarContainerLinkData* data, int index,
                                             TdxBarItem* item);
    virtual void ReleaseLinks(TdxBarContainerLinkData* data);
    virtual void ClearItemList();
    virtual bool ReplacesOwnLink() { return true; }
    virtual bool CanExpand(TdxBarItemLinks* links);
    // Windows expand the item again when its content changes.
    void ContentChanged();
    bool HasDisplayableContent() override { return static_cast<bool>(OnGetData); }

    bool Populating() const { return populating_; }
    void SetPopulating(bool value) { populating_ = value; }
    void MarkForClearing() { clearMarked_ = true; }
    int PopulationCount() const { return populationCount_; }

protected:
    bool clearMarked_ = false;

private:
    int populationCount_ = 0;
    bool populating_ = false;
};

// Shows its own links in place of its link.
class TdxBarContainerItem : public platform::Derive<TdxBarContainerItem, TCustomdxBarContainerItem> {
public:
    explicit TdxBarContainerItem(platform::TComponent* owner);
    ~TdxBarContainerItem() override;
    void FillLinks(TdxBarItemLinks* target, TdxBarContainerLinkData* data, int index) override;
    bool HasDisplayableContent() override;
    bool CanMergeWith(TdxBarItem* item) override;
    bool CanExpand(TdxBarItemLinks* links) override;
    virtual bool HasShowableLinks();
};

// Numbered buttons, one per entry; "-" entries start a group instead.
class TdxBarListItem : public platform::Derive<TdxBarListItem, TCustomdxBarContainerItem> {
public:
    explicit TdxBarListItem(platform::TComponent* owner);
    ~TdxBarListItem() override;

    platform::TStrings* Items() const;
    void SetItems(platform::TStrings* value);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value) { itemIndex_ = value; }
    // The index counted over the entries that are not "-".
    int DataIndex() const;
    void SetDataIndex(int value);
    bool ShowCheck() const { return showCheck_; }
    void SetShowCheck(bool value) { showCheck_ = value; }
    bool ShowNumbers() const { return showNumbers_; }
    void SetShowNumbers(bool value) { showNumbers_ = value; }
    // The buttons made for the entries (with the extra pane's label).
    int GeneratedCount() const;
    TdxBarItem* Generated(int index) const;

    // A generated button was clicked: its entry becomes current and the
    // list item clicks; the handler may free the button or the item.
    void EntryClick(platform::TObject* sender);

    void FillLinks(TdxBarItemLinks* target, TdxBarContainerLinkData* data, int index) override;
    // Frees the generated buttons once none of them has links.
    void ClearItemList() override;
    bool HasDisplayableContent() override;
    void Click() override;

    virtual std::string GetItemHint(const std::string& text) { (void)text; return {}; }
    virtual std::string FormatItemText(const std::string& text) { return text; }
    virtual std::string GetItemText(int index);

protected:
    // The generated buttons in entry order (entries that are not "-"),
    // from the list of generated items, which forgets an item freed
    // elsewhere.
    std::vector<TdxBarButton*> Buttons() const;
    platform::TComponentList* GeneratedItems() const { return generated_.get(); }
    // The number shown before entry button i: "1"-"9", "A"-"Z", then none.
    static std::string EntryNumber(int i);

private:
    std::unique_ptr<platform::TStringList> items_;
    int itemIndex_ = -1;
    bool showCheck_ = false;
    bool showNumbers_ = true;
    std::unique_ptr<platform::TComponentList> generated_;
};

// One entry of the extra pane: what it shows and the file it opens.
class TdxBarExtraPaneEntry : public platform::Derive<TdxBarExtraPaneEntry, platform::TObject> {
public:
    std::string DisplayText;
    std::string FileName;
    int ImageIndex = -1;
};

class TdxBarExtraPaneListItem : public platform::Derive<TdxBarExtraPaneListItem, TdxBarListItem> {
public:
    using TGetDisplayTextEvent = platform::TEvent<void(platform::TObject* sender, int index, std::string& text)>;

    explicit TdxBarExtraPaneListItem(platform::TComponent* owner);
    ~TdxBarExtraPaneListItem() override;

    // Appends an entry (its text is the file name).
    void AddEntry(const std::string& fileName, const std::string& displayText, int imageIndex);
    TdxBarExtraPaneEntry* Entry(int index) const;

    TGetDisplayTextEvent OnGetDisplayText;

    void FillLinks(TdxBarItemLinks* target, TdxBarContainerLinkData* data, int index) override;
    std::string GetItemHint(const std::string& text) override { return text; }
    std::string GetItemText(int index) override;
    bool HasDisplayableContent() override;

private:
    std::vector<std::unique_ptr<TdxBarExtraPaneEntry>> entries_;
};

// The expansion of the container links of one list, as a window runs it:
// every showable container link is replaced by (or followed by) what its
// item generates; Collapse puts the links back. A container met again
// inside its own expansion stays a plain link.
class TdxBarContainerExpansion {
public:
    TdxBarContainerExpansion() = default;
    ~TdxBarContainerExpansion();
    TdxBarContainerExpansion(const TdxBarContainerExpansion&) = delete;
    TdxBarContainerExpansion& operator=(const TdxBarContainerExpansion&) = delete;

    void Expand(TdxBarItemLinks* links);
    void Collapse();
    int RecordCount() const { return static_cast<int>(records_.size()); }

private:
    TdxBarItemLinks* links_ = nullptr;
    foundation::TcxObjectLink* linksAlive_ = nullptr;
    std::vector<std::unique_ptr<TdxBarContainerLinkData>> records_;
};

}  // namespace bars
