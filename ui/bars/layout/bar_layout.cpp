// The bar layout of a manager in the registry, a settings file or a stream:
// written section by section, and read whole and checked before any bar,
// link or row changes, so that a damaged layout changes nothing.
#include <algorithm>
#include <climits>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/textcase.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/layout/bar_layout_file.h"

namespace bars {

using platform::TComponent;
using platform::TCustomIniFile;

namespace {

// Moves a manager's options, bars and links to and from a TCustomIniFile, so that one WriteLayout
// and one ReadLayout serve the registry, ini files, streams and the saved initial layout. Writing
// clears the sections under a prefix and fills them again; reading collects plain records through
// LayoutRead, then applies them between BeginUpdate and EndUpdate. Bars are matched by index,
// items by name and dock sites by a dotted path of component names, so renaming a component cuts
// its tie to a stored layout. Layout handlers run last in both directions.
constexpr int kLayoutVersion = 53;

// "Software\App" becomes "\Software\App\". An empty path stays empty, which the registry load and
// save take as nothing to do. With the closing backslash, the prefix test in WriteLayout cannot
// match a neighbour: "\App\" is no prefix of "\App2\".
std::string NormalisedRegistryPath(std::string path) {
    if (path.empty()) return path;
    if (path.front() != '\\') path.insert(path.begin(), '\\');
    if (path.back() != '\\') path.push_back('\\');
    return path;
}

// The names of the owner chain of `component` up to and including the first
// form, outermost first, each followed by ".".
std::string OwnerChainPrefix(const TComponent* component) {
    std::string prefix;
    for (const TComponent* owner = component ? component->Owner() : nullptr; owner; owner = owner->Owner()) {
        // The walk goes from the nearest owner outwards, so each name is put in front: a component
        // in Frame1 on Form1 gives "Form1.Frame1.". The form ends the walk, and whatever owns the
        // form does not enter the path.
        prefix = owner->Name() + "." + prefix;
        if (owner->Is<platform::TCustomForm>()) break;
    }
    return prefix;
}

// An empty result stands for no site, a site without a component, or a component without a name,
// as none of these could be found again when reading.
std::string DockControlPath(TdxBarManager* manager, TdxDockControl* site) {
    TComponent* component = site ? BarSeams().DockSiteComponent(site) : nullptr;
    if (!component || component->Name().empty()) return std::string();
    // A site beside the manager is stored without a dot, and ResolveDockControlPath looks such a
    // name up in the manager's owner. The path then does not depend on the form's name.
    if (component->Owner() == manager->Owner()) return component->Name();
    return OwnerChainPrefix(component) + component->Name();
}

// A path from a form by name, or from the manager's owner; none when the
// path leads nowhere or to something that is no dock control.
TdxDockControl* ResolveDockControlPath(TdxBarManager* manager, const std::string& path) {
    if (path.empty()) return nullptr;
    TComponent* root = manager->Owner();
    std::string rest = path;
    const std::size_t dot = path.find('.');
    if (dot != std::string::npos && dot > 0) {
        // Cleared so that an unknown form name resolves to nothing, and the rest of the path is
        // not looked up in the manager's owner by mistake.
        root = nullptr;
        const std::string formName = path.substr(0, dot);
        for (int i = 0; platform::Screen && i < platform::Screen->CustomFormCount() && !root; ++i)
            if (platform::SameText(platform::Screen->CustomForms(i)->Name(), formName))
                root = platform::Screen->CustomForms(i);
        rest = path.substr(dot + 1);
    }
    // "Form2.Frame1.DockTop" starts at Form2, then finds Frame1 in it and DockTop in that. A name
    // that is not found makes root null, which ends the loop and gives no site.
    while (root && !rest.empty()) {
        const std::size_t next = rest.find('.');
        root = root->FindComponent(rest.substr(0, next));
        rest = next == std::string::npos ? std::string() : rest.substr(next + 1);
    }
    return root ? BarSeams().DockSiteOfComponent(root) : nullptr;
}

// Used in both directions: TdxBar::WriteLayout stores this record, and LayoutRead::Bar starts from
// it, so that ReadBarKeys begins with the bar's present values.
TdxBarLayoutBar CaptureBar(TdxBarManager* manager, TdxBar* bar) {
    TdxBarLayoutBar record;
    record.Caption = bar->Caption();
    record.DockControl = DockControlPath(manager, bar->DockControl());
    record.DockedDockControl = DockControlPath(manager, bar->DockedDockControl());
    record.DockedDockingStyle = bar->DockedDockingStyle();
    record.DockedLeft = bar->DockedLeft();
    record.DockedTop = bar->DockedTop();
    record.DockingStyle = bar->DockingStyle();
    record.FloatClientHeight = bar->FloatClientHeight();
    record.FloatClientWidth = bar->FloatClientWidth();
    record.FloatLeft = bar->FloatLeft();
    record.FloatTop = bar->FloatTop();
    record.OneOnRow = bar->OneOnRow();
    record.Row = bar->Row();
    // A bar hidden only while its dock site's window is re-created is shown.
    record.Visible = bar->Visible() || manager->RestoreListIndex(bar) >= 0;
    return record;
}

// What one bar section holds, read and checked.
struct ReadBar {
    TdxBarLayoutBar keys;
    std::vector<TdxBarLayoutLink> links;
};

}  // namespace

// ---- Writing ----------------------------------------------------------------

std::string TdxBarManager::LayoutPrefix() const { return OwnerChainPrefix(this) + Name() + "."; }

// The steps have an order: the erase comes first, as later it would take away what was just
// written, and the handlers come last. The caller chooses the store and brings it to disk; a
// failure here can leave the store half written.
void TdxBarManager::WriteLayout(TCustomIniFile& file, const std::string& prefix, bool registry) {
    const TdxBarLayoutPlace place{prefix, registry};
    // Bars and sub-items that no longer exist would otherwise leave their old sections behind.
    // Sections outside the prefix are kept, so several managers can share one file.
    for (const std::string& section : file.ReadSections())
        if (section.compare(0, prefix.size(), prefix) == 0) file.EraseSection(section);
    // In the registry the prefix is itself the key the layout lives in, so that key is erased too.
    if (registry) file.EraseSection(prefix);

    const std::string main = place.ManagerSection();
    file.WriteInteger(main, "Version", kLayoutVersion);
    // ReadLayout asks for these two under the same condition and otherwise keeps the manager's
    // present values.
    if (HasRecentItemsStyle()) {
        file.WriteBool(main, "MenusShowRecentItemsFirst", MenusShowRecentItemsFirst());
        file.WriteBool(main, "ShowFullMenusAfterDelay", ShowFullMenusAfterDelay());
    }
    file.WriteBool(main, "LargeIcons", LargeIcons());
    file.WriteInteger(main, "MenuAnimations", MenuAnimations());
    file.WriteBool(main, "ShowHint", ShowHint());
    file.WriteBool(main, "ShowShortCutInHint", ShowShortCutInHint());
    file.WriteInteger(main, "BarCount", BarCount());

    // An item without a name can be neither a key nor found again by one:
    // it is left out, and reads back as a new item.
    std::vector<TdxBarComponent*> named;
    for (int i = 0; itemList_ && i < itemList_->Count(); ++i)
        if (!itemList_->Component(i)->Name().empty()) named.push_back(itemList_->Component(i));
    const std::string items = place.ItemsSection();
    file.WriteInteger(items, "ItemCount", static_cast<int>(named.size()));
    // The names form the list of items known to this layout. ReadLayout asks for an item's name
    // with false as the default, so an item added to the program later counts as new.
    for (TdxBarComponent* item : named) file.WriteBool(items, item->Name(), true);

    // The index becomes the section number, so the sections run from 0 to BarCount - 1 without a
    // gap, which ReadLayout insists on.
    for (int n = 0; n < BarCount(); ++n) BarAt(n)->WriteLayout(file, prefix, registry, n);
    TdxBarSeams& seams = BarSeams();
    const TdxBarLinkKeys subItemKeys{false, HasRecentItemsStyle(), IsCapturingSavedLayout()};
    for (TdxBarComponent* item : named) {
        if (TdxBarItemLinks* links = seams.SubItemLinks(item)) {
            // A copy for each item, so that one menu without recent items does not switch usage
            // off for the menus after it.
            TdxBarLinkKeys keys = subItemKeys;
            keys.Usage = keys.Usage && seams.LinksUseRecentItems(links);
            WriteLinkSections(file, place, place.SubItemSection(item->Name()), seams.StoredLinks(links), keys);
        }
    }
    // Handlers run after the erase and after the layout's own sections, so what they add under the
    // prefix stays.
    NotifyIniFileHandlers(WriteIniFileHandlers(), &file, prefix, registry);
}

// Nothing is erased here; the manager has cleared the sections before it calls this for its bars.
// The record and the links share one section name, with the links in sections derived from it.
void TdxBar::WriteLayout(TCustomIniFile& file, const std::string& prefix, bool registry, int index) {
    const TdxBarLayoutPlace place{prefix, registry};
    const std::string section = place.BarSection(index);
    WriteBarKeys(file, section, CaptureBar(manager_, this));
    TdxBarSeams& seams = BarSeams();
    const TdxBarLinkKeys keys{true, manager_->HasRecentItemsStyle() && seams.LinksUseRecentItems(itemLinks_),
                              manager_->IsCapturingSavedLayout()};
    WriteLinkSections(file, place, section, seams.StoredLinks(itemLinks_), keys);
}

// ---- Reading ----------------------------------------------------------------

namespace {

// Gathers the records for one read without changing the manager. ReadLayout of the manager and of
// a single bar both use it, so they read a bar section in the same way.
class LayoutRead {
public:
    LayoutRead(TdxBarManager* manager, TCustomIniFile& file, const std::string& prefix, bool registry)
        : manager_(manager), reader_(file, registry), place_{prefix, registry} {}

    // `existing` is null for a stored bar that has no counterpart yet. Its keys then start from an
    // empty record, and its links are read as if they used recent items. Without readKeys the keys
    // merely repeat the bar's present state, and the caller does not apply them.
    ReadBar Bar(int index, TdxBar* existing, bool readKeys) {
        const std::string section = place_.BarSection(index);
        ReadBar read;
        if (existing) read.keys = CaptureBar(manager_, existing);
        const bool usesRecent = existing ? BarSeams().LinksUseRecentItems(existing->ItemLinks()) : true;
        read.links = ReadLinkSections(reader_, place_, section,
                                      {true, manager_->HasRecentItemsStyle() && usesRecent, false}, ItemExists());
        if (readKeys) ReadBarKeys(reader_, section, read.keys);
        return read;
    }

    // Looked up by folded name: a layout of thousands of links over
    // thousands of items reads in linear time.
    std::function<bool(const std::string&)> ItemExists() {
        // The names are gathered at the first call and kept, so items added afterwards are not
        // seen; no bar or item changes while records are being read. The function returned holds
        // `this` and must not outlive the LayoutRead.
        if (!itemNamesRead_) {
            TdxBarComponentList* items = manager_->ItemList();
            for (int i = 0; items && i < items->Count(); ++i)
                itemNames_.insert(platform::AnsiFoldCase(items->Component(i)->Name()));
            itemNamesRead_ = true;
        }
        return [this](const std::string& name) { return itemNames_.count(platform::AnsiFoldCase(name)) != 0; };
    }

    TdxBarLayoutReader& Reader() { return reader_; }
    const TdxBarLayoutPlace& Place() const { return place_; }

private:
    TdxBarManager* manager_;
    TdxBarLayoutReader reader_;
    TdxBarLayoutPlace place_;
    std::unordered_set<std::string> itemNames_;
    // A flag of its own, because an empty set can also mean a manager without items, whose list
    // would then be gone through again at each call.
    bool itemNamesRead_ = false;
};

// The links in stored order, merged with the kept links of new items.
void ApplyLinks(TdxBarItemLinks* links, const std::vector<TdxBarLayoutLink>& read,
                const std::vector<TdxBarComponent*>* newItems) {
    TdxBarSeams& seams = BarSeams();
    const std::vector<TdxBarComponent*> none;
    // A null list comes from a single bar's read or from a layout without an item count. Here it
    // means the same as an empty one: no item is new.
    const bool haveNewItems = newItems && !newItems->empty();
    const std::vector<TdxBarExistingLink> existing = seams.ExistingLinks(links, haveNewItems ? *newItems : none);
    std::vector<std::string> names;
    // The names keep the stored order, one for each record in `read`, because the merge result is
    // applied together with `read`.
    for (const TdxBarLayoutLink& link : read) names.push_back(link.ItemName);
    seams.ApplyReadLinks(links, read, MergeReadLinks(existing, names, haveNewItems));
}

void ApplyBarKeys(TdxBarManager* manager, TdxBar* bar, const TdxBarLayoutBar& keys) {
    // The bar is hidden and taken out of its row before its values change, and SetVisible below
    // comes last. It is therefore not shown in between with, say, the new site and the old row.
    bar->SetVisible(false);
    bar->RemoveFromDockRow();
    bar->SetCaption(keys.Caption);
    bar->SetDockedDockControl(ResolveDockControlPath(manager, keys.DockedDockControl));
    bar->SetDockedDockingStyle(keys.DockedDockingStyle);
    bar->SetDockedLeft(keys.DockedLeft);
    bar->SetDockedTop(keys.DockedTop);
    bar->SetOneOnRow(keys.OneOnRow);
    bar->SetFloatLeft(keys.FloatLeft);
    bar->SetFloatTop(keys.FloatTop);
    bar->SetFloatClientWidth(keys.FloatClientWidth);
    bar->SetFloatClientHeight(keys.FloatClientHeight);
    // A path that is empty or leads nowhere does not simply undock the bar. It leaves its present
    // site only if that site allows detaching on restore; otherwise it stays there and takes the
    // stored style and row.
    if (TdxDockControl* site = ResolveDockControlPath(manager, keys.DockControl))
        bar->SetDockControl(site);
    else if (bar->DockControl() && BarSeams().AllowsDetachOnRestore(bar->DockControl()))
        bar->SetDockControl(nullptr);
    bar->SetDockingStyle(keys.DockingStyle);
    bar->SetRow(keys.Row);
    bar->SetVisible(keys.Visible);
}

// A floating window fits its items to the width it is given and stores
// the size it took. A width that is not such a fit (0 from a bar that never
// floated gives one item a line) stores a width the items lay out shorter
// at; fitted once more to the width it took, the window keeps its size, and
// the layout written reads back the same.
void SettleFloatingSize(TdxBar* bar, const TdxBarLayoutBar& keys) {
    // Applies to a floating bar with a control. Stored width 0 and a taken width of 120 differ, so
    // the bar is fitted once more; stored 120 and taken 120 need nothing.
    if (bar->DockingStyle() == dsNone && bar->Control() && bar->FloatClientWidth() != keys.FloatClientWidth)
        bar->UpdateControlPosition();
}

}  // namespace

// Works in two halves. Up to BeginUpdate, values go into locals and records, so a failure while
// reading leaves the manager as it was. A new setting should keep to this: read and check it in
// the first half, set it in the second.
void TdxBarManager::ReadLayout(TCustomIniFile& file, const std::string& prefix, bool registry) {
    LayoutRead read(this, file, prefix, registry);
    TdxBarLayoutReader& reader = read.Reader();
    const TdxBarLayoutPlace& place = read.Place();
    const std::string main = place.ManagerSection();

    // The present settings serve as defaults, so a key missing from the store changes nothing.
    bool showRecentFirst = MenusShowRecentItemsFirst(), showFullAfterDelay = ShowFullMenusAfterDelay();
    if (HasRecentItemsStyle()) {
        showRecentFirst = reader.Boolean(main, "MenusShowRecentItemsFirst", showRecentFirst);
        showFullAfterDelay = reader.Boolean(main, "ShowFullMenusAfterDelay", showFullAfterDelay);
    }
    const bool largeIcons = reader.Boolean(main, "LargeIcons", LargeIcons());
    // The range passed is that of the enumeration, since the cast itself checks nothing.
    const auto animations = static_cast<TdxBarMenuAnimations>(reader.Integer(main, "MenuAnimations", MenuAnimations(), maNone, maFade));
    const bool showHint = reader.Boolean(main, "ShowHint", ShowHint());
    const bool showShortCutInHint = reader.Boolean(main, "ShowShortCutInHint", ShowShortCutInHint());
    // Without a count there are 0 bars and the present ones stay as they are. A count is not taken
    // on trust: 3 with sections 0 and 1 alone fails at section 2, before memory is spent on
    // records.
    const int barCount = reader.Integer(main, "BarCount", 0, 0, INT_MAX);
    for (int n = 0; n < barCount; ++n)
        if (!reader.HasSection(place.BarSection(n)))
            reader.Fail(main, "BarCount", std::to_string(barCount) + " bars, but no section " + place.BarSection(n));

    // Null and empty differ in origin: null means the layout has no item list, so nothing can be
    // called new; empty means the list names all present items. The default -1 keeps a missing
    // count apart from a stored 0, with which an item not listed is new.
    std::unique_ptr<std::vector<TdxBarComponent*>> newItems;
    const std::string itemsSection = place.ItemsSection();
    if (reader.Integer(itemsSection, "ItemCount", -1, -1, INT_MAX) >= 0) {
        newItems = std::make_unique<std::vector<TdxBarComponent*>>();
        for (int i = 0; itemList_ && i < itemList_->Count(); ++i)
            if (TdxBarComponent* item = itemList_->Component(i);
                item->Name().empty() || !reader.Boolean(itemsSection, item->Name(), false))
                newItems->push_back(item);
    }

    std::vector<ReadBar> bars;
    // Reads the bar at the same index as the source of defaults; stored bars beyond the present
    // ones are added only in the second half.
    for (int n = 0; n < barCount; ++n) bars.push_back(read.Bar(n, BarAt(n), true));

    TdxBarSeams& seams = BarSeams();
    std::vector<std::pair<TdxBarItemLinks*, std::vector<TdxBarLayoutLink>>> subItems;
    for (int i = 0; itemList_ && i < itemList_->Count(); ++i) {
        TdxBarComponent* item = itemList_->Component(i);
        TdxBarItemLinks* links = seams.SubItemLinks(item);
        const std::string section = place.SubItemSection(item->Name());
        // Without a stored link count the sub-item is skipped and keeps its present links. A
        // stored count of 0 is not skipped, as Has asks whether the key is there and not for its
        // value.
        if (!links || item->Name().empty() || !reader.Has(section, "ItemLinkCount")) continue;
        const TdxBarLinkKeys keys{false, HasRecentItemsStyle() && seams.LinksUseRecentItems(links), false};
        subItems.emplace_back(links, ReadLinkSections(reader, place, section, keys, read.ItemExists()));
    }

    // Everything is read and checked: the layout is applied whole.
    BeginUpdate();
    // Both ways out call EndUpdate once, which pairs it with BeginUpdate; the exception then goes
    // on to the caller.
    try {
        SetMenusShowRecentItemsFirst(showRecentFirst);
        SetShowFullMenusAfterDelay(showFullAfterDelay);
        SetLargeIcons(largeIcons);
        SetMenuAnimations(animations);
        SetShowHint(showHint);
        SetShowShortCutInHint(showShortCutInHint);
        for (int n = 0; n < barCount; ++n) {
            // With two bars present and three stored, the third is added here. With three present
            // and two stored, the third bar is left as it is. Links go in before the keys, because
            // ApplyBarKeys ends by showing the bar.
            TdxBar* bar = n < BarCount() ? BarAt(n) : Bars()->Add();
            ApplyLinks(bar->ItemLinks(), bars[static_cast<std::size_t>(n)].links, newItems.get());
            ApplyBarKeys(this, bar, bars[static_cast<std::size_t>(n)].keys);
        }
        for (const auto& [links, stored] : subItems) ApplyLinks(links, stored, newItems.get());
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    // Compares the stored width with the one the bar has once the update is over, so it cannot
    // move into the loop above. BarCount is asked again to keep BarAt within the bars that exist.
    for (int n = 0; n < barCount && n < BarCount(); ++n) SettleFloatingSize(BarAt(n), bars[static_cast<std::size_t>(n)].keys);
    // Called when the layout is in place, so handlers see the restored bars; a failed read does
    // not reach them.
    NotifyIniFileHandlers(ReadIniFileHandlers(), &file, prefix, registry);
}

// Restores one bar from the section of `index`, which need not be the bar's present position.
// Without readBarKeys the links alone are applied, and caption, site and position stay.
void TdxBar::ReadLayout(TCustomIniFile& file, const std::string& prefix, bool readBarKeys, bool registry, int index) {
    if (!manager_) return;
    LayoutRead read(manager_, file, prefix, registry);
    const ReadBar stored = read.Bar(index, this, readBarKeys);
    manager_->BeginUpdate();
    try {
        // No item list is consulted for a single bar, hence null: no link is kept as that of a new
        // item.
        ApplyLinks(itemLinks_, stored.links, nullptr);
        if (readBarKeys) ApplyBarKeys(manager_, this, stored.keys);
    } catch (...) {
        manager_->EndUpdate();
        throw;
    }
    manager_->EndUpdate();
    if (readBarKeys) SettleFloatingSize(this, stored.keys);
}

// Sets the usage marks alone and matches them to links by position, so the links should already be
// in stored order. With 5 stored and 4 present, four marks are read; a missing mark counts as
// true, and a missing count gives an empty list.
void TdxBar::ReadLinksUsage(TCustomIniFile& file, const std::string& prefix, bool registry, int index) {
    const TdxBarLayoutPlace place{prefix, registry};
    TdxBarLayoutReader reader(file, registry);
    const std::string section = place.BarSection(index);
    const int stored = reader.Integer(section, "ItemLinkCount", 0, 0, INT_MAX);
    const int existing = static_cast<int>(BarSeams().StoredLinks(itemLinks_).size());
    std::vector<bool> mostRecentlyUsed;
    for (int m = 0; m < std::min(stored, existing); ++m)
        mostRecentlyUsed.push_back(reader.Boolean(place.LinkSection(section, m), "MostRecentlyUsed", true));
    BarSeams().ApplyLinksUsage(itemLinks_, mostRecentlyUsed);
}

// ---- Stores -------------------------------------------------------------------

void TdxBarManager::LoadLayoutFromIni(const std::string& fileName) {
    if (fileName.empty() && !layoutStream_) return;
    platform::TMemIniFile ini(fileName);
    // A stream, when set, takes precedence over the file: its lines replace what the ini object
    // held.
    if (layoutStream_) {
        platform::TStringList lines;
        lines.LoadFromStream(*layoutStream_);
        ini.SetStrings(lines);
    }
    ReadLayout(ini, LayoutPrefix(), false);
}

void TdxBarManager::SaveLayoutToIni(const std::string& fileName) {
    if (fileName.empty() && !layoutStream_) return;
    // Opened on the existing file, so that sections of others are carried over; WriteLayout erases
    // those under this manager's prefix alone.
    platform::TMemIniFile ini(fileName);
    WriteLayout(ini, LayoutPrefix(), false);
    if (layoutStream_) {
        platform::TStringList lines;
        ini.GetStrings(lines);
        lines.SaveToStream(*layoutStream_);
    } else {
        // Until here the changes are in memory, so an exception from WriteLayout leaves the file
        // untouched.
        ini.UpdateFile();
    }
}

void TdxBarManager::LoadLayoutFromRegistry(const std::string& path) {
    const std::string key = NormalisedRegistryPath(path);
    if (key.empty()) return;
    platform::TRegistryIniFile registry(key);
    // The same key is both the root of the store and the section prefix, where the ini variants
    // use LayoutPrefix.
    ReadLayout(registry, key, true);
}

// The key is erased and written in one update of the store: a failure
// keeps the layout that was there.
void TdxBarManager::SaveLayoutToRegistry(const std::string& path) {
    const std::string key = NormalisedRegistryPath(path);
    if (key.empty()) return;
    platform::TRegistryIniFile registry(key);
    // EndUpdate is reached on success and CancelUpdate on failure, so one update never gets both.
    registry.BeginUpdate();
    try {
        WriteLayout(registry, key, true);
    } catch (...) {
        registry.CancelUpdate();
        throw;
    }
    registry.EndUpdate();
}

// ---- The saved initial layout ---------------------------------------------------

void TdxBarManager::SaveInitialLayout() {
    if (!savedLayout_) return;
    // The flag is up just for this write, because WriteLayout passes the capturing state on to the
    // link keys. It is cleared on failure too; left set, a later ordinary save would be written as
    // a capture.
    internalState_ |= isCapturingSavedLayout;
    try {
        WriteLayout(*savedLayout_, LayoutPrefix(), false);
    } catch (...) {
        internalState_ &= ~isCapturingSavedLayout;
        throw;
    }
    internalState_ &= ~isCapturingSavedLayout;
}

// Gives the lowest index whose stored caption is exactly the one asked for, accelerator marks
// included, or -1. Of two bars with the same caption the first is found. Asking ValueExists first
// keeps a section without a caption from matching an empty one.
int TdxBarManager::BarIndexInSavedState(const std::string& caption) {
    if (!savedLayout_) return -1;
    const TdxBarLayoutPlace place{LayoutPrefix(), false};
    const int count = savedLayout_->ReadInteger(place.ManagerSection(), "BarCount", 0);
    for (int n = 0; n < count; ++n)
        if (savedLayout_->ValueExists(place.BarSection(n), "Caption") &&
            savedLayout_->ReadString(place.BarSection(n), "Caption", "") == caption)
            return n;
    return -1;
}

// The steps build on each other: ReadLayout restores the links, ReadLinksUsage then matches marks
// to them by position, and the linked items are reset last. UseFullReset decides whether the bar's
// own keys come back too. ReadLayout has an update pair of its own, and the outer pair holds the
// three steps together.
void TdxBarManager::ResetBarFromSavedLayout(TdxBar* bar, int index) {
    if (!savedLayout_ || !bar) return;
    const std::string prefix = LayoutPrefix();
    BeginUpdate();
    try {
        bar->ReadLayout(*savedLayout_, prefix, UseFullReset(), false, index);
        bar->ReadLinksUsage(*savedLayout_, prefix, false, index);
        BarSeams().ResetLinkedItems(bar->ItemLinks(), *savedLayout_, prefix);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

}  // namespace bars
