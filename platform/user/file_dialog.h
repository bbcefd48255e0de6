// The file open and save dialogs: a modal window of the built-in controls
// showing a folder, its subfolders and the files of the chosen type, with a
// name field and a type list.
#pragma once

#include "platform/user/types.h"

namespace platform {

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// What CommDlgExtendedError answers after a dialog returned false.
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// Strings are UTF-8. `lpstrFilter` is "Name\0pattern;pattern\0...\0\0";
// `nFilterIndex` counts from 1 (0 takes the first type) and comes back as
// the type chosen. `lpstrFile` holds the initial name (may be empty) and
// receives the chosen path; when that does not fit `nMaxFile` bytes with
// its terminating zero, the dialog fails with FNERR_BUFFERTOOSMALL and the
// first two bytes of the buffer hold the size needed. `nFileOffset` and
// `nFileExtension` are byte offsets of the name and of the extension (0 for
// none) in the chosen path.
struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  const char* lpstrFilter = nullptr;
  DWORD nFilterIndex = 0;
  char* lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;
  DWORD Flags = 0;
  std::uint16_t nFileOffset = 0;
  std::uint16_t nFileExtension = 0;
  const char* lpstrDefExt = nullptr;
};

// True when the user chose a file. False for Cancel, the close box, a
// destroyed owner, WM_QUIT (posted again) or an error, which
// CommDlgExtendedError then tells (0 for the user's cancel). Unless
// OFN_NOCHANGEDIR, the current directory becomes the chosen file's folder.
bool GetOpenFileName(OPENFILENAME* ofn);
bool GetSaveFileName(OPENFILENAME* ofn);
DWORD CommDlgExtendedError();

}  // namespace platform
