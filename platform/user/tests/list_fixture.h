// Shared fixture of the list box and combo box tests: a frame that records
// the notifications, measuring and drawing requests of its controls, a
// fixed font, and mouse and key helpers in the controls' coordinates.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/user/keys.h"
#include "platform/user/listbox.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {

class ListFixture : public WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A visible child list box of the frame (id 7, whole-item heights off)
  // with the fixture's font, filled with the items.
  HWND List(DWORD style, int x, int y, int width, int height, const std::vector<std::string>& items = {});
  // Sets the fixture's font on a control.
  void UseFont(HWND control);
  int ItemHeight() const { return itemHeight_; }

  // Mouse actions at client points of a window; modifiers are held around
  // them. Each action starts a fresh click (no double click by accident).
  void ClickAt(HWND hwnd, POINT client, const std::vector<UINT>& modifiers = {});
  void PressAt(HWND hwnd, POINT client);
  void MoveTo(HWND hwnd, POINT client);
  void ReleaseAt(HWND hwnd, POINT client);
  void DoubleClickAt(HWND hwnd, POINT client);
  // The middle of an item of a list.
  POINT ItemPoint(HWND list, int index);
  void ClickItem(HWND list, int index, const std::vector<UINT>& modifiers = {});
  void Key(UINT vk, const std::vector<UINT>& modifiers = {});
  void Type(const std::string& utf8);

  // Selected items of a list (any mode).
  std::vector<int> Selection(HWND list);

  // What the frame received: "SELCHANGE 7" (notification code and control
  // id), "MEASURE 3" (item), "DRAW 2 SELECT SELECTED|FOCUS" (item, action,
  // state), since the last ClearEvents.
  const std::vector<std::string>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  // Names of the notification codes by control class.
  static std::string ListCode(int code);
  static std::string ComboCode(int code);
  // Height answered to WM_MEASUREITEM for an item.
  int (*measure)(int item) = nullptr;

  // Saves the screen area of a window (with what lies over it) as a PNG in
  // the build tree.
  void Shot(const RECT& screenArea, const std::string& name);

  HWND frame = nullptr;
  HFONT font = nullptr;

 private:
  std::vector<std::string> events_;
  int itemHeight_ = 0;
};

}  // namespace platform::testing
