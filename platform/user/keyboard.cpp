// Keyboard state, the key messages of the input queue, TranslateMessage and
// the built-in keyboard layouts (US English and Russian) for virtual-key and
// character mapping.
#include <cstring>

#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"

namespace platform {

using namespace user_internal;

namespace {

// The key message last retrieved, with the character the screen gave it.
struct RetrievedKey {
  // The vk and flags fields are compared with a message's wParam and lParam in TranslateMessage,
  // so the stored character applies to the message it arrived with and not to a later key.
  WPARAM vk = 0;
  LPARAM flags = 0;
  char16_t character = 0;
};

// In both tables the index is a virtual key, bit 0x80 means the key is down and bit 0x01 is its
// toggle. GetKeyState reads sync and GetAsyncKeyState reads async; layout and retrieved are shared
// by both.
struct KeyboardState {
  unsigned char sync[256] = {};
  unsigned char async[256] = {};
  KeyboardLayout layout = KeyboardLayout::UsEnglish;
  RetrievedKey retrieved;
};

// A function-local static is built on first use, so the state is ready even when another file's
// static initializer calls in.
KeyboardState& K() {
  static KeyboardState s;
  return s;
}

// FindKey searches these rows by vk, VkKeyScan by character. Letters whose case follows Caps Lock
// are recognised by IsLetterKey, not by a mark in the row.
struct KeyChars {
  UINT vk;
  char16_t normal;
  char16_t shifted;
};

// Keys whose characters differ between layouts; letters A-Z are handled
// apart for the US layout.
constexpr KeyChars kUs[] = {
    {'1', u'1', u'!'}, {'2', u'2', u'@'}, {'3', u'3', u'#'}, {'4', u'4', u'$'},
    {'5', u'5', u'%'}, {'6', u'6', u'^'}, {'7', u'7', u'&'}, {'8', u'8', u'*'},
    {'9', u'9', u'('}, {'0', u'0', u')'}, {VK_OEM_1, u';', u':'}, {VK_OEM_PLUS, u'=', u'+'},
    {VK_OEM_COMMA, u',', u'<'}, {VK_OEM_MINUS, u'-', u'_'}, {VK_OEM_PERIOD, u'.', u'>'},
    {VK_OEM_2, u'/', u'?'}, {VK_OEM_3, u'`', u'~'}, {VK_OEM_4, u'[', u'{'},
    {VK_OEM_5, u'\\', u'|'}, {VK_OEM_6, u']', u'}'}, {VK_OEM_7, u'\'', u'"'},
    {VK_OEM_102, u'\\', u'|'}, {VK_SPACE, u' ', u' '},
};

// Row order matters for VkKeyScan, which takes the first match: the backslash stands in both the
// VK_OEM_5 and VK_OEM_102 rows and resolves to VK_OEM_5.
constexpr KeyChars kRu[] = {
    {'1', u'1', u'!'}, {'2', u'2', u'"'}, {'3', u'3', u'\u2116'}, {'4', u'4', u';'},
    {'5', u'5', u'%'}, {'6', u'6', u':'}, {'7', u'7', u'?'}, {'8', u'8', u'*'},
    {'9', u'9', u'('}, {'0', u'0', u')'},
    {'Q', u'й', u'Й'}, {'W', u'ц', u'Ц'}, {'E', u'у', u'У'}, {'R', u'к', u'К'},
    {'T', u'е', u'Е'}, {'Y', u'н', u'Н'}, {'U', u'г', u'Г'}, {'I', u'ш', u'Ш'},
    {'O', u'щ', u'Щ'}, {'P', u'з', u'З'}, {VK_OEM_4, u'х', u'Х'}, {VK_OEM_6, u'ъ', u'Ъ'},
    {'A', u'ф', u'Ф'}, {'S', u'ы', u'Ы'}, {'D', u'в', u'В'}, {'F', u'а', u'А'},
    {'G', u'п', u'П'}, {'H', u'р', u'Р'}, {'J', u'о', u'О'}, {'K', u'л', u'Л'},
    {'L', u'д', u'Д'}, {VK_OEM_1, u'ж', u'Ж'}, {VK_OEM_7, u'э', u'Э'},
    {'Z', u'я', u'Я'}, {'X', u'ч', u'Ч'}, {'C', u'с', u'С'}, {'V', u'м', u'М'},
    {'B', u'и', u'И'}, {'N', u'т', u'Т'}, {'M', u'ь', u'Ь'}, {VK_OEM_COMMA, u'б', u'Б'},
    {VK_OEM_PERIOD, u'ю', u'Ю'}, {VK_OEM_3, u'ё', u'Ё'}, {VK_OEM_2, u'.', u','},
    {VK_OEM_5, u'\\', u'/'}, {VK_OEM_102, u'\\', u'/'}, {VK_OEM_MINUS, u'-', u'_'},
    {VK_OEM_PLUS, u'=', u'+'}, {VK_SPACE, u' ', u' '},
};

// Set-1 scan codes of the US keyboard, indexed by virtual key.
UINT ScanOf(UINT vk) {
  // Keys within a row have consecutive scan codes, so a key's code is its row's first code plus
  // its position: 'E' is at position 2 of the second row, giving 0x10 + 2 = 0x12.
  static const char* const rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const UINT firsts[] = {0x02, 0x10, 0x1E, 0x2C};
  for (int r = 0; r < 4; ++r) {
    // strchr also matches the terminating zero, so without the test on vk a zero key would get a
    // code just past the first row.
    if (const char* at = std::strchr(rows[r], static_cast<int>(vk)); at && vk) {
      return firsts[r] + static_cast<UINT>(at - rows[r]);
    }
  }
  switch (vk) {
    case VK_ESCAPE: return 0x01; case VK_OEM_MINUS: return 0x0C; case VK_OEM_PLUS: return 0x0D;
    case VK_BACK: return 0x0E; case VK_TAB: return 0x0F; case VK_OEM_4: return 0x1A;
    case VK_OEM_6: return 0x1B; case VK_RETURN: return 0x1C; case VK_CONTROL: return 0x1D;
    case VK_OEM_1: return 0x27; case VK_OEM_7: return 0x28; case VK_OEM_3: return 0x29;
    case VK_SHIFT: return 0x2A; case VK_OEM_5: return 0x2B; case VK_OEM_COMMA: return 0x33;
    case VK_OEM_PERIOD: return 0x34; case VK_OEM_2: return 0x35; case VK_MENU: return 0x38;
    case VK_SPACE: return 0x39; case VK_CAPITAL: return 0x3A; case VK_F11: return 0x57;
    case VK_F12: return 0x58; case VK_HOME: return 0x47; case VK_UP: return 0x48;
    case VK_PRIOR: return 0x49; case VK_LEFT: return 0x4B; case VK_RIGHT: return 0x4D;
    case VK_END: return 0x4F; case VK_DOWN: return 0x50; case VK_NEXT: return 0x51;
    case VK_INSERT: return 0x52; case VK_DELETE: return 0x53;
    default: break;
  }
  // F1 to F10 are consecutive, so F10 gives 0x3B + 9 = 0x44. F11 and F12 lie outside that run and
  // have their own cases above.
  if (vk >= VK_F1 && vk <= VK_F10) return 0x3B + (vk - VK_F1);
  return 0;
}

// These keys share scan codes with other keys, and KeyFlags sets bit 24 for them so that a
// receiver can tell them apart.
bool IsExtended(UINT vk) {
  switch (vk) {
    case VK_HOME: case VK_UP: case VK_PRIOR: case VK_LEFT: case VK_RIGHT: case VK_END:
    case VK_DOWN: case VK_NEXT: case VK_INSERT: case VK_DELETE: case VK_RCONTROL: case VK_RMENU:
    case VK_DIVIDE: case VK_LWIN: case VK_RWIN: case VK_APPS:
      return true;
    default:
      return false;
  }
}

// The result points into a constant table and stays valid after a layout change. On the US layout
// A-Z give null, so callers must deal with those letters themselves.
const KeyChars* FindKey(UINT vk) {
  if (K().layout == KeyboardLayout::Russian) {
    for (const KeyChars& k : kRu) {
      if (k.vk == vk) return &k;
    }
    return nullptr;
  }
  for (const KeyChars& k : kUs) {
    if (k.vk == vk) return &k;
  }
  return nullptr;
}

bool IsLetterKey(UINT vk) {
  if (K().layout == KeyboardLayout::Russian) {
    const KeyChars* k = FindKey(vk);
    // A Russian letter is a Cyrillic character with two cases. VK_OEM_4 therefore counts as a
    // letter, while '3' does not: its shifted sign is above 0x400 but its normal one is a digit.
    return k && k->normal != k->shifted && k->normal >= 0x400;
  }
  return vk >= 'A' && vk <= 'Z';
}

char16_t BaseChar(UINT vk, bool shift, bool caps) {
  if (K().layout == KeyboardLayout::UsEnglish && vk >= 'A' && vk <= 'Z') {
    // Shift and Caps Lock cancel each other out. The virtual key of a letter equals its capital's
    // code, so adding 32 gives the small letter: 0x41 becomes 0x61.
    bool upper = shift != caps;
    return static_cast<char16_t>(upper ? vk : vk + 32);
  }
  const KeyChars* k = FindKey(vk);
  if (!k) return 0;
  // Caps Lock acts on letters alone; with it on, the '1' key still gives '1' until Shift is held.
  bool useShift = IsLetterKey(vk) ? shift != caps : shift;
  return useShift ? k->shifted : k->normal;
}

}  // namespace

namespace user_internal {

void ApplyKeyState(UINT vk, bool down, bool sync) {
  unsigned char* state = sync ? K().sync : K().async;
  auto set = [&](UINT key) {
    if (key > 255) return;
    if (down) {
      // The toggle flips when the key goes from up to down, so auto-repeat leaves it alone. From
      // 0x00, a press gives 0x81, a repeat 0x81, the release 0x01 and the next press 0x80.
      if (!(state[key] & 0x80)) state[key] ^= 0x01;
      state[key] |= 0x80;
    } else {
      state[key] &= static_cast<unsigned char>(~0x80);
    }
  };
  set(vk);
  // A plain modifier carries its left-hand key along, and a sided modifier carries the plain one,
  // so callers may ask for either form.
  switch (vk) {
    case VK_SHIFT: set(VK_LSHIFT); break;
    case VK_CONTROL: set(VK_LCONTROL); break;
    case VK_MENU: set(VK_LMENU); break;
    case VK_LSHIFT: case VK_RSHIFT: set(VK_SHIFT); break;
    case VK_LCONTROL: case VK_RCONTROL: set(VK_CONTROL); break;
    case VK_LMENU: case VK_RMENU: set(VK_MENU); break;
    default: break;
  }
}

// Brings the modifiers in line with what the input recorded. Repeating an unchanged state is
// harmless, because ApplyKeyState flips a toggle on a new press only.
void ApplyModifiers(const RawInput& in, bool sync) {
  ApplyKeyState(VK_SHIFT, in.shift, sync);
  ApplyKeyState(VK_CONTROL, in.control, sync);
  ApplyKeyState(VK_MENU, in.alt, sync);
}

// The message must be the one built from this input, since TranslateMessage later matches both its
// wParam and lParam. The layout is switched here so that the translation uses the one the key was
// typed under.
void TakeKeyCharacter(const RawInput& in, const MSG& msg) {
  SetKeyboardLayout(in.layout);
  K().retrieved = RetrievedKey{msg.wParam, msg.lParam, in.character};
}

void ReleaseHeldKeys() {
  for (unsigned char* state : {K().sync, K().async}) {
    for (UINT vk = 0; vk < 256; ++vk) {
      // Masking with 0x7F lifts the key but keeps its toggle bit, so Caps Lock and Num Lock
      // survive. Mouse buttons are skipped and stay held.
      if (vk != VK_LBUTTON && vk != VK_RBUTTON && vk != VK_MBUTTON) state[vk] &= 0x7F;
    }
  }
}

unsigned MouseKeyFlags() {
  const unsigned char* s = K().sync;
  unsigned flags = 0;
  if (s[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
  if (s[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
  if (s[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
  if (s[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
  if (s[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
  return flags;
}

// Call this before the key itself is applied to the sync table: bit 30 reports the earlier state,
// and a first press would otherwise look like a repeat. A first press of 'A' without Alt gives
// 0x001E0001, its release 0xC01E0001.
LPARAM KeyFlags(const RawInput& in) {
  // A scan code supplied with the input wins; zero means none was given, and the US table fills
  // in.
  UINT scan = in.scan ? in.scan : ScanOf(in.vk);
  std::uint32_t flags = 1 | ((scan & 0xFF) << 16);
  if (IsExtended(in.vk)) flags |= 1u << 24;
  bool altDown = (K().sync[VK_MENU] & 0x80) || (in.vk == VK_MENU && in.down);
  if (altDown && in.vk != VK_MENU) flags |= 1u << 29;
  // Alt's own press carries the Alt bit, its release does not, although the sync table may still
  // show Alt as down then.
  if (in.vk == VK_MENU && in.down) flags |= 1u << 29;
  if (!in.down) flags |= (1u << 31) | (1u << 30);
  else if (K().sync[in.vk & 0xFF] & 0x80) flags |= 1u << 30;
  return static_cast<LPARAM>(flags);
}

bool ResolveKey(const RawInput& in, MSG& out) {
  State& g = Globals();
  HWND target = g.focus;
  bool sys = false;
  // With no focus window the active window gets the key, as a system key whatever the modifiers.
  if (!target) {
    target = g.active;
    sys = true;
  }
  // On failure out is left untouched, so the caller must check the result before using it.
  if (!target || !IsWindow(target)) return false;
  // The Alt key's own event counts as Alt even when the sync table does not show it down yet.
  bool alt = (K().sync[VK_MENU] & 0x80) || in.vk == VK_MENU;
  bool ctrl = (K().sync[VK_CONTROL] & 0x80) != 0;
  // Ctrl+Alt together is not a system key, but F10 is one with any modifiers.
  if ((alt && !ctrl) || in.vk == VK_F10) sys = true;
  out = MSG{};
  out.hwnd = target;
  out.message = in.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  out.wParam = in.vk;
  out.lParam = KeyFlags(in);
  out.time = in.time;
  out.pt = in.pt;
  return true;
}

}  // namespace user_internal

short GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  unsigned char s = K().sync[vk];
  // The value 0xFF80 makes the result negative while the key is down, and bit 0 holds the toggle:
  // down and toggled gives 0xFF81, or -127.
  return static_cast<short>(((s & 0x80) ? 0xFF80 : 0) | (s & 0x01));
}

short GetAsyncKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  // Only the down state is reported here; the toggle bit of the async table is left out.
  return static_cast<short>((K().async[vk] & 0x80) ? 0x8000 : 0);
}

bool GetKeyboardState(unsigned char state[256]) {
  std::memcpy(state, K().sync, 256);
  return true;
}

// Replaces the sync table as it stands: async is untouched, and left, right and plain modifiers
// are not matched to each other.
bool SetKeyboardState(const unsigned char state[256]) {
  std::memcpy(K().sync, state, 256);
  return true;
}

// Takes effect from the next lookup and lasts until the next call, which TakeKeyCharacter also
// makes for the keys it handles.
void SetKeyboardLayout(KeyboardLayout layout) { K().layout = layout; }
KeyboardLayout GetKeyboardLayout() { return K().layout; }

// Modifiers and locks come from the caller's table, the layout from the shared state. Zero means
// the key gives no character.
char16_t VirtualKeyToChar(UINT vk, const unsigned char state[256]) {
  bool shift = state[VK_SHIFT] & 0x80;
  bool ctrl = state[VK_CONTROL] & 0x80;
  bool alt = state[VK_MENU] & 0x80;
  bool caps = state[VK_CAPITAL] & 0x01;
  if (ctrl && alt) return 0;
  switch (vk) {
    case VK_RETURN: return ctrl ? u'\n' : u'\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return ctrl ? 0x7F : 0x08;
    case VK_TAB: return ctrl ? 0 : u'\t';
    case VK_CANCEL: return ctrl ? 0x03 : 0;
    default: break;
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
    // Num Lock is read from the toggle bit, not the down bit. Without it, or with Ctrl, the keypad
    // digits give no character.
    return (state[VK_NUMLOCK] & 0x01) && !ctrl ? static_cast<char16_t>(u'0' + (vk - VK_NUMPAD0)) : 0;
  }
  if (!ctrl) {
    switch (vk) {
      case VK_MULTIPLY: return u'*';
      case VK_ADD: return u'+';
      case VK_SUBTRACT: return u'-';
      case VK_DIVIDE: return u'/';
      case VK_DECIMAL:
        return (state[VK_NUMLOCK] & 0x01) ? (K().layout == KeyboardLayout::Russian ? u',' : u'.') : 0;
      default: break;
    }
  }
  if (ctrl) {
    // Ctrl with a letter gives its place in the alphabet on either layout and regardless of Shift:
    // Ctrl+C is 3.
    if (vk >= 'A' && vk <= 'Z') return static_cast<char16_t>(vk - 'A' + 1);
    switch (vk) {
      case VK_OEM_4: return 0x1B;
      case VK_OEM_5: return 0x1C;
      case VK_OEM_6: return 0x1D;
      case VK_SPACE: return u' ';
      case '2': return shift ? 0x00 : 0;
      case '6': return shift ? 0x1E : 0;
      case VK_OEM_MINUS: return shift ? 0x1F : 0;
      default: return 0;
    }
  }
  return BaseChar(vk, shift, caps);
}

// Returns the number of characters written, 0 or 1. When it is 0, out has not been touched.
int ToUnicode(UINT vk, UINT, const unsigned char state[256], char16_t* out, int size) {
  char16_t ch = VirtualKeyToChar(vk, state);
  if (!ch || size < 1) return 0;
  out[0] = ch;
  return 1;
}

short VkKeyScan(char16_t ch) {
  // These control characters also fall in the 1 to 26 range below, so they must be tested first;
  // otherwise '\r' would come back as Ctrl+M, 0x24D.
  if (ch == u'\r') return VK_RETURN;
  if (ch == 0x1B) return VK_ESCAPE;
  if (ch == 0x08) return VK_BACK;
  if (ch == u'\t') return VK_TAB;
  // The high byte holds the modifiers: 1 for Shift, 2 for Ctrl. A line feed, 10, becomes Ctrl+J,
  // 0x24A.
  if (ch >= 1 && ch <= 26) return static_cast<short>(0x200 | ('A' + ch - 1));
  if (K().layout == KeyboardLayout::UsEnglish) {
    if (ch >= u'a' && ch <= u'z') return static_cast<short>(ch - 32);
    if (ch >= u'A' && ch <= u'Z') return static_cast<short>(0x100 | ch);
    for (const KeyChars& k : kUs) {
      if (k.normal == ch) return static_cast<short>(k.vk);
      if (k.shifted == ch) return static_cast<short>(0x100 | k.vk);
    }
    return -1;
  }
  // There are no Latin letters in this table, so on the Russian layout they give -1.
  for (const KeyChars& k : kRu) {
    if (k.normal == ch) return static_cast<short>(k.vk);
    if (k.shifted == ch) return static_cast<short>(0x100 | k.vk);
  }
  return -1;
}

UINT MapVirtualKey(UINT code, UINT mapType) {
  switch (mapType) {
    case MAPVK_VK_TO_VSC: return ScanOf(code);
    case MAPVK_VSC_TO_VK:
      // Several keys could share a code, so the search runs upwards and the lowest virtual key
      // wins.
      for (UINT vk = 1; vk < 256; ++vk) {
        if (ScanOf(vk) == code) return vk;
      }
      return 0;
    case MAPVK_VK_TO_CHAR: {
      char16_t ch = BaseChar(code, false, false);
      // Letters map to their capital. FindKey has no US letters, so there the key code itself,
      // already the capital, is used.
      if (IsLetterKey(code)) {
        const KeyChars* k = FindKey(code);
        ch = k ? k->shifted : static_cast<char16_t>(code);
      }
      if (!ch) {
        // Keys outside the layout tables, such as Enter, are translated with no key down and no
        // lock on.
        unsigned char none[256] = {};
        ch = VirtualKeyToChar(code, none);
      }
      return ch;
    }
    default: return 0;
  }
}

bool TranslateMessage(const MSG* msgPtr) {
  const MSG& msg = *msgPtr;
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  unsigned char state[256];
  GetKeyboardState(state);
  bool sys = msg.message == WM_SYSKEYDOWN;
  // Alt is taken out for a system key, so the key translates as if pressed alone and Alt+F posts a
  // WM_SYSCHAR with 'f'.
  if (sys) state[VK_MENU] &= static_cast<unsigned char>(~0x80);
  if (sys && msg.wParam == VK_F10) return true;
  char16_t ch = VirtualKeyToChar(static_cast<UINT>(msg.wParam), state);
  // The screen's layout knows the key's character better than the built-in
  // one, which only follows its group; Ctrl and Alt keep the platform's rules.
  const RetrievedKey& key = K().retrieved;
  const bool plain = !(state[VK_CONTROL] & 0x80) && !(state[VK_MENU] & 0x80);
  if (!sys && plain && key.character && key.vk == msg.wParam && key.flags == msg.lParam) ch = key.character;
  // True means the message was a key press, not that a character was posted.
  if (!ch) return true;
  PostMessage(msg.hwnd, sys ? WM_SYSCHAR : WM_CHAR, ch, msg.lParam);
  return true;
}

void MessageBeep(UINT) {
  // Without a backend the call is silent.
  if (Backend* b = Globals().backend) b->Beep();
}

}  // namespace platform
