// The manager's bars, items, groups and categories: where they are made,
// freed and reached. Until the bar collection, the component lists and the
// categories exist, a manager has none of them.
#include "ui/bars/core/bar_manager.h"

namespace bars {

void TdxBarManager::CreateItemLists() {}
void TdxBarManager::CreateBarCollection() {}
void TdxBarManager::CreateGroupList() {}
void TdxBarManager::FreeBarCollection() {}
void TdxBarManager::FreeItemsAndGroups() {}
void TdxBarManager::FreeCategories() {}

platform::TStrings* TdxBarManager::Categories() const { return nullptr; }
void TdxBarManager::SetCategories(platform::TStrings* value) { (void)value; }
int TdxBarManager::CategoryCount() const { return 0; }
TdxBarCategoryData* TdxBarManager::CategoryData(int index, bool create) const {
    (void)index, (void)create;
    return nullptr;
}

int TdxBarManager::ItemCount() const { return 0; }
TdxBarItem* TdxBarManager::Items(int index) const {
    (void)index;
    return nullptr;
}
void TdxBarManager::ExtractItem(platform::TComponent* item) { (void)item; }
int TdxBarManager::ItemCategory(TdxBarItem* item) const {
    (void)item;
    return -1;
}
TdxBarItemVisible TdxBarManager::ItemVisible(TdxBarItem* item) const {
    (void)item;
    return ivNever;
}
void TdxBarManager::SetItemVisible(TdxBarItem* item, TdxBarItemVisible value) { (void)item, (void)value; }
int TdxBarManager::GroupCount() const { return 0; }
TdxBarGroup* TdxBarManager::Groups(int index) const {
    (void)index;
    return nullptr;
}

int TdxBarManager::BarCount() const { return 0; }
TdxBar* TdxBarManager::BarAt(int index) const {
    (void)index;
    return nullptr;
}
TdxBar* TdxBarManager::BarByName(const std::string& name) const {
    (void)name;
    return nullptr;
}
TdxBar* TdxBarManager::BarByCaption(const std::string& caption) const {
    (void)caption;
    return nullptr;
}
bool TdxBarManager::BarVisible(TdxBar* bar) const {
    (void)bar;
    return false;
}
void TdxBarManager::SetBarVisible(TdxBar* bar, bool value) { (void)bar, (void)value; }
bool TdxBarManager::BarHiddenWhenEmpty(TdxBar* bar) const {
    (void)bar;
    return false;
}
void TdxBarManager::SetBarHiddenWhenEmpty(TdxBar* bar, bool value) { (void)bar, (void)value; }

}  // namespace bars
