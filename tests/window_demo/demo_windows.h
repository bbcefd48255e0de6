// The demo's windows: a frame with a button, a ticking counter and a text
// field, and a drop-down list that floats without taking activation.
#pragma once

#include <string>

#include "platform/user/types.h"

namespace demo {

struct DemoState {
  platform::HWND frame = nullptr;
  platform::HWND button = nullptr;
  platform::HWND counter = nullptr;
  platform::HWND field = nullptr;
  platform::HWND popup = nullptr;
  int ticks = 0;
  std::string chosen;
  std::u16string typed;
};

DemoState& State();
void RegisterDemoClasses();
// Creates and shows the frame with its children; the popup exists hidden.
void CreateDemoWindows();
void OpenPopup();
void ClosePopup();
bool PopupOpen();

// The fixed layout, in the frame's client coordinates.
constexpr int kButtonX = 10, kButtonY = 10, kButtonW = 120, kButtonH = 26;
constexpr int kFieldX = 10, kFieldY = 50, kFieldW = 300, kFieldH = 24;
constexpr int kItemHeight = 20;
extern const char* const kItems[3];

}  // namespace demo
