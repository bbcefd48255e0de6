// Container items, the record of one expansion and the expansion of a list.
#include "ui/bars/items/bar_container_items.h"

#include <algorithm>
#include <set>

#include "platform/rtl/lists.h"
#include "platform/rtl/stringlist.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

using foundation::AcquireObjectLink;
using foundation::ReleaseObjectLink;
using foundation::TcxObjectLink;

// ---- The record of one expansion -------------------------------------------------------

TdxBarContainerLinkData::TdxBarContainerLinkData(TCustomdxBarContainerItem* item, TdxBarItemLink* link, int index)
    : item_(AcquireObjectLink(item)), link_(AcquireObjectLink(link)), index_(index) {}

TdxBarContainerLinkData::~TdxBarContainerLinkData() {
    // The generated links are freed first; the object links to the item and its link are given
    // back after that.
    FreeExpandedLinks();
    ReleaseObjectLink(item_);
    ReleaseObjectLink(link_);
}

TCustomdxBarContainerItem* TdxBarContainerLinkData::Item() const {
    // The object link's Ref is read on each call instead of keeping a plain pointer, so an item
    // destroyed during the expansion shows up as null. ItemLink and ExpandedLink work the same
    // way.
    return item_ ? static_cast<TCustomdxBarContainerItem*>(item_->Ref) : nullptr;
}

TdxBarItemLink* TdxBarContainerLinkData::ItemLink() const {
    return link_ ? static_cast<TdxBarItemLink*>(link_->Ref) : nullptr;
}

// Each generated link is held through an object link, so one that was freed elsewhere is passed
// over when the expansion is undone.
void TdxBarContainerLinkData::AddExpandedLink(TdxBarItemLink* link) { expanded_.push_back(AcquireObjectLink(link)); }

TdxBarItemLink* TdxBarContainerLinkData::ExpandedLink(int index) const {
    // An index outside the list throws, while a link that has been freed since gives null.
    TcxObjectLink* link = expanded_.at(static_cast<std::size_t>(index));
    return link ? static_cast<TdxBarItemLink*>(link->Ref) : nullptr;
}

void TdxBarContainerLinkData::FreeExpandedLinks() {
    // The list is moved out before anything is freed, so a call that comes back here while a link
    // is being destroyed finds it empty and frees nothing twice.
    std::vector<TcxObjectLink*> expanded = std::move(expanded_);
    expanded_.clear();
    for (TcxObjectLink* link : expanded) {
        if (link && link->Ref) platform::TObject::Free(link->Ref);
        ReleaseObjectLink(link);
    }
}

// ---- The container base ---------------------------------------------------------------

void TCustomdxBarContainerItem::FillLinks(TdxBarItemLinks* target, TdxBarContainerLinkData* data, int index) {
    (void)target;
    (void)data;
    (void)index;
    // Clearing is put off from the collapse to the next fill, so the generated items outlive the
    // collapse. It must precede OnGetData and the building of new items.
    if (clearMarked_) ClearItemList();
    // The count is the number of lists the item currently fills. The event is raised for the first
    // one only, and ReleaseLinks counts down again, so each fill needs its release.
    if (populationCount_ == 0 && OnGetData) OnGetData(this);
    ++populationCount_;
}

TdxBarItemLink* TCustomdxBarContainerItem::AddGeneratedLink(TdxBarItemLinks* target, TdxBarContainerLinkData* data,
                                                            int index, TdxBarItem* item) {
    TdxBarItemLink* link = target->AddLink();
    TdxBarItemLink* containerLink = data->ItemLink();
    link->SetOriginalLink(containerLink);
    // The new link is already counted, so the last valid position is Count - 1: with 5 links after
    // the addition, an asked index of 9 becomes 4.
    link->SetIndex(std::min(index, target->Count() - 1));
    // Bound before the usage is copied: binding gives a new link the
    // initial usage, which would replace the container link's.
    link->SetItem(item);
    if (containerLink) {
        link->SetUseCount(containerLink->UseCount());
        // A container whose own link gets replaced has its recent index saved in the record, and
        // that one is preferred. It is -1 or less when nothing was saved, and then the link's
        // present value is used.
        link->SetRecentIndex(data->RecentIndex() >= 0 ? data->RecentIndex() : containerLink->RecentIndex());
    }
    // Recording the link is what lets ReleaseLinks remove it later; a link added without this
    // would stay in the list after the collapse.
    data->AddExpandedLink(link);
    return link;
}

void TCustomdxBarContainerItem::ReleaseLinks(TdxBarContainerLinkData* data) {
    // The check keeps the count from going below zero, which would stop OnGetData from being
    // raised at the next fill.
    if (populationCount_ > 0) --populationCount_;
    data->FreeExpandedLinks();
}

// The base has no items to clear and just drops the mark. Overrides clear their own items and then
// call this.
void TCustomdxBarContainerItem::ClearItemList() { clearMarked_ = false; }

bool TCustomdxBarContainerItem::CanExpand(TdxBarItemLinks* links) {
    (void)links;
    // False while FillLinks runs, so an item reached again from within its own filling is not
    // expanded a second time.
    return !populating_;
}

void TCustomdxBarContainerItem::ContentChanged() {
    // A handler of OnGetData usually changes the content. Such changes arrive while CanExpand is
    // false and are ignored, so filling does not set off another update of itself.
    if (CanExpand(ItemLinks())) VisibleChanged();
}

// ---- The container item -----------------------------------------------------------------

TdxBarContainerItem::TdxBarContainerItem(platform::TComponent* owner) : Derive(owner) {
    ItemLinks()->OnChange = [this](platform::TObject*) { ContentChanged(); };
}

// The handler captures this object, so it is removed before destruction goes further.
TdxBarContainerItem::~TdxBarContainerItem() { ItemLinks()->OnChange = nullptr; }

void TdxBarContainerItem::FillLinks(TdxBarItemLinks* target, TdxBarContainerLinkData* data, int index) {
    TCustomdxBarContainerItem::FillLinks(target, data, index);
    TdxBarItemLinks* own = ItemLinks();
    // Filling its own list would add links to the very list being read. The base call has already
    // counted this fill, so the later release still balances.
    if (target == own) return;
    target->BeginUpdate();
    try {
        std::vector<TdxBarItemLink*> showable;
        // The links to copy are gathered before the first one is added, so the loop below runs
        // over a fixed set.
        for (int i = 0; i < own->ShowableCount(); ++i) showable.push_back(own->ShowableLink(i));
        for (std::size_t i = 0; i < showable.size(); ++i) {
            TdxBarItemLink* generated = AddGeneratedLink(target, data, index + static_cast<int>(i), showable[i]->Item());
            generated->Assign(showable[i]);
            // Set after Assign so that this value stands: only the first link of a container that
            // replaces its own link begins a group.
            generated->SetBeginGroup(i == 0 && ReplacesOwnLink());
        }
    } catch (...) {
        target->EndUpdate();
        throw;
    }
    target->EndUpdate();
}

bool TdxBarContainerItem::HasShowableLinks() {
    // A container that holds itself (through a damaged stored form) is
    // asked once.
    static std::vector<const TdxBarContainerItem*> asking;
    // If A holds B and B holds A, the inner question about A is answered false, so the answer
    // depends on the other items alone and the recursion ends.
    if (std::find(asking.begin(), asking.end(), this) != asking.end()) return false;
    asking.push_back(this);
    // The guard takes the container off the list on every way out, including an exception. Left
    // there, it would answer false from then on.
    struct Leave {
        const TdxBarContainerItem* item;
        ~Leave() { std::erase(asking, item); }
    } leave{this};
    TdxBarItemLinks* own = ItemLinks();
    for (int i = 0; i < own->Count(); ++i)
        if (TdxBarItem* item = own->LinkAt(i)->Item(); item && item->CanBeShownNow()) return true;
    return false;
}

// With a handler for OnGetData the content is not known until the item is filled, so the item
// counts as having some without the event being raised.
bool TdxBarContainerItem::HasDisplayableContent() { return static_cast<bool>(OnGetData) || HasShowableLinks(); }

bool TdxBarContainerItem::CanMergeWith(TdxBarItem* item) { return dynamic_cast<TdxBarContainerItem*>(item) != nullptr; }

bool TdxBarContainerItem::CanExpand(TdxBarItemLinks* links) {
    if (!TCustomdxBarContainerItem::CanExpand(links)) return false;
    // Links without a window can always be expanded; a window that is being destroyed gets no new
    // links.
    TCustomdxBarControl* window = links ? links->BarControl() : nullptr;
    return !window || !BarSeams().IsControlDestroying(window);
}

// ---- The list item ----------------------------------------------------------------------

TdxBarListItem::TdxBarListItem(platform::TComponent* owner)
    : Derive(owner), items_(std::make_unique<platform::TStringList>()), generated_(std::make_unique<platform::TComponentList>(true)) {
    items_->OnChange = [this](platform::TObject*) { ContentChanged(); };
}

TdxBarListItem::~TdxBarListItem() {
    items_->OnChange = nullptr;
    // The generated buttons have click handlers that point to this item, so they are destroyed
    // while it still exists.
    generated_.reset();
}

std::vector<TdxBarButton*> TdxBarListItem::Buttons() const {
    std::vector<TdxBarButton*> buttons;
    // The generated list can hold other items too, such as the label of the extra pane. Skipping
    // them keeps the n-th button paired with the n-th entry that is not "-".
    for (int i = 0; i < generated_->Count(); ++i)
        if (auto* button = dynamic_cast<TdxBarButton*>(generated_->Items(i))) buttons.push_back(button);
    return buttons;
}

platform::TStrings* TdxBarListItem::Items() const { return items_.get(); }

void TdxBarListItem::SetItems(platform::TStrings* value) { items_->Assign(value); }

int TdxBarListItem::GeneratedCount() const { return generated_->Count(); }

TdxBarItem* TdxBarListItem::Generated(int index) const { return dynamic_cast<TdxBarItem*>(generated_->Items(index)); }

int TdxBarListItem::DataIndex() const {
    // itemIndex_ counts the "-" entries and the data index does not. For "A", "-", "B", index 2
    // gives 1. An index on a "-" gives the entry before it, or -1 if there is none.
    if (itemIndex_ < 0 || itemIndex_ >= items_->Count()) return -1;
    int count = 0;
    for (int j = 0; j <= itemIndex_; ++j)
        if (items_->Get(j) != "-") ++count;
    return count - 1;
}

void TdxBarListItem::SetDataIndex(int value) {
    if (items_->Count() == 0) {
        itemIndex_ = -1;
        return;
    }
    // Reverses DataIndex: for "A", "-", "B", the value 1 is reached at j = 2.
    int count = -1;
    for (int j = 0; j < items_->Count(); ++j) {
        if (items_->Get(j) != "-") ++count;
        if (count == value) {
            itemIndex_ = j;
            return;
        }
    }
    // A value that was not reached sets the index one past the end, for example 3 for the value 5
    // in a list of three. DataIndex reads that as -1, and no button is checked.
    itemIndex_ = items_->Count();
}

std::string TdxBarListItem::EntryNumber(int i) {
    // Positions 0 to 8 give "1" to "9", 9 to 34 give "A" to "Z", and from 35 on there is no
    // number.
    if (i < 9) return std::string(1, static_cast<char>('1' + i));
    if (i < 9 + 26) return std::string(1, static_cast<char>('A' + (i - 9)));
    return {};
}

std::string TdxBarListItem::GetItemText(int index) { return FormatItemText(items_->Get(index)); }

void TdxBarListItem::FillLinks(TdxBarItemLinks* target, TdxBarContainerLinkData* data, int index) {
    TCustomdxBarContainerItem::FillLinks(target, data, index);
    TdxBarManager* manager = BarManager();
    std::vector<TdxBarButton*> buttons = Buttons();
    // Buttons left from an earlier fill are used again, so an item shown in several lists shares
    // one set of buttons among them.
    const bool make = buttons.empty();
    struct Entry {
        int j;
        bool beginGroup;
    };
    std::vector<Entry> entries;
    // The first entry begins a group. Several "-" in a row act as one and a trailing one has no
    // effect: "A", "-", "-", "B" gives entries 0 and 3, both beginning a group.
    bool groupNext = true;
    for (int j = 0; j < items_->Count(); ++j) {
        if (items_->Get(j) == "-") {
            groupNext = true;
            continue;
        }
        entries.push_back({j, groupNext});
        groupNext = false;
    }
    if (make) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int j = entries[i].j;
            auto* button = new TdxBarButton(manager ? manager->Owner() : nullptr);
            if (TdxBarDesignController* controller = BarDesignController())
                controller->AddInternalItem(button, generated_.get());
            else
                generated_->Add(button);
            buttons.push_back(button);
            button->SetAction(Action());
            if (showCheck_ && j == itemIndex_) {
                button->SetButtonStyle(bsChecked);
                button->SetDown(true);
            }
            const std::string number = showNumbers_ ? EntryNumber(static_cast<int>(i)) : std::string();
            // The number comes from the position among the real entries, so "-" uses none up. The
            // "&" makes it the access key: the second entry "Open" becomes "&2 Open".
            button->SetCaption((number.empty() ? std::string() : "&" + number + " ") + GetItemText(j));
            button->SetHint(GetItemHint(items_->Get(j)));
            // The tag is the index in items_ with "-" counted, the same counting as itemIndex_, so
            // EntryClick can store it directly.
            button->SetTag(j);
            button->OnClick = platform::TNotifyEvent(this, &TdxBarListItem::EntryClick);
            button->SetEnabled(Enabled());
        }
    }
    // Reused buttons may differ in number from the entries if these have changed since, so only
    // the pairs both sides have get a link.
    const std::size_t count = std::min(entries.size(), buttons.size());
    for (std::size_t i = 0; i < count; ++i) {
        TdxBarItemLink* link = AddGeneratedLink(target, data, index + static_cast<int>(i), buttons[i]);
        link->SetBeginGroup(entries[i].beginGroup);
    }
}

void TdxBarListItem::ClearItemList() {
    const std::vector<TdxBarButton*> buttons = Buttons();
    // Buttons that still have a link in some list are kept, as that list is showing them. One
    // linked button keeps the whole set.
    const bool linked = std::any_of(buttons.begin(), buttons.end(), [](TdxBarButton* b) { return b->LinkCount() > 0; });
    if (!linked) generated_->Clear();
    TCustomdxBarContainerItem::ClearItemList();
}

bool TdxBarListItem::HasDisplayableContent() { return static_cast<bool>(OnGetData) || items_->Count() > 0; }

void TdxBarListItem::EntryClick(platform::TObject* sender) {
    auto* button = dynamic_cast<TdxBarButton*>(sender);
    if (!button) return;
    // The index is stored before Click, so a click handler already sees the chosen entry.
    itemIndex_ = static_cast<int>(button->Tag());
    Click();
}

void TdxBarListItem::Click() {
    // While one of the item's own links is active the click ends here, without reaching the base.
    if (ActiveLink()) return;
    TdxBarItem::Click();
}

// ---- The extra pane's list ------------------------------------------------------------------

TdxBarExtraPaneListItem::TdxBarExtraPaneListItem(platform::TComponent* owner) : Derive(owner) {}

// The strings carry plain pointers to the entries, so they are emptied while the entries still
// exist.
TdxBarExtraPaneListItem::~TdxBarExtraPaneListItem() { Items()->Clear(); }

void TdxBarExtraPaneListItem::AddEntry(const std::string& fileName, const std::string& displayText, int imageIndex) {
    auto entry = std::make_unique<TdxBarExtraPaneEntry>();
    entry->FileName = fileName;
    entry->DisplayText = displayText;
    entry->ImageIndex = imageIndex;
    TdxBarExtraPaneEntry* object = entry.get();
    // entries_ owns the entry and the string list only points to it. It is stored first because
    // adding the string reports a change, and the entry must be in place by then.
    entries_.push_back(std::move(entry));
    Items()->AddObject(fileName, object);
}

TdxBarExtraPaneEntry* TdxBarExtraPaneListItem::Entry(int index) const {
    if (index < 0 || index >= Items()->Count()) return nullptr;
    // Null also for a string that was added directly to Items without an entry object.
    return dynamic_cast<TdxBarExtraPaneEntry*>(Items()->GetObject(index));
}

std::string TdxBarExtraPaneListItem::GetItemText(int index) {
    TdxBarExtraPaneEntry* entry = Entry(index);
    std::string text = entry ? entry->DisplayText : std::string();
    if (OnGetDisplayText) OnGetDisplayText(this, index, text);
    // The display text comes first, then whatever the handler makes of it. The file name is used
    // only if both leave the text empty.
    if (!text.empty() || !entry) return text;
    std::string name = entry->FileName;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
    // Only the last extension goes: "docs/report.v2.txt" becomes "report.v2". A name that merely
    // starts with a dot, such as ".profile", stays whole.
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

bool TdxBarExtraPaneListItem::HasDisplayableContent() {
    return TdxBarListItem::HasDisplayableContent() || !Caption().empty();
}

void TdxBarExtraPaneListItem::FillLinks(TdxBarItemLinks* target, TdxBarContainerLinkData* data, int index) {
    TdxBarListItem::FillLinks(target, data, index);
    // Each button's entry is found by its Tag, so "-" entries shift nothing.
    bool anyImage = false;
    // All entries are checked before any button is styled, since a single image switches every
    // button to caption and glyph, which keeps the rows alike.
    for (int j = 0; j < Items()->Count(); ++j)
        if (TdxBarExtraPaneEntry* entry = Entry(j); entry && entry->ImageIndex >= 0) anyImage = true;
    for (TdxBarButton* button : Buttons()) {
        if (TdxBarExtraPaneEntry* entry = Entry(static_cast<int>(button->Tag())); entry && entry->ImageIndex >= 0)
            button->SetImageIndex(entry->ImageIndex);
        button->SetPaintStyle(anyImage ? psCaptionGlyph : psStandard);
    }
    TdxBarLabel* label = nullptr;
    // The label lives in the same generated list as the buttons, so it is found again on a later
    // fill and only its caption is renewed.
    for (int i = 0; i < GeneratedItems()->Count() && !label; ++i) label = dynamic_cast<TdxBarLabel*>(GeneratedItems()->Items(i));
    if (!label) {
        TdxBarManager* manager = BarManager();
        label = new TdxBarLabel(manager ? manager->Owner() : nullptr);
        if (TdxBarDesignController* controller = BarDesignController())
            controller->AddInternalItem(label, GeneratedItems());
        else
            GeneratedItems()->Add(label);
    }
    label->SetCaption(Caption());
    // Position 0 puts the label ahead of all links of the target, not just this item's. It is
    // recorded in `data` like the others, so the collapse removes it.
    AddGeneratedLink(target, data, 0, label);
}

// ---- Expanding a list -------------------------------------------------------------------------

TdxBarContainerExpansion::~TdxBarContainerExpansion() {
    // Collapsing comes first because it reads linksAlive_ to learn whether the list still exists.
    Collapse();
    ReleaseObjectLink(linksAlive_);
}

void TdxBarContainerExpansion::Expand(TdxBarItemLinks* links) {
    // The previous expansion is undone while links_ still names the list it was made in. Only then
    // is the new list taken over.
    Collapse();
    ReleaseObjectLink(linksAlive_);
    links_ = links;
    linksAlive_ = AcquireObjectLink(links);
    if (!links) return;
    // Each item is expanded once per list. This stops a second link to the same item, and also
    // containers that generate links to each other, which would otherwise never end.
    std::set<TCustomdxBarContainerItem*> expanding;
    links->BeginUpdate();
    try {
        for (int i = 0; i < links->Count(); ++i) {
            TdxBarItemLink* link = links->LinkAt(i);
            auto* item = dynamic_cast<TCustomdxBarContainerItem*>(link->Item());
            if (!item || link->ShowableIndex() < 0 || expanding.count(item) || !item->CanExpand(links)) continue;
            expanding.insert(item);
            auto record = std::make_unique<TdxBarContainerLinkData>(item, link, i);
            TdxBarContainerLinkData* data = record.get();
            // The record is stored before the item fills the list, so links added before an
            // exception can still be removed by Collapse.
            records_.push_back(std::move(record));
            const bool replaces = item->ReplacesOwnLink();
            if (replaces) data->SetRecentIndex(link->RecentIndex());
            item->SetPopulating(true);
            try {
                // The generated links go right behind the container's own. The loop then walks
                // over them too, so containers nested inside are expanded by the same pass.
                item->FillLinks(links, data, i + 1);
            } catch (...) {
                item->SetPopulating(false);
                throw;
            }
            item->SetPopulating(false);
            // A replacing container gives up its place. Its link is taken out of the list but not
            // freed, and the record remembers where it goes back.
            if (replaces && link->Collection() == links) {
                link->MoveToRecentEnd();
                link->SetCollection(nullptr);
                // Taking the link out moves the next one into its place. With the container at 2
                // and its links at 3 and 4, these are now at 2 and 3, and stepping back makes the
                // loop continue at 2.
                --i;
            }
        }
    } catch (...) {
        links->EndUpdate();
        throw;
    }
    links->EndUpdate();
}

void TdxBarContainerExpansion::Collapse() {
    if (records_.empty()) return;
    // If the list was destroyed in the meantime, the records are still released but no link is put
    // back.
    TdxBarItemLinks* links = linksAlive_ && linksAlive_->Ref ? links_ : nullptr;
    for (auto& record : records_)
        if (TCustomdxBarContainerItem* item = record->Item()) item->MarkForClearing();
    if (links) links->BeginUpdate();
    try {
        // The newest record is undone first. Each saved index was taken after the earlier
        // expansions, so it fits only once all later ones are gone.
        for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
            TdxBarContainerLinkData* data = it->get();
            // A destroyed item cannot lower its count, but the links it generated still have to be
            // freed.
            if (TCustomdxBarContainerItem* item = data->Item())
                item->ReleaseLinks(data);
            else
                data->FreeExpandedLinks();
            TdxBarItemLink* link = data->ItemLink();
            // A link that never left the list needs nothing more; only one taken out by a
            // replacing container is put back.
            if (!links || !link || link->Collection() == links) continue;
            link->SetCollection(links);
            // The link rejoins the list first, since its position can only be set among that
            // list's links. The limit covers a list that has become shorter in the meantime.
            link->SetIndex(std::min(data->ItemIndex(), links->Count() - 1));
            if (data->RecentIndex() >= 0) link->SetRecentIndex(data->RecentIndex());
        }
    } catch (...) {
        // Even on failure the records go before EndUpdate, and their destructors free the
        // generated links that are left, so the update ends without them.
        records_.clear();
        if (links) links->EndUpdate();
        throw;
    }
    records_.clear();
    if (links) links->EndUpdate();
}

}  // namespace bars
