// The manager's bars, items, groups and categories: where they are made,
// freed and reached.
#include <algorithm>

#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_categories.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"

namespace bars {

// Overwrites both pointers without deleting what they held, so call it only while they are null:
// before first use, or after FreeItemsAndGroups and FreeCategories. The accessors below accept the
// null state and report empty lists.
void TdxBarManager::CreateItemLists() {
    itemList_ = new TdxBarComponentList();
    categories_ = new TdxBarManagerCategories(this);
}

void TdxBarManager::CreateBarCollection() { bars_ = new TdxBars(this); }

void TdxBarManager::CreateGroupList() { groupList_ = new TdxBarComponentList(); }

void TdxBarManager::FreeBarCollection() {
    TdxBars* bars = bars_;
    // Detached before the delete, so code that runs while the bars are destroyed finds no
    // collection: BarCount gives 0 and RemoveDockControl skips its walk over the bars.
    bars_ = nullptr;
    mainMenuBar_ = nullptr;
    delete bars;
}

// Internal items first, then the items (the list owns them now), then the
// groups.
void TdxBarManager::FreeItemsAndGroups() {
    if (internalItems_) internalItems_->Clear();
    // The count is read again on each pass, so the loop ends only because a freed component leaves
    // the list. Three items go at indices 2, 1, 0. The pointer stays set until the list is empty,
    // since ExtractItem does nothing once it is null.
    if (itemList_) {
        while (itemList_->Count() > 0) platform::TObject::Free(itemList_->Component(itemList_->Count() - 1));
        delete itemList_;
        itemList_ = nullptr;
    }
    if (groupList_) {
        while (groupList_->Count() > 0) platform::TObject::Free(groupList_->Component(groupList_->Count() - 1));
        delete groupList_;
        groupList_ = nullptr;
    }
}

void TdxBarManager::FreeCategories() {
    delete categories_;
    categories_ = nullptr;
}

platform::TStrings* TdxBarManager::Categories() const { return categories_; }

// Copies the strings into the manager's own object; the caller keeps ownership of the one passed
// in.
void TdxBarManager::SetCategories(platform::TStrings* value) {
    if (categories_) categories_->Assign(value);
}

int TdxBarManager::CategoryCount() const { return categories_ ? categories_->Count() : 0; }

// With create false the result may be null even for a valid index, which is why Loaded tests it
// before use.
TdxBarCategoryData* TdxBarManager::CategoryData(int index, bool create) const {
    return categories_ ? categories_->Data(index, create) : nullptr;
}

int TdxBarManager::ItemCount() const { return itemList_ ? itemList_->Count() : 0; }

TdxBarItem* TdxBarManager::Items(int index) const {
    if (!itemList_ || index < 0 || index >= itemList_->Count()) return nullptr;
    return BarSeams().ItemOfComponent(itemList_->Component(index));
}

void TdxBarManager::ExtractItem(platform::TComponent* item) {
    if (itemList_) itemList_->Extract(item);
}

// An item without a component reports -1, which cannot be mistaken for a category index.
int TdxBarManager::ItemCategory(TdxBarItem* item) const {
    TdxBarComponent* component = BarSeams().ComponentOfItem(item);
    return component ? component->Category() : -1;
}

TdxBarItemVisible TdxBarManager::ItemVisible(TdxBarItem* item) const {
    TdxBarComponent* component = BarSeams().ComponentOfItem(item);
    return component ? component->Visible() : ivNever;
}

void TdxBarManager::SetItemVisible(TdxBarItem* item, TdxBarItemVisible value) {
    if (TdxBarComponent* component = BarSeams().ComponentOfItem(item)) component->SetVisible(value);
}

int TdxBarManager::GroupCount() const { return groupList_ ? groupList_->Count() : 0; }

// A valid index can still give null, when the entry there is not a TdxBarGroup.
TdxBarGroup* TdxBarManager::Groups(int index) const {
    if (!groupList_ || index < 0 || index >= groupList_->Count()) return nullptr;
    return dynamic_cast<TdxBarGroup*>(groupList_->Component(index));
}

int TdxBarManager::BarCount() const { return bars_ ? bars_->Count() : 0; }

TdxBar* TdxBarManager::BarAt(int index) const {
    // BarCount is 0 without a collection, so the range test also guards the dereference. With
    // three bars, 0 to 2 pass, while -1 and 3 give null.
    return index >= 0 && index < BarCount() ? bars_->Items(index) : nullptr;
}

TdxBar* TdxBarManager::BarByName(const std::string& name) const {
    for (int i = 0; i < BarCount(); ++i)
        if (bars_->Items(i)->Name() == name) return bars_->Items(i);
    return nullptr;
}

// The comparison is exact, including case; if captions repeat, the bar with the lowest index wins.
TdxBar* TdxBarManager::BarByCaption(const std::string& caption) const {
    for (int i = 0; i < BarCount(); ++i)
        if (bars_->Items(i)->Caption() == caption) return bars_->Items(i);
    return nullptr;
}

bool TdxBarManager::BarVisible(TdxBar* bar) const { return bar && bar->Visible(); }

void TdxBarManager::SetBarVisible(TdxBar* bar, bool value) {
    if (bar) bar->SetVisible(value);
}

bool TdxBarManager::BarHiddenWhenEmpty(TdxBar* bar) const { return bar && bar->HiddenWhenEmpty(); }

void TdxBarManager::SetBarHiddenWhenEmpty(TdxBar* bar, bool value) {
    if (bar) bar->SetHiddenWhenEmpty(value);
}

}  // namespace bars
