// The caret: an inverted rectangle in its window, toggled by a thread timer.
#include "platform/user/caret.h"

#include "platform/gdi/gdi.h"
#include "platform/user/internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"

namespace platform {

using namespace user_internal;

namespace {

// Keeps one caret as an inverted rectangle, so drawing it a second time restores the pixels
// beneath. Toggle is the one place that draws, and it flips drawn to match the screen; moving,
// hiding or destroying the caret therefore erases it first and changes the state afterwards. The
// caret shows only while hideCount is 0 and its window is not being painted.
struct CaretState {
  HWND hwnd = nullptr;
  int width = 0;
  int height = 0;
  POINT pos;
  int hideCount = 1;
  bool drawn = false;
  bool hiddenForPaint = false;
  std::uintptr_t timer = 0;
  UINT blinkTime = 530;
};

CaretState& C() {
  static CaretState s;
  return s;
}

void Toggle() {
  CaretState& c = C();
  if (!IsWindow(c.hwnd)) return;
  HDC dc = GetDC(c.hwnd);
  RECT r{c.pos.X, c.pos.Y, c.pos.X + c.width, c.pos.Y + c.height};
  InvertRect(dc, &r);
  ReleaseDC(c.hwnd, dc);
  c.drawn = !c.drawn;
}

void Erase() {
  if (C().drawn) Toggle();
}

void StopBlinking() {
  CaretState& c = C();
  if (c.timer) KillTimer(nullptr, c.timer);
  c.timer = 0;
}

void StartBlinking() {
  CaretState& c = C();
  // Passing the current timer id restarts that timer instead of adding a second one; id 0 asks for
  // a new timer. The callback tests the hide state itself because painting leaves the timer
  // running.
  c.timer = SetTimer(nullptr, c.timer, c.blinkTime, [](HWND, UINT, std::uintptr_t, DWORD) {
    if (C().hideCount == 0 && !C().hiddenForPaint) Toggle();
  });
}

void DrawNowAndBlink() {
  CaretState& c = C();
  if (c.hideCount != 0 || c.hiddenForPaint) return;
  // Drawing at once and restarting the interval keeps a caret that moves with each keystroke
  // visible.
  if (!c.drawn) Toggle();
  StartBlinking();
}

}  // namespace

namespace user_internal {

void HideCaretWhilePainting(HWND hwnd) {
  CaretState& c = C();
  if (c.hwnd != hwnd || c.hiddenForPaint) return;
  // The caret must be off the screen before painting starts: if new content covered a drawn caret,
  // the next toggle would leave an inverted block behind.
  Erase();
  c.hiddenForPaint = true;
}

void ShowCaretAfterPainting(HWND hwnd) {
  CaretState& c = C();
  if (c.hwnd != hwnd || !c.hiddenForPaint) return;
  c.hiddenForPaint = false;
  DrawNowAndBlink();
}

void WindowDestroyedCaret(HWND hwnd) {
  if (C().hwnd != hwnd) return;
  StopBlinking();
  UINT blink = C().blinkTime;
  // Nothing is erased, as the window is going. The blink time is a setting, not part of one caret,
  // so it survives the reset.
  C() = CaretState{};
  C().blinkTime = blink;
}

}  // namespace user_internal

bool CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!IsWindow(hwnd)) return false;
  DestroyCaret();
  CaretState& c = C();
  c.hwnd = hwnd;
  c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  c.pos = POINT{};
  // A new caret starts hidden once and needs one ShowCaret to appear.
  c.hideCount = 1;
  c.drawn = false;
  c.hiddenForPaint = false;
  return true;
}

bool DestroyCaret() {
  CaretState& c = C();
  if (!c.hwnd) return false;
  Erase();
  StopBlinking();
  c.hwnd = nullptr;
  c.drawn = false;
  return true;
}

bool ShowCaret(HWND hwnd) {
  CaretState& c = C();
  if (!c.hwnd || (hwnd && hwnd != c.hwnd)) return false;
  // Stopping at 0 means surplus shows cannot cancel a later hide.
  if (c.hideCount > 0) --c.hideCount;
  DrawNowAndBlink();
  return true;
}

bool HideCaret(HWND hwnd) {
  CaretState& c = C();
  if (!c.hwnd || (hwnd && hwnd != c.hwnd)) return false;
  ++c.hideCount;
  Erase();
  StopBlinking();
  return true;
}

bool SetCaretPos(int x, int y) {
  CaretState& c = C();
  if (!c.hwnd) return false;
  Erase();
  c.pos = POINT{x, y};
  DrawNowAndBlink();
  return true;
}

bool GetCaretPos(POINT* out) {
  if (!out) return false;
  *out = C().pos;
  return C().hwnd != nullptr;
}

bool SetCaretBlinkTime(UINT ms) {
  C().blinkTime = ms ? ms : 530;
  // Only a restart makes a running timer take up the new interval.
  if (C().timer) StartBlinking();
  return true;
}

UINT GetCaretBlinkTime() { return C().blinkTime; }

bool IsCaretDrawn() { return C().drawn; }

}  // namespace platform
