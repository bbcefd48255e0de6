// Which parent notifications are reflected to the child's control.
#include "platform/forms/control_messages.h"

namespace platform {

bool IsReflectedNotification(UINT msg) {
    switch (msg) {
        case 0x002B:  // WM_DRAWITEM
        case 0x002C:  // WM_MEASUREITEM
        case 0x002D:  // WM_DELETEITEM
        case 0x002E:  // WM_VKEYTOITEM
        case 0x002F:  // WM_CHARTOITEM
        case 0x0039:  // WM_COMPAREITEM
        case 0x004E:  // WM_NOTIFY
        case WM_COMMAND:
        case WM_HSCROLL:
        case WM_VSCROLL:
            return true;
        default:
            return msg >= 0x0132 && msg <= 0x0138;  // WM_CTLCOLORMSGBOX..WM_CTLCOLORSTATIC
    }
}

}  // namespace platform
