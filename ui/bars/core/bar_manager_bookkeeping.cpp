// The bar manager's bookkeeping: its own stored properties, after-loading
// steps, free notifications, dock controls, the restore list and
// customizing mode.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/forms/change_link.h"
#include "platform/forms/control.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/lists.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/items_being_freed.h"

namespace bars {

namespace {

// The automatic sites in stored order, each with the extent it keeps: the
// width of the side ones, the height of the others.
constexpr TdxBarDockingStyle kStoredSites[] = {dsLeft, dsRight, dsTop, dsBottom};

platform::TControl* SiteControl(TdxBars* bars, TdxBarDockingStyle side) {
    TdxDockControl* site = bars ? bars->AutomaticDockSite(side) : nullptr;
    return site ? dynamic_cast<platform::TControl*>(BarSeams().DockSiteComponent(site)) : nullptr;
}

bool StoresWidth(TdxBarDockingStyle side) { return side == dsLeft || side == dsRight; }

}  // namespace

void TdxBarManager::DefineProperties(platform::TFiler* filer) {
    Derive::DefineProperties(filer);
    filer->DefineProperty(
        "DockControlHeights",
        [this](platform::TReader& reader) {
            reader.ReadListBegin();
            for (int index = 0; !reader.EndOfList(); ++index) {
                const std::int64_t value = reader.ReadInteger();
                // A negative extent or a fifth value is no site's: skipped.
                if (index >= 4 || value < 0 || value > INT32_MAX) continue;
                const TdxBarDockingStyle side = kStoredSites[index];
                platform::TControl* control = SiteControl(bars_, side);
                if (!control) continue;
                if (StoresWidth(side))
                    control->SetWidth(static_cast<int>(value));
                else
                    control->SetHeight(static_cast<int>(value));
            }
            reader.ReadListEnd();
        },
        [this](platform::TWriter& writer) {
            writer.WriteListBegin();
            for (TdxBarDockingStyle side : kStoredSites) {
                platform::TControl* control = SiteControl(bars_, side);
                writer.WriteInteger(!control ? 0 : StoresWidth(side) ? control->Width() : control->Height());
            }
            writer.WriteListEnd();
        },
        true);
}

void TdxBarManager::Loaded() {
    Derive::Loaded();
    if (IsUpdateLocked()) return;
    internalState_ |= isFinishingLoad;
    try {
        ResolveLoadedLinks();
        internalState_ |= isPlacingLoadedBars;
        PlaceLoadedBars();
        internalState_ &= ~isPlacingLoadedBars;
        BeginUpdate();
        try {
            for (int i = 0; i < CategoryCount(); ++i) {
                TdxBarCategoryData* data = CategoryData(i, false);
                if (!data) continue;
                if (data->HasLoadedItemsVisible) {
                    data->HasLoadedItemsVisible = false;
                    SetCategoryItemsVisible(i, data->LoadedItemsVisible);
                }
                if (data->HasLoadedVisible) {
                    data->HasLoadedVisible = false;
                    SetCategoryVisible(i, data->LoadedVisible);
                }
            }
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        for (TdxDockControl* control : dockControls_)
            BarSeams().DockControlChanged(control, TdxDockControlChange::AfterUpdate);
    } catch (...) {
        internalState_ &= ~(isFinishingLoad | isPlacingLoadedBars);
        throw;
    }
    internalState_ &= ~isFinishingLoad;
    if (IsDesigning()) CheckBrokenLinks();
}

void TdxBarManager::Notification(platform::TComponent* component, platform::TOperation operation) {
    // A component joining the manager concerns none of its components (they
    // answer removals only), and an item being freed has already told each
    // component that asked to hear of it: the notice goes to nobody else,
    // which keeps making and freeing items (a window list rebuilt at run
    // time) from visiting every item the manager owns.
    if (operation == platform::TOperation::opInsert || TakeItemBeingFreed(component)) {
        if (operation == platform::TOperation::opRemove) RemoveFreeNotification(component);
        return;
    }
    Derive::Notification(component, operation);
    if (operation != platform::TOperation::opRemove || !popupMenuLinks_) return;
    // The control part of a freed control is already gone: compare pointers
    // only and let the link forget it untouched.
    for (int i = 0; i < popupMenuLinks_->Count(); ++i) {
        platform::TComponent* control = popupMenuLinks_->Items(i)->Control();
        if (control && control == component) popupMenuLinks_->Items(i)->ControlFreed();
    }
    for (int i = 0; i < popupMenuLinks_->Count(); ++i)
        if (popupMenuLinks_->Items(i)->PopupMenu() == component) popupMenuLinks_->Items(i)->SetPopupMenu(nullptr);
    RemovePopupMenu(component);
}

void TdxBarManager::AddDockControl(TdxDockControl* control) {
    if (control && std::find(dockControls_.begin(), dockControls_.end(), control) == dockControls_.end())
        dockControls_.push_back(control);
}

// The dock control is going: a bar shown in it is hidden, and no bar keeps
// it as its own or as the one to return to. While the manager itself goes,
// its bars go too and are not walked: the collection is already detached.
void TdxBarManager::RemoveDockControl(TdxDockControl* control) {
    if (bars_ && !destroying_ && control) {
        std::vector<TdxBar*> bars;
        for (int i = 0; i < bars_->Count(); ++i) bars.push_back(bars_->Items(i));
        for (TdxBar* bar : bars) {
            if (bar->RealDockControl() == control) bar->SetVisible(false);
            if (bar->DockControl() == control) bar->SetDockControl(nullptr);
            if (bar->DockedDockControl() == control) bar->SetDockedDockControl(nullptr);
        }
    }
    std::erase(dockControls_, control);
    if (bars_) bars_->ForgetAutomaticDockSite(control);
}

void TdxBarManager::BeginRestoreList() {
    if (!barRestoring_) barRestoring_ = std::make_unique<std::vector<TdxBar*>>();
}

void TdxBarManager::AddToRestoreList(TdxBar* bar) {
    if (barRestoring_ && RestoreListIndex(bar) < 0) barRestoring_->push_back(bar);
}

void TdxBarManager::RemoveFromRestoreList(TdxBar* bar) {
    if (barRestoring_) std::erase(*barRestoring_, bar);
}

int TdxBarManager::RestoreListIndex(TdxBar* bar) const {
    if (!barRestoring_) return -1;
    const auto it = std::find(barRestoring_->begin(), barRestoring_->end(), bar);
    return it == barRestoring_->end() ? -1 : static_cast<int>(it - barRestoring_->begin());
}

void TdxBarManager::SetCustomizing(bool value) {
    if (value == isCustomizing_) return;
    if (value && BarSeams().CustomizationFormExists()) return;
    BarSeams().BarWindowsChanged(this, TdxBarWindowsChange::CustomizingStarts);
    isCustomizing_ = value;
    BarSeams().BarWindowsChanged(this, TdxBarWindowsChange::CustomizingSwitched);
    BarSeams().SetCustomizationFormVisible(this, value);
    BarSeams().BarWindowsChanged(this, TdxBarWindowsChange::CustomizingEnded);
}

// ---- Image options' notifications --------------------------------------------

namespace {

struct ImageRefresh {
    TdxBarImageKind kind;
};

}  // namespace

void TdxBarManager::ImageListChanged(TdxBarImageKind kind) {
    if (!imageOptions_) return;
    ImageRefresh refresh{kind};
    ForEachItem(
        [](TdxBarManager*, TdxBarItem* item, void* data) {
            item->ImagesChanged(static_cast<ImageRefresh*>(data)->kind);
        },
        &refresh);
}

void TdxBarManager::ImageOptionsChanged(platform::TObject*) {
    BarSeams().BarWindowsChanged(this, TdxBarWindowsChange::Refresh);
}

void TdxBarManager::LargeIconsChanged(platform::TObject*) {
    imageOptions_->UpdateGlyphSize();
    DesignerModified();
    BarSeams().RefreshCustomizationFormOptions();
    BarSeams().BarWindowsChanged(this, TdxBarWindowsChange::Refresh);
}

}  // namespace bars
