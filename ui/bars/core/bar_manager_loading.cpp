// What the bar manager does with the links read with its form: they find
// their items by name, and while designing the links that found none are
// offered for deletion.
#include <vector>

#include "platform/forms/application.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/message_box.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"

namespace bars {

namespace {

// The link lists of every item and every bar of the manager.
std::vector<TdxBarItemLinks*> AllLinks(const TdxBarManager& manager) {
    std::vector<TdxBarItemLinks*> all;
    for (int i = 0; i < manager.ItemCount(); ++i)
        if (TdxBarItem* item = manager.Items(i); item && item->GetItemLinks()) all.push_back(item->GetItemLinks());
    for (int i = 0; i < manager.Bars()->Count(); ++i)
        if (TdxBarItemLinks* links = manager.Bars()->Items(i)->ItemLinks()) all.push_back(links);
    return all;
}

// The manager's owners' names and its own, joined by dots.
std::string ComponentPath(const platform::TComponent* component) {
    std::string path;
    for (; component; component = component->Owner())
        if (!component->Name().empty()) path = component->Name() + (path.empty() ? "" : "." + path);
    return path;
}

}  // namespace

// Only lists that were read name items: links made in code keep their
// state.
void TdxBarSeams::ResolveLoadedLinks(TdxBarItemLinks* links) {
    bool read = false;
    for (int i = 0; i < links->Count() && !read; ++i) read = links->LinkAt(i)->PendingItemName().has_value();
    if (read) links->ResolveLoadedItems();
}

std::vector<TdxBarItemLink*> TdxBarSeams::BrokenLinks(TdxBarItemLinks* links) {
    std::vector<TdxBarItemLink*> broken;
    for (int i = 0; i < links->Count(); ++i)
        if (!links->LinkAt(i)->Item()) broken.push_back(links->LinkAt(i));
    return broken;
}

void TdxBarManager::ResolveLoadedLinks() {
    for (TdxBarItemLinks* links : AllLinks(*this)) BarSeams().ResolveLoadedLinks(links);
    if (IsDesigning()) SortItemsByCategory();
}

void TdxBarManager::CheckBrokenLinks() {
    std::vector<TdxBarItemLink*> broken;
    for (TdxBarItemLinks* links : AllLinks(*this)) {
        std::vector<TdxBarItemLink*> found = BarSeams().BrokenLinks(links);
        broken.insert(broken.end(), found.begin(), found.end());
    }
    if (broken.empty() || !platform::Application) return;
    const std::string text = ComponentPath(this) +
                             " has broken bar item links. These links are not associated with any bar item, and may "
                             "cause problems when creating a bar layout.\r\n\r\nDo you want to delete broken bar item "
                             "links?";
    const int answer = platform::Application->MessageBox(text, dxBarsProductKey,
                                                         platform::MB_YESNOCANCEL | platform::MB_ICONWARNING);
    if (answer == platform::IDCANCEL) platform::Abort();
    if (answer != platform::IDYES) return;
    for (TdxBarItemLink* link : broken) delete link;
    DesignerModified();
}

}  // namespace bars
