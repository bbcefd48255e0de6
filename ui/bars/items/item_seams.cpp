// What the bars ask of item links and items, answered by the real ones.
#include "platform/rtl/class_cast.h"
#include "platform/rtl/inifiles.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"

namespace bars {

// Passes the questions and commands that the bars send through TdxBarSeams to the concrete link
// and item classes, mainly as a single call each. A null list is tolerated wherever a list is
// acted on or queried: commands do nothing, and queries give false or an empty vector. Lists are
// created and deleted here, while callers hold plain pointers in between. The bar given for a new
// list must not be null, as its manager is read at once.
TdxBarItemLinks* TdxBarSeams::CreateBarItemLinks(TdxBar* bar) {
    return new TdxBarControlItemLinks(bar->BarManager(), bar);
}

void TdxBarSeams::FreeItemLinks(TdxBarItemLinks* links) { delete links; }

void TdxBarSeams::AssignItemLinks(TdxBarItemLinks* target, TdxBarItemLinks* source) {
    // A list given itself as the source is left untouched.
    if (target && source != target) target->Assign(source);
}

void TdxBarSeams::ForgetRecentLayout(TdxBarItemLinks* links) {
    if (links) links->RebuildLists();
}

bool TdxBarSeams::LinksAnswerShortCut(TdxBarItemLinks* links, int shortCut) {
    return links && links->ProcessShortCut(static_cast<platform::TShortCut>(shortCut));
}

TdxBarItem* TdxBarSeams::ItemOfComponent(TdxBarComponent* component) {
    return platform::ClassCast<TdxBarItem>(component);
}

// The conversion to the base class compiles only where TdxBarItem is fully defined; null stays
// null.
TdxBarComponent* TdxBarSeams::ComponentOfItem(TdxBarItem* item) { return item; }

std::vector<TdxBarLayoutLink> TdxBarSeams::StoredLinks(TdxBarItemLinks* links) {
    return links ? links->StoredLinks() : std::vector<TdxBarLayoutLink>();
}

bool TdxBarSeams::LinksUseRecentItems(TdxBarItemLinks* links) { return links && links->UseRecentItems(); }

std::vector<TdxBarExistingLink> TdxBarSeams::ExistingLinks(TdxBarItemLinks* links,
                                                           const std::vector<TdxBarComponent*>& newItems) {
    return links ? links->ExistingLinks(newItems) : std::vector<TdxBarExistingLink>();
}

void TdxBarSeams::ApplyReadLinks(TdxBarItemLinks* links, const std::vector<TdxBarLayoutLink>& read,
                                 const std::vector<TdxBarLinkOrigin>& order) {
    if (links) links->ApplyReadLinks(read, order);
}

void TdxBarSeams::ApplyLinksUsage(TdxBarItemLinks* links, const std::vector<bool>& mostRecentlyUsed) {
    if (links) links->ApplyUsageFlags(mostRecentlyUsed);
}

TdxBarItemLinks* TdxBarSeams::SubItemLinks(TdxBarComponent* item) {
    auto* subItem = dynamic_cast<TCustomdxBarSubItem*>(item);
    // Null, or a component that is not a sub item, gives null, which the list methods above
    // accept, so callers may pass the result straight on.
    return subItem ? subItem->ItemLinks() : nullptr;
}

void TdxBarSeams::ResetLinkedItems(TdxBarItemLinks* links, platform::TCustomIniFile& file, const std::string& prefix) {
    if (links) links->RestoreSubItemLayouts(file, prefix);
}

void TdxBarSeams::ResetItemUsage(TdxBarComponent* item, platform::TCustomIniFile& file, const std::string& prefix) {
    // A component that is not an item is skipped without notice.
    if (auto* barItem = dynamic_cast<TdxBarItem*>(item)) barItem->ReadNestedRecentUse(file, prefix);
}

}  // namespace bars
