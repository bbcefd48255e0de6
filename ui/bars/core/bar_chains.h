// Steps between the bars' objects that tolerate none at every step: a
// link's control and item, the root of a chain of bar windows, the
// selectable objects of a list, and the states the bars test before using
// a window or a component.
#pragma once

#include "ui/bars/core/bar_types.h"

namespace platform {
class TClassInfo;
class TList;
class TObject;
}  // namespace platform

namespace foundation {
class TcxObjectLink;
}

namespace bars {

class IdxBarSelectableItem;
class TdxBarItemLinks;

TdxBarItemControl* ControlOfLink(const TdxBarItemLink* link);
TdxBarItemLink* LinkOfControl(const TdxBarItemControl* control);
TdxBarItem* ItemOfControl(const TdxBarItemControl* control);
TdxBarItem* ItemOfLink(const TdxBarItemLink* link);
// None once the object is freed.
platform::TObject* ObjectOfObjectLink(const foundation::TcxObjectLink* link);
void FreeObjectLinkAndClear(foundation::TcxObjectLink*& link);

// Up the windows each was opened from, the one opened from none.
TCustomdxBarControl* RootBarControl(TCustomdxBarControl* control);
// The root unless it is a submenu.
TCustomdxBarControl* RootToolbarControl(TCustomdxBarControl* control);
TCustomdxBarControl* RootBarControlOfItemControl(const TdxBarItemControl* control);
TCustomdxBarControl* ToolbarOfItemControl(const TdxBarItemControl* control);
void RepaintItemControl(TdxBarItemControl* control);
// The active bar window exists, has a window and is enabled.
bool IsActiveBarWindowUsable();
// Some live manager that is not being destroyed has a popup menu on screen.
bool IsAnyPopupMenuShowing();
// The application is active, no other one took the activation, and some
// window of it is active.
bool IsApplicationForeground();

bool SupportsSelectableItem(platform::TObject* object);
IdxBarSelectableItem* SelectableItemOf(platform::TObject* object);
void RemoveUnselectableEntries(platform::TList& list);
// Loading as part of an ancestor form, not being read.
bool IsInheritedLoading(const platform::TComponent* component);
// The links of an object that owns links, else none.
TdxBarItemLinks* ItemLinksOfOwner(platform::TObject* object);
// The theme's state of an item control: 1 enabled, 4 disabled.
int ItemThemeState(TdxBarItemControl* control);
void RegisterItemControlClass(const platform::TClassInfo& itemClass, const platform::TClassInfo& controlClass,
                              bool listed);

}  // namespace bars
