// The registry of design helpers by bar window class.
#include "ui/bars/design/design_helpers.h"

#include <memory>
#include <vector>

#include "ui/bars/customize/list_helpers.h"
#include "ui/bars/design/design_editors.h"
#include "ui/bars/design/item_drag.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars {

namespace {

// The class is held by address, so a registration matches when it names the same TClassInfo
// object. The entry owns its helper.
struct Registration {
    const platform::TClassInfo* windowClass;
    std::unique_ptr<TCustomdxBarControlDesignHelper> helper;
};

// Built at first use, so a helper can be registered during static initialization, whatever the
// order of the other files.
std::vector<Registration>& Registry() {
    static std::vector<Registration> registry;
    return registry;
}

}  // namespace

void TCustomdxBarControlDesignHelper::GetEditors(std::vector<TdxBarControlEditor*>& editors) {
    const std::vector<TdxBarControlEditor*>& registered = RegisteredEditors();
    editors.insert(editors.end(), registered.begin(), registered.end());
}

// Appends to what the caller has already collected: the registered editors first, the separator
// editor after them.
void TdxBarSubMenuControlDesignHelper::GetEditors(std::vector<TdxBarControlEditor*>& editors) {
    TCustomdxBarControlDesignHelper::GetEditors(editors);
    editors.push_back(SeparatorEditor());
}

void RegisterDesignHelper(const platform::TClassInfo& windowClass, TCustomdxBarControlDesignHelper* helper) {
    for (Registration& entry : Registry())
        if (entry.windowClass == &windowClass) {
            // This deletes the helper kept until now, so a pointer got earlier from DesignHelperOf
            // for this class must not be used afterwards.
            entry.helper.reset(helper);
            return;
        }
    Registry().push_back({&windowClass, std::unique_ptr<TCustomdxBarControlDesignHelper>(helper)});
}

void UnregisterDesignHelpers() { Registry().clear(); }

TCustomdxBarControlDesignHelper* DesignHelperOf(TCustomdxBarControl* window) {
    static TCustomdxBarControlDesignHelper base;
    // Classes that match lie on the window's own line of ancestors, so one that inherits from the
    // best so far is nearer to the window. With a class and its descendant both registered, the
    // descendant wins in either order of registration.
    const Registration* best = nullptr;
    if (window)
        for (const Registration& entry : Registry())
            if (window->ClassType().InheritsFrom(*entry.windowClass) &&
                (!best || entry.windowClass->InheritsFrom(*best->windowClass)))
                best = &entry;
    return best ? best->helper.get() : &base;
}

void RegisterBarDesignHelpers() {
    RegisterDesignHelper(TdxBarControl::StaticClass(), new TdxBarControlDesignHelper);
    RegisterDesignHelper(TdxBarSubMenuControl::StaticClass(), new TdxBarSubMenuControlDesignHelper);
}

void RegisterBarDesign() {
    RegisterBarEditors();
    RegisterBarDesignHelpers();
    // A command dragged out of the customization dialog's list goes onto
    // the bars through the bars' drag.
    SetStartItemDragProc([](TdxBarManager* manager, platform::TComponent* item) {
        // The null link makes this the drag of a command: a drop adds a link and moves none. A
        // component that is not a bar item is ignored.
        if (auto* barItem = dynamic_cast<TdxBarItem*>(item)) DragBarItem(manager, barItem, nullptr);
    });
}

void UnregisterBarDesign() {
    SetStartItemDragProc(nullptr);
    UnregisterDesignHelpers();
    UnregisterEditors();
}

}  // namespace bars
