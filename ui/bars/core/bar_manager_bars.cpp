// What the manager does with its bars: placing the bars read with the form,
// showing bars that waited for a dock site's window, and the design
// questions bars and components ask.
#include <vector>

#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/layout/bar_layout_file.h"
#include "platform/forms/application.h"
#include "platform/rtl/inifiles.h"

namespace bars {

void TdxBarManager::PlaceLoadedBars() {
    for (int i = 0; i < BarCount(); ++i) {
        TdxBar* bar = BarAt(i);
        bar->SetPredefined(true);
        if (bar->LoadedDockControl())
            bar->SetDockControl(bar->LoadedDockControl());
        else
            bar->SetDockingStyle(bar->LoadedDockingStyle());
        bar->SetVisible(bar->LoadedVisible());
    }
    SaveInitialLayout();
    if (IsDesigning()) return;
    // A stored layout that cannot be read is reported; the bars stay as the
    // form made them.
    try {
        if (storeInRegistry_) LoadLayoutFromRegistry(registryPath_);
        if (storeInIniFile_) LoadLayoutFromIni(iniFileName_);
    } catch (const EdxBarLayoutError&) {
        platform::TApplication::HandleCurrentException(this);
    }
}

void TdxBarManager::ResetUsageData() {
    platform::TMemIniFile* saved = savedLayout_.get();
    if (!saved) return;
    const std::string prefix = LayoutPrefix();
    BeginUpdate();
    try {
        for (int i = 0; itemList_ && i < itemList_->Count(); ++i)
            BarSeams().ResetItemUsage(itemList_->Component(i), *saved, prefix);
        for (int n = 0; n < BarCount(); ++n) {
            const int index = BarIndexInSavedState(BarAt(n)->Caption());
            if (index >= 0) BarAt(n)->ReadLinksUsage(*saved, prefix, false, index);
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TdxBarManager::ShowWaitingBars(TdxDockControl* dockControl) {
    if (!barRestoring_) return;
    TdxBarSeams& seams = BarSeams();
    // Showing a bar takes it off the list: walk a copy from the end.
    const std::vector<TdxBar*> waiting = *barRestoring_;
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
        TdxBar* bar = *it;
        if (RestoreListIndex(bar) < 0) continue;
        bool show = false;
        if (dockControl) {
            show = bar->DockControl() == dockControl && bar->DockingStyle() != dsNone;
        } else {
            TdxDockControl* site = bar->RealDockControl();
            show = !site || seams.DockSiteHasWindow(site);
        }
        if (!show) continue;
        if (bar->Visible())
            bar->ShowControl();
        else
            bar->SetVisible(true);
    }
}

bool TdxBarManager::CanDeleteComponent(platform::TComponent* component) {
    return BarSeams().DesignerAllowsDelete(this, component);
}

int TdxBarManager::DesignerSelectionState(platform::TPersistent* object) {
    return BarSeams().DesignerSelectionState(this, object);
}

void TdxBarManager::DesignerSelect(platform::TPersistent* object, int operation) {
    BarSeams().DesignerSelect(this, object, operation);
}

}  // namespace bars
