// The clipboard: text kept by the backend (the X selection) or, without a
// backend, in the process.
#include "platform/user/clipboard.h"

#include "platform/user/internal.h"

namespace platform {

using namespace user_internal;

namespace {

struct ClipboardState {
  bool open = false;
  HWND owner = nullptr;
  std::string local;
};

ClipboardState& C() {
  static ClipboardState s;
  return s;
}

}  // namespace

bool OpenClipboard(HWND owner) {
  ClipboardState& c = C();
  if (c.open) return false;
  c.open = true;
  c.owner = owner;
  return true;
}

bool CloseClipboard() {
  ClipboardState& c = C();
  if (!c.open) return false;
  c.open = false;
  return true;
}

bool EmptyClipboard() {
  ClipboardState& c = C();
  if (!c.open) return false;
  c.local.clear();
  if (Backend* b = Globals().backend) b->SetClipboardText(std::string());
  return true;
}

bool IsClipboardFormatAvailable(UINT format) {
  if (format != CF_TEXT && format != CF_UNICODETEXT) return false;
  std::string text;
  return GetClipboardText(&text) && !text.empty();
}

bool SetClipboardText(std::string_view utf8) {
  ClipboardState& c = C();
  if (!c.open) return false;
  c.local.assign(utf8);
  if (Backend* b = Globals().backend) b->SetClipboardText(c.local);
  return true;
}

bool GetClipboardText(std::string* utf8) {
  if (!utf8) return false;
  if (Backend* b = Globals().backend) return b->GetClipboardText(*utf8);
  *utf8 = C().local;
  return true;
}

}  // namespace platform
