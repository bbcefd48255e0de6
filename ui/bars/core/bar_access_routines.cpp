// Steps to the bars' accessibility helpers.
#include "ui/bars/core/bar_access_routines.h"

#include "ui/bars/access/bar_accessibility_helper.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/windows/bar_control.h"

namespace bars {

// Finds and releases bar accessibility helpers by cast, by climbing key-tip parents, or from a
// window through its manager and main menu bar; a null at one step ends the search with null.
TdxBarAccessibilityHelper* QueryAccessibilityHelper(platform::TObject* object) {
    return dynamic_cast<TdxBarAccessibilityHelper*>(object);
}

void ReleaseAccessibilityHelper(TdxBarAccessibilityHelper*& helper) {
    TdxBarAccessibilityHelper* released = helper;
    // Cleared before the calls below, so code they run cannot reach the helper through the owner's
    // variable.
    helper = nullptr;
    if (!released) return;
    // Told first, because the release may drop the last reference.
    released->OwnerObjectDestroyed();
    released->_Release();
}

TdxBarAccessibilityHelper* NearestKeyTipContainer(TdxBarAccessibilityHelper* helper) {
    // The search starts above the helper, so a helper that is itself a container is not returned.
    TdxBarAccessibilityHelper* above = helper ? helper->KeyTipParent() : nullptr;
    while (above && !above->IsKeyTipContainer()) above = above->KeyTipParent();
    return above;
}

TdxBarAccessibilityHelper* MainMenuAccessibleObject(platform::HWND window) {
    TdxBarManager* manager = BarManagerOfWindow(window);
    TdxBar* menu = manager ? manager->MainMenuBar() : nullptr;
    TCustomdxBarControl* control = menu ? RealBarControl(menu->Control()) : nullptr;
    return control ? control->AccessibilityHelper() : nullptr;
}

void PassEscapeToKeyTips(TdxBarAccessibilityHelper* container) {
    if (container) container->KeyTipsEscape();
}

}  // namespace bars
