// Steps to the bars' accessibility helpers: the helper an object is, the
// release of an owner's reference on its helper, the nearest key-tip
// container above a helper, the helper of a window's main menu bar, and
// Esc handed to a key-tip container.
#pragma once

#include "platform/user/types.h"

namespace platform {
class TObject;
}

namespace bars {

class TdxBarAccessibilityHelper;

// The object as a bar accessibility helper, else none.
TdxBarAccessibilityHelper* QueryAccessibilityHelper(platform::TObject* object);
// The owner is gone: the helper is told so, the owner's reference on it is
// released and the variable cleared.
void ReleaseAccessibilityHelper(TdxBarAccessibilityHelper*& helper);
// From the helper's key-tip parent up, the first key-tip container.
TdxBarAccessibilityHelper* NearestKeyTipContainer(TdxBarAccessibilityHelper* helper);
// The helper of the main menu bar's window of the window's manager; none
// without a manager, a main menu bar or its window.
TdxBarAccessibilityHelper* MainMenuAccessibleObject(platform::HWND window);
void PassEscapeToKeyTips(TdxBarAccessibilityHelper* container);

}  // namespace bars
