// Free helpers every control of the library shares: drag-start detection,
// monitor work areas, window tests, character and key tests, accelerator
// stripping, the hourglass, form scaling, popup-menu helpers, the centred
// message dialog, the invalidate request and the library's cursor table.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/control_types.h"
#include "platform/user/types.h"

namespace platform {
class TComponent;
class TControl;
class TWinControl;
class TCustomForm;
class TFont;
class TDragObject;
class TPopupMenu;
struct TMessage;
enum TMsgDlgType : int;
using TMsgDlgButtons = unsigned;
}  // namespace platform

namespace foundation {

// The library cursors in the screen's cursor table.
enum : platform::TCursor {
    crdxHandPoint = -2099,
    crcxDragCopy = 2100,
    crcxFullScroll = 2101,
    crcxHorScroll = 2102,
    crcxVerScroll = 2103,
    crcxUpScroll = 2104,
    crcxRightScroll = 2105,
    crcxDownScroll = 2106,
    crcxLeftScroll = 2107,
    crcxRemove = 2108,
    crcxVertSize = 2109,
    crcxHorzSize = 2110,
    crcxMultiDrag = 2111,
    crcxNoDrop = 2112,
    crcxDrag = 2113,
    crcxColorPicker = 2114,
    crcxMultiDragCopy = 2115,
};

// Loads the library cursors into the screen's table (the screen must exist).
void RegisterControlCursors();

// What DetectDragStart saw.
enum TcxDragStartResult { dsrReleased = 0, dsrDrag = 1, dsrCancelled = 2 };
// Captures the mouse to `window` and runs the messages until the mouse
// leaves the square of twice the drag threshold around the cursor (drag), a
// button is released, or Escape is pressed (cancelled).
int DetectDragStart(platform::HWND window);
bool IsWithinDragThreshold(platform::TPoint downPoint, int x, int y);
// (-1, -1) when the position cannot be read.
platform::TPoint CursorScreenPos();

platform::TRect MonitorAreaAtPoint(platform::TPoint p);
platform::TRect FitRectToMonitor(const platform::TRect& r, platform::TPoint p);
bool HasMonitorAt(platform::TPoint p);

bool CanGetHandle(platform::TWinControl* control);
char16_t VirtualKeyToChar(unsigned key);
unsigned DoubleClickTime();

// 0 none, 1 left, 2 right, 3 top, 4 bottom.
int NearestSideOfRect(const platform::TRect& r, platform::TPoint p, bool horizontal, bool vertical);

bool IsShiftStateEmpty(platform::TShiftState shift);
bool IsPlainLeftClick(platform::TShiftState shift, bool allowDouble);
bool HasChildStyle(platform::HWND window);
bool IsSameOrChildWindow(platform::HWND parent, platform::HWND window);
bool IsParentWindow(platform::HWND owner, platform::HWND window);
bool IsMDIChildForm(platform::TControl* control);
bool IsMDIParentForm(platform::TControl* control);
bool IsCtrlPressed();
bool IsEditChar(char16_t ch);
bool IsTextChar(char16_t ch);
bool IsNotControlChar(char16_t ch);
// kind 0: sign and digits; 1: also the decimal separator; 2: also e and E.
bool IsNumberInputChar(char16_t ch, int kind, char16_t decimalSeparator = u'.');
bool IsSystemKey(unsigned key);
bool IsWindowReallyEnabled(platform::HWND window);
bool IsWindowShown(platform::TWinControl* control);
platform::TPoint MapPointBetweenWindows(platform::TPoint p, platform::HWND from, platform::HWND to);
platform::TRect MapRectBetweenWindows(const platform::TRect& r, platform::HWND from, platform::HWND to);
platform::TRect SafeClientRect(platform::HWND window);
platform::TRect SafeWindowRect(platform::HWND window);
platform::TRect ControlWindowRect(platform::TWinControl* control);
platform::HWND WindowAtPoint(platform::TPoint screen);

std::string RemoveAccelChars(std::string_view text, bool markTrailing = true);
std::u16string RemoveAccelChars(std::u16string_view text, bool markTrailing = true);
std::string GetComponentPath(platform::TComponent* component);
unsigned ShiftStateToKeyFlags(platform::TShiftState shift);
inline unsigned TranslateVirtualKey(unsigned key) { return key; }

// Nested; the outermost pair saves and restores the screen cursor.
void BeginHourglass();
void EndHourglass();

// The library popup-menu interface: a component that shows itself and
// answers shortcuts in its own way.
class IcxPopupMenu {
public:
    // Whether the key-down message is one of the menu's shortcuts (and ran it).
    virtual bool IsShortCutMessage(platform::TMessage& message) = 0;
    virtual void Popup(int x, int y) = 0;

protected:
    ~IcxPopupMenu() = default;
};
inline constexpr std::string_view IID_IcxPopupMenu = "{61EEDA7D-88CC-45BF-8A00-5C25174D6501}";
// The component's library popup-menu interface, or null.
IcxPopupMenu* LibraryPopupMenuOf(platform::TComponent* menu);

bool PopupMenuShortCut(platform::TComponent* menu, platform::TMessage& keyMessage);
// The height the menu's column of items takes when shown, with its frame.
int PopupMenuHeight(platform::TPopupMenu* menu);
bool PopupMenuAtPoint(platform::TControl* control, platform::TComponent* menu, int x, int y);

// The platform drag object over a library control now (null when none).
platform::TDragObject* CurrentDragObject();
void SetCurrentDragObject(platform::TDragObject* object);

// Assigns the font and scales the form by the new to the old height of "Qq";
// a zero old height leaves the scale alone.
void ScaleFormToFont(platform::TCustomForm* form, platform::TFont* font);
void UpdateWindowWithChildren(platform::TWinControl* control);
// The platform's message dialog with the caption (when not empty) and the
// help context, in the middle of the screen, shown modally; its modal result.
int ShowCenteredMessageDialog(const std::string& text, const std::string& caption, platform::TMsgDlgType type,
                              platform::TMsgDlgButtons buttons, int helpContext);
// A windowed control's invalidate request: tells the parent (notify only);
// with `invalidate` the control's window is invalidated too (erased unless
// the control is opaque) and, `withChildren`, every windowed child that is
// not opaque or shows the parent's background. Nothing without a window or
// while the control is being destroyed.
void InvalidateControlAndChildren(platform::TWinControl* control, bool invalidate, bool withChildren);

}  // namespace foundation
