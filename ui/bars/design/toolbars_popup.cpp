// The toolbars popup and the customize command.
#include "ui/bars/design/toolbars_popup.h"

#include "platform/user/input.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/core/resource_strings.h"

namespace bars {

namespace {

// Builds the toolbars popup and its customize entry out of buttons made afresh for each showing.
// ShowToolbarsPopup clears the design controller's internal items, has FillToolbarsPopup add a
// checked button for every bar that passes ListedBar and then the customize command, and lets the
// manager's event change the links before the window opens. The buttons are registered with the
// design controller when there is one. Outside code runs between these steps, so the popup's life
// token is tested before the popup is touched again.
TdxBarButton* AddInternalButton(TdxBarItemLinks* links, TdxBarManager* manager, const std::string& caption,
                                bool beginGroup) {
    auto* button = new TdxBarButton(manager ? manager->Owner() : nullptr);
    if (TdxBarDesignController* controller = BarDesignController()) controller->AddInternalItem(button, nullptr);
    button->SetCaption(caption);
    links->AddItem(button)->SetBeginGroup(beginGroup);
    return button;
}

// A bar the user shows and hides from the list: not the main menu, not
// hidden, not merged into another bar, and a toolbar window when it has one.
bool ListedBar(TdxBar* bar) {
    if (!bar->CanClose() || bar->IsMainMenu() || bar->Hidden() || bar->MergedInto()) return false;
    auto* window = dynamic_cast<TdxBarControl*>(RealBarControl(bar->Control()));
    return !bar->Control() || (window && !window->IsQuickCustomizationWindow());
}

}  // namespace

void AddCustomizeCommand(TdxBarItemLinks* links, TdxBarManager* manager, bool beginGroup) {
    if (!links || !manager || !manager->CanCustomize()) return;
    TdxBarButton* command =
        AddInternalButton(links, manager, foundation::ResolveResString(dxSBAR_CUSTOMIZE), beginGroup);
    command->SetEnabled(!BarSeams().CustomizationFormExists());
    command->OnClick = [manager](platform::TObject*) { manager->SetCustomizing(true); };
}

void FillToolbarsPopup(TdxBarItemLinks* links, TdxBarManager* manager) {
    if (!links || !manager) return;
    // Freeing an item is relied on to take its link out of the list, which is what ends this loop;
    // a link without an item is deleted itself. Link 0 is read afresh on every pass, so it does
    // not matter if one item takes several links with it.
    while (links->Count() > 0) {
        TdxBarItem* item = links->LinkAt(0)->Item();
        if (item) platform::TObject::Free(item);
        else delete links->LinkAt(0);
    }
    TdxBars* bars = manager->Bars();
    for (int i = 0; i < bars->Count(); ++i) {
        TdxBar* bar = bars->Items(i);
        if (!ListedBar(bar)) continue;
        TdxBarButton* entry = AddInternalButton(links, manager, bar->Caption(), false);
        entry->SetButtonStyle(bsChecked);
        entry->SetDown(bar->Visible());
        // The click flips the visibility the bar has at that moment, not the check state stored
        // when the list was filled.
        entry->OnClick = [bar](platform::TObject*) { bar->SetVisible(!bar->Visible()); };
    }
    AddCustomizeCommand(links, manager, true);
}

TdxBarToolbarsPopup* ShowToolbarsPopup(TdxBarManager* manager, TdxBarPainter* painter) {
    if (!manager) return nullptr;
    if (TdxBarDesignController* controller = BarDesignController()) controller->ClearInternalItems();
    auto* popup = new TdxBarToolbarsPopup(nullptr, manager);
    popup->SetOwnPainter(painter);
    // The token outlives the popup, so it can be asked whether the popup was freed by the event,
    // by closing the active window or while being shown. In each case the result is null.
    std::weak_ptr<void> alive = popup->LifeToken();
    FillToolbarsPopup(popup->OwnLinks(), manager);
    manager->DoShowToolbarsPopup(popup->OwnLinks());
    if (alive.expired()) return nullptr;
    // Tested after the event, so a handler can fill an empty list or empty a full one. An empty
    // popup leaves before the active bar window is closed, and an open menu then stays open.
    if (popup->OwnLinks()->Count() == 0) {
        delete popup;
        return nullptr;
    }
    if (TCustomdxBarControl* active = RealBarControl(ActiveBarWindow())) active->Close();
    if (alive.expired()) return nullptr;
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    popup->SetShowPosition(cursor.X, cursor.Y);
    popup->SetShowAnimation(false);
    popup->ShowPopupWindow();
    return alive.expired() ? nullptr : popup;
}

}  // namespace bars
