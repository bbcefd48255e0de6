// Seams for the bar tests: dock sites with rows, bar windows and items that
// record what the bars ask of them. Sites, rows and windows are opaque
// handles here; the bars never look inside them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/tests/bars_test_support.h"

namespace bars::testing {

// An item of a category, enabled and shown like the real ones.
class TTestItem : public platform::Derive<TTestItem, TdxBarComponent> {
public:
    // The category is set straight in the field, so no setter runs during construction.
    explicit TTestItem(platform::TComponent* owner) : Derive(owner) { category_ = 0; }
    bool GetEnabled() override { return enabled_; }
    // The setters only store the value in the inherited field and tell nobody.
    void SetEnabled(bool value) override { enabled_ = value; }
    void SetVisible(TdxBarItemVisible value) override { visible_ = value; }
};

// The overrides come in three sorts: some add a word to calls, some read or change the records
// behind the handles, and some give a fixed answer. A test drives the bars, then looks at calls
// and the records.
class RecordingBarSeams : public RecordingServices {
public:
    struct Site {
        TdxBarManager* manager = nullptr;
        TdxBarDockingStyle side = dsNone;
        bool automatic = false;
        // True by default; a test clears it through SiteOf to play a site whose window does not
        // exist yet.
        bool hasWindow = true;
        // The ints carry no value of use; their addresses are the row handles.
        std::vector<std::unique_ptr<int>> rows;
    };
    // What the bars last set for a window. It starts without a site and with dsNone, until
    // SetControlDockControl and SetControlDockingStyle fill it.
    struct Window {
        TdxBar* bar = nullptr;
        TdxBarDockingStyle style = dsNone;
        TdxDockControl* site = nullptr;
    };

    // A dock control of the manager on one side (not automatic).
    TdxDockControl* MakeDockControl(TdxBarManager* manager, TdxBarDockingStyle side);
    Site& SiteOf(TdxDockControl* site);
    Window* WindowOf(TCustomdxBarControl* control);
    // Counts exact matches, so the word must be spelled as the override records it, such as Hide
    // or LeaveRow.
    int Count(const std::string& call) const;

    // The recorded words in the order of the calls, without the bar or control concerned. Docking
    // is not among them; it goes to dockedAt.
    std::vector<std::string> calls;
    // What the windows write back into their bars when hidden.
    platform::POINT savedPosition{0, 0};
    // The point of each DockBarAt call, in order; the site and the control are not kept.
    std::vector<platform::POINT> dockedAt;

    TCustomdxBarControl* CreateBarControl(TdxBar* bar) override;
    void FreeBarControl(TdxBar* bar, TCustomdxBarControl* control) override;
    void HideControl(TCustomdxBarControl*) override { calls.push_back("Hide"); }
    void ShowControlWindow(TCustomdxBarControl*) override { calls.push_back("Show"); }
    TdxDockControl* ControlDockControl(TCustomdxBarControl* control) override;
    TdxBarDockingStyle ControlDockingStyle(TCustomdxBarControl* control) override;
    void SetControlDockingStyle(TCustomdxBarControl* control, TdxBarDockingStyle style) override;
    void SetControlDockControl(TCustomdxBarControl* control, TdxDockControl* site) override;
    void SaveBarPosition(TCustomdxBarControl* control) override;
    void RebuildControl(TCustomdxBarControl*) override { calls.push_back("Rebuild"); }

    TdxDockControl* CreateAutomaticDockSite(TdxBarManager* manager, TdxBarDockingStyle side) override;
    void FreeDockSite(TdxDockControl* site) override;
    // This and the other site questions go through SiteOf, so they throw for a site that was
    // already freed.
    TdxBarManager* DockSiteManager(TdxDockControl* site) override { return SiteOf(site).manager; }
    TdxBarDockingStyle DockSiteStyle(TdxDockControl* site) override { return SiteOf(site).side; }
    bool IsAutomaticDockSite(TdxDockControl* site) override { return SiteOf(site).automatic; }
    bool DockSiteHasWindow(TdxDockControl* site) override { return SiteOf(site).hasWindow; }
    int RowCount(TdxDockControl* site) override { return static_cast<int>(SiteOf(site).rows.size()); }
    TdxDockRow* RowAt(TdxDockControl* site, int index) override;
    int RowIndex(TdxDockControl* site, TdxDockRow* row) override;
    TdxDockRow* AppendRow(TdxDockControl* site) override;
    void MoveBarToRow(TdxBar* bar, TdxDockRow* row) override;
    void RemoveBarFromRow(TdxBar*, TdxDockRow*) override { calls.push_back("LeaveRow"); }
    void DockBarAt(TdxDockControl*, TCustomdxBarControl*, platform::POINT point) override { dockedAt.push_back(point); }

    // Links are plain lists of stored records here.
    struct Links {
        TdxBar* bar = nullptr;
        std::vector<TdxBarLayoutLink> links;
    };
    // The cast holds only when the bar's links came from CreateBarItemLinks of this class; it is
    // not checked against links_.
    Links& LinksOf(TdxBar* bar) { return *reinterpret_cast<Links*>(bar->ItemLinks()); }
    TdxBarItemLinks* CreateBarItemLinks(TdxBar* bar) override;
    void FreeItemLinks(TdxBarItemLinks* links) override;
    // Nothing is copied, so the target list keeps its own records after an assignment.
    void AssignItemLinks(TdxBarItemLinks*, TdxBarItemLinks*) override {}
    void ForgetRecentLayout(TdxBarItemLinks*) override {}
    bool LinksAnswerShortCut(TdxBarItemLinks*, int) override { return false; }
    void ResetLinkedItems(TdxBarItemLinks*, platform::TCustomIniFile&, const std::string&) override {}
    std::vector<TdxBarLayoutLink> StoredLinks(TdxBarItemLinks* links) override;
    // Each list counts as using recent items, whatever its bar is set to.
    bool LinksUseRecentItems(TdxBarItemLinks*) override { return true; }
    std::vector<TdxBarExistingLink> ExistingLinks(TdxBarItemLinks* links, const std::vector<TdxBarComponent*>& newItems) override;
    void ApplyReadLinks(TdxBarItemLinks* links, const std::vector<TdxBarLayoutLink>& read,
                        const std::vector<TdxBarLinkOrigin>& order) override;
    // The stand-in lists are read whole by ApplyReadLinks and name no
    // missing item.
    void ResolveLoadedLinks(TdxBarItemLinks* links) override;
    std::vector<TdxBarItemLink*> BrokenLinks(TdxBarItemLinks* links) override;
    // The flags of the last ApplyLinksUsage call; a further call replaces them.
    std::vector<bool> usage;
    void ApplyLinksUsage(TdxBarItemLinks*, const std::vector<bool>& mostRecentlyUsed) override { usage = mostRecentlyUsed; }


private:
    // These maps own the records, and each key is the address of its own value, so an entry must
    // not be given a different record under the same key.
    std::map<TdxDockControl*, std::unique_ptr<Site>> sites_;
    std::map<TCustomdxBarControl*, std::unique_ptr<Window>> windows_;
    std::map<TdxBarItemLinks*, std::unique_ptr<Links>> links_;
};

}  // namespace bars::testing
