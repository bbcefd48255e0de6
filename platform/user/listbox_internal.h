// The state of one list box window and the calls its procedure, painting
// and input handling share with each other and with the combo box that
// drops a list down. Internal to the window system.
#pragma once

#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/user/listbox.h"
#include "platform/user/listbox_model.h"
#include "platform/user/system_classes.h"

namespace platform::user_internal {

struct ListBox {
  ListBox(HWND window, DWORD windowStyle);

  bool ownerDraw() const { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
  bool dropList() const { return (style & LBS_COMBOBOX) != 0; }
  bool notifies() const { return (style & LBS_NOTIFY) != 0 && !dropList(); }

  HWND hwnd;
  DWORD style;
  // Notifications and owner drawing go to the window the list was created
  // for, also after the list was made top-level.
  HWND owner = nullptr;
  int id = 0;
  ListBoxModel model;
  HFONT font = nullptr;
  int averageCharWidth = 6;
  std::vector<int> tabStops;  // pixels
  bool focused = false;
  bool redraw = true;
  // A left press followed with the mouse captured.
  bool tracking = false;
  bool trackingControl = false;
  bool autoScrolling = false;
  int wheelRest = 0;
  bool updatingScrollBars = false;
  // A drop list shown by a press on its combo box that is still held: the
  // release selects only after the mouse came into the list.
  bool dropPressPending = false;
  bool pressInList = false;
  // A press on the drop list's frame is being tracked by the frame.
  bool nonClientPress = false;
};

// The list box of a window of the list box classes, or null.
ListBox* ListBoxOf(HWND hwnd);

// WM_COMMAND to the owner.
void NotifyOwner(const ListBox& lb, int code);

// Painting (listbox_paint.cpp).
void PaintListBox(ListBox& lb, HDC dc);
void EraseListBox(ListBox& lb, HDC dc);
// Draws one item now (when the list is shown and redrawing is on).
void RepaintItem(ListBox& lb, int index, UINT action);
void InvalidateList(ListBox& lb);
// Scroll bars (listbox_scroll.cpp): puts the list's range, page and
// position on the bars of its style, and scrolls by their codes.
void UpdateScrollBars(ListBox& lb);
LRESULT ListBoxScroll(ListBox& lb, bool vertical, int code, int thumb);

// Repaints what a change of the selection, caret or top index touched;
// Done tells whether the selection changed.
class SelectionChange {
 public:
  explicit SelectionChange(ListBox& lb);
  bool Done();

 private:
  ListBox& lb_;
  std::vector<int> selected_;
  int caret_;
  int top_;
};

// Input (listbox_input.cpp). The timer that scrolls while a press drags
// outside the list.
inline constexpr UINT kAutoScrollTimer = 1;
LRESULT ListBoxKeyDown(ListBox& lb, UINT vk);
LRESULT ListBoxChar(ListBox& lb, char16_t ch);
LRESULT ListBoxMouse(ListBox& lb, UINT msg, WPARAM keys, LPARAM lParam);
LRESULT ListBoxWheel(ListBox& lb, int delta);
void ListBoxAutoScroll(ListBox& lb);
// Moves the caret as a key does in the list's selection mode.
void MoveCaret(ListBox& lb, int index, bool shift, bool control);

// The class records.
WNDCLASS DescribeListBoxClass();
WNDCLASS DescribeDropListClass();
WNDCLASS DescribeComboBoxClass();

}  // namespace platform::user_internal
