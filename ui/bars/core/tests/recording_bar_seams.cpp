// The recording seams of the bar tests.
#include "ui/bars/core/tests/recording_bar_seams.h"

#include <algorithm>

#include "ui/bars/core/bar.h"

namespace bars::testing {

// Stands in for the dock sites, bar windows and link lists that the bars work with. Each Make or
// Create method allocates a small record, uses its address as the opaque handle and keeps the
// record in a map under that handle, so erasing the entry frees it and ends the handle. The other
// methods turn a handle back into its record through these maps. The handles must not be
// dereferenced as the types they claim to be.
TdxDockControl* RecordingBarSeams::MakeDockControl(TdxBarManager* manager, TdxBarDockingStyle side) {
    auto site = std::make_unique<Site>();
    site->manager = manager;
    site->side = side;
    auto* handle = reinterpret_cast<TdxDockControl*>(site.get());
    sites_[handle] = std::move(site);
    return handle;
}

// A null or freed site is not in the map, and at() then throws std::out_of_range, so a test fails
// at the first use of a stale site.
RecordingBarSeams::Site& RecordingBarSeams::SiteOf(TdxDockControl* site) { return *sites_.at(site); }

// Unlike SiteOf, an unknown or freed control gives null here, and the methods built on it then
// answer dsNone or null, or do nothing.
RecordingBarSeams::Window* RecordingBarSeams::WindowOf(TCustomdxBarControl* control) {
    auto found = windows_.find(control);
    return found == windows_.end() ? nullptr : found->second.get();
}

int RecordingBarSeams::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

TCustomdxBarControl* RecordingBarSeams::CreateBarControl(TdxBar* bar) {
    auto window = std::make_unique<Window>();
    window->bar = bar;
    auto* handle = reinterpret_cast<TCustomdxBarControl*>(window.get());
    // Moving the unique_ptr leaves the record where it is, so the handle taken above stays right.
    windows_[handle] = std::move(window);
    calls.push_back("Create");
    return handle;
}

void RecordingBarSeams::FreeBarControl(TdxBar*, TCustomdxBarControl* control) {
    // Erasing an unknown control does nothing, yet the call is still recorded.
    windows_.erase(control);
    calls.push_back("Free");
}

TdxDockControl* RecordingBarSeams::ControlDockControl(TCustomdxBarControl* control) {
    Window* window = WindowOf(control);
    return window ? window->site : nullptr;
}

TdxBarDockingStyle RecordingBarSeams::ControlDockingStyle(TCustomdxBarControl* control) {
    Window* window = WindowOf(control);
    return window ? window->style : dsNone;
}

void RecordingBarSeams::SetControlDockingStyle(TCustomdxBarControl* control, TdxBarDockingStyle style) {
    if (Window* window = WindowOf(control)) window->style = style;
}

void RecordingBarSeams::SetControlDockControl(TCustomdxBarControl* control, TdxDockControl* site) {
    if (Window* window = WindowOf(control)) window->site = site;
}

void RecordingBarSeams::SaveBarPosition(TCustomdxBarControl* control) {
    // The call is recorded before the lookup, so it counts even for a control without a record.
    calls.push_back("Save");
    if (Window* window = WindowOf(control)) {
        window->bar->SetDockedLeft(savedPosition.X);
        window->bar->SetDockedTop(savedPosition.Y);
    }
}

TdxDockControl* RecordingBarSeams::CreateAutomaticDockSite(TdxBarManager* manager, TdxBarDockingStyle side) {
    TdxDockControl* site = MakeDockControl(manager, side);
    SiteOf(site).automatic = true;
    return site;
}

void RecordingBarSeams::FreeDockSite(TdxDockControl* site) { sites_.erase(site); }

// An index outside 0 to size - 1 gives null instead of failing.
TdxDockRow* RecordingBarSeams::RowAt(TdxDockControl* site, int index) {
    auto& rows = SiteOf(site).rows;
    return index >= 0 && index < static_cast<int>(rows.size()) ? reinterpret_cast<TdxDockRow*>(rows[index].get())
                                                              : nullptr;
}

int RecordingBarSeams::RowIndex(TdxDockControl* site, TdxDockRow* row) {
    auto& rows = SiteOf(site).rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (reinterpret_cast<TdxDockRow*>(rows[i].get()) == row) return static_cast<int>(i);
    return -1;
}

TdxDockRow* RecordingBarSeams::AppendRow(TdxDockControl* site) {
    auto& rows = SiteOf(site).rows;
    // Only the address of the int serves as the row. It has its own allocation, so the handle
    // survives when the vector grows.
    rows.push_back(std::make_unique<int>(0));
    return reinterpret_cast<TdxDockRow*>(rows.back().get());
}

// Only the bar learns its row; the site keeps no list of the bars in it.
void RecordingBarSeams::MoveBarToRow(TdxBar* bar, TdxDockRow* row) { bar->SetDockRow(row); }

TdxBarItemLinks* RecordingBarSeams::CreateBarItemLinks(TdxBar* bar) {
    auto links = std::make_unique<Links>();
    links->bar = bar;
    auto* handle = reinterpret_cast<TdxBarItemLinks*>(links.get());
    links_[handle] = std::move(links);
    return handle;
}

void RecordingBarSeams::FreeItemLinks(TdxBarItemLinks* links) { links_.erase(links); }

std::vector<TdxBarLayoutLink> RecordingBarSeams::StoredLinks(TdxBarItemLinks* links) {
    auto found = links_.find(links);
    return found == links_.end() ? std::vector<TdxBarLayoutLink>{} : found->second->links;
}

std::vector<TdxBarExistingLink> RecordingBarSeams::ExistingLinks(TdxBarItemLinks* links,
                                                                 const std::vector<TdxBarComponent*>& newItems) {
    std::vector<TdxBarExistingLink> existing;
    for (const TdxBarLayoutLink& link : StoredLinks(links)) {
        bool isNew = false;
        // Items are matched by name. With links A and B and the new item B, the result is A with
        // false and B with true.
        for (TdxBarComponent* item : newItems) isNew = isNew || item->Name() == link.ItemName;
        existing.push_back({link.ItemName, isNew});
    }
    return existing;
}

void RecordingBarSeams::ApplyReadLinks(TdxBarItemLinks* links, const std::vector<TdxBarLayoutLink>& read,
                                       const std::vector<TdxBarLinkOrigin>& order) {
    auto found = links_.find(links);
    if (found == links_.end()) return;
    // The old list is copied first, because the origins index into it as it was before the load.
    // With old A, B, read C and an order of read 0, old 1, the result is C, B; A is dropped
    // because no origin names it.
    const std::vector<TdxBarLayoutLink> old = found->second->links;
    std::vector<TdxBarLayoutLink> now;
    for (const TdxBarLinkOrigin& origin : order) now.push_back(origin.Read ? read[origin.Index] : old[origin.Index]);
    found->second->links = now;
}

void RecordingBarSeams::ResolveLoadedLinks(TdxBarItemLinks* links) {
    // Lists made here need no resolving; a handle from elsewhere goes to the real seam.
    if (!links_.count(links)) TdxBarSeams::ResolveLoadedLinks(links);
}

std::vector<TdxBarItemLink*> RecordingBarSeams::BrokenLinks(TdxBarItemLinks* links) {
    return links_.count(links) ? std::vector<TdxBarItemLink*>{} : TdxBarSeams::BrokenLinks(links);
}

}  // namespace bars::testing
