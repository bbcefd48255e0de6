// The clipboard: text kept by the backend (the X selection) or, without a
// backend, in the process; bitmaps and registered formats in the process.
#include "platform/user/clipboard.h"

#include <cctype>
#include <map>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/internal.h"

namespace platform {

using namespace user_internal;

namespace {

// Holds one clipboard state for the process and guards its setters with the open flag, while
// reading works without opening. Text is kept locally as given and also handed to the backend with
// bare line feeds; when a backend exists, reads come from it alone and get their carriage returns
// back. The bitmap and the bytes of registered formats stay in the process, and emptying clears
// them together with the text.
constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr UINT kLastRegisteredFormat = 0xFFFF;

struct ClipboardState {
  bool open = false;
  HWND owner = nullptr;
  std::string local;
  HBITMAP bitmap = nullptr;
  std::map<UINT, std::string> bytes;
  std::vector<std::string> formatNames;  // folded, by number from 0xC000
};

ClipboardState& TheClipboardState() {
  static ClipboardState s;
  return s;
}

void DropBitmap(ClipboardState& c) {
  if (c.bitmap) DeleteObject(c.bitmap);
  c.bitmap = nullptr;
}

bool IsRegisteredFormat(const ClipboardState& c, UINT format) {
  // The lower bound comes first because the subtraction is unsigned and would wrap for smaller
  // formats. With two names registered, 0xC001 passes and 0xC002 does not.
  return format >= kFirstRegisteredFormat &&
         format - kFirstRegisteredFormat < c.formatNames.size();
}

}  // namespace

bool OpenClipboard(HWND owner) {
  ClipboardState& c = TheClipboardState();
  if (c.open) return false;
  c.open = true;
  c.owner = owner;
  return true;
}

bool CloseClipboard() {
  ClipboardState& c = TheClipboardState();
  if (!c.open) return false;
  c.open = false;
  return true;
}

bool EmptyClipboard() {
  ClipboardState& c = TheClipboardState();
  if (!c.open) return false;
  c.local.clear();
  // The clipboard owns the bitmap, so emptying deletes it; a handle obtained earlier from
  // GetClipboardBitmap is dead after this.
  DropBitmap(c);
  c.bytes.clear();
  if (Backend* b = Globals().backend) b->SetClipboardText(std::string());
  return true;
}

bool IsClipboardFormatAvailable(UINT format) {
  ClipboardState& c = TheClipboardState();
  if (format == CF_BITMAP) return c.bitmap != nullptr;
  if (IsRegisteredFormat(c, format)) return c.bytes.count(format) != 0;
  if (format != CF_TEXT && format != CF_UNICODETEXT) return false;
  std::string text;
  // Empty text counts as no text, so an emptied clipboard reports neither text format.
  return GetClipboardText(&text) && !text.empty();
}

bool SetClipboardText(std::string_view utf8) {
  ClipboardState& c = TheClipboardState();
  if (!c.open) return false;
  c.local.assign(utf8);
  if (Backend* b = Globals().backend) b->SetClipboardText(ClipboardTextToLf(c.local));
  return true;
}

bool CopyTextToClipboard(HWND owner, std::string_view utf8) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  SetClipboardText(utf8);
  CloseClipboard();
  return true;
}

bool GetClipboardText(std::string* utf8) {
  if (!utf8) return false;
  if (Backend* b = Globals().backend) {
    std::string shared;
    // A failed backend read leaves the caller's string untouched and does not fall back to the
    // local copy.
    if (!b->GetClipboardText(shared)) return false;
    *utf8 = ClipboardTextToCrLf(shared);
    return true;
  }
  *utf8 = TheClipboardState().local;
  return true;
}

std::string ClipboardTextToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a bare line feed gains a carriage return: "a\nb" becomes "a\r\nb", while "a\r\nb"
    // passes unchanged.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

std::string ClipboardTextToLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops just the carriage return directly before a line feed. A lone one stays, and "\r\r\n"
    // becomes "\r\n".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

UINT RegisterClipboardFormat(std::string_view name) {
  if (name.empty()) return 0;
  std::string folded;
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which UTF-8 bytes can give as plain char.
  for (char ch : name) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  ClipboardState& c = TheClipboardState();
  for (std::size_t i = 0; i < c.formatNames.size(); ++i) {
    if (c.formatNames[i] == folded) return kFirstRegisteredFormat + static_cast<UINT>(i);
  }
  // The range holds 16384 numbers, so the table is full at that size. Names are never removed,
  // which keeps each number tied to its index.
  if (c.formatNames.size() > kLastRegisteredFormat - kFirstRegisteredFormat) return 0;
  c.formatNames.push_back(folded);
  return kFirstRegisteredFormat + static_cast<UINT>(c.formatNames.size() - 1);
}

bool SetClipboardBitmap(HBITMAP bitmap) {
  ClipboardState& c = TheClipboardState();
  if (!c.open || !bitmap || GetObjectType(bitmap) != OBJ_BITMAP) return false;
  // Setting the bitmap already held must not reach DropBitmap, which would delete the very handle
  // being stored.
  if (bitmap == c.bitmap) return true;
  DropBitmap(c);
  c.bitmap = bitmap;
  return true;
}

HBITMAP GetClipboardBitmap() { return TheClipboardState().bitmap; }

bool SetClipboardBytes(UINT format, std::string_view bytes) {
  ClipboardState& c = TheClipboardState();
  if (!c.open || !IsRegisteredFormat(c, format)) return false;
  c.bytes[format].assign(bytes);
  return true;
}

bool GetClipboardBytes(UINT format, std::string* bytes) {
  ClipboardState& c = TheClipboardState();
  auto it = c.bytes.find(format);
  if (!bytes || it == c.bytes.end()) return false;
  *bytes = it->second;
  return true;
}

}  // namespace platform
