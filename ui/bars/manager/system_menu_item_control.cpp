// The system-menu item's control.
#include "ui/bars/manager/system_menu_item_control.h"

#include <algorithm>

#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/user/cursor.h"
#include "platform/user/menu.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/manager/system_menu_item.h"
#include "ui/bars/windows/bar_control.h"

namespace bars {

namespace {

// Draws a maximised MDI child's small icon as a menu bar entry and turns a double click on it into
// the default command of that child's window menu. Painting and the double click both reach the
// child through the control's item, cast here to the system-menu class; the cast gives null for an
// item of another class. Registration at the end pairs the item class with this control class.
TSystemMenuSubItem* SystemItemOf(TdxBarItemControl* control) {
    return dynamic_cast<TSystemMenuSubItem*>(control->Item());
}

// Stands for the icon of a child that has none: a window with a blue title.
void DrawChildPicture(platform::TCanvas* canvas, const platform::TRect& rect) {
    const int size = std::min(rect.Width(), rect.Height());
    // Centres the largest square that fits: a 20 by 16 area at the origin gives a box from 2 to 18
    // across and 0 to 16 down.
    const platform::TRect box{rect.Left + (rect.Width() - size) / 2, rect.Top + (rect.Height() - size) / 2,
                              rect.Left + (rect.Width() - size) / 2 + size, rect.Top + (rect.Height() - size) / 2 + size};
    const platform::TRect window{box.Left + 1, box.Top + 2, box.Right - 1, box.Bottom - 2};
    canvas->Brush()->SetColor(platform::clWhite);
    canvas->Pen()->SetColor(platform::clGray);
    canvas->Rectangle(window);
    canvas->Brush()->SetColor(static_cast<platform::TColor>(platform::RGB(10, 36, 106)));
    // The title strip is three pixels high and lies inside the one-pixel frame.
    canvas->FillRect({window.Left + 1, window.Top + 1, window.Right - 1, window.Top + 4});
}

}  // namespace

bool TSystemMenuSubItemControl::CanSelect() {
    TdxBarManager* manager = BarManager();
    return manager && !manager->IsCustomizingOrDesigning() && TdxBarSubItemControl::CanSelect();
}

int TSystemMenuSubItemControl::CalcWidth() { return platform::GetSystemMetrics(platform::SM_CXSMICON); }

int TSystemMenuSubItemControl::CalcHeight() { return platform::GetSystemMetrics(platform::SM_CYSMICON); }

void TSystemMenuSubItemControl::DrawContent(const platform::TRect& rect, TdxBarItemDrawKind) {
    platform::TCanvas* canvas = Canvas();
    if (!canvas) return;
    canvas->Brush()->SetColor(platform::clWindow);
    canvas->FillRect(rect);
    const platform::HICON icon = MDIChildSmallIcon(SystemItemOf(this));
    if (!icon) {
        DrawChildPicture(canvas, rect);
        return;
    }
    platform::DrawIconEx(canvas->Handle(), rect.Left, rect.Top, icon, rect.Width(), rect.Height(), 0, nullptr,
                         platform::DI_NORMAL);
    // The icon handle belongs to this call, so each repaint must free it or leak one.
    platform::DestroyIcon(icon);
}

// The default command of the child's window menu (closing it) runs after
// the menu bar window leaves menu mode; the item may go with the child.
void TSystemMenuSubItemControl::DblClick() {
    TSystemMenuSubItem* item = SystemItemOf(this);
    // Read the handle before closing the bar window, since the item may not outlive that step.
    const platform::HWND child = item ? item->MDIChild() : nullptr;
    if (TCustomdxBarControl* window = Parent()) window->Close();
    if (!child || !platform::IsWindow(child)) return;
    // Passing false to GetSystemMenu fetches the menu as it stands instead of resetting it; the
    // result is a command identifier, or -1 when there is no default item.
    const platform::UINT command = platform::GetMenuDefaultItem(platform::GetSystemMenu(child, false), false, 0);
    if (command == static_cast<platform::UINT>(-1)) return;
    // Stays alive until the send returns.
    TSystemMenuCommandScope running;
    platform::SendMessage(child, platform::WM_SYSCOMMAND, command, 0);
}

void RegisterSystemMenuItem() {
    if (TdxBarItemList* list = BarItemList())
        list->Register(TSystemMenuSubItem::StaticClass(), TSystemMenuSubItemControl::StaticClass(), false);
}

}  // namespace bars
