// The go-to-tab menu.
#include "ui/controls/tabs/go_dialog.h"

#include "platform/rtl/stringlist.h"
#include "ui/controls/tabs/tab_control.h"

namespace controls {

// Rebuilds the menu from the enabled visible tabs and stores each tab's index in its item's Tag,
// which ItemClick passes to OnTabChosen.
void TcxPCGoDialog::Fill(TcxCustomTabControl* control, bool sort) {
    platform::TStringList entries;
    TcxVisibleTabList* visible = control->VisibleTabList();
    for (int vi = 0; vi < visible->Count(); ++vi) {
        TcxTab* tab = visible->Tab(vi);
        if (!tab->RealEnabled()) continue;
        // The key without its accelerator mark is used for sorting; the item later takes the full
        // caption from the tab.
        entries.AddObject(platform::StripHotkey(tab->Caption()), tab);
    }
    if (sort) entries.Sort();
    SetImages(control->Images());
    Items()->Clear();
    for (int i = 0; i < entries.Count(); ++i) {
        auto* tab = static_cast<TcxTab*>(entries.GetObject(i));
        auto* item = new platform::TMenuItem(this);
        item->SetCaption(tab->Caption());
        // The loop position will not do here, because skipped and sorted tabs make it differ from
        // the tab's index.
        item->SetTag(tab->Index());
        item->SetChecked(tab->Index() == control->TabIndex());
        item->SetDefault(tab->Index() == control->TabIndex());
        item->SetImageIndex(control->GetTabImageIndex(tab->Index()));
        item->OnClick = [this](platform::TObject* sender) { ItemClick(sender); };
        Items()->Add(item);
    }
}

void TcxPCGoDialog::ItemClick(platform::TObject* sender) {
    // Without a handler the click does nothing.
    if (OnTabChosen) OnTabChosen(static_cast<int>(static_cast<platform::TMenuItem*>(sender)->Tag()));
}

}  // namespace controls
